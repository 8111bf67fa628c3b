#pragma once

#include "formkit/ExibeFormulario.h"
#include "stockreport/Connection.h"

namespace stockplugin {

// The form kit's display of a new report form, its server clock read on the host's session "Data_Base".
inline void ExibeFormulario(widgets::Form* form, bool modal) {
    formkit::ExibeFormulario(form, modal, stockreport::Data_Base);
}

using formkit::ClocksDiffer;

}  // namespace stockplugin
