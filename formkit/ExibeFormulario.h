#pragma once

#include <string>

#include "platform/core/DateTime.h"

namespace widgets {
class Form;
}

namespace formkit {

// Shows a report form a plug-in's report call has just created. The server's clock is read on the named
// database in both modes, so an unreachable database fails the call before anything is shown; the form
// is then freed and the error propagates. Modal: when the server's clock is more than three hours away from the local
// one, a warning replaces the form; either way the form is freed before returning. Modeless: the form is shown and the
// call returns at once; the form lives on with its owner.
void ExibeFormulario(widgets::Form* form, bool modal, const std::string& database);

// True when the server's time is more than 0.125 day (three hours) ahead of or behind the local time.
// Exactly three hours is accepted; a value that is not a number counts as a difference. Both clocks
// give whole seconds, so the comparison is made in whole milliseconds and the edge stays exact.
bool ClocksDiffer(core::TDateTime server, core::TDateTime local);

}  // namespace formkit
