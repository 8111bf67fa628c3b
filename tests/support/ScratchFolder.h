#pragma once

#include <string>

namespace testsupport {

// A folder of its own under the system's temporary folder for one test, removed with everything in it
// when the test ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of a file in the folder.
    std::string file(const std::string& name) const;
    // Writes a file in the folder with the given mode and returns its path.
    std::string write(const std::string& name, const std::string& bytes, unsigned mode = 0600) const;

private:
    std::string path_;
};

}  // namespace testsupport
