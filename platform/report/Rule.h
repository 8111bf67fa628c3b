#pragma once

#include "platform/report/Color.h"
#include "platform/report/Element.h"
#include "platform/report/ElementVisitor.h"

namespace report {

// A straight line along one edge of its box: a horizontal rule at the top (default) or bottom, a vertical one
// at the left or right.
class Rule : public Element {
public:
    enum class Side { Top, Bottom, Left, Right };

    using Element::Element;

    Side side() const { return side_; }
    void setSide(Side side) { side_ = side; }
    double weight() const { return weight_; }  // points
    void setWeight(double points) { weight_ = points; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    Side side_ = Side::Top;
    double weight_ = 0.75;
    Color color_ = Color::black();
};

}  // namespace report
