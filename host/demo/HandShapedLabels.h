#pragma once

#include <cstdint>
#include <vector>

#include "host/demo/DemoLabel.h"

namespace host {

class DemoMasters;

// The sales order one hand-made box refers to that the order table does not hold.
constexpr int64_t kMissingOrder = 9999;

// The hand-made labels of the demo, ids 1 to n, each placed to hit a case of the reports' filters and
// groupings (see DemoBuilder.h for the list). The base date of the Data Base cases is today - 5 at noon.
std::vector<DemoLabel> handShapedLabels(const DemoMasters& masters);

}  // namespace host
