#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace core {

// A file written beside its final name and put in place only when complete. Its hidden name carries the
// writing process, ".NAME.TAG-PID-START-RANDOM" (START: when that process started, so that a recycled
// process number does not pass for it), so that a later run can tell a file whose writer was killed
// from one still being written.
//
//     PartialFile partial(target, "partial");   // a fresh name; nothing is created
//     write(partial.path());
//     partial.commit();                          // rename() over the target
//
// Without commit() the file is removed.
class PartialFile {
public:
    PartialFile(const std::string& target, const std::string& tag);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const std::string& path() const { return path_; }
    // Replaces the target; raises with the system's reason (strerror) and keeps the file on failure.
    void commit();

private:
    std::string target_;
    std::string path_;
    bool committed_ = false;
};

// The tag of documents being written (PDF files, exported workbooks).
inline constexpr const char* kPartialTag = "partial";

// A fresh partial name for `target`, as PartialFile gives it.
std::string partialFilePath(const std::string& target, const std::string& tag);

// Removes the partial files of `tag` in `folder` whose writing process has ended, each with the
// "-journal", "-wal" and "-shm" files a database leaves beside it, and returns the paths removed (an
// unreadable folder gives none).
std::vector<std::string> removeOrphanedPartialFiles(const std::string& folder, const std::string& tag);

// The system's write(2), or a test's stand-in for it.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Writes all of `bytes` to `fd`, again after a short or interrupted write. Returns 0, or the errno of the
// failure (ENOSPC when the system takes no byte).
int writeAll(int fd, const std::string& bytes, const WriteCall& write = ::write);

// Puts `bytes` in place as the file `target` (a link's: the link stays): written beside it under a partial
// name of kPartialTag, flushed to the disk and renamed over it. A failed write (a full disk, a file-size
// limit) raises with the system's reason and leaves what the name held before; a file there before keeps
// its permissions.
void replaceFileWith(const std::string& target, const std::string& bytes);

}  // namespace core
