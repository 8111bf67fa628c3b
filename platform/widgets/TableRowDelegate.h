#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

namespace widgets {

// Colours of one cell, as a TableView's colouring callback sets them; an invalid colour keeps the
// default.
struct CellColors {
    QColor text;
    QColor background;
};

// Paints a TableView's cells with the colours its callback gives for the row. A click anywhere in a
// check cell ticks or unticks it, not only on the small box.
class TableRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Colouring = std::function<void(int datasetRow, bool selected, CellColors& colors)>;
    TableRowDelegate(Colouring colouring, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Colouring colouring_;
};

}  // namespace widgets
