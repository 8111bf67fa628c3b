#pragma once

#include <string>

#include "stockreport/Est03Painel.h"

namespace testsupport {

// The screen of an EST03 run started without one (tests and benchmarks that read its pages): it takes the
// run's writes and focus moves and keeps nothing.
class Est03PanelStandIn : public stockreport::Est03Painel {
public:
    void setDiasEstoqueFim(const std::string&) override {}
    void setAlmoxarifado(const std::string&) override {}
    void focusControl(const std::string&) override {}
};

}  // namespace testsupport
