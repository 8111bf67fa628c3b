/*
 * Sets KIRVO_SETTINGS to the absolute path of DATABASE.settings, but only when neither variable
 * holds a non-empty value and that path is a regular file; otherwise the environment stays as it
 * is.
 */
#include "host/tools/DatabaseSettings.h"

#include <cstdlib>
#include <filesystem>

namespace host {

void pointAtDatabaseSettings(const std::string& database) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("KIRVO_ROLE_PASSWORD") || set("KIRVO_SETTINGS"))
        return;
    const std::string settings = database + ".settings";
    std::error_code error;
    if (std::filesystem::is_regular_file(settings, error))
        ::setenv("KIRVO_SETTINGS", std::filesystem::absolute(settings).c_str(), 1);
}

}  // namespace host
