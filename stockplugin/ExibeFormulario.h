#pragma once

#include "formkit/ExibeFormulario.h"

namespace stockplugin {

// The form kit's display of a new report form, its server clock read on the host's session "Data_Base".
inline void ExibeFormulario(widgets::Form* form, bool modal) { formkit::ExibeFormulario(form, modal, "Data_Base"); }

using formkit::RelogiosDivergem;

}  // namespace stockplugin
