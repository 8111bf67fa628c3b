#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace host {

// The files a run was asked to write (--screenshot, --print-to, --preview-to). A name held by a folder or
// by anything but a regular file is refused before the run (UsageError); a file there stays until a whole
// file of this run replaces it, and a run that fails removes only what it put in place.
class OutputFiles {
public:
    // Each output as its option and path ("--print-to", "a.pdf"); empty paths are not asked for.
    explicit OutputFiles(const std::vector<std::pair<std::string, std::string>>& outputs);

    // True once this run has put a file of some content under the name.
    bool written(const std::string& path) const;
    // Removes the files this run put in place, leaving every other one as it was.
    void removeWritten() const;

    // The widget's picture as a PNG file, written beside its name and renamed over it once whole; raises
    // with the reason, leaving what the name held.
    static void savePicture(QWidget& widget, const std::string& path);

private:
    struct Identity {
        dev_t device;
        ino_t inode;
    };
    std::map<std::string, std::optional<Identity>> before_;  // what each name held when the run started
};

}  // namespace host
