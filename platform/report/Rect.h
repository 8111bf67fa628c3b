#pragma once

namespace report {

// A box in millimetres. In a layout it is relative to its band (left from the page's left margin, top from the
// band's top); in a Document it is relative to the paper's top left corner.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    Rect translated(double dx, double dy) const { return {left + dx, top + dy, width, height}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace report
