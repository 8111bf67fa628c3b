#include "host/app/ConnectionSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace host {

namespace {

core::StringList readSettings(const std::string& path) {
    struct stat status {};
    std::ifstream in(path, std::ios::binary);
    if (::stat(path.c_str(), &status) != 0 || !in)
        throw core::Exception("Cannot read the settings file " + path +
                              " (give --user, with the password in KIRVO_PASSWORD, or create the database with "
                              "`kirvo-db demo`)");
    if (status.st_mode & (S_IRGRP | S_IROTH))
        throw core::Exception("The settings file " + path +
                              " is readable by other users; allow its owner only (chmod 600)");
    return core::StringList(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace

ConnectionSettings connectionSettings(const std::string& database, const std::string& user) {
    if (database.empty())
        throw core::Exception("No database: give --database DB");
    ConnectionSettings settings;
    settings.database = std::filesystem::absolute(database).string();
    if (!user.empty()) {
        const char* password = std::getenv("KIRVO_PASSWORD");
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
