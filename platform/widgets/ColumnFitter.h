#pragma once

#include <QObject>
#include <functional>

class QTableView;

namespace widgets {

// Sizes a table's visible columns within its viewport so that no title and no text is cut: each column
// is at least as wide as its title and its contents, and the width left over goes to the widest column
// (the description) or is shared among the columns that are not fixed. Wider contents than the viewport
// leave a horizontal scroll bar instead of cut texts. Refits when the viewport changes width.
class ColumnFitter : public QObject {
    Q_OBJECT
public:
    enum class Spare { ToWidest, Shared };

    explicit ColumnFitter(QTableView& view);

    void setSpare(Spare spare) { spare_ = spare; }
    // Columns that keep the width of their contents (check columns); the others take the spare width.
    void setFixed(std::function<bool(int column)> fixed) { fixed_ = std::move(fixed); }

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& view_;
    Spare spare_ = Spare::ToWidest;
    std::function<bool(int)> fixed_;
    int fittedWidth_ = -1;
    bool fitting_ = false;
};

}  // namespace widgets
