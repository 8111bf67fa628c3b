#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

// A disk that fills up, for the test's own process: while it lives, no file grows past `bytes` (writes
// beyond fail with EFBIG, "File too large", as they would with ENOSPC), root included. The signal the
// system sends for it is ignored, so that the write itself reports the failure.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace testsupport
