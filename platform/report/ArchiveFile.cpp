/*
 * Serializes a report Document to a binary archive through QDataStream and reads it back. The
 * layout is magic and version, the font table, the images as PNG, then each page with size,
 * numbering and items, every item led by an ItemKind byte. ArchiveFile::write and Reader::item
 * must keep the same fields in the same order for each kind. Reader caps counts, tests stream
 * status after each group of reads, and checks font and image indexes against tables read earlier,
 * which is why those tables precede the pages. save goes through QSaveFile; load adds the path to
 * any reading error.
 */
#include "platform/report/ArchiveFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"

namespace report {

namespace {

// These byte values are stored in archives; renumbering one makes existing archives read as
// another kind or fail.
enum ItemKind : quint8 { kText = 1, kLine = 2, kRectangle = 3, kImage = 4, kCheckBox = 5 };

// Refuses counts that a damaged file could make absurd, before anything is allocated for them.
constexpr quint32 kMaxCount = 10'000'000;

void writeRect(QDataStream& out, const Rect& r) { out << r.left << r.top << r.width << r.height; }
void writeColor(QDataStream& out, const Color& c) { out << c.red << c.green << c.blue; }

class Reader {
public:
    // The version is pinned on both sides so the encoding of doubles, strings and byte arrays does
    // not depend on the Qt default.
    explicit Reader(QIODevice& device) : in_(&device) { in_.setVersion(QDataStream::Qt_6_0); }

    Document read() {
        quint32 magic = 0;
        quint16 version = 0;
        in_ >> magic >> version;
        // A failed read of the header and a wrong magic number give the same message.
        if (in_.status() != QDataStream::Ok || magic != ArchiveFile::kMagic)
            throw core::Exception("not a report archive");
        if (version != ArchiveFile::kVersion)
            throw core::Exception("archive version " + std::to_string(version) + " is not supported");
        Document document;
        const quint32 fonts = count();
        for (quint32 i = 0; i < fonts; ++i) {
            QString family;
            FontSpec font;
            quint8 style = 0;
            in_ >> family >> font.size >> style;
            font.family = family.toStdString();
            // Style bits match write: 1 bold, 2 italic, 4 underline, so 5 is bold and underlined.
            font.bold = style & 1;
            font.italic = style & 2;
            font.underline = style & 4;
            check();
            document.fontIndex(font);
            // If the table did not grow by one, fontIndex matched a font already held; refusing
            // that keeps each stored index equal to its position in the archive's table.
            if (document.fonts().size() != i + 1)
                throw core::Exception("the archive repeats a font");
        }
        const quint32 images = count();
        for (quint32 i = 0; i < images; ++i) {
            QByteArray png;
            in_ >> png;
            check();
            QImage image;
            // Images are decoded here, so a damaged picture fails the whole load.
            if (!image.loadFromData(png, "PNG"))
                throw core::Exception("a picture of the archive is damaged");
            document.addImage(image);
        }
        const quint32 pages = count();
        for (quint32 p = 0; p < pages; ++p) {
            double width = 0, height = 0;
            qint32 number = 0, sectionCount = 0;
            in_ >> width >> height >> number >> sectionCount;
            check();
            Page& page = document.addPage(width, height);
            page.setNumbering(number, sectionCount);
            const quint32 items = count();
            // The reserve is bounded by kMaxCount through count().
            page.items().reserve(items);
            for (quint32 i = 0; i < items; ++i)
                page.items().push_back(item(document));
        }
        return document;
    }

private:
    void check() {
        // Once a read fails the status keeps that failure, so one test after a group of reads
        // covers every field in it.
        if (in_.status() != QDataStream::Ok)
            throw core::Exception("the archive is damaged or cut short");
    }
    quint32 count() {
        quint32 value = 0;
        in_ >> value;
        check();
        // A damaged count could otherwise drive an enormous reserve or loop.
        if (value > kMaxCount)
            throw core::Exception("the archive is damaged");
        return value;
    }
    // No status test here; each caller tests once after its remaining fields.
    Rect rect() {
        Rect r;
        in_ >> r.left >> r.top >> r.width >> r.height;
        return r;
    }
    Color color() {
        Color c;
        in_ >> c.red >> c.green >> c.blue;
        return c;
    }
    PageItem item(const Document& document) {
        quint8 kind = 0;
        in_ >> kind;
        check();
        switch (kind) {
        case kText: {
            TextItem text;
            text.box = rect();
            QString value;
            quint8 alignment = 0;
            in_ >> value >> text.font >> alignment;
            text.color = color();
            check();
            // The font index must point into the table read above, and 0-2 are the three Alignment
            // values.
            if (text.font >= document.fonts().size() || alignment > 2)
                throw core::Exception("the archive is damaged");
            text.text = value.toStdString();
            text.alignment = static_cast<Alignment>(alignment);
            return text;
        }
        case kLine: {
            LineItem line;
            in_ >> line.x1 >> line.y1 >> line.x2 >> line.y2 >> line.weight;
            line.color = color();
            check();
            return line;
        }
        case kRectangle: {
            RectItem shape;
            shape.box = rect();
            quint8 filled = 0, framed = 0;
            in_ >> filled;
            const Color fill = color();
            in_ >> framed;
            const Color frame = color();
            in_ >> shape.frameWidth;
            check();
            // Both colours were read whatever the flags said, keeping the field order fixed; the
            // flag bytes decide which of them the item keeps.
            if (filled)
                shape.fill = fill;
            if (framed)
                shape.frame = frame;
            return shape;
        }
        case kImage: {
            ImageItem image;
            image.box = rect();
            in_ >> image.image;
            check();
            // The index must point into the images read before the pages.
            if (image.image >= document.images().size())
                throw core::Exception("the archive is damaged");
            return image;
        }
        case kCheckBox: {
            CheckBoxItem box;
            box.box = rect();
            quint8 checked = 0;
            in_ >> checked;
            // Any nonzero byte reads as checked; write stores 0 or 1.
            box.checked = checked != 0;
            box.color = color();
            check();
            return box;
        }
        default:
            // With an unknown kind the item's length is unknown, so reading cannot go on.
            throw core::Exception("the archive holds an unknown item");
        }
    }

    QDataStream in_;
};

}  // namespace

// Writes in the order Reader expects; stream errors are tested once at the end because the status
// keeps the first failure.
void ArchiveFile::write(const Document& document, QIODevice& device) {
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion;
    out << static_cast<quint32>(document.fonts().size());
    for (const FontSpec& font : document.fonts())
        out << QString::fromStdString(font.family) << font.size
            << static_cast<quint8>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0));
    out << static_cast<quint32>(document.images().size());
    for (const QImage& image : document.images()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The image is encoded as PNG into png before the byte array goes to the stream with its
        // length.
        if (!image.save(&buffer, "PNG"))
            throw core::Exception("a picture of the report could not be stored");
        out << png;
    }
    out << static_cast<quint32>(document.pageCount());
    for (const Page& page : document.pages()) {
        out << page.width() << page.height() << static_cast<qint32>(page.number())
            << static_cast<qint32>(page.sectionPageCount()) << static_cast<quint32>(page.items().size());
        for (const PageItem& item : page.items()) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                out << static_cast<quint8>(kText);
                writeRect(out, text->box);
                out << QString::fromStdString(text->text) << text->font << static_cast<quint8>(text->alignment);
                writeColor(out, text->color);
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                out << static_cast<quint8>(kLine) << line->x1 << line->y1 << line->x2 << line->y2 << line->weight;
                writeColor(out, line->color);
            } else if (const auto* shape = std::get_if<RectItem>(&item)) {
                out << static_cast<quint8>(kRectangle);
                writeRect(out, shape->box);
                // The flag and a colour are written for fill and frame alike, Color{} when the
                // optional is empty, so the reader can always take both.
                out << static_cast<quint8>(shape->fill.has_value());
                writeColor(out, shape->fill.value_or(Color{}));
                out << static_cast<quint8>(shape->frame.has_value());
                writeColor(out, shape->frame.value_or(Color{}));
                out << shape->frameWidth;
            } else if (const auto* image = std::get_if<ImageItem>(&item)) {
                out << static_cast<quint8>(kImage);
                writeRect(out, image->box);
                out << image->image;
            } else if (const auto* box = std::get_if<CheckBoxItem>(&item)) {
                out << static_cast<quint8>(kCheckBox);
                writeRect(out, box->box);
                out << static_cast<quint8>(box->checked);
                writeColor(out, box->color);
            }
        }
    }
    // Also catches failures of the device itself, which set the stream status to WriteFailed.
    if (out.status() != QDataStream::Ok)
        throw core::Exception("the archive could not be written");
}

Document ArchiveFile::read(QIODevice& device) { return Reader(device).read(); }

void ArchiveFile::save(const Document& document, const std::string& path) {
    // QSaveFile writes to a temporary file and replaces path only on commit(); if write throws,
    // the object is destroyed uncommitted and the earlier file stays.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        throw core::Exception("The report archive '" + path +
                              "' could not be created: " + file.errorString().toStdString());
    try {
        write(document, file);
    } catch (const core::Exception& e) {
        // Only core::Exception is caught and given the path; other exceptions pass through
        // unchanged.
        throw core::Exception("The report archive '" + path + "' could not be written: " + e.message());
    }
    if (!file.commit())
        throw core::Exception("The report archive '" + path +
                              "' could not be written: " + file.errorString().toStdString());
}

Document ArchiveFile::load(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw core::Exception("The report archive '" + path +
                              "' could not be opened: " + file.errorString().toStdString());
    try {
        return read(file);
    } catch (const core::Exception& e) {
        // Any core::Exception from reading, header or body, is rewrapped with the path.
        throw core::Exception("The file '" + path + "' cannot be read as a report archive: " + e.message());
    }
}

}  // namespace report
