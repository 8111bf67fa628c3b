#include "platform/report/PageRenderer.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/report/Document.h"
#include "platform/report/FontMapper.h"
#include "platform/report/Units.h"

namespace report {

namespace {

QColor qtColor(const Color& color) { return QColor(color.red, color.green, color.blue); }

int qtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

}  // namespace

PageRenderer::PageRenderer(const Document& document) : document_(document) {}

const QFont& PageRenderer::font(int index, double pointScale) {
    if (pointScale != fontScale_) {
        fonts_.clear();
        fontScale_ = pointScale;
    }
    if (fonts_.empty())
        for (const FontSpec& spec : document_.fonts())
            fonts_.push_back(qtFont(spec, spec.size * pointScale));
    return fonts_.at(static_cast<size_t>(index));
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
    const auto penWidth = [&](double points) { return std::max(1.0, pointsToMillimetres(points) * pixelsPerMm); };
    // Font points are device points: scale them so that text keeps its size relative to the page.
    const double pointScale = pixelsPerMm * kMillimetresPerInch / painter.device()->logicalDpiY();

    painter.save();
    const QFont* currentFont = nullptr;
    for (const PageItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            const QFont& itemFont = font(text->font, pointScale);
            if (currentFont != &itemFont) {
                painter.setFont(itemFont);
                currentFont = &itemFont;
            }
            painter.setPen(qtColor(text->color));
            QRectF rect = toRect(text->box);
            // Clip sideways only: a box a little lower than the font's line must not cut its descenders.
            rect.setHeight(std::max(rect.height(), painter.fontMetrics().height() * 1.0));
            painter.drawText(rect, qtAlignment(text->alignment) | Qt::AlignTop | Qt::TextSingleLine,
                             QString::fromStdString(text->text));
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(QPen(qtColor(line->color), penWidth(line->weight), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(toPoint(line->x1, line->y1), toPoint(line->x2, line->y2));
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            painter.setBrush(rect->fill ? QBrush(qtColor(*rect->fill)) : QBrush(Qt::NoBrush));
            painter.setPen(rect->frame ? QPen(qtColor(*rect->frame), penWidth(rect->frameWidth)) : QPen(Qt::NoPen));
            painter.drawRect(toRect(rect->box));
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            painter.drawImage(toRect(image->box), document_.images().at(image->image));
        } else if (const auto* box = std::get_if<CheckBoxItem>(&item)) {
            const QRectF square = toRect(box->box);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(qtColor(box->color), penWidth(0.75)));
            painter.drawRect(square);
            if (box->checked) {
                painter.setPen(QPen(qtColor(box->color), penWidth(1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath tick;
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
