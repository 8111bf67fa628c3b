/*
 * Reads a small file of secrets through a single descriptor. The file is opened without following
 * a final link, and fstat on that same descriptor then checks type, owner, permission bits and
 * size, so the file checked is the file read. The read goes to the end under its own size cap, and
 * a leading UTF-8 byte-order mark is dropped.
 */
#include "platform/core/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace core {

namespace {

// Checked against the fstat size and again while reading, since the file can grow after fstat.
constexpr off_t maxSize = 1 << 20;  // a settings file is a few lines
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Closes the descriptor on every way out of the reader, throws included. Copying is deleted, so it
// is closed only once.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> ReadOwnerOnlyFile(const std::string& path, const std::string& what) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        // A missing file is not an error; the caller decides what its absence means.
        if (errno == ENOENT)
            return std::nullopt;
        // O_NOFOLLOW makes open fail with ELOOP when the final component is a symbolic link.
        if (errno == ELOOP)
            throw Exception("The " + what + " " + path + " is a symbolic link; give the file itself");
        throw Exception("Cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw Exception("Cannot read the " + what + " " + path + ": " + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        throw Exception("The " + what + " " + path + " is a folder, not a file");
    if (!S_ISREG(status.st_mode))
        throw Exception("The " + what + " " + path + " is not a regular file (a FIFO, socket or device)");
    // Compared with the effective user, the one whose rights the open used.
    if (status.st_uid != ::geteuid())
        throw Exception("The " + what + " " + path + " belongs to another user; it must be the user's own file");
    // Any group or other read bit fails, whatever the rest of the mode.
    if (status.st_mode & (S_IRGRP | S_IROTH))
        throw Exception("The " + what + " " + path + " is readable by other users; allow its owner only (chmod 600)");
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        throw Exception("The " + what + " " + path +
                        " can be changed by other users; allow its owner only (chmod 600)");
    if (status.st_size > maxSize)
        throw Exception("The " + what + " " + path + " is too large for a settings file");
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A read cut short by a signal is retried.
            if (errno == EINTR)
                continue;
            throw Exception("Cannot read the " + what + " " + path + ": " + std::strerror(errno));
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        // The cap while reading catches growth after fstat.
        if (text.size() > static_cast<size_t>(maxSize))
            throw Exception("The " + what + " " + path + " is too large for a settings file");
    }
    // Editors on the desktop may start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.rfind(kUtf8ByteOrderMark, 0) == 0)
        text.erase(0, std::string_view(kUtf8ByteOrderMark).size());
    return text;
}

}  // namespace core
