/*
 * A QPaintDevice whose painting goes to a PdfPaintEngine, which writes through a PdfWriter into
 * the given file. The device owns both; the engine keeps a reference to the writer, so writer_ is
 * declared, and therefore built, first. The kept page layout feeds metric(), which gives QPainter
 * the page in 1200-per-inch pixels, while the engine receives the size in points.
 */
#include "platform/report/PdfPaintDevice.h"

#include <climits>

#include "platform/report/PdfPaintEngine.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Units.h"

namespace report {

PdfPaintDevice::PdfPaintDevice(QIODevice& file, const std::string& path)
    : writer_(std::make_unique<PdfWriter>(file, path)),
      engine_(std::make_unique<PdfPaintEngine>(*writer_, kResolution)) {
    // A4 portrait stands until the caller sets a layout, so a painter begun without one still has
    // a page size.
    setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

PdfPaintDevice::~PdfPaintDevice() = default;

void PdfPaintDevice::setTitle(const std::string& title) { engine_->setTitle(title); }

void PdfPaintDevice::setPageLayout(const QPageLayout& layout) {
    layout_ = layout;
    engine_->setPageSize(layout.fullRectPoints().size());
}

bool PdfPaintDevice::newPage() { return engine_->newPage(); }

const std::string& PdfPaintDevice::error() const { return engine_->error(); }

QPaintEngine* PdfPaintDevice::paintEngine() const { return engine_.get(); }

int PdfPaintDevice::metric(PaintDeviceMetric metric) const {
    const QRectF paper = layout_.fullRectPoints();
    const double pixelsPerPoint = kResolution / kPointsPerInch;
    switch (metric) {
    case PdmWidth:
        // Points become pixels at 1200/72: a Letter width of 612 pt gives 10200 pixels.
        return qRound(paper.width() * pixelsPerPoint);
    case PdmHeight:
        return qRound(paper.height() * pixelsPerPoint);
    case PdmWidthMM:
        // Points become millimetres through inches: 612 pt is 8.5 in, 215.9 mm, reported as 216.
        return qRound(paper.width() / kPointsPerInch * kMillimetresPerInch);
    case PdmHeightMM:
        return qRound(paper.height() / kPointsPerInch * kMillimetresPerInch);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kResolution;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return qRound(devicePixelRatioFScale());
    }
    // Metrics not handled above come from the QPaintDevice base.
    return QPaintDevice::metric(metric);
}

}  // namespace report
