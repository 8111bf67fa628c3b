#pragma once

#include "platform/report/Color.h"
#include "platform/report/Element.h"
#include "platform/report/ElementVisitor.h"

namespace report {

// A square box, ticked or empty, drawn at the top left of the element's box with the element's smaller side.
class CheckBox : public Element {
public:
    using Element::Element;

    bool checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    bool checked_ = false;
    Color color_ = Color::black();
};

}  // namespace report
