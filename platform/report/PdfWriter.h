#pragma once

#include <QRawFont>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/Color.h"
#include "platform/report/TrueTypeFont.h"

class QIODevice;

namespace report {

class Document;
struct Rect;
struct TextItem;

// Writes the PDF objects of a Document straight to a device: each page's drawing operators once, every font
// embedded once (only its used glyphs) and every picture once, shared by all pages. Draws what PageRenderer
// draws on a PDF page: the same glyphs at the same positions, lines, boxes, pictures and check boxes.
class PdfWriter {
public:
    // path names the file in error messages.
    PdfWriter(const Document& document, QIODevice& device, std::string path);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // False, with nothing written, when a font of the document has no TrueType outlines to embed.
    bool write(const std::string& title);

private:
    struct Font {
        std::unique_ptr<TrueTypeFont> file;
        int object = 0;
        std::set<quint32> glyphs;
        std::map<quint32, char32_t> characters;  // for text extraction
    };
    struct Face {
        QRawFont raw;
        int font = 0;  // index into fonts_
        double size = 0;
        double ascent = 0;  // points
        bool underline = false;
        double underlineOffset = 0;  // points below the baseline
        double lineThickness = 0;
    };
    struct Shaped {
        std::string glyphs;  // hexadecimal glyph numbers
        double width = 0;    // points
    };
    // The drawing state a page's operators have set, so that each is written only when it changes.
    struct State {
        int font = -1;
        double fontSize = -1;
        Color fill{1, 2, 3};
        Color stroke{1, 2, 3};
        bool fillSet = false;
        bool strokeSet = false;
        double lineWidth = -1;
        int cap = -1;
        int join = -1;
    };

    const Face& face(int index);
    const Shaped& shaped(const TextItem& text);
    int imageObject(uint32_t index);
    void writePage(int pageIndex, int pageObject);
    void drawText(const TextItem& text, double pageHeight);
    void drawImage(uint32_t index, const Rect& box, double pageHeight);
    void setFill(const Color& color);
    // join < 0: a single segment, whose join does not matter.
    void setStroke(const Color& color, double width, int cap, int join);
    void writeFonts();

    int newObject();
    void beginObject(int object);
    void writeStream(int object, const std::string& dictionary, const char* data, size_t size, int level);
    void put(const char* data, size_t size);
    void put(const std::string& text) { put(text.data(), text.size()); }
    void flush();

    const Document& document_;
    QIODevice& device_;
    std::string path_;
    std::string out_;
    size_t written_ = 0;
    std::vector<size_t> offsets_{0};
    std::vector<Face> faces_;
    std::vector<bool> faceReady_;
    std::vector<Font> fonts_;
    std::map<std::string, int> fontsByName_;
    std::vector<std::unordered_map<std::string, Shaped>> shaped_;  // by face
    std::map<uint32_t, int> images_;                               // image index to object
    std::string content_;                                          // the page being drawn
    State state_;
};

}  // namespace report
