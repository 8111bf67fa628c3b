#pragma once

#include <string>

namespace sql {
class Query;
}

namespace hostdb {

// The password that enables the role KIRVO_USER: a setting of the deployment, never part of the code or
// of the connection parameters. Read from the environment variable KIRVO_ROLE_PASSWORD or, when that is
// not set or empty, from the "ROLE PASSWORD" line of the settings file (NAME=VALUE lines) named by
// KIRVO_SETTINGS, by default ~/.config/kirvo/kirvo.settings. The settings file must be readable by its
// owner only. Errors name the setting, never its value.
std::string rolePassword();

// The settings file the role password is read from when the environment does not give it.
std::string settingsFilePath();

// A deployment setting: the environment variable `environmentVariable` when set and not empty, else the
// NAME=VALUE line `name` of the settings file (read as for the role password). `description` names the
// setting in errors ("the role password"); no error shows the value.
std::string deploymentSetting(const std::string& name, const std::string& environmentVariable,
                              const std::string& description);

// SET ROLE KIRVO_USER IDENTIFIED BY "<password>". A password holding a double quote or a NUL character
// cannot be written as a quoted identifier and is refused.
std::string setRoleStatement(const std::string& password);

// Enables the role KIRVO_USER through the query (on its database) with the role password; the query's
// text is cleared afterwards. A failure is raised without the password, also when the database's error
// repeats the statement.
void EnableRole(sql::Query& query);

}  // namespace hostdb
