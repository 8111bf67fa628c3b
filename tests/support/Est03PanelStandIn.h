#pragma once

#include <string>

#include "stockreport/Est03Panel.h"

namespace testsupport {

// The screen of an EST03 run started without one (tests and benchmarks that read its pages): it takes the
// run's writes and focus moves and keeps nothing.
class Est03PanelStandIn : public stockreport::Est03Panel {
public:
    void setStockDaysTo(const std::string&) override {}
    void setWarehouse(const std::string&) override {}
    void focusControl(const std::string&) override {}
};

}  // namespace testsupport
