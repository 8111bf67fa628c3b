/*
 * Describes a rectangle element by an optional fill colour, an optional frame colour and the
 * frame's width in points. A visitor reaches it through accept.
 */
#pragma once

#include <optional>

#include "platform/report/Color.h"
#include "platform/report/Element.h"
#include "platform/report/ElementVisitor.h"

namespace report {

// A rectangle, filled and/or framed.
class Shape : public Element {
public:
    using Element::Element;

    const std::optional<Color>& fill() const { return fill_; }
    void setFill(std::optional<Color> fill) { fill_ = fill; }
    const std::optional<Color>& frame() const { return frame_; }
    void setFrame(std::optional<Color> frame) { frame_ = frame; }
    double frameWidth() const { return frameWidth_; }  // points
    void setFrameWidth(double points) { frameWidth_ = points; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    // Empty by default, so a new shape has no fill.
    std::optional<Color> fill_;
    // A new shape is framed in black. Clearing it leaves only the fill.
    std::optional<Color> frame_ = Color::black();
    // Points, not millimetres like the element's box.
    double frameWidth_ = 0.75;
};

}  // namespace report
