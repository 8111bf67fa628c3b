#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sql::engine {

// Numbers and dates written and read the way the host's database does it.
// Errors raise core::EDatabaseError with the database's own message ("ORA-01722: invalid number").
namespace oracle {

// A number as the database writes it without a format: no exponent, no trailing zeros,
// no leading zero before the decimal point (0.5 -> ".5"), up to 15 significant digits, "." as decimal point.
std::string numberText(double value);
std::string numberText(int64_t value);

// Truncates toward zero after `digits` decimal places (negative: to tens, hundreds...), in decimal, not binary.
double truncate(double value, int digits);
// Rounds half away from zero after `digits` decimal places (negative: to tens, hundreds...), in decimal.
double round(double value, int digits);

// TO_CHAR with a number format of '9'/'0' digits, ',' 'G' group and '.' 'D' decimal markers, optional 'FM' prefix.
// The result keeps one leading position for the sign; a number that does not fit gives '#' repeated.
std::string formatNumber(double value, std::string_view format, char decimalChar = '.', char groupChar = ',');
bool isNumberFormat(std::string_view format);

// TO_CHAR of a date (days since 1899-12-30) with DD, MM, YYYY, YY, HH24, HH12, HH, MI, SS, an optional
// 'FM' toggle, quoted literals and separators.
std::string formatDate(double days, std::string_view format);

// TO_DATE: reads a text by a date format of the elements above (any punctuation in the text matches
// any punctuation of the format; the text may end early, the time then being midnight). Raises
// "ORA-01861: literal does not match format string" and the like.
double parseDate(std::string_view text, std::string_view format);

// TO_NUMBER: leading/trailing blanks allowed, "." as decimal point, optional sign and exponent.
struct Number {
    bool integral = false;
    int64_t integer = 0;
    double real = 0;
};
std::optional<Number> parseNumber(std::string_view text);
Number toNumber(std::string_view text);  // raises "ORA-01722: invalid number"

}  // namespace oracle
}  // namespace sql::engine
