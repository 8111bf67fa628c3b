/*
 * Checks an element's geometry as each value is set. Positions must be finite; widths and heights
 * must be finite and not negative. A bad value raises a message that names the element and the
 * property.
 */
#include "platform/report/Element.h"

#include <cmath>

#include "platform/core/Exceptions.h"

namespace report {

namespace {

void checkLength(const std::string& element, const char* what, double value) {
    // NaN and the infinities fail isfinite and are refused; zero passes.
    if (!std::isfinite(value) || value < 0)
        throw core::Exception("Element '" + element + "': the " + what + " must be a finite, non-negative number");
}

void checkPosition(const std::string& element, const char* what, double value) {
    if (!std::isfinite(value))
        throw core::Exception("Element '" + element + "': the " + what + " must be a finite number");
}

}  // namespace

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() = default;

void Element::setBounds(double left, double top, double width, double height) {
    // The sides are checked one at a time, so a bad height raises only after left, top and width
    // have already changed.
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

void Element::setLeft(double left) {
    checkPosition(name_, "left", left);
    bounds_.left = left;
}

void Element::setTop(double top) {
    checkPosition(name_, "top", top);
    bounds_.top = top;
}

void Element::setWidth(double width) {
    checkLength(name_, "width", width);
    bounds_.width = width;
}

void Element::setHeight(double height) {
    checkLength(name_, "height", height);
    bounds_.height = height;
}

}  // namespace report
