#pragma once

#include <cstdint>
#include <string>

namespace sql::engine {

// A password kept as a salted, iterated hash (PBKDF2-HMAC-SHA256): the password itself is never stored.
struct PasswordHash {
    static constexpr int defaultIterations = 100000;
    // More than this is refused wherever a count comes from (a damaged or tampered catalog would
    // otherwise make a check run for hours).
    static constexpr int64_t maxIterations = 1000000;

    std::string salt;  // 16 random bytes
    std::string hash;  // 32 bytes
    int iterations = defaultIterations;

    static PasswordHash create(const std::string& password, int iterations = defaultIterations);
    // Compares in constant time.
    bool matches(const std::string& password) const;
    // Takes as long as checking a password against a hash of the default count, and matches nothing:
    // a log-on for an unknown name or an unusable entry costs what a known one costs.
    static void checkAgainstNothing(const std::string& password);

    static std::string pbkdf2Sha256(const std::string& password, const std::string& salt, int iterations);
};

}  // namespace sql::engine
