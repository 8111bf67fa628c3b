#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "platform/report/FontSpec.h"
#include "platform/report/Page.h"

namespace report {

// A generated report: pages of positioned primitives, with the fonts and pictures they use. It knows nothing of
// the layout or the data it came from, so every device (viewer, printer, PDF, archive) draws the same thing.
class Document {
public:
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const;  // 0-based; raises on a bad index
    Page& page(int index);
    const std::vector<Page>& pages() const { return pages_; }
    std::vector<Page>& pages() { return pages_; }
    Page& addPage(double widthMm, double heightMm);

    const std::vector<FontSpec>& fonts() const { return fonts_; }
    uint16_t fontIndex(const FontSpec& font);  // adds the font when it is new

    const std::vector<QImage>& images() const { return images_; }
    uint32_t imageIndex(const QImage& image);  // adds the picture when it is new (by Qt's cache key)
    uint32_t addImage(const QImage& image);

private:
    std::vector<Page> pages_;
    std::vector<FontSpec> fonts_;
    std::vector<QImage> images_;
    std::unordered_map<qint64, uint32_t> imageByKey_;
};

}  // namespace report
