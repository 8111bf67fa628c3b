#pragma once

#include <string>

#include "platform/core/DateTime.h"

namespace tracereport {

// The few things an R200 run does to the screen it was started from: the writes and focus moves of
// its steps. The R200 form implements it; tests of the run use a recording double.
class R200Panel {
public:
    virtual ~R200Panel() = default;

    virtual void setStockDaysTo(double days) = 0;  // edtDiasEstoqueFim
    // The date editors' defaults.
    virtual void setBaseDate(core::TDateTime value) = 0;  // edtDataBase
    virtual void setProductionDateFrom(core::TDateTime value) = 0;
    virtual void setProductionDateTo(core::TDateTime value) = 0;
    virtual void setSlaughterDateFrom(core::TDateTime value) = 0;
    virtual void setSlaughterDateTo(core::TDateTime value) = 0;
    // Moves the focus to the named control when it can take it (visible and enabled).
    virtual void focusControl(const std::string& name) = 0;
};

}  // namespace tracereport
