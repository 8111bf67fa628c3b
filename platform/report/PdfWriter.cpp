/*
 * Writes a PDF file in one pass, in the order the objects arrive. The constructor puts the header;
 * image() and addPage() write their objects at once; fonts wait until finish(), because only then
 * is every used glyph known. finish() then writes the shared resources, the page tree, the
 * catalog, the info and the cross-reference table. Object numbers 1 to 4 are reserved so that
 * pages can refer to the page tree and resources before these exist. Bytes gather in out_ and go
 * to the device in large pieces, while written_ plus out_.size() gives each object's byte offset
 * for the table.
 */
#include "platform/report/PdfWriter.h"

#include <zlib.h>

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QSizeF>
#include <algorithm>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/report/PdfSyntax.h"

namespace report {

namespace {

// Page contents are large and written once: the fastest compression; fonts and pictures the default.
constexpr int kContentLevel = 1;
constexpr int kResourceLevel = Z_DEFAULT_COMPRESSION;
constexpr int kJpegQuality = 94;
// put() flushes once out_ holds at least this many bytes, so out_ only grows past it by the size
// of the last put.
constexpr size_t kFlushSize = 1 << 20;

// Fixed numbers for the objects that pages and the trailer refer to before they are written
// ("/Parent 2 0 R", "/Resources 3 0 R", "/Root 1 0 R /Info 4 0 R").
constexpr int kCatalog = 1;
constexpr int kPages = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;

// A text string as UTF-16 with its byte order mark, in hexadecimal.
std::string textString(const std::string& utf8) {
    // QString iterates UTF-16 code units, so "Ab" gives "<FEFF00410062>" and a character beyond
    // U+FFFF gives its two surrogate units.
    std::string out = "<FEFF";
    const QString text = QString::fromStdString(utf8);
    for (QChar c : text)
        pdf::appendHex4(out, c.unicode());
    return out + ">";
}

std::string deflate(const char* data, size_t size, int level) {
    // compressBound is the largest size compress2 can produce for size bytes; compress2 sets
    // length to the real size, and out is shrunk to it.
    uLongf length = compressBound(static_cast<uLong>(size));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data),
                  static_cast<uLong>(size), level) != Z_OK)
        throw core::Exception("A PDF stream could not be compressed");
    out.resize(length);
    return out;
}

// The character of each used glyph, for text extraction: the lowest code point the font's character map
// gives it (a space, not the no-break space of the same glyph).
std::map<quint32, char16_t> charactersOf(const QRawFont& raw, const std::set<quint32>& glyphs) {
    // Every character from U+0020 up to U+FFFD except surrogates, looked up in one call.
    QString characters;
    for (char16_t c = 0x20; c < 0xfffe; ++c)
        if (!QChar::isSurrogate(c))
            characters += QChar(c);
    std::vector<quint32> indexes(static_cast<size_t>(characters.size()));
    int count = static_cast<int>(indexes.size());
    // count goes in as the buffer's length and comes back as the number of indexes filled.
    raw.glyphIndexesForChars(characters.constData(), static_cast<int>(characters.size()), indexes.data(), &count);
    std::map<quint32, char16_t> result;
    // Glyph 0 means the font has no glyph for the character. Characters ascend and emplace keeps
    // the first entry for a glyph, so the lowest code point wins.
    for (int i = 0; i < count; ++i)
        if (indexes[static_cast<size_t>(i)] != 0 && glyphs.count(indexes[static_cast<size_t>(i)]) > 0)
            result.emplace(indexes[static_cast<size_t>(i)], characters[i].unicode());
    return result;
}

}  // namespace

PdfWriter::PdfWriter(QIODevice& device, std::string path) : device_(device), path_(std::move(path)) {
    // offsets_ starts as {0}; resizing to five entries reserves objects 1 to 4, so newObject()
    // hands out 5 onwards.
    offsets_.resize(kInfo + 1, 0);
    out_.reserve(kFlushSize * 2);
    // The second line is a comment of bytes above 127, which marks the file as binary.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::newObject() {
    // The offset stays 0 until beginObject() writes the object; entry 0 is the head of the free
    // list in the table.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfWriter::beginObject(int object) {
    // Bytes already handed to the device plus those still waiting in out_.
    offsets_[static_cast<size_t>(object)] = written_ + out_.size();
    out_ += std::to_string(object);
    out_ += " 0 obj\n";
}

void PdfWriter::put(const char* data, size_t size) {
    out_.append(data, size);
    if (out_.size() >= kFlushSize)
        flush();
}

// Any failure throws core::Exception naming path_, so the PDF is left incomplete on the device.
void PdfWriter::flush() {
    if (out_.empty())
        return;
    // A short write is retried, so that the device tells why it stopped (a full disk).
    const char* data = out_.data();
    qint64 left = static_cast<qint64>(out_.size());
    while (left > 0) {
        const qint64 done = device_.write(data, left);
        if (done <= 0)
            throw core::Exception("The PDF file '" + path_ +
                                  "' could not be written completely: " + device_.errorString().toStdString());
        data += done;
        left -= done;
    }
    // Counts only bytes the device took, keeping later offsets exact.
    written_ += out_.size();
    out_.clear();
}

void PdfWriter::writeStream(int object, const std::string& dictionary, const char* data, size_t size, int level) {
    // Compressed first, because /Length must be written in the dictionary before the data; an
    // empty dictionary leaves just "<< /Filter ...".
    const std::string packed = deflate(data, size, level);
    beginObject(object);
    put("<< " + (dictionary.empty() ? dictionary : dictionary + " ") + "/Filter /FlateDecode /Length " +
        std::to_string(packed.size()) + " >>\nstream\n");
    put(packed);
    put("\nendstream\nendobj\n");
}

bool PdfWriter::canEmbed(const QRawFont& raw) { return TrueTypeFont(raw).hasOutlines(); }

int PdfWriter::font(const QRawFont& raw) {
    TrueTypeFont file(raw);
    if (!file.hasOutlines())
        return -1;
    // Keyed by PostScript name, so QRawFonts of the same file at different sizes share one
    // resource. The returned value is the index into fonts_ (the /F name), and the object number
    // is reserved now for writeFonts().
    const std::string name = file.postscriptName();
    auto known = fontsByName_.find(name);
    if (known == fontsByName_.end()) {
        fonts_.push_back({std::make_unique<TrueTypeFont>(std::move(file)), raw, newObject(), {}});
        known = fontsByName_.emplace(name, static_cast<int>(fonts_.size() - 1)).first;
    }
    return known->second;
}

int PdfWriter::image(qint64 key, const QImage& image) {
    // A key seen before returns its object without looking at image again.
    if (const auto found = images_.find(key); found != images_.end())
        return found->second;
    const int object = newObject();
    images_.emplace(key, object);
    const int width = image.width();
    const int height = image.height();
    std::string dictionary = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                             std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    if (!image.hasAlphaChannel()) {
        // An opaque picture as JPEG at the quality the pages always had it.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(kJpegQuality);
        // A failed JPEG write falls through to the deflated RGB form below.
        if (writer.write(image.convertToFormat(QImage::Format_RGB32))) {
            beginObject(object);
            put("<< " + dictionary + " /Filter /DCTDecode /Length " + std::to_string(jpeg.size()) + " >>\nstream\n");
            put(jpeg.constData(), static_cast<size_t>(jpeg.size()));
            put("\nendstream\nendobj\n");
            return object;
        }
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<size_t>(width) * 3);
    // Transparency goes into a separate grey image, linked as the soft mask of the colour one.
    if (image.hasAlphaChannel()) {
        const int mask = newObject();
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        std::string levels;
        levels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            levels.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), static_cast<size_t>(width));
        writeStream(mask,
                    "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                        std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                    levels.data(), levels.size(), kResourceLevel);
        dictionary += " /SMask " + std::to_string(mask) + " 0 R";
    }
    writeStream(object, dictionary, pixels.data(), pixels.size(), kResourceLevel);
    return object;
}

void PdfWriter::addPage(const QSizeF& points, const std::string& content) {
    const int page = newObject();
    pages_.push_back(page);
    const int contents = newObject();
    // Every page shares the single resources object 3, and its contents stream gets its own object
    // right after the page's.
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    pdf::appendNumber(dictionary, points.width());
    dictionary += ' ';
    pdf::appendNumber(dictionary, points.height());
    dictionary += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
    beginObject(page);
    put(dictionary);
    writeStream(contents, {}, content.data(), content.size(), kContentLevel);
}

void PdfWriter::writeFonts() {
    // Counts the fonts in order, giving each subset a distinct tag.
    int number = 0;
    for (Font& font : fonts_) {
        const TrueTypeFont& file = *font.file;
        // A subset is named with a tag of six capitals.
        std::string tag = "KAAAAA";
        // Base 26 from the right: number 0 keeps "KAAAAA", number 27 gives 'B' at index 5, then n
        // = 1 gives 'B' at index 4, so "KAAABB".
        for (int n = number++, i = 5; i > 0 && n > 0; --i, n /= 26)
            tag[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
        const std::string name = tag + "+" + file.postscriptName();
        // An ordered set, so the widths and the subset list glyphs in ascending order.
        std::set<quint32> glyphs;
        for (size_t glyph = 0; glyph < font.used.size(); ++glyph)
            if (font.used[glyph])
                glyphs.insert(static_cast<quint32>(glyph));
        const int cidFont = newObject();
        const int descriptor = newObject();
        const int fontFile = newObject();
        const int toUnicode = newObject();

        beginObject(font.object);
        // Identity-H takes two-byte codes; with /CIDToGIDMap /Identity each code is the glyph
        // index itself.
        put("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
            std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>\nendobj\n");

        std::string widths;
        // One "glyph [width]" entry per used glyph; /DW 0 covers all others.
        for (quint32 glyph : glyphs) {
            widths += std::to_string(glyph) + " [";
            pdf::appendNumber(widths, file.advance(glyph));
            widths += "] ";
        }
        beginObject(cidFont);
        put("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
            std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W [" + widths + "] >>\nendobj\n");

        std::string description =
            "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
            std::to_string(32 + (file.fixedPitch() ? 1 : 0) + (file.italicAngle() != 0 ? 64 : 0)) + " /FontBBox [";
        pdf::appendNumbers(description, {file.bboxLeft(), file.bboxBottom(), file.bboxRight(), file.bboxTop()}, "]");
        // appendNumbers ends with "]\n"; the line end is dropped so the dictionary continues on
        // the same line.
        description.pop_back();
        description += " /ItalicAngle ";
        pdf::appendNumber(description, file.italicAngle());
        description += " /Ascent ";
        pdf::appendNumber(description, file.ascent());
        description += " /Descent ";
        pdf::appendNumber(description, file.descent());
        description += " /CapHeight ";
        pdf::appendNumber(description, file.capHeight());
        description += " /StemV 80 /FontFile2 " + std::to_string(fontFile) + " 0 R >>\nendobj\n";
        beginObject(descriptor);
        put(description);

        const QByteArray program = file.subset(glyphs);
        // /Length1 is the font program's length before compression.
        writeStream(fontFile, "/Length1 " + std::to_string(program.size()), program.constData(),
                    static_cast<size_t>(program.size()), kResourceLevel);

        // The ToUnicode map gives each used glyph one UTF-16 unit, so text copied from the file
        // reads as characters.
        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        const std::map<quint32, char16_t> characters = charactersOf(font.raw, glyphs);
        const std::vector<std::pair<quint32, char16_t>> pairs(characters.begin(), characters.end());
        // At most 100 mappings per beginbfchar block, as CMap syntax allows: 250 pairs make blocks
        // of 100, 100 and 50.
        for (size_t start = 0; start < pairs.size(); start += 100) {
            const size_t end = std::min(pairs.size(), start + 100);
            cmap += std::to_string(end - start) + " beginbfchar\n";
            for (size_t i = start; i < end; ++i) {
                cmap += '<';
                pdf::appendHex4(cmap, pairs[i].first);
                cmap += "> <";
                pdf::appendHex4(cmap, pairs[i].second);
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        writeStream(toUnicode, {}, cmap.data(), cmap.size(), kResourceLevel);
    }
}

void PdfWriter::finish(const std::string& title) {
    // Writes the font objects whose numbers font() reserved, now that every glyph use is recorded.
    writeFonts();

    std::string resources = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    for (size_t f = 0; f < fonts_.size(); ++f)
        resources += " /F" + std::to_string(f) + " " + std::to_string(fonts_[f].object) + " 0 R";
    resources += " >> /XObject <<";
    for (const auto& [index, object] : images_)
        resources += " /Im" + std::to_string(object) + " " + std::to_string(object) + " 0 R";
    beginObject(kResources);
    put(resources + " >> >>\nendobj\n");

    std::string kids;
    for (int page : pages_)
        kids += std::to_string(page) + " 0 R ";
    beginObject(kPages);
    put("<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [" + kids + "] >>\nendobj\n");
    beginObject(kCatalog);
    put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(kInfo);
    put("<< /Title " + textString(title) + " /Creator " + textString("KIRVO") + " /Producer " + textString("KIRVO") +
        " >>\nendobj\n");

    // The table's byte offset, which startxref gives in the trailer.
    const size_t xref = written_ + out_.size();
    put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    char entry[24];
    for (size_t object = 1; object < offsets_.size(); ++object) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[object]);
        // Each entry is exactly 20 bytes (ten digit offset, space, five digit generation, space,
        // n, space, line end); writing 20 drops the terminating NUL of snprintf.
        put(entry, 20);
    }
    // /Size counts object 0 too, matching the table's entries.
    put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
    // Pushes the last bytes; the device itself is left open.
    flush();
}

}  // namespace report
