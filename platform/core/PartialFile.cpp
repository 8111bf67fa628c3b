/*
 * Writes files by way of a hidden sibling named from the target, a tag, the writer's process
 * number, its start time and a random part. The sibling is renamed over the target once written
 * and synced. A PartialFile that is never committed unlinks its file when destroyed.
 * removeOrphanedPartialFiles matches such names and deletes those whose writer is gone, or whose
 * number now belongs to a process with another start time in /proc. replaceFileWith ties these
 * together: write, copy the old mode, fsync, close, rename.
 */
#include "platform/core/PartialFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "platform/core/Exceptions.h"

namespace core {

namespace {

// When the process started, in clock ticks after boot (field 22 of /proc/PID/stat); none without /proc.
std::optional<unsigned long long> startTime(const std::string& process) {
    // An unreadable file, such as one for a process that has gone, gives std::nullopt.
    std::ifstream stat("/proc/" + process + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    // The command name in parentheses may hold blanks; the fields after it are plain.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The text after ')' begins at field 3, so counting starts there.
    for (int n = 3; n <= 22 && fields >> field; ++n)
        if (n == 22)
            return std::stoull(field);
    return std::nullopt;
}

// A process number with a recorded start of 0 (written without /proc) is taken at its word.
bool stillRunning(pid_t pid, unsigned long long start) {
    // Signal 0 only tests for the process. An error other than ESRCH, such as EPERM, still means
    // it exists.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH))
        return false;
    const std::optional<unsigned long long> now = startTime(std::to_string(pid));
    // A different start time means the number was reused. Without /proc the process is assumed to
    // be running.
    return !now || start == 0 || *now == start;
}

std::string escapedForPattern(const std::string& text) {
    // Escapes regex metacharacters so the tag matches literally.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

std::string partialFilePath(const std::string& target, const std::string& tag) {
    // Recorded as 0 when /proc is unreadable, which stillRunning takes at its word.
    const unsigned long long ownStart = startTime("self").value_or(0);
    const std::filesystem::path path(target);
    std::random_device random;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "-%d-%llu-%08x", static_cast<int>(::getpid()), ownStart,
                  static_cast<unsigned>(random()));
    // Example: "/data/app.db" with tag "tmp" gives "/data/.app.db.tmp-<pid>-<start>-<8 hex
    // digits>". Being beside the target keeps the later rename on the same file system.
    return (path.parent_path() / ("." + path.filename().string() + "." + tag + suffix)).string();
}

std::vector<std::string> removeOrphanedPartialFiles(const std::string& folder, const std::string& tag) {
    // The digit limits keep std::stol and std::stoull in range. Side files ending in -journal,
    // -wal or -shm are matched too.
    const std::regex partial("\\..+\\." + escapedForPattern(tag) +
                             "-([0-9]{1,9})-([0-9]{1,19})-[0-9a-f]{8}(-journal|-wal|-shm)?");
    std::vector<std::string> removed;
    // An empty folder means the current directory.
    const std::string where = folder.empty() ? "." : folder;
    DIR* entries = ::opendir(where.c_str());
    if (!entries)
        return removed;
    // Names are gathered first and the directory closed before any unlink.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries))
        names.emplace_back(entry->d_name);
    ::closedir(entries);
    for (const std::string& name : names) {
        std::smatch match;
        if (!std::regex_match(name, match, partial))
            continue;
        if (stillRunning(static_cast<pid_t>(std::stol(match[1].str())), std::stoull(match[2].str())))
            continue;
        const std::string path = (std::filesystem::path(where) / name).string();
        // A failed unlink is skipped; only paths actually removed are returned.
        if (::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    return removed;
}

PartialFile::PartialFile(const std::string& target, const std::string& tag)
    : target_(target), path_(partialFilePath(target, tag)) {}

PartialFile::~PartialFile() {
    // Errors are ignored, since a destructor cannot report them.
    if (!committed_)
        ::unlink(path_.c_str());
}

void PartialFile::commit() {
    if (std::rename(path_.c_str(), target_.c_str()) != 0)
        throw Exception(std::strerror(errno));
    committed_ = true;
}

int writeAll(int fd, const std::string& bytes, const WriteCall& write) {
    size_t done = 0;
    while (done < bytes.size()) {
        // Loops over short writes and retries on EINTR. A write of zero bytes returns ENOSPC
        // rather than looping for ever. The error is returned, not thrown, so the caller can still
        // close the descriptor.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0)
            return ENOSPC;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

void replaceFileWith(const std::string& target, const std::string& bytes) {
    std::error_code ignored;
    const std::filesystem::path named(target);
    const std::filesystem::path place =
        std::filesystem::is_symlink(named, ignored) ? std::filesystem::weakly_canonical(named, ignored) : named;
    PartialFile partial(place.empty() ? target : place.string(), kPartialTag);
    struct stat before {};
    // stat follows links, so the mode copied comes from the file being replaced.
    const bool existed = ::stat(target.c_str(), &before) == 0;
    // O_EXCL never reuses an existing file. 0666 is narrowed by the umask.
    const int fd = ::open(partial.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw Exception(std::strerror(errno));
    int error = writeAll(fd, bytes);
    // The new file keeps the old file's permission bits.
    if (error == 0 && existed && ::fchmod(fd, before.st_mode & 07777) != 0)
        error = errno;
    // Syncs before the rename so the contents are on disk before the name points to them.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Throwing here leaves the partial file to the destructor, and the target stays untouched.
    if (error != 0)
        throw Exception(std::strerror(error));
    partial.commit();
}

}  // namespace core
