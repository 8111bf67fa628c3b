#include "platform/report/PdfWriter.h"

#include <zlib.h>

#include <QIODevice>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/FontMapper.h"
#include "platform/report/PageLayoutFor.h"
#include "platform/report/Units.h"

namespace report {

namespace {

// The resolution PageRenderer drew PDF pages at: the fonts' ascents and underlines are taken at its pixel size
// and the thinnest line is one of its pixels, so that the pages look as they did.
constexpr double kDevicePixelsPerPoint = 1200.0 / kPointsPerInch;
constexpr double kPointsPerMillimetre = kPointsPerInch / kMillimetresPerInch;
constexpr double kThinnestLine = 1 / kDevicePixelsPerPoint;
// A text is clipped when it is wider than its box by more than half a device pixel.
constexpr double kOverflowSlack = 0.5 / kDevicePixelsPerPoint;
// Page contents are large and written once: the fastest compression; fonts and pictures the default.
constexpr int kContentLevel = 1;
constexpr int kResourceLevel = Z_DEFAULT_COMPRESSION;
constexpr int kJpegQuality = 94;
constexpr size_t kFlushSize = 1 << 20;
constexpr size_t kShapedKept = 50000;

constexpr int kCatalog = 1;
constexpr int kPages = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;

// A number with at most three decimals, as PDF operators take them: no exponent, no trailing zeros.
void appendNumber(std::string& out, double value) {
    long long thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, thousandths / 1000).ptr;
    out.append(buffer, end);
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0)
        return;
    char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10), 0};
    int length = 3;
    while (digits[length - 1] == '0')
        --length;
    out += '.';
    out.append(digits, static_cast<size_t>(length));
}

void appendNumbers(std::string& out, std::initializer_list<double> values, const char* op) {
    for (double value : values) {
        appendNumber(out, value);
        out += ' ';
    }
    out += op;
    out += '\n';
}

void appendColor(std::string& out, const Color& color, const char* op) {
    appendNumbers(out, {color.red / 255.0, color.green / 255.0, color.blue / 255.0}, op);
}

void appendHex4(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 0xf], digits[(value >> 8) & 0xf], digits[(value >> 4) & 0xf],
                         digits[value & 0xf]};
    out.append(hex, 4);
}

// A text string as UTF-16 with its byte order mark, in hexadecimal.
std::string textString(const std::string& utf8) {
    std::string out = "<FEFF";
    const QString text = QString::fromStdString(utf8);
    for (QChar c : text)
        appendHex4(out, c.unicode());
    return out + ">";
}

std::string deflate(const char* data, size_t size, int level) {
    uLongf length = compressBound(static_cast<uLong>(size));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data),
                  static_cast<uLong>(size), level) != Z_OK)
        throw core::Exception("A PDF stream could not be compressed");
    out.resize(length);
    return out;
}

std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            result.push_back(c.unicode());
        }
    }
    return result;
}

}  // namespace

PdfWriter::PdfWriter(const Document& document, QIODevice& device, std::string path)
    : document_(document), device_(device), path_(std::move(path)), faces_(document.fonts().size()),
      faceReady_(document.fonts().size(), false), shaped_(document.fonts().size()) {
    offsets_.resize(kInfo + 1, 0);
    out_.reserve(kFlushSize * 2);
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::newObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfWriter::beginObject(int object) {
    offsets_[static_cast<size_t>(object)] = written_ + out_.size();
    out_ += std::to_string(object);
    out_ += " 0 obj\n";
}

void PdfWriter::put(const char* data, size_t size) {
    out_.append(data, size);
    if (out_.size() >= kFlushSize)
        flush();
}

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
    written_ += out_.size();
    out_.clear();
}

void PdfWriter::writeStream(int object, const std::string& dictionary, const char* data, size_t size, int level) {
    const std::string packed = deflate(data, size, level);
    beginObject(object);
    put("<< " + (dictionary.empty() ? dictionary : dictionary + " ") + "/Filter /FlateDecode /Length " +
        std::to_string(packed.size()) + " >>\nstream\n");
    put(packed);
    put("\nendstream\nendobj\n");
}

const PdfWriter::Face& PdfWriter::face(int index) {
    const size_t at = static_cast<size_t>(index);
    if (faceReady_.at(at))
        return faces_[at];
    const FontSpec& spec = document_.fonts().at(at);
    QRawFont raw = QRawFont::fromFont(qtFont(spec, spec.size));
    raw.setPixelSize(spec.size * kDevicePixelsPerPoint);
    TrueTypeFont file(raw);
    const std::string name = file.postscriptName();
    auto known = fontsByName_.find(name);
    if (known == fontsByName_.end()) {
        fonts_.push_back({std::make_unique<TrueTypeFont>(std::move(file)), newObject(), {}, {}});
        known = fontsByName_.emplace(name, static_cast<int>(fonts_.size() - 1)).first;
    }
    Face& result = faces_[at];
    result.raw = raw;
    result.font = known->second;
    result.size = spec.size;
    result.ascent = raw.ascent() / kDevicePixelsPerPoint;
    result.underline = spec.underline;
    // As the painter draws an underline: a whole number of pixels below the baseline, half a pixel down.
    result.underlineOffset = (std::ceil(raw.underlinePosition()) + 0.5) / kDevicePixelsPerPoint;
    result.lineThickness = raw.lineThickness() / kDevicePixelsPerPoint;
    faceReady_[at] = true;
    return result;
}

const PdfWriter::Shaped& PdfWriter::shaped(const TextItem& text) {
    auto& known = shaped_.at(text.font);
    if (const auto found = known.find(text.text); found != known.end())
        return found->second;
    // Bounded: a long report prints ever new values.
    if (known.size() >= kShapedKept)
        known.clear();
    const Face& f = face(text.font);
    Font& font = fonts_[static_cast<size_t>(f.font)];
    const QString string = QString::fromStdString(text.text);
    const std::vector<char32_t> characters = codePoints(string);
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(string);
    Shaped result;
    double width = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const quint32 glyph = glyphs[i];
        appendHex4(result.glyphs, glyph);
        width += font.file->advance(glyph);
        if (font.glyphs.insert(glyph).second && static_cast<size_t>(i) < characters.size())
            font.characters[glyph] = characters[static_cast<size_t>(i)];
    }
    result.width = width * f.size / 1000;
    return known.emplace(text.text, std::move(result)).first->second;
}

void PdfWriter::setFill(const Color& color) {
    if (state_.fillSet && state_.fill == color)
        return;
    appendColor(content_, color, "rg");
    state_.fill = color;
    state_.fillSet = true;
}

void PdfWriter::setStroke(const Color& color, double width, int cap, int join) {
    if (!state_.strokeSet || !(state_.stroke == color)) {
        appendColor(content_, color, "RG");
        state_.stroke = color;
        state_.strokeSet = true;
    }
    if (width != state_.lineWidth) {
        appendNumbers(content_, {width}, "w");
        state_.lineWidth = width;
    }
    if (cap != state_.cap) {
        appendNumbers(content_, {static_cast<double>(cap)}, "J");
        state_.cap = cap;
    }
    if (join >= 0 && join != state_.join) {
        appendNumbers(content_, {static_cast<double>(join)}, "j");
        state_.join = join;
    }
}

// One line of text at the top of its box, aligned in it; clipped only when it is wider than the box.
void PdfWriter::drawText(const TextItem& text, double pageHeight) {
    const Shaped& shape = shaped(text);
    if (shape.glyphs.empty())
        return;
    const Face& f = faces_[text.font];
    const double left = text.box.left * kPointsPerMillimetre;
    const double boxWidth = text.box.width * kPointsPerMillimetre;
    const double top = text.box.top * kPointsPerMillimetre;
    double x = left;
    if (text.alignment == Alignment::Right)
        x = left + boxWidth - shape.width;
    else if (text.alignment == Alignment::Center)
        x = left + (boxWidth - shape.width) / 2;
    const double baseline = pageHeight - (top + f.ascent);
    const bool overflows = shape.width > boxWidth + kOverflowSlack;
    const State outside = state_;
    if (overflows) {
        const double clipTop = top - f.ascent;
        const double clipHeight = text.box.height * kPointsPerMillimetre + 2 * f.ascent;
        content_ += "q ";
        appendNumbers(content_, {left, pageHeight - clipTop - clipHeight, boxWidth, clipHeight}, "re W n");
    }
    setFill(text.color);
    content_ += "BT ";
    if (state_.font != f.font || state_.fontSize != f.size) {
        content_ += "/F";
        content_ += std::to_string(f.font);
        content_ += ' ';
        appendNumbers(content_, {f.size}, "Tf");
        state_.font = f.font;
        state_.fontSize = f.size;
    }
    appendNumbers(content_, {x, baseline}, "Td");
    content_.back() = ' ';
    content_ += '<';
    content_ += shape.glyphs;
    content_ += "> Tj ET\n";
    if (f.underline) {
        // From whole device pixels, as the painter draws it.
        const double y = baseline - f.underlineOffset;
        const auto pixel = [](double points) {
            return std::floor(points * kDevicePixelsPerPoint) / kDevicePixelsPerPoint;
        };
        setStroke(text.color, f.lineThickness, 0, -1);
        appendNumbers(content_, {pixel(x), y}, "m");
        appendNumbers(content_, {pixel(x + shape.width), y}, "l S");
    }
    if (overflows) {
        content_ += "Q\n";
        state_ = outside;
    }
}

int PdfWriter::imageObject(uint32_t index) {
    if (const auto found = images_.find(index); found != images_.end())
        return found->second;
    const QImage& image = document_.images().at(index);
    const int object = newObject();
    images_.emplace(index, object);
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

void PdfWriter::drawImage(uint32_t index, const Rect& box, double pageHeight) {
    const int object = imageObject(index);
    content_ += "q ";
    appendNumbers(content_,
                  {box.width * kPointsPerMillimetre, 0, 0, box.height * kPointsPerMillimetre,
                   box.left * kPointsPerMillimetre, pageHeight - (box.top + box.height) * kPointsPerMillimetre},
                  "cm");
    content_ += "/Im" + std::to_string(object) + " Do Q\n";
}

void PdfWriter::writePage(int pageIndex, int pageObject) {
    const Page& page = document_.page(pageIndex);
    const QRectF paper = pageLayoutFor(page).fullRectPoints();
    const double height = paper.height();
    content_.clear();
    state_ = State{};
    const auto rect = [&](const Rect& box, const char* op) {
        appendNumbers(content_,
                      {box.left * kPointsPerMillimetre, height - (box.top + box.height) * kPointsPerMillimetre,
                       box.width * kPointsPerMillimetre, box.height * kPointsPerMillimetre},
                      op);
    };
    const auto point = [&](double x, double y, const char* op) {
        appendNumbers(content_, {x * kPointsPerMillimetre, height - y * kPointsPerMillimetre}, op);
    };
    const auto penWidth = [](double points) { return std::max(kThinnestLine, points); };
    for (const PageItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            drawText(*text, height);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            setStroke(line->color, penWidth(line->weight), 0, -1);
            point(line->x1, line->y1, "m");
            point(line->x2, line->y2, "l S");
        } else if (const auto* box = std::get_if<RectItem>(&item)) {
            if (box->fill)
                setFill(*box->fill);
            if (box->frame)
                setStroke(*box->frame, penWidth(box->frameWidth), 2, 2);
            if (box->fill || box->frame)
                rect(box->box, box->fill && box->frame ? "re B" : box->fill ? "re f" : "re S");
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            drawImage(image->image, image->box, height);
        } else if (const auto* check = std::get_if<CheckBoxItem>(&item)) {
            setStroke(check->color, penWidth(0.75), 2, 2);
            rect(check->box, "re S");
            if (check->checked) {
                const Rect& s = check->box;
                setStroke(check->color, penWidth(1.5), 1, 1);
                point(s.left + s.width * 0.2, s.top + s.height * 0.55, "m");
                point(s.left + s.width * 0.42, s.top + s.height * 0.78, "l");
                point(s.left + s.width * 0.82, s.top + s.height * 0.25, "l S");
            }
        }
    }
    const int contents = newObject();
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(dictionary, paper.width());
    dictionary += ' ';
    appendNumber(dictionary, paper.height());
    dictionary += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
    beginObject(pageObject);
    put(dictionary);
    writeStream(contents, {}, content_.data(), content_.size(), kContentLevel);
}

void PdfWriter::writeFonts() {
    int number = 0;
    for (Font& font : fonts_) {
        const TrueTypeFont& file = *font.file;
        // A subset is named with a tag of six capitals.
        std::string tag = "KAAAAA";
        for (int n = number++, i = 5; i > 0 && n > 0; --i, n /= 26)
            tag[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
        const std::string name = tag + "+" + file.postscriptName();
        const int cidFont = newObject();
        const int descriptor = newObject();
        const int fontFile = newObject();
        const int toUnicode = newObject();

        beginObject(font.object);
        put("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
            std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>\nendobj\n");

        std::string widths;
        for (quint32 glyph : font.glyphs) {
            widths += std::to_string(glyph) + " [";
            appendNumber(widths, file.advance(glyph));
            widths += "] ";
        }
        beginObject(cidFont);
        put("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
            std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W [" + widths + "] >>\nendobj\n");

        std::string description =
            "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
            std::to_string(32 + (file.fixedPitch() ? 1 : 0) + (file.italicAngle() != 0 ? 64 : 0)) + " /FontBBox [";
        appendNumbers(description, {file.bboxLeft(), file.bboxBottom(), file.bboxRight(), file.bboxTop()}, "]");
        description.pop_back();
        description += " /ItalicAngle ";
        appendNumber(description, file.italicAngle());
        description += " /Ascent ";
        appendNumber(description, file.ascent());
        description += " /Descent ";
        appendNumber(description, file.descent());
        description += " /CapHeight ";
        appendNumber(description, file.capHeight());
        description += " /StemV 80 /FontFile2 " + std::to_string(fontFile) + " 0 R >>\nendobj\n";
        beginObject(descriptor);
        put(description);

        const QByteArray program = file.subset(font.glyphs);
        writeStream(fontFile, "/Length1 " + std::to_string(program.size()), program.constData(),
                    static_cast<size_t>(program.size()), kResourceLevel);

        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<std::pair<quint32, char32_t>> pairs(font.characters.begin(), font.characters.end());
        for (size_t start = 0; start < pairs.size(); start += 100) {
            const size_t end = std::min(pairs.size(), start + 100);
            cmap += std::to_string(end - start) + " beginbfchar\n";
            for (size_t i = start; i < end; ++i) {
                cmap += '<';
                appendHex4(cmap, pairs[i].first);
                cmap += "> <";
                const char32_t c = pairs[i].second;
                if (c > 0xffff) {
                    appendHex4(cmap, 0xd800 + ((c - 0x10000) >> 10));
                    appendHex4(cmap, 0xdc00 + ((c - 0x10000) & 0x3ff));
                } else {
                    appendHex4(cmap, c);
                }
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        writeStream(toUnicode, {}, cmap.data(), cmap.size(), kResourceLevel);
    }
}

bool PdfWriter::write(const std::string& title) {
    for (size_t index = 0; index < faces_.size(); ++index)
        face(static_cast<int>(index));
    for (const Font& font : fonts_)
        if (!font.file->hasOutlines())
            return false;
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    std::vector<int> pages;
    for (int p = 0; p < document_.pageCount(); ++p) {
        pages.push_back(newObject());
        writePage(p, pages.back());
    }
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
    for (int page : pages)
        kids += std::to_string(page) + " 0 R ";
    beginObject(kPages);
    put("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids + "] >>\nendobj\n");
    beginObject(kCatalog);
    put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(kInfo);
    put("<< /Title " + textString(title) + " /Creator " + textString("KIRVO") + " /Producer " + textString("KIRVO") +
        " >>\nendobj\n");

    const size_t xref = written_ + out_.size();
    put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    char entry[24];
    for (size_t object = 1; object < offsets_.size(); ++object) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[object]);
        put(entry, 20);
    }
    put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
    flush();
    return true;
}

}  // namespace report
