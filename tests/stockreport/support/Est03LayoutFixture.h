#pragma once

#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/report/Document.h"
#include "stockreport/Est03Events.h"
#include "stockreport/Est03Filter.h"
#include "tests/report/support/TableDataset.h"

namespace report {
class Report;
}

namespace stockreport::test {

// Three summary rows worked by hand, with every column any EST03 layout reads, and the boxes of each row:
//   line 1 "1 BOVINOS": 101 PICANHA, 2 boxes not addressed (40,5 kg); 102 ALCATRA, 1 not addressed (24 kg)
//                      and 3 addressed (75 kg)
//   line 2 "2 SUINOS":  201 PERNIL, 5 addressed boxes (110,25 kg), 10 pieces
// The box lists read the summary's current row, as the detail queries do.
class Est03LayoutFixture {
public:
    Est03LayoutFixture();

    reporttest::TableDataset summary;
    reporttest::TableDataset boxList;
    reporttest::TableDataset addressed;

    Est03Filter filter;
    Est03RunState runState;

    // The moment pages print; a 8 x 4 logo.
    static core::TDateTime instant();
    Est03Events::Services services() const;

    // The layout of a definition, built, bound to the fixture's events and generated.
    report::Document generate(const struct Est03Layout& definition);
    // The same, keeping the layout for a look at its elements.
    std::unique_ptr<report::Report> build(const struct Est03Layout& definition);
    report::Document generate(report::Report& layout);

private:
    std::unique_ptr<Est03Events> events_;
};

}  // namespace stockreport::test
