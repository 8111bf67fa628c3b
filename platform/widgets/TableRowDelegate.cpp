/*
 * Lets a TableView's callback recolour each row and makes the whole area of a check cell toggle
 * it. initStyleOption asks the callback for the dataset row behind the painted cell and overrides
 * the background and text colours it sets; editorEvent flips the check state through the model on
 * a left-button release inside the cell.
 */
#include "platform/widgets/TableRowDelegate.h"

#include <QAbstractProxyModel>
#include <QMouseEvent>

#include "platform/widgets/Guard.h"

namespace widgets {

TableRowDelegate::TableRowDelegate(Colouring colouring, QObject* parent)
    : QStyledItemDelegate(parent), colouring_(std::move(colouring)) {}

void TableRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!colouring_)
        return;
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
    // The callback numbers rows in the dataset's order, so a sorted index is mapped back through
    // the proxy.
    const int row = proxy ? proxy->mapToSource(index).row() : index.row();
    const bool selected = option->state & QStyle::State_Selected;
    CellColors colors;
    guard([&] { colouring_(row, selected, colors); });
    if (colors.background.isValid()) {
        option->backgroundBrush = colors.background;
        // Drops the selected state so the style paints the given background instead of the
        // selection highlight.
        option->state &= ~QStyle::State_Selected;
    }
    if (colors.text.isValid()) {
        option->palette.setColor(QPalette::Text, colors.text);
        // The highlighted text colour is replaced too, so the chosen colour also holds on a
        // selected row.
        option->palette.setColor(QPalette::HighlightedText, colors.text);
    }
}

bool TableRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    const bool checkable = index.flags() & Qt::ItemIsUserCheckable && index.flags() & Qt::ItemIsEnabled;
    if (!checkable || event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons and releases outside the cell are not passed to the base class and change
    // nothing.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace widgets
