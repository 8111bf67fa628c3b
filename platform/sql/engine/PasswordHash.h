#pragma once

#include <string>

namespace sql::engine {

// A password kept as a salted, iterated hash (PBKDF2-HMAC-SHA256): the password itself is never stored.
struct PasswordHash {
    static constexpr int defaultIterations = 100000;

    std::string salt;  // 16 random bytes
    std::string hash;  // 32 bytes
    int iterations = defaultIterations;

    static PasswordHash create(const std::string& password, int iterations = defaultIterations);
    // Compares in constant time.
    bool matches(const std::string& password) const;

    static std::string pbkdf2Sha256(const std::string& password, const std::string& salt, int iterations);
};

}  // namespace sql::engine
