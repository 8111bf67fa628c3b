#pragma once

#include <string>

namespace stockreport {

// The few things a run does to the screen it was started from: the writes and focus moves of its
// checks. The EST03 form implements it; tests of the run use a recording double.
class Est03Painel {
public:
    virtual ~Est03Painel() = default;

    virtual void setDiasEstoqueFim(const std::string& text) = 0;  // EdtDiasEstoqueFim
    virtual void setAlmoxarifado(const std::string& text) = 0;    // Edt_Almoxarifado
    // Moves the focus to the named control when it can take it (visible and enabled).
    virtual void focusControl(const std::string& name) = 0;
};

}  // namespace stockreport
