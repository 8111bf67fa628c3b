#pragma once

#include <string>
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
    struct Face {
        QRawFont raw;
        bool underline = false;
    };
    // A text shaped in a face: pages repeat most of their texts (captions, header, column values), so each
    // is shaped once per renderer and scale.
    struct Shaped {
        QGlyphRun run;
        double width = 0;
    };
    const Face& face(int index, double pixelsPerPoint);
    const Shaped& shaped(const TextItem& text, const Face& face);
    void drawText(QPainter& painter, const TextItem& text, const Face& face, const QRectF& box);

    const Document& document_;
    std::vector<Face> faces_;
    double pixelScale_ = 0;
    std::unordered_map<std::string, Shaped> shaped_;  // by face index and text
};

}  // namespace report
