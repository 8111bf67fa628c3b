/*
 * Byte-level text helpers: ASCII case and comparison, Unicode case through QString, trimming, line
 * splitting and Windows-1252/UTF-8 conversion. readUtf8 is the one decoder behind ToValidUtf8 and
 * Utf8ToCp1252. On malformed input it advances by one byte, so each caller always makes progress
 * and deals with the bad byte alone. kCp1252High serves both directions: it is indexed by byte
 * going to UTF-8 and searched by code point coming back.
 */
#include "platform/core/Text.h"

#include <QString>

#include <array>
#include <cstdint>

namespace core {

namespace {

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// The unsigned compare keeps bytes from 0x80 up, the pieces of UTF-8 characters, out of trimming.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Code points of the bytes 0x80-0x9F in Windows-1252; the five bytes the code page leaves
// undefined keep their own value, as the Windows converter does.
constexpr std::array<char32_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Expects cp at most 0x10FFFF. Example: U+20AC gives 0xE0|0x02, 0x80|0x02, 0x80|0x2C, the bytes E2
// 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 sequence at pos; returns false (and consumes one byte) for a malformed one:
// truncated, overlong, a surrogate or beyond U+10FFFF.
bool readUtf8(std::string_view s, size_t& pos, char32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // Checked before any continuation byte is read, so byte() never indexes past the end of s.
    if (pos + length > s.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // The floor rejects overlong forms: C0 80 decodes to 0, below 0x80, and is refused; F4 90 80
    // 80 gives 0x110000, above the limit.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

std::string LowerCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

std::string UpperCaseUnicode(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUpper().toStdString();
}

std::string LowerCaseUnicode(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toLower().toStdString();
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only a-z and A-Z fold, so the second bytes of "é" (A9) and "É" (89) still differ.
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string TrimLeft(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one break; a lone CR or LF ends a line too, so "a\r\rb" gives "a",
            // "", "b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last break becomes a line; a trailing break leaves start at the end, and
    // empty input gives no lines.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += separator;
        out += lines[i];
    }
    return out;
}

std::string MessagePrefix(std::string_view value, size_t limit) {
    if (value.size() <= limit)
        return std::string(value);
    // value[limit] exists because the value is longer than limit. Example with limit 3: "abé" is
    // a, b, C3, A9; value[3] is A9, so end backs up to 2 and the result is "ab...".
    size_t end = limit;
    // Back to the start of the character the cut would split (continuation bytes are 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return std::string(value.substr(0, end)) + "...";
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside 0x80-0x9F each byte is its own code point, so 0xE9 becomes U+00E9, written C3
        // A9.
        appendUtf8(out, (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t start = pos;
        char32_t cp = 0;
        // A valid sequence is copied unchanged; a byte readUtf8 refuses is read alone as
        // Windows-1252, so a lone 0xE9 at the end becomes C3 A9.
        if (readUtf8(bytes, pos, cp))
            out.append(bytes.substr(start, pos - start));
        else
            out += Cp1252ToUtf8(bytes.substr(start, 1));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!readUtf8(utf8, pos, cp)) {
            out += '?';
            continue;
        }
        // Below 0x80 and from 0xA0 to 0xFF the code page and Unicode agree; the rest is looked up,
        // e.g. U+2014 sits at index 0x17 and becomes 0x97.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < kCp1252High.size(); ++i) {
            if (kCp1252High[i] == cp) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

}  // namespace core
