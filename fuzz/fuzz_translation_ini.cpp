// The translation file reader over any file text: loaded, or refused with an error naming the line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Exceptions.h"
#include "stockplugin/PackLocalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kirvo-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    stockplugin::PackLocalizer localizer;
    try {
        localizer.loadOptionalFile(path);
        if (localizer.active())
            localizer.text("GridGroupByBox", "built-in");
    } catch (const core::Exception&) {
    }
    std::remove(path.c_str());
    return 0;
}
