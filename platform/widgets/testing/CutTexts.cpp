/*
 * Compares each visible column's width with the pixel width of its title and of every cell text,
 * adding the style's margins, and collects a line for each text that overflows. Titles are
 * measured with the header's font made bold and cells with the table's font.
 */
#include "platform/widgets/testing/CutTexts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace widgets {

std::vector<std::string> cutTexts(const QTableView& table) {
    std::vector<std::string> cut;
    const QHeaderView& header = *table.horizontalHeader();
    const QAbstractItemModel& model = *table.model();
    QFont titleFont = header.font();
    titleFont.setBold(true);  // the header draws its titles bold in the grids, measure the wider
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics cellMetrics(table.font());
    // The header margin applies on both sides of a title, hence twice the style's value.
    const int titleMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // A cell loses the focus-frame margin plus one pixel on each side; for example, a 2 px margin
    // takes 2 × (2 + 1) = 6 px from the width.
    const int cellMargins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    for (int c = 0; c < model.columnCount(); ++c) {
        if (table.isColumnHidden(c))
            continue;
        // The header's section size is the width the column is actually drawn with.
        const int width = header.sectionSize(c);
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        if (titleMetrics.horizontalAdvance(title) + titleMargins > width)
            cut.push_back("title '" + title.toStdString() + "' in " + std::to_string(width) + " px");
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString text = model.index(r, c).data().toString();
            // For example, a 60 px column with 6 px of margins reports any cell text wider than 54
            // px.
            if (cellMetrics.horizontalAdvance(text) + cellMargins > width)
                cut.push_back("cell '" + text.toStdString() + "' in " + std::to_string(width) + " px");
        }
    }
    return cut;
}

}  // namespace widgets
