#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>

class QPainter;
class QRectF;

namespace report {

class Document;
struct TextItem;

// Draws the pages of a Document with a QPainter: the one drawing code of the viewer, the printer and the PDF file.
// Texts are drawn as glyph runs of the font's own glyphs and advances (no text layout per item), which keeps
// their widths exactly proportional at every zoom and device.
class PageRenderer {
public:
    explicit PageRenderer(const Document& document);

    // Draws page pageIndex (0-based) with the paper's top left corner at origin, in the painter's device pixels,
    // at pixelsPerMm.
    void render(QPainter& painter, int pageIndex, QPointF origin, double pixelsPerMm);

private:
    // Transparent, so that a text is looked up without a copy of it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // A text shaped in a face: pages repeat most of their texts (captions, header, column values), so each
    // is shaped once per renderer and scale.
    struct Shaped {
        QGlyphRun run;
        double width = 0;
    };
    struct Face {
        QRawFont raw;
        bool underline = false;
        std::vector<double> advances;  // by glyph, negative until asked for
        std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> shaped;
    };
    Face& face(int index, double pixelsPerPoint);
    const Shaped& shaped(const TextItem& text, Face& face);
    void drawText(QPainter& painter, const TextItem& text, Face& face, const QRectF& box);

    const Document& document_;
    std::vector<Face> faces_;
    double pixelScale_ = 0;
    size_t shapedCount_ = 0;  // in all faces
};

}  // namespace report
