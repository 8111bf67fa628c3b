#pragma once

#include <QRawFont>
#include <QtGlobal>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/TrueTypeFont.h"

class QIODevice;
class QImage;
class QSizeF;

namespace report {

// Writes the objects of a PDF file straight to a device: pages with the drawing operators given, every font
// embedded once (only its used glyphs, with their characters for text extraction) and every picture once,
// shared by all pages.
class PdfWriter {
public:
    // path names the file in error messages, which are raised when the device takes no more bytes.
    PdfWriter(QIODevice& device, std::string path);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // True when the font has TrueType outlines, the only ones this writer embeds.
    static bool canEmbed(const QRawFont& raw);

    // The font resource of raw's font file (one for all its sizes), -1 when it cannot be embedded.
    int font(const QRawFont& raw);
    const TrueTypeFont& fontFile(int font) const { return *fonts_[static_cast<size_t>(font)].file; }
    void useGlyph(int font, quint32 glyph) {
        std::vector<bool>& used = fonts_[static_cast<size_t>(font)].used;
        if (glyph >= used.size())
            used.resize(glyph + 1);
        used[glyph] = true;
    }
    // The image resource of a picture, written on its first use; key tells pictures apart.
    int image(qint64 key, const QImage& image);

    void addPage(const QSizeF& points, const std::string& content);
    void finish(const std::string& title);

private:
    struct Font {
        std::unique_ptr<TrueTypeFont> file;
        QRawFont raw;
        int object = 0;
        std::vector<bool> used;  // by glyph
    };

    void writeFonts();
    int newObject();
    void beginObject(int object);
    void writeStream(int object, const std::string& dictionary, const char* data, size_t size, int level);
    void put(const char* data, size_t size);
    void put(const std::string& text) { put(text.data(), text.size()); }
    void flush();

    QIODevice& device_;
    std::string path_;
    std::string out_;
    size_t written_ = 0;
    std::vector<size_t> offsets_{0};
    std::vector<int> pages_;
    std::vector<Font> fonts_;
    std::map<std::string, int> fontsByName_;
    std::map<qint64, int> images_;  // by key, to object
};

}  // namespace report
