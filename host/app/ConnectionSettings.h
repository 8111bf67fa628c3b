#pragma once

#include <string>

namespace host {

// Who the host logs on as, and where.
struct ConnectionSettings {
    std::string database;  // the database file, absolute
    std::string user;
    std::string password;
};

// With a user: the password comes from the environment variable KIRVO_PASSWORD. Without one: the
// user and password come from the settings file that `kirvo-db demo` wrote next to the database
// (DB.settings, NAME=VALUE lines, readable by its owner only).
ConnectionSettings connectionSettings(const std::string& database, const std::string& user);

}  // namespace host
