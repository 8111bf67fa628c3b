/*
 * Creates a uniquely named folder under the system temporary folder with mkdtemp, hands out paths
 * inside it, writes files with a chosen mode, and removes the whole tree when destroyed.
 */
#include "tests/support/ScratchFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"

namespace testsupport {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirvo-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the created folder's path.
    if (!mkdtemp(pattern.data()))
        throw core::Exception("Cannot create a temporary folder for the test");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::file(const std::string& name) const {
    return (std::filesystem::path(path_) / name).string();
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes, unsigned mode) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    // A name with subfolders, such as a/b.txt, gets those folders created first.
    std::filesystem::create_directories(file.parent_path());
    {
        // The stream is closed at the end of this block, before chmod runs on the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            throw core::Exception("Cannot write " + file.string());
    }
    if (::chmod(file.c_str(), mode) != 0)
        throw core::Exception("Cannot set the mode of " + file.string());
    return file.string();
}

}  // namespace testsupport
