/*
 * Keeps the paper choice, orientation and margins, in millimetres, and derives the paper's sides
 * as it lies. The setters for custom paper and margins check every value before storing any, and
 * raise core::Exception on a bad one, so a failed call leaves the setup unchanged.
 */
#include "platform/report/PageSetup.h"

#include <cmath>

#include "platform/core/Exceptions.h"

namespace report {

namespace {

// Named papers have fixed portrait sides; Custom uses the stored size, and the return after the
// switch covers a value outside the enum.
double portraitWidth(PageSetup::Paper paper, double custom) {
    switch (paper) {
    case PageSetup::Paper::A4:
        return 210.0;
    case PageSetup::Paper::Letter:
        return 215.9;
    case PageSetup::Paper::Custom:
        return custom;
    }
    return custom;
}

double portraitHeight(PageSetup::Paper paper, double custom) {
    switch (paper) {
    case PageSetup::Paper::A4:
        return 297.0;
    case PageSetup::Paper::Letter:
        return 279.4;
    case PageSetup::Paper::Custom:
        return custom;
    }
    return custom;
}

}  // namespace

void PageSetup::setCustomPaper(double widthMm, double heightMm) {
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(std::isfinite(widthMm) && std::isfinite(heightMm) && widthMm > 0 && heightMm > 0))
        throw core::Exception("A paper size must be positive");
    paper_ = Paper::Custom;
    customWidth_ = widthMm;
    customHeight_ = heightMm;
}

void PageSetup::setMargins(double top, double left, double right, double bottom) {
    // Margins are not checked against the paper, so printableWidth and printableHeight can come
    // out negative.
    for (double margin : {top, left, right, bottom})
        if (!std::isfinite(margin) || margin < 0)
            throw core::Exception("Page margins must be finite, non-negative numbers of millimetres");
    top_ = top;
    left_ = left;
    right_ = right;
    bottom_ = bottom;
}

double PageSetup::paperWidth() const {
    // Landscape swaps the sides: A4 landscape is 297 wide and 210 high.
    return orientation_ == Orientation::Portrait ? portraitWidth(paper_, customWidth_)
                                                 : portraitHeight(paper_, customHeight_);
}

double PageSetup::paperHeight() const {
    return orientation_ == Orientation::Portrait ? portraitHeight(paper_, customHeight_)
                                                 : portraitWidth(paper_, customWidth_);
}

}  // namespace report
