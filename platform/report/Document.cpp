/*
 * Holds a generated report's pages and its tables of fonts and pictures. A font is found again by
 * equality and a picture by Qt's cache key, so a repeated one gets the index it already has.
 */
#include "platform/report/Document.h"

#include <limits>
#include <string>

#include "platform/core/Exceptions.h"

namespace report {

const Page& Document::page(int index) const {
    // The message counts pages from 1: index 2 on a two-page document reports page 3 of 2 pages.
    if (index < 0 || index >= pageCount())
        throw core::Exception("Page " + std::to_string(index + 1) + " does not exist (the document has " +
                              std::to_string(pageCount()) + " pages)");
    return pages_[index];
}

Page& Document::page(int index) { return const_cast<Page&>(std::as_const(*this).page(index)); }

Page& Document::addPage(double widthMm, double heightMm) {
    pages_.emplace_back(widthMm, heightMm);
    return pages_.back();
}

uint16_t Document::fontIndex(const FontSpec& font) {
    // A linear search compares family, size, bold, italic and underline; a font that is not found
    // is appended.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font)
            return static_cast<uint16_t>(i);
    // At 65535 fonts the next one is refused, so every index stays at or below 65534 and fits the
    // uint16_t result.
    if (fonts_.size() >= std::numeric_limits<uint16_t>::max())
        throw core::Exception("A report document cannot hold more than 65535 fonts");
    fonts_.push_back(font);
    return static_cast<uint16_t>(fonts_.size() - 1);
}

uint32_t Document::imageIndex(const QImage& image) {
    const auto found = imageByKey_.find(image.cacheKey());
    if (found != imageByKey_.end())
        return found->second;
    const uint32_t index = addImage(image);
    imageByKey_.emplace(image.cacheKey(), index);
    return index;
}

uint32_t Document::addImage(const QImage& image) {
    images_.push_back(image);
    return static_cast<uint32_t>(images_.size() - 1);
}

}  // namespace report
