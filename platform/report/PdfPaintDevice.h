#pragma once

#include <QPageLayout>
#include <QPaintDevice>
#include <memory>
#include <string>

class QIODevice;

namespace report {

class PdfPaintEngine;
class PdfWriter;

// A PDF file to paint on: the painter's pages become the file's pages, at 1200 device pixels per inch.
// Like QPdfWriter: the page layout set before newPage() is the next page's.
class PdfPaintDevice : public QPaintDevice {
public:
    // path names the file in error messages.
    PdfPaintDevice(QIODevice& file, const std::string& path);
    ~PdfPaintDevice() override;

    void setTitle(const std::string& title);
    void setPageLayout(const QPageLayout& layout);
    bool newPage();
    int resolution() const { return kResolution; }
    // Why painting failed (painter.end() or newPage() false).
    const std::string& error() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    static constexpr int kResolution = 1200;

    std::unique_ptr<PdfWriter> writer_;
    std::unique_ptr<PdfPaintEngine> engine_;
    QPageLayout layout_;
};

}  // namespace report
