/*
 * Works out the database file and the credentials the host logs on with. When a user is given, its
 * password comes from KIRVO_PASSWORD and no file is read. Otherwise readSettings loads DB.settings
 * through the owner-only file reader, and both the USER NAME and PASSWORD lines must be non-empty.
 * Each missing piece raises core::Exception with a message that says what to supply.
 */
#include "host/app/ConnectionSettings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/OwnerOnlyFile.h"
#include "platform/core/StringList.h"

namespace host {

namespace {

core::StringList readSettings(const std::string& path) {
    const std::optional<std::string> text = core::ReadOwnerOnlyFile(path, "settings file");
    if (!text)
        throw core::Exception("Cannot read the settings file " + path +
                              " (give --user, with the password in KIRVO_PASSWORD, or create the database with "
                              "`kirvo-db demo`)");
    return core::StringList(*text);
}

}  // namespace

ConnectionSettings connectionSettings(const std::string& database, const std::string& user) {
    if (database.empty())
        throw core::Exception("No database: give --database DB");
    ConnectionSettings settings;
    // Resolved against the current directory, while the settings file path below is still built
    // from the name as given.
    settings.database = std::filesystem::absolute(database).string();
    if (!user.empty()) {
        const char* password = std::getenv("KIRVO_PASSWORD");
        // An empty variable counts the same as an unset one.
        if (!password || !*password)
            throw core::Exception("The password of " + user + " goes in the environment variable KIRVO_PASSWORD");
        settings.user = user;
        settings.password = password;
        return settings;
    }
    const std::string path = database + ".settings";
    const core::StringList file = readSettings(path);
    settings.user = file.value("USER NAME");
    settings.password = file.value("PASSWORD");
    if (settings.user.empty() || settings.password.empty())
        throw core::Exception("The settings file " + path + " has no \"USER NAME\" or no \"PASSWORD\" line");
    return settings;
}

}  // namespace host
