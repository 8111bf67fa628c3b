/*
 * Builds a secret of the requested length from 62 letters and digits, reading the kernel's random
 * source in 64-byte chunks until enough bytes are accepted. A length of 0 returns at once without
 * reading.
 */
#include "host/demo/RandomSecret.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

#include "platform/core/Exceptions.h"

namespace host {

std::string randomSecret(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned alphabetSize = sizeof(alphabet) - 1;              // 62
    // 256 / 62 = 4, so the bound is 248 and bytes 248 to 255 are dropped, leaving each character
    // exactly four byte values.
    constexpr unsigned acceptBelow = 256 / alphabetSize * alphabetSize;  // rejection keeps the draw unbiased

    std::string secret;
    secret.reserve(length);
    unsigned char buffer[64];
    while (secret.size() < length) {
        // A read may return fewer bytes than asked, and only those are used; a read interrupted by
        // a signal is retried.
        ssize_t got = getrandom(buffer, sizeof buffer, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw core::Exception(std::string("Cannot read the system's random source: ") + std::strerror(errno));
        }
        for (ssize_t i = 0; i < got && secret.size() < length; ++i) {
            if (buffer[i] < acceptBelow)
                secret.push_back(alphabet[buffer[i] % alphabetSize]);
        }
    }
    return secret;
}

}  // namespace host
