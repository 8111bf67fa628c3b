/*
 * Turns QPainter calls into PDF content-stream operators, collecting one page's operators in
 * content_ and handing them to PdfWriter at newPage() and end(). toPage_ combines the painter's
 * transform with a flip from device pixels, y down, to PDF points, y up from the page bottom.
 * written_ remembers the colours, line width, cap, join and font last written, so each operator is
 * emitted only on a change; it is reset per page and restored when a clip level closes. Text is
 * written as glyph-index hex strings in embedded fonts, or as filled outlines when a font cannot
 * be embedded. Writer failures keep their first message in error_.
 */
#include "platform/report/PdfPaintEngine.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/report/PdfSyntax.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Units.h"

namespace report {

namespace {

// A glyph further than this from where the previous one's advance ends starts a new piece of text, in pixels.
constexpr double kPositionSlack = 1.0 / 32;

// PDF cap codes: 0 butt, 1 round, 2 projecting square; FlatCap and any other style become 0.
int capOf(Qt::PenCapStyle cap) { return cap == Qt::RoundCap ? 1 : cap == Qt::SquareCap ? 2 : 0; }

// PDF join codes: 0 miter, 1 round, 2 bevel; every other Qt join becomes 0.
int joinOf(Qt::PenJoinStyle join) { return join == Qt::RoundJoin ? 1 : join == Qt::BevelJoin ? 2 : 0; }

}  // namespace

PdfPaintEngine::PdfPaintEngine(PdfWriter& writer, int resolution)
    : QPaintEngine(AllFeatures), writer_(writer), pointsPerPixel_(kPointsPerInch / resolution) {}

// Only the first failure is kept, so the message names the cause rather than what followed from
// it.
bool PdfPaintEngine::fail(const std::string& message) {
    if (error_.empty())
        error_ = message;
    return false;
}

bool PdfPaintEngine::begin(QPaintDevice*) {
    // A size set by setPageSize takes effect here, at the start of a page, never in the middle of
    // one.
    pageSize_ = nextPageSize_;
    // Scales by pointsPerPixel_, negates y and moves up by the page height: at 1200 dpi on a 792
    // pt page, pixel (1200, 1200) lands at (72, 720).
    toPage_ = matrix_ * QTransform(pointsPerPixel_, 0, 0, -pointsPerPixel_, 0, pageSize_.height());
    return true;
}

void PdfPaintEngine::finishPage() {
    // Open clip levels are closed first, so each page's stream has balanced q and Q.
    endClips();
    writer_.addPage(pageSize_, content_);
    content_.clear();
    // written_ is reset so the next page writes its colours, widths and font again rather than
    // assuming state from this one.
    written_ = Written{};
}

bool PdfPaintEngine::newPage() {
    try {
        finishPage();
    } catch (const core::Exception& e) {
        return fail(e.message());
    }
    // begin picks up the next page size; a failure recorded earlier, such as a failed image, also
    // makes newPage return false.
    return begin(nullptr) && error_.empty();
}

bool PdfPaintEngine::end() {
    try {
        finishPage();
        writer_.finish(title_);
    } catch (const core::Exception& e) {
        return fail(e.message());
    }
    // False when any earlier drawing failed, even if finishing succeeded.
    return error_.empty();
}

void PdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) {
        // The painter's full transform replaces matrix_, and toPage_ is rebuilt with the current
        // page height.
        matrix_ = state.transform();
        toPage_ = matrix_ * QTransform(pointsPerPixel_, 0, 0, -pointsPerPixel_, 0, pageSize_.height());
    }
    // A new clip path or region takes precedence over a change of clip enabling in the same
    // update; disabling the clip closes every level.
    if (flags & (DirtyClipPath | DirtyClipRegion))
        setClip(state);
    else if ((flags & DirtyClipEnabled) && !state.isClipEnabled())
        endClips();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
}

void PdfPaintEngine::endClips() {
    // Each Q returns the reader to the state before its q, so written_ takes the copy saved with
    // it; otherwise later operators could be skipped for colours the reader no longer has.
    for (; !clipSaves_.empty(); clipSaves_.pop_back()) {
        content_ += "Q\n";
        written_ = clipSaves_.back();
    }
}

// Each clip is a level of the graphics state: the painter's intersections nest, a new clip or none ends them all.
void PdfPaintEngine::setClip(const QPaintEngineState& state) {
    const Qt::ClipOperation operation = state.clipOperation();
    // NoClip and ReplaceClip close all levels first; IntersectClip opens a new level inside the
    // open ones, which PDF intersects with them.
    if (operation == Qt::NoClip || operation == Qt::ReplaceClip)
        endClips();
    if (operation == Qt::NoClip)
        return;
    QPainterPath path;
    if (state.state() & DirtyClipPath)
        path = state.clipPath();
    else
        path.addRegion(state.clipRegion());
    // The state before q is saved so endClips can restore it along with Q.
    clipSaves_.push_back(written_);
    content_ += "q ";
    QPainterPath box;
    box.addRect(path.boundingRect());
    // An axis-aligned rectangle under at most a scale goes out as a single re; a rotated or
    // non-rectangular clip goes through the path.
    if (matrix_.type() <= QTransform::TxScale && path == box) {
        const QRectF clip = toPage_.mapRect(path.boundingRect());
        // mapRect normalises the flipped rectangle, so its top() is the lower y on the page, the
        // corner re starts from.
        pdf::appendNumbers(content_, {clip.left(), clip.top(), clip.width(), clip.height()}, "re W n");
    } else {
        // W* clips by the even-odd rule to match an OddEvenFill path; n ends the path without
        // painting it.
        appendPath(path, path.fillRule() == Qt::OddEvenFill ? " W* n" : " W n");
    }
}

void PdfPaintEngine::setFill(const QColor& color) {
    const QRgb rgb = color.rgb();
    // Components become fractions, so 255, 128, 0 is written as 1, 0.502, 0 with rg; alpha is not
    // written, and an unchanged colour writes nothing.
    if (written_.fillSet && written_.fill == rgb)
        return;
    pdf::appendNumbers(content_, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0}, "rg");
    written_.fill = rgb;
    written_.fillSet = true;
}

void PdfPaintEngine::setStroke(int join) {
    const QRgb rgb = pen_.color().rgb();
    if (!written_.strokeSet || written_.stroke != rgb) {
        pdf::appendNumbers(content_, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0}, "RG");
        written_.stroke = rgb;
        written_.strokeSet = true;
    }
    // A cosmetic pen is one device pixel wide whatever the painter's scale.
    const double width = pen_.isCosmetic()
                             ? std::max(1.0, pen_.widthF()) * pointsPerPixel_
                             : pen_.widthF() * pointsPerPixel_ * std::sqrt(std::abs(matrix_.determinant()));
    if (width != written_.lineWidth) {
        pdf::appendNumbers(content_, {width}, "w");
        written_.lineWidth = width;
    }
    if (const int cap = capOf(pen_.capStyle()); cap != written_.cap) {
        pdf::appendNumbers(content_, {static_cast<double>(cap)}, "J");
        written_.cap = cap;
    }
    // A negative join, as drawLines passes, leaves the written join unchanged.
    if (join >= 0 && join != written_.join) {
        pdf::appendNumbers(content_, {static_cast<double>(join)}, "j");
        written_.join = join;
    }
}

void PdfPaintEngine::appendPoint(const QPointF& point, const char* op) {
    // Every point goes through toPage_, so the painter's transform is already applied in the file.
    const QPointF at = toPage_.map(point);
    pdf::appendNumbers(content_, {at.x(), at.y()}, op);
}

void PdfPaintEngine::appendPath(const QPainterPath& path, const std::string& paint) {
    const int count = path.elementCount();
    int subpathStart = 0;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        // A curve uses its element and the two after it; a CurveToElement without two following
        // elements is written as a line.
        const bool curve = element.type == QPainterPath::CurveToElement && i + 2 < count;
        const int last = curve ? i + 2 : i;
        const bool ends = last + 1 == count;
        std::string op(element.type == QPainterPath::MoveToElement ? "m" : curve ? "c" : "l");
        if (element.type == QPainterPath::MoveToElement)
            subpathStart = i;
        // A subpath back at its start is closed, so that its corner there is joined.
        const bool closes = element.type != QPainterPath::MoveToElement &&
                            (ends || path.elementAt(last + 1).type == QPainterPath::MoveToElement) &&
                            QPointF(path.elementAt(last)) == QPointF(path.elementAt(subpathStart));
        if (closes)
            op += " h";
        // The paint operator follows only the last element, so all subpaths are painted as one
        // path.
        if (ends)
            op += paint;
        if (curve) {
            const QPointF a = toPage_.map(QPointF(element));
            const QPointF b = toPage_.map(QPointF(path.elementAt(i + 1)));
            const QPointF c = toPage_.map(QPointF(path.elementAt(i + 2)));
            pdf::appendNumbers(content_, {a.x(), a.y(), b.x(), b.y(), c.x(), c.y()}, op.c_str());
            // Steps over the two data elements already written with the curve.
            i += 2;
        } else {
            appendPoint(element, op.c_str());
        }
    }
}

std::string PdfPaintEngine::paintOperator(bool evenOdd) const {
    // An empty operator means the shape would be neither filled nor stroked, and callers then
    // write nothing.
    if (filling() && stroking())
        return evenOdd ? "B*" : "B";
    if (filling())
        return evenOdd ? "f*" : "f";
    return stroking() ? "S" : "";
}

void PdfPaintEngine::drawRects(const QRectF* rects, int count) {
    const std::string paint = paintOperator(false);
    if (paint.empty())
        return;
    if (filling())
        setFill(brush_.color());
    if (stroking())
        setStroke(joinOf(pen_.joinStyle()));
    const std::string op = "re " + paint;
    for (int i = 0; i < count; ++i) {
        // As with clips, re is only usable while the transform keeps the axes aligned.
        if (matrix_.type() <= QTransform::TxScale) {
            const QRectF box = toPage_.mapRect(rects[i]);
            pdf::appendNumbers(content_, {box.left(), box.top(), box.width(), box.height()}, op.c_str());
        } else {
            QPainterPath path;
            path.addRect(rects[i]);
            appendPath(path, " " + paint);
        }
    }
}

void PdfPaintEngine::drawLines(const QLineF* lines, int count) {
    if (!stroking())
        return;
    setStroke(-1);
    for (int i = 0; i < count; ++i) {
        appendPoint(lines[i].p1(), "m");
        // Each line is its own stroked path: a move, then a line and S.
        appendPoint(lines[i].p2(), "l S");
    }
}

void PdfPaintEngine::drawPath(const QPainterPath& path) {
    const std::string paint = paintOperator(path.fillRule() == Qt::OddEvenFill);
    if (paint.empty() || path.isEmpty())
        return;
    if (filling())
        setFill(brush_.color());
    if (stroking())
        setStroke(joinOf(pen_.joinStyle()));
    appendPath(path, " " + paint);
}

void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    // Fewer than two points draw nothing.
    if (count < 2)
        return;
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // Odd-even and winding polygons are closed and go through drawPath, filled or stroked as the
    // pen and brush say; a polyline is only ever stroked.
    if (mode != PolylineMode) {
        path.closeSubpath();
        drawPath(path);
        return;
    }
    if (!stroking())
        return;
    setStroke(joinOf(pen_.joinStyle()));
    appendPath(path, " S");
}

void PdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
    if (image.isNull())
        return;
    // The whole picture is kept once for all the pages that show it; a piece of one is a picture of its own.
    const QImage picture = source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
    int object = 0;
    try {
        // A failing writer records the error and skips this image; painting goes on.
        object = writer_.image(picture.cacheKey(), picture);
    } catch (const core::Exception& e) {
        fail(e.message());
        return;
    }
    // The picture's unit square onto target: its lower left corner, then its two sides.
    const QPointF origin = toPage_.map(target.bottomLeft());
    const QPointF across = toPage_.map(target.bottomRight()) - origin;
    const QPointF up = toPage_.map(target.topLeft()) - origin;
    content_ += "q ";
    // The cm matrix maps the unit square onto the target: an upright 100 × 50 pixel target at 1200
    // dpi gives across (6, 0) and up (0, 3).
    pdf::appendNumbers(content_, {across.x(), across.y(), up.x(), up.y(), origin.x(), origin.y()}, "cm");
    content_ += "/Im" + std::to_string(object) + " Do Q\n";
}

void PdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

PdfPaintEngine::Face& PdfPaintEngine::face(QFontEngine* engine) {
    // The last engine is checked first, since consecutive glyph runs mostly share a font.
    if (engine == lastEngine_)
        return *lastFace_;
    auto found = faces_.find(engine);
    if (found == faces_.end()) {
        Face result;
        // Binds the raw font to the very engine the text was laid out with, so the glyph indexes
        // mean the same glyphs.
        QRawFontPrivate::get(result.raw)->setFontEngine(engine);
        // A negative font index means the writer cannot embed it; drawGlyphs then fills outlines
        // instead.
        result.font = writer_.font(result.raw);
        result.pixelSize = engine->fontDef.pixelSize;
        found = faces_.emplace(engine, std::move(result)).first;
    }
    lastEngine_ = engine;
    lastFace_ = &found->second;
    return found->second;
}

void PdfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item) {
    // The cast depends on QPainter passing its internal QTextItemInt here.
    const auto& text = static_cast<const QTextItemInt&>(item);
    if (text.fontEngine == nullptr || text.glyphs.numGlyphs == 0)
        return;
    QVarLengthArray<glyph_t> glyphs;
    QVarLengthArray<QFixedPoint> fixedPositions;
    // Positions come back in fixed point, offset by origin, and are converted to floating point
    // below.
    text.fontEngine->getGlyphPositions(text.glyphs, QTransform::fromTranslate(origin.x(), origin.y()), text.flags,
                                       glyphs, fixedPositions);
    QVarLengthArray<QPointF> positions(fixedPositions.size());
    for (qsizetype i = 0; i < fixedPositions.size(); ++i)
        positions[i] = fixedPositions[i].toPointF();
    if (text.fontEngine->type() != QFontEngine::Multi) {
        drawGlyphs(text.fontEngine, glyphs.constData(), positions.constData(), static_cast<int>(glyphs.size()));
        return;
    }
    // A text laid out in several fonts (fallbacks for missing characters) names each glyph's font in its
    // high byte.
    const auto* multi = static_cast<const QFontEngineMulti*>(text.fontEngine);
    for (qsizetype start = 0; start < glyphs.size();) {
        // The high byte picks the fallback engine: glyph 0x01000041 is glyph 0x41 of engine 1.
        const glyph_t which = glyphs[start] >> 24;
        qsizetype end = start;
        // Consecutive glyphs of the same engine form one group, their high byte masked off as it
        // goes.
        for (; end < glyphs.size() && glyphs[end] >> 24 == which; ++end)
            glyphs[end] &= 0xffffff;
        drawGlyphs(multi->engine(static_cast<int>(which)), glyphs.constData() + start, positions.constData() + start,
                   static_cast<int>(end - start));
        start = end;
    }
}

// The glyphs in one piece of text as long as each follows the previous one's advance, its font's width in
// the file; a glyph elsewhere starts another piece there.
void PdfPaintEngine::drawGlyphs(QFontEngine* engine, const quint32* glyphs, const QPointF* positions, int count) {
    if (engine == nullptr || count == 0)
        return;
    Face& f = face(engine);
    // Text is filled with the pen colour.
    setFill(pen_.color());
    if (f.font < 0) {
        // No outlines to embed: the glyphs' shapes, as they look.
        QPainterPath shapes;
        // Each outline is moved to its glyph's position and all are filled together with f.
        for (int i = 0; i < count; ++i)
            shapes.addPath(f.raw.pathForGlyph(glyphs[i]).translated(positions[i]));
        appendPath(shapes, " f");
        return;
    }
    const TrueTypeFont& file = writer_.fontFile(f.font);
    // Under a mere translation the size is converted to points and pieces move by Td; any scale or
    // rotation writes a full Tm, and the size stays in pixels for that matrix to scale.
    const bool upright = matrix_.type() <= QTransform::TxTranslate;
    const double size = upright ? f.pixelSize * pointsPerPixel_ : f.pixelSize;
    content_ += "BT ";
    // Tf is written only when the font or size changes, and written_ carries that across text
    // blocks on the same page.
    if (written_.font != f.font || written_.fontSize != size) {
        content_ += "/F";
        content_ += std::to_string(f.font);
        content_ += ' ';
        pdf::appendNumbers(content_, {size}, "Tf");
        written_.font = f.font;
        written_.fontSize = size;
    }
    QPointF pieceStart;
    QPointF next;
    for (int i = 0; i < count; ++i) {
        const QPointF at = positions[i];
        // A glyph more than 1/32 pixel away in either direction from where the previous advance
        // ended, as after kerning or a widened space, starts a new piece.
        if (i == 0 || std::abs(at.x() - next.x()) > kPositionSlack || std::abs(at.y() - next.y()) > kPositionSlack) {
            if (i > 0)
                content_ += "> Tj ";
            const QPointF page = toPage_.map(at);
            if (upright) {
                // Td moves from the start of the previous piece within this text block, so only
                // the first piece uses absolute page coordinates.
                const QPointF move = i == 0 ? page : page - pieceStart;
                pdf::appendNumbers(content_, {move.x(), move.y()}, "Td");
            } else {
                pdf::appendNumbers(
                    content_, {toPage_.m11(), toPage_.m12(), -toPage_.m21(), -toPage_.m22(), page.x(), page.y()}, "Tm");
            }
            content_.back() = ' ';
            content_ += '<';
            pieceStart = page;
        }
        const quint32 glyph = glyphs[i];
        // Each glyph index is written as four hex digits, a two-byte code.
        pdf::appendHex4(content_, glyph);
        if (glyph >= f.advances.size())
            f.advances.resize(glyph + 1, -1);
        if (f.advances[glyph] < 0) {
            // The writer is told of each glyph the first time this face uses it.
            writer_.useGlyph(f.font, glyph);
            // Font units per 1000 become pixels: an advance of 500 at a 166.7-pixel size is 83.3
            // pixels.
            f.advances[glyph] = file.advance(glyph) * f.pixelSize / 1000;
        }
        // Only x advances; the expected position keeps the glyph's y.
        next = QPointF(at.x() + f.advances[glyph], at.y());
    }
    content_ += "> Tj ET\n";
}

}  // namespace report
