#include "platform/report/PdfDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "platform/report/Document.h"
#include "platform/report/PageLayoutFor.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Units.h"

namespace report {

namespace {

// Pages drawn by the painter on Qt's PDF engine: slower, for fonts our writer cannot embed. The engine ignores
// failed writes (a full disk), the file does not.
void paint(const Document& document, QFile& file, const std::string& path, const std::string& title) {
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
    if (!painter.end())
        throw core::Exception("The PDF file '" + path +
                              "' could not be written completely: " + file.errorString().toStdString());
}

// The writer runs on a file of ours: a failed write (a full disk) is an error, never a short file.
void render(const Document& document, QFile& file, const std::string& path, const std::string& title) {
    if (!PdfWriter(document, file, path).write(title))
        paint(document, file, path, title);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw core::Exception("The PDF file '" + path +
                              "' could not be written completely: " + file.errorString().toStdString());
}

void open(QFile& file, QIODevice::OpenMode mode, const std::string& path) {
    if (!file.open(mode))
        throw core::Exception("The PDF file '" + path + "' could not be created: " + file.errorString().toStdString());
}

}  // namespace

void PdfDevice::write(const Document& document, const std::string& path, const std::string& title) {
    if (path.empty())
        throw core::Exception("No file name was given for the PDF file");
    const QFileInfo target(QString::fromStdString(path));
    // A device or a pipe (/dev/stdout) takes the bytes as they come.
    if (target.exists() && !target.isFile()) {
        QFile file(target.filePath());
        open(file, QIODevice::WriteOnly, path);
        render(document, file, path, title);
        return;
    }
    // A file is written beside its name (a link's: the link stays) and renamed over it once complete, so a
    // full disk or a killed run leaves the file that was there before, never a truncated one.
    core::PartialFile partial(target.isSymLink() ? target.symLinkTarget().toStdString() : path, core::kPartialTag);
    QFile file(QString::fromStdString(partial.path()));
    open(file, QIODevice::WriteOnly | QIODevice::NewOnly, path);
    render(document, file, path, title);
    file.close();
    if (target.exists())
        QFile::setPermissions(file.fileName(), target.permissions());  // as when the file was overwritten
    try {
        partial.commit();
    } catch (const core::Exception& e) {
        throw core::Exception("The PDF file '" + path + "' could not be put in place: " + e.message());
    }
}

}  // namespace report
