#pragma once

#include <string>

#include "platform/report/Rect.h"

namespace report {

class ElementVisitor;

// Something placed on a band. Positions are millimetres: left from the page's left margin, top from the band's
// top. Band events may hide, move and resize elements; the changes stay until changed again.
class Element {
public:
    explicit Element(std::string name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }

    const Rect& bounds() const { return bounds_; }
    void setBounds(double left, double top, double width, double height);
    double left() const { return bounds_.left; }
    double top() const { return bounds_.top; }
    double width() const { return bounds_.width; }
    double height() const { return bounds_.height; }
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // A shifting element moves down (or up) by the growth of the stretching elements that end above its top:
    // a block under a memo that grows, a second sub-report under the first.
    bool shiftWithStretch() const { return shiftWithStretch_; }
    void setShiftWithStretch(bool shift) { shiftWithStretch_ = shift; }

    // True when the element's printed height follows its content (a stretching memo, a sub-report).
    virtual bool stretches() const { return false; }

    virtual void accept(ElementVisitor& visitor) = 0;

private:
    std::string name_;
    Rect bounds_;
    bool visible_ = true;
    bool shiftWithStretch_ = false;
};

}  // namespace report
