#pragma once

#include <string>

namespace host {

// The host, kirvo-db and the plug-ins read the role password from the deployment's settings
// (hostdb/RolePassword.h): when the environment names none (KIRVO_ROLE_PASSWORD, KIRVO_SETTINGS), the
// settings file `kirvo-db demo` wrote beside the database is used, if it exists.
void pointAtDatabaseSettings(const std::string& database);

}  // namespace host
