#pragma once

#include <string>

namespace host {

// The plug-ins read the role password from the deployment's settings: when the environment names none
// (KIRVO_ROLE_PASSWORD, KIRVO_SETTINGS), the settings file `kirvo-db demo` wrote beside the database is
// used, if it exists.
void pointPluginsAtDatabaseSettings(const std::string& database);

}  // namespace host
