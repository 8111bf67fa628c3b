#pragma once

namespace stockreport {

// The stock plug-in's connection: the host's adopted session. Every statement of the EST03 report, of
// its search dialogs and of the plug-in's routines runs on the database of this name.
inline constexpr const char* Data_Base = "Data_Base";

}  // namespace stockreport
