#include "platform/sql/engine/GroupKey.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace sql::engine {

namespace {

// Type tags, in SQLite's order of storage classes. Numbers outside the range of a 64-bit integer
// (only reals reach there) get tags of their own below and above the others.
enum Tag : unsigned char {
    tagNull = 0x05,
    tagNumberBelow = 0x0f,
    tagNumber = 0x10,
    tagNumberAbove = 0x11,
    tagText = 0x20,
    tagBlob = 0x30,
};

void putUnsigned(std::string& key, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8)
        key += static_cast<char>((value >> shift) & 0xff);
}

// A signed integer whose big-endian bytes sort as the integers do.
void putInteger(std::string& key, std::int64_t value) {
    putUnsigned(key, static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63));
}

// A real whose big-endian bytes sort as the reals do (no NaN: SQLite holds none).
void putReal(std::string& key, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUnsigned(key, (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63));
}

// An integer as its value and a zero fraction; a real inside the integer range as its floor and its
// fraction, both exact, so 2 and 2.0 give the same bytes and 2 < 2.5 < 3 holds bytewise.
void putNumber(std::string& key, std::int64_t whole, double fraction) {
    key += static_cast<char>(tagNumber);
    putInteger(key, whole);
    std::uint64_t bits = 0;  // a positive real's bits sort as its value; +0.0 for none
    if (fraction > 0.0)
        std::memcpy(&bits, &fraction, sizeof bits);
    putUnsigned(key, bits);
}

void putReal(std::string& key, sqlite3_value* value) {
    const double real = sqlite3_value_double(value);
    if (std::isnan(real)) {
        key += static_cast<char>(tagNull);
        return;
    }
    constexpr double bound = 9223372036854775808.0;  // 2^63
    if (real < -bound || real >= bound) {
        key += static_cast<char>(real < 0 ? tagNumberBelow : tagNumberAbove);
        putReal(key, real);
        return;
    }
    const double whole = std::floor(real);
    putNumber(key, static_cast<std::int64_t>(whole), real - whole);
}

// Bytes of any length, each 0x00 written as 0x00 0xff and the end as 0x00 0x00, so that a shorter
// value sorts before a longer one that starts with it and no value runs into the next.
void putBytes(std::string& key, Tag tag, const unsigned char* bytes, int size) {
    key += static_cast<char>(tag);
    for (int i = 0; i < size; ++i) {
        key += static_cast<char>(bytes[i]);
        if (bytes[i] == 0)
            key += '\xff';
    }
    key += '\0';
    key += '\0';
}

}  // namespace

void groupKey(sqlite3_context* context, int count, sqlite3_value** values) {
    // The first argument: bit i set when term i sorts descending.
    const std::uint64_t descending = static_cast<std::uint64_t>(sqlite3_value_int64(values[0]));
    std::string key;
    key.reserve(static_cast<std::size_t>(count) * 18);
    for (int i = 1; i < count; ++i) {
        sqlite3_value* value = values[i];
        const std::size_t start = key.size();
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            key += static_cast<char>(tagNull);
            break;
        case SQLITE_INTEGER:
            putNumber(key, sqlite3_value_int64(value), 0.0);
            break;
        case SQLITE_FLOAT:
            putReal(key, value);
            break;
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_value_text(value);
            putBytes(key, tagText, text, sqlite3_value_bytes(value));
            break;
        }
        default: {
            const auto* blob = static_cast<const unsigned char*>(sqlite3_value_blob(value));
            putBytes(key, tagBlob, blob, sqlite3_value_bytes(value));
            break;
        }
        }
        // Each term's bytes end by themselves, so their complement sorts the term the other way round.
        if (i <= 64 && (descending >> (i - 1)) & 1)
            for (std::size_t k = start; k < key.size(); ++k)
                key[k] = static_cast<char>(~key[k]);
    }
    sqlite3_result_blob64(context, key.data(), key.size(), SQLITE_TRANSIENT);
}

}  // namespace sql::engine
