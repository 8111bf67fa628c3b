#pragma once

#include <QColor>
#include <QPaintEngine>
#include <QPen>
#include <QBrush>
#include <QRawFont>
#include <QSizeF>
#include <QTransform>
#include <string>
#include <unordered_map>
#include <vector>

class QFontEngine;

namespace report {

class PdfWriter;

// The painter's engine for PDF pages: turns each drawing call into the page's PDF operators (texts in the
// embedded fonts, lines, boxes, paths, pictures), writing each pen, brush and font only when it changes.
// Coordinates are device pixels at resolution dots per inch, the top left corner of the page at (0, 0).
class PdfPaintEngine : public QPaintEngine {
public:
    PdfPaintEngine(PdfWriter& writer, int resolution);

    // The paper of the page that is begun next (the first one at begin()), in points.
    void setPageSize(const QSizeF& points) { nextPageSize_ = points; }
    // Ends the page being drawn and begins the next one.
    bool newPage();
    void setTitle(const std::string& title) { title_ = title; }
    // Why the file could not be written, once begin(), newPage() or end() failed.
    const std::string& error() const { return error_; }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override;

    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;

private:
    // A font engine the painter drew with, as a font resource of the file.
    struct Face {
        QRawFont raw;   // keeps the engine alive, so that its address names it
        int font = -1;  // -1: no outlines to embed, its glyphs are drawn as shapes
        double pixelSize = 0;
        std::vector<double> advances;  // pixels, by glyph, negative until used
    };
    // What the page's operators have set, so that each is written only when it changes.
    struct Written {
        int font = -1;
        double fontSize = -1;
        QRgb fill = 0;
        QRgb stroke = 0;
        bool fillSet = false;
        bool strokeSet = false;
        double lineWidth = -1;
        int cap = -1;
        int join = -1;
    };

    Face& face(QFontEngine* engine);
    void drawGlyphs(QFontEngine* engine, const quint32* glyphs, const QPointF* positions, int count);
    void setFill(const QColor& color);
    // join < 0: single segments, whose join does not matter.
    void setStroke(int join);
    bool stroking() const { return pen_.style() != Qt::NoPen; }
    bool filling() const { return brush_.style() != Qt::NoBrush; }
    // Writes the outline of path in its operators, the last one followed by paint (" S", " f", ...).
    void appendPath(const QPainterPath& path, const std::string& paint);
    // The operator that paints a closed shape with the current pen and brush; empty when neither paints.
    std::string paintOperator(bool evenOdd) const;
    void setClip(const QPaintEngineState& state);
    void endClips();
    void appendPoint(const QPointF& point, const char* op);
    void finishPage();
    bool fail(const std::string& message);

    PdfWriter& writer_;
    const double pointsPerPixel_;
    std::string title_;
    QSizeF nextPageSize_;
    QSizeF pageSize_;
    std::string content_;
    Written written_;
    std::vector<Written> clipSaves_;  // the state outside each clip level written
    QPen pen_;
    QBrush brush_;
    QTransform matrix_;  // the painter's
    QTransform toPage_;  // the painter's coordinates to the page's points, y upwards
    std::unordered_map<QFontEngine*, Face> faces_;
    QFontEngine* lastEngine_ = nullptr;  // and its face: texts mostly follow texts of their font
    Face* lastFace_ = nullptr;
    std::string error_;
};

}  // namespace report
