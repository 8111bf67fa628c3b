#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "tracereport/R200Panel.h"

namespace testsupport {

// The screen of an R200 run started without one (tests and benchmarks that read its pages): it takes the
// defaults the run writes and its focus moves, and keeps nothing.
class R200PanelStandIn : public tracereport::R200Panel {
public:
    void setStockDaysTo(double) override {}
    void setBaseDate(core::TDateTime) override {}
    void setProductionDateFrom(core::TDateTime) override {}
    void setProductionDateTo(core::TDateTime) override {}
    void setSlaughterDateFrom(core::TDateTime) override {}
    void setSlaughterDateTo(core::TDateTime) override {}
    void focusControl(const std::string&) override {}
};

}  // namespace testsupport
