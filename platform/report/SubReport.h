#pragma once

#include "platform/report/ChildReport.h"
#include "platform/report/Element.h"
#include "platform/report/ElementVisitor.h"

namespace report {

// A child report bound to its own pipeline, printed inside a band of the parent (normally the detail band),
// once per parent row while visible. It starts at its top and takes the height its rows need, across pages if
// it must; the band grows with it. Sub-reports of one band print one after the other in the order of their
// tops; a second one that shifts with stretch lands under whatever the first one took. Elements that shift and
// lie under a sub-report print after it.
class SubReport : public Element {
public:
    using Element::Element;

    ChildReport& report() { return report_; }
    const ChildReport& report() const { return report_; }

    bool stretches() const override { return true; }
    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    ChildReport report_;
};

}  // namespace report
