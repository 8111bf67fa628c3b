#include "platform/report/PdfDevice.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/PageLayoutFor.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/Units.h"

namespace report {

void PdfDevice::write(const Document& document, const std::string& path, const std::string& title) {
    if (path.empty())
        throw core::Exception("No file name was given for the PDF file");
    // The writer runs on a file of ours: the PDF engine ignores failed writes (a full disk), the file does not.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Exception("The PDF file '" + path + "' could not be created");
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("KIRVO"));
    if (document.pageCount() > 0)
        writer.setPageLayout(pageLayoutFor(document.page(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw core::Exception("The PDF file '" + path + "' could not be created");
    const double pixelsPerMm = writer.resolution() / kMillimetresPerInch;
    PageRenderer renderer(document);
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0) {
            writer.setPageLayout(pageLayoutFor(document.page(p)));
            if (!writer.newPage())
                throw core::Exception("The PDF file '" + path + "' could not take another page");
        }
        renderer.render(painter, p, QPointF(0, 0), pixelsPerMm);
    }
    if (!painter.end() || !file.flush() || file.error() != QFileDevice::NoError)
        throw core::Exception("The PDF file '" + path + "' could not be written completely; the disk may be full");
}

}  // namespace report
