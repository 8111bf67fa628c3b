/*
 * Watches the table's viewport and refits the columns whenever its width differs from the width of
 * the last fit. fit() sizes each visible column to the larger of its title hint and its contents
 * hint and sums these widths. It then gives any spare viewport width to the widest non-fixed
 * column, or shares it among all the non-fixed columns.
 */
#include "platform/widgets/ColumnFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace widgets {

ColumnFitter::ColumnFitter(QTableView& view) : QObject(&view), view_(view) {
    // Interactive mode with no stretched last section keeps the widths set here and still lets the
    // user drag them.
    view_.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_.horizontalHeader()->setStretchLastSection(false);
    view_.viewport()->installEventFilter(this);
}

void ColumnFitter::fit() {
    // Resizing sections can resize the viewport and re-enter through the event filter; this flag
    // stops a nested fit.
    if (fitting_)
        return;
    fitting_ = true;
    QHeaderView* header = view_.horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    const int count = header->count();
    std::vector<int> widths(count, 0);
    std::vector<int> sharing;
    int used = 0;
    int widest = -1;
    for (int c = 0; c < count; ++c) {
        if (view_.isColumnHidden(c))
            continue;
        // QTableView hides its override; the base's is public and dispatches to it.
        const int contents = static_cast<const QAbstractItemView&>(view_).sizeHintForColumn(c);
        widths[c] = std::max(header->sectionSizeHint(c), contents);
        used += widths[c];
        if (fixed_ && fixed_(c))
            continue;
        sharing.push_back(c);
        if (widest < 0 || widths[c] > widths[widest])
            widest = c;
    }
    const int spare = view_.viewport()->width() - used;
    if (spare > 0 && !sharing.empty()) {
        if (spare_ == Spare::ToWidest) {
            widths[widest] += spare;
        } else {
            // Integer division leaves a remainder, which the last sharing column takes: 121 spare
            // pixels over three columns gives 40 to each and one more to the last.
            const int share = spare / static_cast<int>(sharing.size());
            for (int c : sharing)
                widths[c] += share;
            widths[sharing.back()] += spare - share * static_cast<int>(sharing.size());
        }
    }
    for (int c = 0; c < count; ++c)
        if (!view_.isColumnHidden(c))
            header->resizeSection(c, widths[c]);
    fittedWidth_ = view_.viewport()->width();
    fitting_ = false;
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && view_.viewport()->width() != fittedWidth_)
        fit();
    return QObject::eventFilter(watched, event);
}

}  // namespace widgets
