#pragma once

#include <string>

namespace stockreport {

// The few things a run does to the screen it was started from: the writes and focus moves of its
// checks. The EST03 form implements it; tests of the run use a recording double.
class Est03Panel {
public:
    virtual ~Est03Panel() = default;

    virtual void setStockDaysTo(const std::string& text) = 0;  // EdtDiasEstoqueFim
    virtual void setWarehouse(const std::string& text) = 0;    // Edt_Almoxarifado
    // Moves the focus to the named control when it can take it (visible and enabled).
    virtual void focusControl(const std::string& name) = 0;
};

}  // namespace stockreport
