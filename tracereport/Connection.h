#pragma once

namespace tracereport {

// The traceability plug-in's own connection: every statement of the R200 report, of its search dialogs
// and of the plug-in's routines runs on the database of this name.
inline constexpr const char* DBXConnection = "DBXConnection";

// What a parameter colon becomes inside an optional SQL block that is switched off.
inline constexpr const char* colonEscape = "**";

}  // namespace tracereport
