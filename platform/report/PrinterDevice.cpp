/*
 * Prints a generated Document on an already configured QPrinter, page by page. The printer's page
 * range picks the pages, and each page gets its own page layout. Every page is drawn through one
 * PageRenderer at the printer's resolution.
 */
#include "platform/report/PrinterDevice.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>

#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/PageLayoutFor.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/Units.h"

namespace report {

void PrinterDevice::print(const Document& document, QPrinter& printer) {
    // Indices are zero-based here, while QPrinter's fromPage and toPage are one-based. With
    // fromPage 3 and toPage 5 on a ten-page document, pages 2 to 4 print. A toPage of 0 means up
    // to the last page.
    int first = 0;
    int last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    // An empty document (last is -1) or a range starting past the end returns before the painter
    // begins, so no blank job is sent.
    if (first > last)
        return;
    // Full-page mode puts the origin at the paper's corner, which is where Document boxes are
    // measured from.
    printer.setFullPage(true);
    // The first page's layout must be set before begin(); each later page sets its layout before
    // newPage().
    printer.setPageLayout(pageLayoutFor(document.page(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw core::Exception("The printer '" + printer.printerName().toStdString() + "' could not be started");
    const double pixelsPerMm = printer.resolution() / kMillimetresPerInch;
    PageRenderer renderer(document);
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            printer.setPageLayout(pageLayoutFor(document.page(p)));
            if (!printer.newPage())
                throw core::Exception("The printer '" + printer.printerName().toStdString() +
                                      "' could not start a new page");
        }
        renderer.render(painter, p, QPointF(0, 0), pixelsPerMm);
    }
    if (!painter.end())
        throw core::Exception("The printer '" + printer.printerName().toStdString() + "' failed while printing");
}

}  // namespace report
