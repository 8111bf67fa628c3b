#include "platform/report/PdfDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "platform/report/Document.h"
#include "platform/report/FontMapper.h"
#include "platform/report/PageLayoutFor.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfPaintDevice.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Units.h"

namespace report {

namespace {

// True when every font of the document has TrueType outlines, the ones our PDF writer embeds.
bool embeddable(const Document& document) {
    for (const FontSpec& font : document.fonts())
        if (!PdfWriter::canEmbed(QRawFont::fromFont(qtFont(font, font.size))))
            return false;
    return true;
}

// Each page drawn by the painter, at its own paper size, on our PDF device or Qt's. failure: the device's
// own message when it failed, if it has one.
template <typename Device>
void paint(const Document& document, Device& device, QFile& file, const std::string& path,
           const std::function<std::string()>& failure) {
    const auto error = [&](const std::string& otherwise) {
        const std::string message = failure();
        return core::Exception(message.empty() ? "The PDF file '" + path + "' " + otherwise : message);
    };
    if (document.pageCount() > 0)
        device.setPageLayout(pageLayoutFor(document.page(0)));
    QPainter painter;
    if (!painter.begin(&device))
        throw core::Exception("The PDF file '" + path + "' could not be created");
    const double pixelsPerMm = device.resolution() / kMillimetresPerInch;
    PageRenderer renderer(document);
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0) {
            device.setPageLayout(pageLayoutFor(document.page(p)));
            if (!device.newPage())
                throw error("could not take another page");
        }
        renderer.render(painter, p, QPointF(0, 0), pixelsPerMm);
    }
    if (!painter.end())
        throw error("could not be written completely: " + file.errorString().toStdString());
}

// A failed write (a full disk) is an error, never a short file. Fonts our writer cannot embed (PostScript
// outlines) go to Qt's PDF engine, slower, which ignores failed writes: the file tells them.
void render(const Document& document, QFile& file, const std::string& path, const std::string& title) {
    if (embeddable(document)) {
        PdfPaintDevice device(file, path);
        device.setTitle(title);
        paint(document, device, file, path, [&] { return device.error(); });
    } else {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("KIRVO"));
        paint(document, writer, file, path, [] { return std::string(); });
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw core::Exception("The PDF file '" + path +
                              "' could not be written completely: " + file.errorString().toStdString());
}

void open(QFile& file, QIODevice::OpenMode mode, const std::string& path) {
    if (!file.open(mode))
        throw core::Exception("The PDF file '" + path + "' could not be created: " + file.errorString().toStdString());
}

}  // namespace

std::vector<std::string> PdfDevice::write(const Document& document, const std::string& path, const std::string& title) {
    if (path.empty())
        throw core::Exception("No file name was given for the PDF file");
    const QFileInfo target(QString::fromStdString(path));
    // A device or a pipe (/dev/stdout) takes the bytes as they come.
    if (target.exists() && !target.isFile()) {
        QFile file(target.filePath());
        open(file, QIODevice::WriteOnly, path);
        render(document, file, path, title);
        return {};
    }
    // A file is written beside its name (a link's: the link stays) and renamed over it once complete, so a
    // full disk or a killed run leaves the file that was there before, never a truncated one.
    const std::string place = target.isSymLink() ? target.symLinkTarget().toStdString() : path;
    std::vector<std::string> orphans = core::removeOrphanedPartialFiles(
        QFileInfo(QString::fromStdString(place)).path().toStdString(), core::kPartialTag);
    core::PartialFile partial(place, core::kPartialTag);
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
    return orphans;
}

}  // namespace report
