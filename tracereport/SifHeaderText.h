#pragma once

#include <string>
#include <vector>

#include "platform/report/FontSpec.h"

namespace report {
class TextMeasurer;
}

namespace tracereport {

// The SIF list as the R200 page headers print it, so that a long list never crowds out the rows: the whole
// list from the first page on, at most maxLines lines a page, each part that leaves numbers for the next
// page ending in "(+N)"; once the list is complete, every further page shows its first line's numbers and
// how many more. A list of one line prints whole on every page.
class SifHeaderText {
public:
    // list: the numbers separated by ", " (the run's header text).
    SifHeaderText(const std::string& list, const report::FontSpec& font, double widthMm, int maxLines,
                  report::TextMeasurer& measurer);

    const std::string& forPage(int page) const;  // page counted from 1

private:
    std::vector<std::string> parts_;  // the whole list, page by page
    std::string shortened_;
};

}  // namespace tracereport
