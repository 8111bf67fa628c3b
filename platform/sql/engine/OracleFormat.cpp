#include "platform/sql/engine/OracleFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace sql::engine::oracle {

namespace {

// Fifteen digits in all: to_chars is asked for one digit before the point and significantDigits -
// 1 after it.
constexpr int significantDigits = 15;

// A decimal number: value = 0.<digits> * 10^exponent; digits carry no leading or trailing zeros
// and are empty for zero.
struct Decimal {
    bool negative = false;
    // For 123.45 the digits are "12345" and the exponent 3; for 0.005 the digits are "5" and the
    // exponent -2.
    std::string digits;
    int exponent = 0;
};

// Keeps the form canonical: zero has no digits, no sign and exponent 0, so a negative value cut to
// zero writes "0" and not "-0".
void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.exponent = 0;
    }
}

Decimal toDecimal(double value) {
    Decimal d;
    if (value == 0)
        return d;
    // Written to 15 significant digits so binary noise (0.1 + 0.2) does not show.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // 123.45 is written as "1.23450000000000e+02". The characters before 'e', without the point,
    // give the digits. The exponent is one more than the written one because the Decimal's point
    // stands before the first digit.
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts a '-' but not a '+', so the sign of a positive exponent is dropped first.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    d.exponent = exponent + 1;
    d.negative = value < 0;
    stripTrailingZeros(d);
    return d;
}

// Keeps `decimals` places after the point; rounds half away from zero or truncates.
Decimal cut(Decimal d, int decimals, bool round) {
    // kept is how many leading digits survive; when it covers them all, the value already has no
    // more than `decimals` places.
    const long kept = static_cast<long>(d.exponent) + decimals;
    if (kept >= static_cast<long>(d.digits.size()))
        return d;
    // Every digit lies at least two places below the last kept place, so even rounding gives zero:
    // 0.0096 to one place has exponent -2 and kept -1.
    if (kept < 0)
        return {};
    // Only the first dropped digit decides. The sign is held apart in `negative`, so rounding up
    // the magnitude gives half away from zero for both signs.
    const bool up = round && d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    // Carrying: 9.96 to one place keeps "99", which turns into "00". The carry runs past the first
    // digit, so a '1' is put in front and the exponent grows, giving 10. With kept 0 the loop does
    // nothing and the '1' alone remains: 0.06 to one place becomes 0.1.
    if (up) {
        long i = kept - 1;
        for (; i >= 0; --i) {
            char& c = d.digits[static_cast<size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    stripTrailingZeros(d);
    return d;
}

std::string plainText(const Decimal& d) {
    if (d.digits.empty())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int length = static_cast<int>(d.digits.size());
    // With exponent 0 or below, the point comes first with -exponent zeros: 0.005 gives ".005",
    // with no leading zero. An exponent at or past the digit count fills zeros up to the point:
    // digits "12" with exponent 4 give "1200". Otherwise the point falls inside the digits.
    if (d.exponent <= 0) {
        out += '.';
        out.append(static_cast<size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (d.exponent >= length) {
        out += d.digits;
        out.append(static_cast<size_t>(d.exponent - length), '0');
    } else {
        out += d.digits.substr(0, static_cast<size_t>(d.exponent));
        out += '.';
        out += d.digits.substr(static_cast<size_t>(d.exponent));
    }
    return out;
}

double toDouble(const Decimal& d) {
    if (d.digits.empty())
        return 0;
    // The Decimal is written back as text, e.g. "-0.12345e3", and read by from_chars, so the
    // result is the double nearest that decimal.
    const std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

[[noreturn]] void invalidNumberFormat() { throw core::EDatabaseError("ORA-01481: invalid number format model"); }

bool startsWithFm(std::string_view format) {
    return format.size() >= 2 && (format[0] == 'F' || format[0] == 'f') && (format[1] == 'M' || format[1] == 'm');
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// element must be upper case: only the text is folded, so "dd" matches "DD". An element running
// past the end of text never matches.
bool matchesAt(std::string_view text, size_t pos, std::string_view element) {
    if (pos + element.size() > text.size())
        return false;
    for (size_t i = 0; i < element.size(); ++i)
        if (upper(text[pos + i]) != element[i])
            return false;
    return true;
}

// Zero-fills up to `width` unless fill mode is on: month 3 gives "03", and with FM "3". A value
// longer than width is kept whole.
std::string padded(int value, int width, bool fillMode) {
    std::string text = std::to_string(value);
    if (!fillMode && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width - static_cast<int>(text.size())), '0');
    return text;
}

}  // namespace

std::string numberText(double value) {
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    const Decimal d = toDecimal(value);
    // Digits "15" with exponent 51, i.e. 1.5e50, give "1.5E+50". The written exponent is one less
    // than the Decimal's because the point moves behind the first digit.
    if (d.exponent > 40 || d.exponent < -39) {
        // Beyond the plain range the database switches to scientific notation.
        std::string out = d.negative ? "-" : "";
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        const int exponent = d.exponent - 1;
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
        return out;
    }
    return plainText(d);
}

std::string numberText(int64_t value) { return std::to_string(value); }

double truncate(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    return toDouble(cut(toDecimal(value), digits, false));
}

// round(1234.5, -2): the exponent is 4, so kept = 2 and "12" stays. The next digit, '3', does not
// round up, giving 1200.
double round(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    return toDouble(cut(toDecimal(value), digits, true));
}

bool isNumberFormat(std::string_view format) {
    if (startsWithFm(format))
        format.remove_prefix(2);
    // 'DD' is a day, not two decimal characters: a number format needs a digit place.
    if (format.find_first_of("90") == std::string_view::npos)
        return false;
    // Beyond that, only digits and group and decimal markers, in either case, may appear:
    // "FM999D99" passes, "9X" does not. Two decimal markers pass here; formatNumber refuses them.
    for (char c : format)
        if (c != '9' && c != '0' && c != ',' && c != '.' && upper(c) != 'D' && upper(c) != 'G')
            return false;
    return true;
}

std::string formatNumber(double value, std::string_view format, char decimalChar, char groupChar) {
    const bool fillMode = startsWithFm(format);
    if (fillMode)
        format.remove_prefix(2);
    if (format.empty())
        invalidNumberFormat();

    std::string intPositions;   // '9', '0' or 'G'
    std::string fracPositions;  // '9' or '0'
    bool hasPoint = false;
    // Splits the format into integer and fraction positions. A group marker after the point, a
    // second point or any other character is ORA-01481.
    for (char c : format) {
        const char u = upper(c);
        if (u == '9' || u == '0') {
            (hasPoint ? fracPositions : intPositions) += u;
        } else if (u == ',' || u == 'G') {
            if (hasPoint)
                invalidNumberFormat();
            intPositions += 'G';
        } else if (u == '.' || u == 'D') {
            if (hasPoint)
                invalidNumberFormat();
            hasPoint = true;
        } else {
            invalidNumberFormat();
        }
    }
    // One '#' per format character, plus one for the sign position: "999" gives "####". An FM
    // prefix is not counted.
    const std::string overflow(format.size() + 1, '#');
    if (!std::isfinite(value))
        return overflow;

    const int decimals = static_cast<int>(fracPositions.size());
    // Rounds to the fraction positions first, so 9.96 with "9D9" becomes 10.0 before the integer
    // digits are counted.
    const Decimal d = cut(toDecimal(value), decimals, true);
    std::string intDigits;
    // The integer digits are the first `exponent` digits, padded with zeros when the exponent runs
    // past them; a value below one has none.
    if (d.exponent > 0) {
        intDigits = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.exponent)));
        intDigits.append(static_cast<size_t>(d.exponent) - intDigits.size(), '0');
    }
    std::string fracDigits;
    // Fraction digit i sits at index exponent + i of digits, and an index before or past them
    // gives a zero. So 0.05 (digits "5", exponent -1) with two places gives "05".
    for (int i = 0; i < decimals; ++i) {
        const long index = static_cast<long>(d.exponent) + i;  // position within digits
        fracDigits +=
            (index >= 0 && index < static_cast<long>(d.digits.size())) ? d.digits[static_cast<size_t>(index)] : '0';
    }

    size_t digitPositions = 0;
    for (char c : intPositions)
        if (c != 'G')
            ++digitPositions;
    // More integer digits than digit positions cannot be shown: 1000 with "999" overflows.
    if (intDigits.size() > digitPositions)
        return overflow;

    // Integer positions from the right: digits, then forced zeros from the leftmost '0' on, else blanks.
    const size_t firstZero = intPositions.find('0');
    std::string intPart(intPositions.size(), ' ');
    size_t remaining = intDigits.size();
    // Positions are filled right to left, and a '0' position forces zeros at every digit position
    // from it rightwards. So 5 with "0999" shows "0005", and with "9999" it shows "   5".
    for (size_t i = intPositions.size(); i-- > 0;) {
        if (intPositions[i] == 'G')
            continue;
        if (remaining > 0)
            intPart[i] = intDigits[--remaining];
        else if (firstZero != std::string::npos && i >= firstZero)
            intPart[i] = '0';
    }
    // A group separator shows only when the digit to its left shows.
    for (size_t i = 0; i < intPositions.size(); ++i)
        if (intPositions[i] == 'G')
            intPart[i] = (i > 0 && intPart[i - 1] != ' ') ? groupChar : ' ';
    if (!hasPoint && intPart.find_first_not_of(' ') == std::string::npos) {
        // Zero without decimals still shows one digit.
        const size_t last = intPositions.find_last_not_of('G');
        // 0 with "99" becomes "  0": the sign position, a blank, then the digit.
        if (last != std::string::npos)
            intPart[last] = '0';
    }

    // Fill mode drops trailing fraction zeros, but only at '9' positions: 1.5 with "FM9D99" gives
    // "1.5", while "FM9D90" keeps "1.50".
    if (fillMode) {
        size_t end = fracDigits.size();
        while (end > 0 && fracPositions[end - 1] == '9' && fracDigits[end - 1] == '0')
            --end;
        fracDigits.resize(end);
    }
    // The leading blank reserves the sign position.
    std::string out = " " + intPart;
    if (hasPoint)
        out += decimalChar;
    out += fracDigits;
    // The minus replaces the blank just before the first character shown. out starts with a blank,
    // so first is at least 1. -5 with "999" gives "  -5".
    if (d.negative) {
        const size_t first = out.find_first_not_of(' ');
        if (first == std::string::npos)
            out.back() = '-';
        else
            out[first - 1] = '-';
    }
    // Fill mode then drops every leading blank, the sign position included.
    if (fillMode)
        out.erase(0, out.find_first_not_of(' '));
    return out;
}

// Non-finite day counts are refused before decoding. The fields are taken from the value after
// core::RoundToSecond.
std::string formatDate(double days, std::string_view format) {
    if (!std::isfinite(days))
        throw core::EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const core::TDateTime value = core::RoundToSecond(days);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    core::DecodeDate(value, year, month, day);
    core::DecodeTime(value, hour, minute, second, msec);

    std::string out;
    bool fillMode = false;
    size_t i = 0;
    // Where one element starts another, the longer is tried first: YYYY before YY, HH24 and HH12
    // before HH. Each FM switches zero padding off or back on. An unknown letter or digit is
    // ORA-01821; any other character is copied.
    while (i < format.size()) {
        const char c = format[i];
        if (c == '"') {
            const size_t end = format.find('"', i + 1);
            if (end == std::string_view::npos)
                throw core::EDatabaseError("ORA-01821: date format not recognized");
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (matchesAt(format, i, "FM")) {
            fillMode = !fillMode;
            i += 2;
        } else if (matchesAt(format, i, "YYYY")) {
            out += padded(year, 4, fillMode);
            i += 4;
        } else if (matchesAt(format, i, "YY")) {
            // YY is the last two digits of the year: 2024 gives "24", 2005 gives "05".
            out += padded(year % 100, 2, fillMode);
            i += 2;
        } else if (matchesAt(format, i, "MM")) {
            out += padded(month, 2, fillMode);
            i += 2;
        } else if (matchesAt(format, i, "DD")) {
            out += padded(day, 2, fillMode);
            i += 2;
        } else if (matchesAt(format, i, "HH24")) {
            out += padded(hour, 2, fillMode);
            i += 4;
        } else if (matchesAt(format, i, "HH12") || matchesAt(format, i, "HH")) {
            // Hours 0 and 12 both show as 12, and 13 as 1.
            const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
            out += padded(hour12, 2, fillMode);
            i += matchesAt(format, i, "HH12") ? 4 : 2;
        } else if (matchesAt(format, i, "MI")) {
            out += padded(minute, 2, fillMode);
            i += 2;
        } else if (matchesAt(format, i, "SS")) {
            out += padded(second, 2, fillMode);
            i += 2;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            throw core::EDatabaseError("ORA-01821: date format not recognized");
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

double parseDate(std::string_view text, std::string_view format) {
    auto mismatch = [] { throw core::EDatabaseError("ORA-01861: literal does not match format string"); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isAlnum = [&](char c) { return isDigit(c) || (upper(c) >= 'A' && upper(c) <= 'Z'); };
    // What the text leaves out: the current year and month, the first day, midnight.
    int year = 0, month = 0, day = 1, hour = 0, minute = 0, second = 0;
    int unusedDay = 0;
    // Only the year and month of today's date are used; day, hour, minute and second keep the
    // defaults above.
    core::DecodeDate(core::Date(), year, month, unusedDay);
    bool pm = false;
    bool twelveHour = false;
    size_t t = 0;
    while (t < text.size() && text[t] == ' ')
        ++t;
    size_t f = 0;
    // Reads up to `width` digits.
    auto number = [&](size_t width) {
        // Stops at `width` digits, so formats without separators work: "20240115" read by
        // "YYYYMMDD" gives 2024, 01 and 15. No digit at all is ORA-01861.
        const size_t start = t;
        int value = 0;
        while (t < text.size() && t - start < width && isDigit(text[t]))
            value = value * 10 + (text[t++] - '0');
        if (t == start)
            mismatch();
        return value;
    };
    while (f < format.size()) {
        // Before each element, blanks in the text are skipped, unless the format has a blank at
        // that point; that blank is then matched as punctuation.
        while (t < text.size() && text[t] == ' ' && (f >= format.size() || format[f] != ' '))
            ++t;
        if (t >= text.size())
            break;  // the rest of the format is left at its default
        if (format[f] == '"') {
            const size_t end = format.find('"', f + 1);
            if (end == std::string_view::npos)
                throw core::EDatabaseError("ORA-01821: date format not recognized");
            const std::string_view literal = format.substr(f + 1, end - f - 1);
            if (text.substr(t, literal.size()) != literal)
                mismatch();
            t += literal.size();
            f = end + 1;
        } else if (matchesAt(format, f, "FM")) {
            f += 2;
        } else if (matchesAt(format, f, "YYYY")) {
            year = number(4);
            f += 4;
        } else if (matchesAt(format, f, "YY")) {
            // Two-digit years are taken as 20xx: "99" gives 2099.
            year = 2000 + number(2);
            f += 2;
        } else if (matchesAt(format, f, "MM")) {
            month = number(2);
            f += 2;
        } else if (matchesAt(format, f, "DD")) {
            day = number(2);
            f += 2;
        } else if (matchesAt(format, f, "HH24")) {
            hour = number(2);
            f += 4;
        } else if (matchesAt(format, f, "HH12") || matchesAt(format, f, "HH")) {
            hour = number(2);
            twelveHour = true;
            f += matchesAt(format, f, "HH12") ? 4 : 2;
        } else if (matchesAt(format, f, "MI")) {
            minute = number(2);
            f += 2;
        } else if (matchesAt(format, f, "SS")) {
            second = number(2);
            f += 2;
        } else if (matchesAt(format, f, "AM") || matchesAt(format, f, "PM")) {
            // The text's marker decides, not the format's: a format AM also reads "PM".
            if (matchesAt(text, t, "PM"))
                pm = true;
            else if (!matchesAt(text, t, "AM"))
                mismatch();
            t += 2;
            f += 2;
        } else if (isAlnum(format[f])) {
            throw core::EDatabaseError("ORA-01821: date format not recognized");
        } else {
            // Punctuation matches punctuation.
            if (isAlnum(text[t]))
                mismatch();
            ++t;
            ++f;
        }
    }
    while (t < text.size() && text[t] == ' ')
        ++t;
    if (t != text.size())
        throw core::EDatabaseError("ORA-01830: date format picture ends before converting entire input string");
    if (twelveHour) {
        if (hour < 1 || hour > 12)
            throw core::EDatabaseError("ORA-01849: hour must be between 1 and 12");
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. Without an HH or HH12 element, an
        // AM/PM marker has no effect.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Ranges are checked only after the whole text is read, year first. The day is left to
    // EncodeDateTime.
    if (year < 1 || year > 9999)
        throw core::EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (month < 1 || month > 12)
        throw core::EDatabaseError("ORA-01843: not a valid month");
    if (hour > 23)
        throw core::EDatabaseError("ORA-01850: hour must be between 0 and 23");
    if (minute > 59)
        throw core::EDatabaseError("ORA-01851: minutes must be between 0 and 59");
    if (second > 59)
        throw core::EDatabaseError("ORA-01852: seconds must be between 0 and 59");
    // An EConvertError from EncodeDateTime is reported as the day-of-month error.
    try {
        return core::EncodeDateTime(year, month, day, hour, minute, second);
    } catch (const core::EConvertError&) {
        throw core::EDatabaseError("ORA-01847: day of month must be between 1 and last day of month");
    }
}

std::optional<Number> parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;

    // Validate the shape first: [+-] digits [. digits] [e [+-] digits], at least one mantissa digit.
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    size_t mantissaDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++mantissaDigits;
    }
    bool integral = true;
    if (i < text.size() && text[i] == '.') {
        integral = false;
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++mantissaDigits;
        }
    }
    // A lone sign or point, or a text like "e5", has no mantissa digit.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        integral = false;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything after the shape, such as "1,5" or "12abc", refuses the whole text.
    if (i != text.size())
        return std::nullopt;

    std::string_view digits = text;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    Number number;
    // A text without point or exponent becomes an int64 when it fits. One past int64's range, e.g.
    // twenty digits, falls through and is read as a double.
    if (integral) {
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number.integer);
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size()) {
            number.integral = true;
            number.real = static_cast<double>(number.integer);
            return number;
        }
    }
    // from_chars does not take a leading '.', so write the mantissa with a zero in front.
    const size_t signLength = digits.front() == '-' ? 1 : 0;
    std::string normalized(digits.substr(0, signLength));
    if (digits.size() > signLength && digits[signLength] == '.')
        normalized += '0';
    normalized.append(digits.substr(signLength));
    const auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), number.real);
    // A magnitude past double's range, e.g. "1e400", is ORA-01426 rather than a refusal.
    if (result.ec == std::errc::result_out_of_range)
        throw core::EDatabaseError("ORA-01426: numeric overflow");
    if (result.ec != std::errc())
        return std::nullopt;
    return number;
}

Number toNumber(std::string_view text) {
    const auto number = parseNumber(text);
    if (!number)
        throw core::EDatabaseError("ORA-01722: invalid number");
    return *number;
}

}  // namespace sql::engine::oracle
