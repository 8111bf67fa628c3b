/*
 * Draws a Document's pages with a QPainter, mapping each item's millimetre geometry onto device
 * pixels at the caller's origin and scale. Text goes through two caches: face() builds one
 * QRawFont per document font at the current pixels per point and drops them all, with their shaped
 * texts, when the scale changes; shaped() turns each distinct text into a positioned QGlyphRun
 * once per face and remembers glyph advances. drawText then only aligns the run and, when it
 * overflows, clips it. The painter's state is saved around each page, so the caller's pen and
 * brush return afterwards.
 */
#include "platform/report/PageRenderer.h"

#include <algorithm>

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include "platform/report/Document.h"
#include "platform/report/FontMapper.h"
#include "platform/report/Units.h"

namespace report {

namespace {

// Only red, green and blue are taken, so every item is drawn opaque.
QColor qtColor(const Color& color) { return QColor(color.red, color.green, color.blue); }

}  // namespace

PageRenderer::PageRenderer(const Document& document) : document_(document) {}

// The raw fonts of the document at pixelsPerPoint device pixels per point, made again when the scale changes.
PageRenderer::Face& PageRenderer::face(int index, double pixelsPerPoint) {
    // The scale is compared exactly: any zoom change, however small, rebuilds every face and
    // forgets every shaped text, because runs and advances are in device pixels.
    if (pixelsPerPoint != pixelScale_) {
        faces_.clear();
        shapedCount_ = 0;
        pixelScale_ = pixelsPerPoint;
    }
    if (faces_.empty())
        for (const FontSpec& fontSpec : document_.fonts()) {
            QRawFont raw = QRawFont::fromFont(qtFont(fontSpec, fontSpec.size));
            raw.setPixelSize(fontSpec.size * pixelsPerPoint);
            faces_.push_back({raw, fontSpec.underline, {}, {}});
        }
    // at() throws std::out_of_range for a font index past the document's font table.
    return faces_.at(static_cast<size_t>(index));
}

const PageRenderer::Shaped& PageRenderer::shaped(const TextItem& text, Face& face) {
    // Bounded: a long report prints ever new values.
    constexpr size_t kLimit = 50000;
    // TextHash with std::equal_to<> lets the lookup use a string_view, so no std::string key is
    // built for a hit.
    if (const auto found = face.shaped.find(std::string_view(text.text)); found != face.shaped.end())
        return found->second;
    // At 50000 texts across all faces every face's text cache is emptied together; the glyph
    // advances are kept.
    if (shapedCount_ >= kLimit) {
        for (Face& each : faces_)
            each.shaped.clear();
        shapedCount_ = 0;
    }
    ++shapedCount_;
    Shaped result;
    const QList<quint32> glyphs = face.raw.glyphIndexesForString(QString::fromStdString(text.text));
    // An empty text, or one with no glyphs in the font, is cached as an empty run, which drawText
    // skips.
    if (!glyphs.isEmpty()) {
        // Each glyph's advance is asked of the font once: new values are mostly digits already seen.
        QList<quint32> unknown;
        for (quint32 glyph : glyphs)
            if (glyph >= face.advances.size() || face.advances[glyph] < 0)
                unknown.append(glyph);
        if (!unknown.isEmpty()) {
            // One batched call measures all unknown glyphs; a glyph repeated in the text appears
            // in unknown more than once and is simply stored again.
            const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
            for (qsizetype i = 0; i < unknown.size(); ++i) {
                if (unknown[i] >= face.advances.size())
                    face.advances.resize(unknown[i] + 1, -1);
                face.advances[unknown[i]] = advances[i].x();
            }
        }
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        for (quint32 glyph : glyphs) {
            // Positions accumulate the advances from x = 0 on the baseline: advances 9, 9 and 4
            // give positions 0, 9, 18 and a width of 22.
            positions.append(QPointF(result.width, 0));
            result.width += face.advances[glyph];
        }
        result.run.setRawFont(face.raw);
        result.run.setGlyphIndexes(glyphs);
        result.run.setPositions(positions);
        result.run.setUnderline(face.underline);
    }
    return face.shaped.emplace(text.text, std::move(result)).first->second;
}

// One line of text at the top of its box, aligned in it; clipped only when it is wider than the box.
void PageRenderer::drawText(QPainter& painter, const TextItem& text, Face& face, const QRectF& box) {
    const Shaped& shape = shaped(text, face);
    if (shape.run.isEmpty())
        return;
    const double width = shape.width;
    double x = box.left();
    if (text.alignment == Alignment::Right)
        x = box.right() - width;
    else if (text.alignment == Alignment::Center)
        x = box.left() + (box.width() - width) / 2;
    // Texts mostly follow texts of their colour: the pen is set again only when it would change.
    const QColor color = qtColor(text.color);
    // The style is checked too because an earlier line or frame may have left a different pen;
    // setPen with a colour gives a solid pen.
    if (painter.pen().style() != Qt::SolidLine || painter.pen().color() != color)
        painter.setPen(color);
    // Half a pixel of tolerance keeps texts that fit but for rounding from being clipped.
    const bool overflows = width > box.width() + 0.5;
    if (overflows) {
        painter.save();
        // The clip reaches an ascent above and below the box, so only horizontal overflow is cut;
        // IntersectClip keeps any clip the caller has set.
        painter.setClipRect(
            QRectF(box.left(), box.top() - face.raw.ascent(), box.width(), box.height() + 2 * face.raw.ascent()),
            Qt::IntersectClip);
    }
    // The baseline is the box top plus the ascent, which puts the top of the text at the top of
    // the box.
    painter.drawGlyphRun(QPointF(x, box.top() + face.raw.ascent()), shape.run);
    if (overflows)
        painter.restore();
}

void PageRenderer::render(QPainter& painter, int pageIndex, QPointF origin, double pixelsPerMm) {
    const Page& page = document_.page(pageIndex);
    const auto toRect = [&](const Rect& box) {
        return QRectF(origin.x() + box.left * pixelsPerMm, origin.y() + box.top * pixelsPerMm, box.width * pixelsPerMm,
                      box.height * pixelsPerMm);
    };
    const auto toPoint = [&](double x, double y) {
        return QPointF(origin.x() + x * pixelsPerMm, origin.y() + y * pixelsPerMm);
    };
    // Pens are at least one device pixel wide, so thin lines stay visible at small zooms.
    const auto penWidth = [&](double points) { return std::max(1.0, pointsToMillimetres(points) * pixelsPerMm); };
    // One point is 25.4/72 mm, so at 1200 dpi (47.24 pixels per mm) this is 16.67, and a 10 pt
    // font is set 166.7 pixels high.
    const double pixelsPerPoint = pointsToMillimetres(1) * pixelsPerMm;

    painter.save();
    for (const PageItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            drawText(painter, *text, face(text->font, pixelsPerPoint), toRect(text->box));
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(QPen(qtColor(line->color), penWidth(line->weight), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(toPoint(line->x1, line->y1), toPoint(line->x2, line->y2));
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            painter.setBrush(rect->fill ? QBrush(qtColor(*rect->fill)) : QBrush(Qt::NoBrush));
            painter.setPen(rect->frame ? QPen(qtColor(*rect->frame), penWidth(rect->frameWidth)) : QPen(Qt::NoPen));
            painter.drawRect(toRect(rect->box));
            // The brush is reset so that no later item inherits the rectangle's fill.
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            // at() throws for an image index past the document's image table.
            painter.drawImage(toRect(image->box), document_.images().at(image->image));
        } else if (const auto* box = std::get_if<CheckBoxItem>(&item)) {
            const QRectF square = toRect(box->box);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(qtColor(box->color), penWidth(0.75)));
            painter.drawRect(square);
            if (box->checked) {
                painter.setPen(QPen(qtColor(box->color), penWidth(1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath tick;
                // The tick's corners are fractions of the square: from the left middle down to a
                // bottom point at 42% across, then up to near the top right.
                tick.moveTo(square.left() + square.width() * 0.2, square.top() + square.height() * 0.55);
                tick.lineTo(square.left() + square.width() * 0.42, square.top() + square.height() * 0.78);
                tick.lineTo(square.left() + square.width() * 0.82, square.top() + square.height() * 0.25);
                painter.drawPath(tick);
            }
        }
    }
    painter.restore();
}

}  // namespace report
