/*
 * Derives and checks PBKDF2-HMAC-SHA256 password hashes of one 32-byte block. create draws a
 * 16-byte salt from the system random generator and keeps salt, iteration count and derived key
 * together. matches derives the key again from the stored salt and count and compares without
 * stopping at the first differing byte. checkAgainstNothing does the work of one check at the
 * default count with a fixed salt.
 */
#include "platform/sql/engine/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {

constexpr size_t saltLength = 16;

// Differences are OR-ed over every byte, so the loop runs the same whatever the position of a
// mismatch; only a length difference returns early.
bool equalInConstantTime(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string PasswordHash::pbkdf2Sha256(const std::string& password, const std::string& salt, int iterations) {
    // Counts outside 1 to maxIterations are refused before any work is done.
    if (iterations < 1 || iterations > maxIterations)
        throw core::EDatabaseError("Invalid password hash iteration count");
    // HMAC-SHA256 with the padded keys prepared once: every iteration is then two plain hashes.
    constexpr qsizetype blockSize = 64;
    QByteArray key(password.data(), static_cast<qsizetype>(password.size()));
    // As HMAC requires, a key longer than SHA-256's 64-byte block is hashed first. Every key is
    // then zero-padded to 64 bytes and XOR-ed with HMAC's inner and outer pad bytes.
    if (key.size() > blockSize)
        key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    key = key.leftJustified(blockSize, '\0');
    QByteArray innerPad(blockSize, '\0');
    QByteArray outerPad(blockSize, '\0');
    for (qsizetype i = 0; i < blockSize; ++i) {
        innerPad[i] = static_cast<char>(key[i] ^ 0x36);
        outerPad[i] = static_cast<char>(key[i] ^ 0x5c);
    }
    QCryptographicHash inner(QCryptographicHash::Sha256);
    QCryptographicHash outer(QCryptographicHash::Sha256);
    // The returned view points into outer's result, which the next call resets, so each caller
    // copies it out before calling again.
    auto hmac = [&](QByteArrayView message) {
        inner.reset();
        inner.addData(innerPad);
        inner.addData(message);
        outer.reset();
        outer.addData(outerPad);
        outer.addData(inner.resultView());
        return outer.resultView();
    };

    // One output block of 32 bytes, the digest size: U1 = HMAC(P, S || INT(1)), Uj = HMAC(P, Uj-1), T = U1 ^ U2 ^ ...
    std::array<char, 32> u{};
    std::array<char, 32> t{};
    // PBKDF2's first message is the salt followed by the block index 1 as four big-endian bytes.
    const QByteArray first =
        QByteArray(salt.data(), static_cast<qsizetype>(salt.size())) + QByteArray("\x00\x00\x00\x01", 4);
    QByteArrayView result = hmac(first);
    std::copy(result.begin(), result.end(), u.begin());
    t = u;
    for (int i = 1; i < iterations; ++i) {
        result = hmac(QByteArrayView(u.data(), static_cast<qsizetype>(u.size())));
        std::copy(result.begin(), result.end(), u.begin());
        for (size_t k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return std::string(t.data(), t.size());
}

PasswordHash PasswordHash::create(const std::string& password, int iterations) {
    // Four 32-bit values fill the 16 salt bytes.
    std::array<quint32, saltLength / sizeof(quint32)> random{};
    QRandomGenerator::system()->fillRange(random.data(), static_cast<qsizetype>(random.size()));
    PasswordHash h;
    h.salt.assign(reinterpret_cast<const char*>(random.data()), saltLength);
    h.iterations = iterations;
    h.hash = pbkdf2Sha256(password, h.salt, iterations);
    return h;
}

bool PasswordHash::matches(const std::string& password) const {
    return equalInConstantTime(pbkdf2Sha256(password, salt, iterations), hash);
}

void PasswordHash::checkAgainstNothing(const std::string& password) {
    static const std::string salt(saltLength, '\x5a');
    static const std::string nothing(32, '\0');
    // The result is compared like a real one, so the work is not optimised away.
    if (equalInConstantTime(pbkdf2Sha256(password, salt, defaultIterations), nothing))
        throw core::EDatabaseError("Invalid password hash");
}

}  // namespace sql::engine
