/*
 * Builds a new database, and optionally its settings file, under partial names and renames them to
 * their targets only in putInPlace. The constructor refuses existing targets, removes partial
 * files of earlier runs from the target folder and fixes the build path. When settings are wanted,
 * writeSettings must come before putInPlace. The destructor deletes the build files unless
 * putInPlace finished its renames.
 */
#include "host/tools/NewDatabaseFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"

namespace host {

namespace {

// Anything of that name, a dangling link included.
bool exists(const std::string& path) {
    struct stat status {};
    // lstat rather than stat, so a dangling link counts as existing; an error other than ENOENT is
    // raised instead of being read as absence.
    if (::lstat(path.c_str(), &status) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw core::Exception("Cannot check " + path + ": " + std::strerror(errno));
}

constexpr const char* kBuildTag = "building";

std::string buildName(const std::string& target) { return core::partialFilePath(target, kBuildTag); }

// Never over an existing file: renameat2 where the file system has it, else a link that fails on an
// existing name.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS fall back to link; any other failure, EEXIST among them, returns
    // false with errno left for the caller's message.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // link fails on an existing name, which keeps the no-replace rule. The source name is then
    // unlinked and its result is not checked.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

void syncFile(const std::string& path, const std::string& named) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw core::Exception("Cannot write " + named + ": " + std::strerror(error));
}

}  // namespace

NewDatabaseFiles::NewDatabaseFiles(std::string database, bool withSettings, Write write)
    : database_(std::move(database)), withSettings_(withSettings), write_(std::move(write)) {
    if (exists(database_))
        throw core::Exception("The database file already exists: " + database_);
    if (withSettings_ && exists(settingsPath()))
        throw core::Exception("The settings file already exists: " + settingsPath() +
                              " (a file, folder or link of that name)");
    orphansRemoved_ =
        core::removeOrphanedPartialFiles(std::filesystem::path(database_).parent_path().string(), kBuildTag);
    buildPath_ = buildName(database_);
}

NewDatabaseFiles::~NewDatabaseFiles() {
    if (!placed_)
        removeBuild();
}

void NewDatabaseFiles::removeBuild() {
    // Removes the build database's side files with these suffixes as well; an unlink of a name
    // that does not exist simply fails and is ignored.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((buildPath_ + suffix).c_str());
    if (settingsBuild_)
        ::unlink(settingsBuild_->c_str());
}

void NewDatabaseFiles::writeSettings(const std::string& text) {
    const std::string failed = "Cannot write the settings file " + settingsPath() + ": ";
    const std::string path = buildName(settingsPath());
    // O_EXCL with O_NOFOLLOW fails when anything, a link included, already holds the build name,
    // so nothing is written through an existing file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw core::Exception(failed + std::strerror(errno));
    // Recorded as soon as the file exists, so the destructor removes it even when the writes below
    // throw.
    settingsBuild_ = path;
    int error = core::writeAll(fd, text, write_);
    // The mode passed to open is narrowed by the umask; fchmod sets exactly 0600. Only the first
    // error is kept for the message.
    if (error == 0 && (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw core::Exception(failed + std::strerror(error));
}

void NewDatabaseFiles::putInPlace() {
    if (withSettings_ && !settingsBuild_)
        throw core::Exception("The settings file " + settingsPath() + " was not written");
    // The database is synced before any rename, so a file that reaches its target name is complete
    // on disk.
    syncFile(buildPath_, "the database file " + database_);
    // Settings go first. If the database rename then fails, the settings target is unlinked below
    // so that neither file remains.
    if (withSettings_ && !renameNoReplace(*settingsBuild_, settingsPath()))
        throw core::Exception("Cannot put the settings file in place: " + settingsPath() + ": " + std::strerror(errno));
    if (!renameNoReplace(buildPath_, database_)) {
        const int error = errno;
        if (withSettings_)
            ::unlink(settingsPath().c_str());
        throw core::Exception("Cannot put the database file in place: " + database_ + ": " + std::strerror(error));
    }
    // Set before the folder sync, whose failure is not reported.
    placed_ = true;
    // The renames themselves reach the disk with the folder.
    const std::string folder = std::filesystem::path(database_).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace host
