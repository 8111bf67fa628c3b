#pragma once

#include <string>

namespace host {

// Saves the report screen a plug-in shows modelessly (its topmost visible dialog) as a PNG; false when
// none is shown or the file cannot be written.
bool saveReportScreen(const std::string& path);

// The plug-ins read the role password from the deployment's settings: when the environment names none
// (KIRVO_ROLE_PASSWORD, KIRVO_SETTINGS), the settings file `kirvo-db demo` wrote beside the database is
// used, if it exists.
void pointPluginsAtDatabaseSettings(const std::string& database);

}  // namespace host
