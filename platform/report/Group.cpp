/*
 * Sets where a group's break value comes from: a column name or a data element, never both.
 */
#include "platform/report/Group.h"

namespace report {

Group::Group(std::string name) : name_(std::move(name)) {}

void Group::setBreakField(std::string field) {
    breakField_ = std::move(field);
    // Dropping the element keeps the two sources exclusive.
    breakElement_ = nullptr;
}

void Group::setBreakElement(const DataText& element) {
    breakElement_ = &element;
    breakField_.clear();
}

}  // namespace report
