/*
 * Holds a sub-report's bands and column positions; find searches title, column header, detail and
 * column footer in that order and returns the first match.
 */
#include "platform/report/ChildReport.h"

#include <cmath>

#include "platform/core/Exceptions.h"

namespace report {

ChildReport::ChildReport() = default;

void ChildReport::setColumnLefts(std::vector<double> lefts) {
    // Every position is checked before any is stored, so on error the old columns stay.
    if (lefts.empty())
        throw core::Exception("A sub-report needs at least one column");
    for (double left : lefts)
        if (!std::isfinite(left))
            throw core::Exception("A sub-report's column positions must be finite numbers");
    columnLefts_ = std::move(lefts);
}

std::vector<Band*> ChildReport::bands() { return {&title_, &columnHeader_, &detail_, &columnFooter_}; }

Element* ChildReport::find(const std::string& name) {
    for (Band* band : bands())
        if (Element* found = band->find(name))
            return found;
    return nullptr;
}

}  // namespace report
