/*
 * Resolves deployment settings and uses the role password to enable KIRVO_USER. deploymentSetting
 * prefers a non-empty environment variable. Otherwise it reads a NAME=VALUE line from the settings
 * file chosen by settingsFilePath (KIRVO_SETTINGS, else a path under the home folder). EnableRole
 * fetches the password, builds the statement with setRoleStatement and runs it. It clears the
 * query's text after success and after failure, so the statement holding the password is not left
 * in the query. Error texts name the setting and the file, never the value.
 */
#include "hostdb/RolePassword.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/OwnerOnlyFile.h"
#include "platform/core/StringList.h"
#include "platform/sql/Query.h"

namespace hostdb {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so callers cannot tell "set to empty" from "absent".
    return value ? value : "";
}

std::string homeFolder() {
    const std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // Falls back to the password database only when HOME is unset or empty.
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_dir)
        throw core::Exception("Cannot find the home folder for the settings file: HOME is not set");
    return user->pw_dir;
}

// The settings file's text; regular, the user's own and readable by its owner only (core::ReadOwnerOnlyFile).
std::string readOwnerOnlyFile(const std::string& path, const std::string& name, const std::string& environmentVariable,
                              const std::string& description) {
    std::optional<std::string> text = core::ReadOwnerOnlyFile(path, "settings file");
    if (!text) {
        std::string what = description;
        if (!what.empty())
            what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
        throw core::Exception(what + " is not configured: set " + environmentVariable + " or write a \"" + name +
                              "\" line in the settings file " + path + " (readable by its owner only)");
    }
    return *text;
}

}  // namespace

std::string settingsFilePath() {
    const std::string named = environment("KIRVO_SETTINGS");
    return named.empty() ? homeFolder() + "/.config/kirvo/kirvo.settings" : named;
}

std::string deploymentSetting(const std::string& name, const std::string& environmentVariable,
                              const std::string& description) {
    const std::string fromEnvironment = environment(environmentVariable.c_str());
    if (!fromEnvironment.empty())
        return fromEnvironment;
    const std::string path = settingsFilePath();
    const core::StringList settings(readOwnerOnlyFile(path, name, environmentVariable, description));
    const std::string value = settings.value(name);
    // A line present with an empty value is reported the same as a missing line.
    if (value.empty())
        throw core::Exception("The settings file " + path + " has no \"" + name + "\" line");
    return value;
}

std::string rolePassword() { return deploymentSetting("ROLE PASSWORD", "KIRVO_ROLE_PASSWORD", "the role password"); }

std::string setRoleStatement(const std::string& password) {
    // A double quote would close the quoted password early, and a NUL would cut the statement
    // short.
    if (password.find('"') != std::string::npos || password.find('\0') != std::string::npos)
        throw core::Exception("The role password holds a double quote or a NUL character, which SET ROLE cannot take");
    return "SET ROLE KIRVO_USER IDENTIFIED BY \"" + password + "\"";
}

void EnableRole(sql::Query& query) {
    const std::string password = rolePassword();
    query.clearSql();
    query.addLine(setRoleStatement(password));
    try {
        query.execSQL();
    } catch (const std::exception& e) {
        // The statement holds the password: its error is passed on only when it does not repeat it.
        const std::string message = e.what();
        query.clearSql();
        // Drivers may echo the failing statement; any message containing the password is replaced
        // by a generic one.
        if (message.find(password) != std::string::npos)
            throw core::EDatabaseError("Enabling the role KIRVO_USER failed");
        throw core::EDatabaseError("Enabling the role KIRVO_USER failed: " + message);
    }
    query.clearSql();
}

}  // namespace hostdb
