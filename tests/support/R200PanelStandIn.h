#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "tracereport/R200Painel.h"

namespace testsupport {

// The screen of an R200 run started without one (tests and benchmarks that read its pages): it takes the
// defaults the run writes and its focus moves, and keeps nothing.
class R200PanelStandIn : public tracereport::R200Painel {
public:
    void setDiasEstoqueFim(double) override {}
    void setDataBase(core::TDateTime) override {}
    void setDataProducaoIni(core::TDateTime) override {}
    void setDataProducaoFim(core::TDateTime) override {}
    void setDataAbateIni(core::TDateTime) override {}
    void setDataAbateFim(core::TDateTime) override {}
    void focusControl(const std::string&) override {}
};

}  // namespace testsupport
