#pragma once

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

namespace report::pdf {

// A number with at most three decimals, as PDF operators take them: no exponent, no trailing zeros.
inline void appendNumber(std::string& out, double value) {
    long long thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, thousandths / 1000).ptr;
    out.append(buffer, end);
    const int fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0)
        return;
    const char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                            static_cast<char>('0' + fraction % 10)};
    size_t length = 3;
    while (digits[length - 1] == '0')
        --length;
    out += '.';
    out.append(digits, length);
}

// The operands, then the operator and a line end.
inline void appendNumbers(std::string& out, std::initializer_list<double> values, const char* op) {
    for (double value : values) {
        appendNumber(out, value);
        out += ' ';
    }
    out += op;
    out += '\n';
}

inline void appendHex4(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 0xf], digits[(value >> 8) & 0xf], digits[(value >> 4) & 0xf],
                         digits[value & 0xf]};
    out.append(hex, 4);
}

}  // namespace report::pdf
