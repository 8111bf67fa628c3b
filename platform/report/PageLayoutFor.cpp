/*
 * Turns a generated page's millimetre size into a Qt page layout with no margins.
 */
#include "platform/report/PageLayoutFor.h"

#include <algorithm>

#include <QPageSize>
#include <QSizeF>

#include "platform/report/Page.h"

namespace report {

QPageLayout pageLayoutFor(const Page& page) {
    const double shortSide = std::min(page.width(), page.height());
    const double longSide = std::max(page.width(), page.height());
    // The size is given with portrait sides so that FuzzyMatch can snap it to a named paper; a 297
    // × 210 page becomes A4 with Landscape orientation.
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // A square page counts as Portrait, since only a strictly wider page is Landscape.
    return QPageLayout(size, page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace report
