#include "platform/sql/engine/PasswordHash.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>
#include <cstdint>

#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {

constexpr size_t saltLength = 16;

bool equalInConstantTime(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string PasswordHash::pbkdf2Sha256(const std::string& password, const std::string& salt, int iterations)
{
    if (iterations < 1)
        throw core::EDatabaseError("Invalid password hash iteration count");
    // One output block of 32 bytes, the size of the digest: U1 = HMAC(P, S || INT(1)), Uj = HMAC(P, Uj-1).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256,
                                   QByteArray(password.data(), static_cast<qsizetype>(password.size())));
    mac.addData(salt.data(), static_cast<qsizetype>(salt.size()));
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return t.toStdString();
}

PasswordHash PasswordHash::create(const std::string& password, int iterations)
{
    std::array<quint32, saltLength / sizeof(quint32)> random{};
    QRandomGenerator::system()->fillRange(random.data(), static_cast<qsizetype>(random.size()));
    PasswordHash h;
    h.salt.assign(reinterpret_cast<const char*>(random.data()), saltLength);
    h.iterations = iterations;
    h.hash = pbkdf2Sha256(password, h.salt, iterations);
    return h;
}

bool PasswordHash::matches(const std::string& password) const
{
    return equalInConstantTime(pbkdf2Sha256(password, salt, iterations), hash);
}

}  // namespace sql::engine
