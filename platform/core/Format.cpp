/*
 * Converts between numbers and text in the locale held by formatSettings. Parsing rewrites the
 * input into C notation before std::from_chars, so the locale's separator never reaches the
 * library. Printing turns the magnitude into a Decimal, a digit string with a point position taken
 * from the shortest text that reads back as the same double. Rounding and digit extraction work on
 * that Decimal, and the sign is added last. FormatFloat splits its pattern into at most three
 * sections and picks one by sign. It scans that section once into a Section of tokens, rounds the
 * Decimal to the section's places, then renders the tokens in order.
 */
#include "platform/core/Format.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace core {

namespace {

// The significant digits FloatToStr keeps, and also the largest count of integer digits it prints
// without an exponent.
constexpr int kFloatToStrDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative decimal number 0.<digits> x 10^point: no leading or trailing zeros in digits,
// no digits for zero.
struct Decimal {
    // Examples: 123.45 is digits "12345" with point 3, and 0.0012 is digits "12" with point -2.
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }

    // Rounds half away from zero, keeping the digits before index `cut` of `digits`.
    void roundAt(int cut) {
        // A cut past the last digit drops nothing, and zero stays zero.
        if (isZero() || cut >= static_cast<int>(digits.size()))
            return;
        // Every digit lies below the first dropped place, so even a leading 9 cannot carry into a
        // kept place and the value becomes zero. Example: 0.004 (point -2) rounded to 0 decimals
        // gives cut -2.
        if (cut < 0) {
            *this = Decimal{};
            return;
        }
        // Only the first dropped digit decides. Values are magnitudes, so rounding up is away from
        // zero.
        const bool up = digits[cut] >= '5';
        digits.resize(cut);
        if (up) {
            int i = cut - 1;
            // Carries through trailing nines. Example: 19.96 (digits "1996", point 2) cut at 3
            // gives "199", then "200", then "2" with point 2, which is 20.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            // All kept digits were nines. Example: 0.9996 to 3 decimals gives "000", then "1000"
            // with point 1, which trims to 1.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i];
            }
        }
        // Restores the rule of no trailing zeros.
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        // Cut 0 without a carry leaves no digits. Resetting point keeps a single form for zero.
        if (digits.empty())
            point = 0;
    }
    // Example: 2.005 (digits "2005", point 1) to 2 decimals cuts at 3. The digit there is '5', so
    // the result is "201", which is 2.01.
    void roundToDecimals(int decimals) { roundAt(point + decimals); }

    // The integer part's digits, "" for less than one.
    std::string integerDigits() const {
        // Point 0 or below means the value is less than one.
        if (point <= 0)
            return {};
        std::string out = digits.substr(0, std::min<size_t>(point, digits.size()));
        // Pads when the point lies past the digits: digits "12" with point 4 gives "1200".
        out.resize(point, '0');
        return out;
    }

    // The first `count` digits after the decimal point, padded with zeros.
    std::string fractionDigits(int count) const {
        std::string out;
        for (int i = 0; i < count; ++i) {
            const int index = point + i;
            // Places before the first digit and after the last digit read as zero. Example: digits
            // "12" with point -1 and count 4 gives "0120", which is 0.012.
            out += (index >= 0 && index < static_cast<int>(digits.size())) ? digits[index] : '0';
        }
        return out;
    }
};

// The shortest decimal text that reads back as the same double: rounding works on the digits a
// person sees (2.005 is "2.005", not 2.00499999...), so halves round the way people expect.
Decimal toDecimal(double magnitude) {
    Decimal d;
    // Zero is empty digits with point 0.
    if (magnitude == 0)
        return d;
    char buffer[64];
    // With no precision given, scientific to_chars writes the shortest round-trip digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr - buffer);  // d.ddde[+-]xx
    const size_t e = text.find('e');
    // Keeps the mantissa's digits and drops its '.'.
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            d.digits += c;
    }
    int exponent = 0;
    const char* exponentStart = text.data() + e + 1;
    // std::from_chars does not accept a leading '+'.
    if (*exponentStart == '+')
        ++exponentStart;
    std::from_chars(exponentStart, text.data() + text.size(), exponent);
    // "1.2345e+02" gives point 3, which is 123.45.
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// NaN and the infinities bypass every pattern and digit limit.
std::string nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// ---- FormatFloat patterns ----

struct Token {
    enum Kind { Literal, Digit, Point, Exponent } kind;
    std::string text;        // Literal: the text; Exponent: the 'E' or 'e' as written
    char sign = 0;           // Exponent: '+' always prints a sign, '-' only a minus
    int exponentDigits = 0;  // Exponent: minimum digits
};

// One section of a pattern, scanned once into tokens and the shape of the number.
struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int decimalPlaces = 0;
    // Example: "#,##0.0#" gives integerPlaces 4, forcedIntegerDigits 1, decimalPlaces 2 and
    // forcedDecimals 1.
    int forcedIntegerDigits = 0;  // from the first '0' before the point down to the point
    int forcedDecimals = 0;       // up to the last '0' after the point
    // A ',' anywhere in the section turns grouping on; where it stands does not matter.
    bool thousands = false;
    bool scientific = false;

    explicit Section(std::string_view text) {
        bool afterPoint = false;
        int firstForced = -1;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A quoted literal with no closing quote runs to the end of the section.
            if (c == '"' || c == '\'') {
                const size_t close = text.find(c, i + 1);
                const size_t end = close == std::string_view::npos ? text.size() : close;
                tokens.push_back({Token::Literal, std::string(text.substr(i + 1, end - i - 1))});
                // The loop's ++i then steps past the closing quote.
                i = end;
            } else if ((c == 'E' || c == 'e') && !scientific && i + 1 < text.size() &&
                       (text[i + 1] == '+' || text[i + 1] == '-')) {
                // Only the first E+ or E- is an exponent. A later one falls through to the literal
                // branch.
                scientific = true;
                Token token{Token::Exponent, std::string(1, c), text[i + 1]};
                i += 2;
                // At most four zeros count as exponent digits. A fifth is scanned again as a digit
                // place.
                while (i < text.size() && text[i] == '0' && token.exponentDigits < 4) {
                    ++token.exponentDigits;
                    ++i;
                }
                // Leaves i on the last consumed character for the loop's ++i.
                --i;
                tokens.push_back(token);
            } else if (c == '0' || c == '#') {
                if (afterPoint) {
                    ++decimalPlaces;
                    if (c == '0')
                        forcedDecimals = decimalPlaces;
                } else {
                    if (c == '0' && firstForced < 0)
                        firstForced = integerPlaces;
                    ++integerPlaces;
                }
                tokens.push_back({Token::Digit, {}});
            } else if (c == '.') {
                // A second '.' adds no token, and its digits stay decimals.
                if (!afterPoint)
                    tokens.push_back({Token::Point, {}});
                afterPoint = true;
            } else if (c == ',') {
                thousands = true;
            } else {
                tokens.push_back({Token::Literal, std::string(1, c)});
            }
        }
        if (firstForced >= 0)
            forcedIntegerDigits = integerPlaces - firstForced;
    }

    // Rounds a magnitude to what this section shows.
    Decimal round(Decimal d) const {
        if (scientific) {
            // Scientific sections keep as many significant digits as they have digit places, at
            // least one. "0.00E+00" keeps three.
            d.roundAt(std::max(integerPlaces + decimalPlaces, 1));
        } else {
            d.roundToDecimals(decimalPlaces);
        }
        return d;
    }

    std::string render(const Decimal& rounded) const {
        const FormatSettings& settings = formatSettings();
        Decimal mantissa = rounded;
        int exponent = 0;
        if (scientific && !rounded.isZero()) {
            // Moves the point to the pattern's integer places and gives the shift to the exponent.
            // Example: 12345 under "0.00E+00" rounds to "123" with point 5, which renders as
            // exponent 4 and mantissa 1,23.
            exponent = rounded.point - integerPlaces;
            mantissa.point = integerPlaces;
        }
        std::string integer = mantissa.integerDigits();
        if (static_cast<int>(integer.size()) < forcedIntegerDigits) {
            // Forced '0' places print zeros: 0.5 under "0.00" gets integer "0".
            integer.insert(0, forcedIntegerDigits - integer.size(), '0');
        }
        std::string fraction = mantissa.fractionDigits(decimalPlaces);
        // Drops zeros that only '#' places asked for: 1.5 under "0.0#" prints "1,5", not "1,50".
        while (static_cast<int>(fraction.size()) > forcedDecimals && fraction.back() == '0')
            fraction.pop_back();

        std::string out;
        const int integerCount = static_cast<int>(integer.size());
        int nextInteger = 0;
        // Writes the integer digits whose place (counted from the units, 0-based) is >= place.
        const auto writeIntegerDigits = [&](int place) {
            // The leftmost digit token takes every higher digit too, so 12345 under "0" prints all
            // five. A separator follows places 3, 6 and so on.
            while (nextInteger < integerCount && integerCount - 1 - nextInteger >= place) {
                const int digitPlace = integerCount - 1 - nextInteger;
                out += integer[nextInteger++];
                if (thousands && digitPlace > 0 && digitPlace % 3 == 0)
                    out += settings.thousandSeparator;
            }
        };
        // Counts down so each integer digit token stands for one place, the last one for the
        // units.
        int integerPlace = integerPlaces;
        size_t decimalIndex = 0;
        bool afterPoint = false;
        for (const Token& token : tokens) {
            switch (token.kind) {
            case Token::Literal:
                out += token.text;
                break;
            case Token::Digit:
                if (afterPoint) {
                    // The fraction may be shorter than the decimal tokens after trimming; the
                    // extra tokens print nothing.
                    if (decimalIndex < fraction.size())
                        out += fraction[decimalIndex];
                    ++decimalIndex;
                } else {
                    writeIntegerDigits(--integerPlace);
                }
                break;
            case Token::Point:
                // The point flushes the integer digits still owed. The separator appears only with
                // decimals, so 3 under "0.##" prints "3".
                writeIntegerDigits(0);
                if (!fraction.empty())
                    out += settings.decimalSeparator;
                afterPoint = true;
                break;
            case Token::Exponent: {
                writeIntegerDigits(0);
                out += token.text;
                // A negative exponent always shows '-'; a positive one shows '+' only for E+.
                if (exponent < 0) {
                    out += '-';
                } else if (token.sign == '+') {
                    out += '+';
                }
                std::string digits = std::to_string(std::abs(exponent));
                if (static_cast<int>(digits.size()) < token.exponentDigits) {
                    digits.insert(0, token.exponentDigits - digits.size(), '0');
                }
                out += digits;
                break;
            }
            }
        }
        return out;
    }
};

// Splits at ';' outside quotes into at most three sections.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    // Tracks quotes so a ';' inside a literal does not split. Text after a third ';' is dropped.
    for (size_t i = 0; i < pattern.size() && sections.size() < 3; ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    if (sections.size() < 3)
        sections.push_back(pattern.substr(std::min(start, pattern.size())));
    return sections;
}

// Accepts blanks, an optional sign, digits with at most one locale separator, and an optional
// exponent. Example: " -1,5e3 " becomes "1.5e3" with the negative flag, which gives -1500.
bool parseFloat(const std::string& text, double& value) {
    const std::string t = Trim(text);
    const char decimalSeparator = formatSettings().decimalSeparator;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    std::string canonical;  // the same number in the C notation
    int mantissaDigits = 0;
    while (i < t.size() && isDigit(t[i]))
        canonical += t[i++], ++mantissaDigits;
    // Only the locale's separator is taken here. With ',' as the separator, "1.5" stops at '.' and
    // fails the end check.
    if (i < t.size() && t[i] == decimalSeparator) {
        canonical += '.';
        ++i;
        while (i < t.size() && isDigit(t[i]))
            canonical += t[i++], ++mantissaDigits;
    }
    // At least one digit is needed on either side of the separator, so ",5" passes and "," fails.
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        canonical += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            canonical += t[i++];
        int exponentDigits = 0;
        while (i < t.size() && isDigit(t[i]))
            canonical += t[i++], ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    double parsed = 0;
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), parsed);
    // Also rejects values out of range for a double.
    if (result.ec != std::errc{} || result.ptr != canonical.data() + canonical.size())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool parseInt(const std::string& text, int64_t& value) {
    const std::string t = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // Empty text and a bare sign are rejected.
    if (i == t.size())
        return false;
    for (size_t j = i; j < t.size(); ++j) {
        if (!isDigit(t[j]))
            return false;
    }
    // Read with the sign so that the most negative value fits.
    const std::string canonical = (negative ? "-" : "") + t.substr(i);
    int64_t parsed = 0;
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), parsed);
    // Values outside int64_t are rejected.
    if (result.ec != std::errc{} || result.ptr != canonical.data() + canonical.size())
        return false;
    value = parsed;
    return true;
}

}  // namespace

FormatSettings& formatSettings() {
    // One instance, made on first use and read on every call, so a change takes effect on the next
    // call.
    static FormatSettings settings;
    return settings;
}

double StrToFloat(const std::string& text) {
    double value = 0;
    if (!parseFloat(text, value))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

bool TryStrToFloat(const std::string& text, double& value) { return parseFloat(text, value); }

int64_t StrToInt(const std::string& text) {
    int64_t value = 0;
    if (!parseInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

bool TryStrToInt(const std::string& text, int64_t& value) { return parseInt(text, value); }

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FloatToStr(double value) {
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(std::fabs(value));
    // Example: 0.1 + 0.2 reads back as 0.30000000000000004, and cutting to 15 digits leaves "3"
    // with point 0, printed "0,3".
    d.roundAt(kFloatToStrDigits);
    if (d.isZero())
        return "0";
    const char decimalSeparator = formatSettings().decimalSeparator;
    std::string out = value < 0 ? "-" : "";
    // The exponent form applies from 1E15 up and below 0.0001: 1e-4 (point -3) prints "0,0001",
    // while 1e-5 (point -4) prints "1E-5".
    if (d.point > kFloatToStrDigits || d.point < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1)
            out += decimalSeparator + d.digits.substr(1);
        out += 'E' + std::to_string(d.point - 1);
        return out;
    }
    const std::string integer = d.integerDigits();
    out += integer.empty() ? "0" : integer;
    // The digits past the point: "12" with point -2 gives 4 decimals, printed "0,0012".
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0)
        out += decimalSeparator + d.fractionDigits(decimals);
    return out;
}

std::string FormatFloat(const std::string& pattern, double value) {
    if (!std::isfinite(value))
        return nonFinite(value);
    const std::vector<std::string_view> sections = splitSections(pattern);
    const auto sectionText = [&](size_t index) {
        return index < sections.size() ? sections[index] : std::string_view{};
    };
    const std::string_view positive = sectionText(0);
    const std::string_view zero = sectionText(2);

    // Zero, and any value that rounds to zero, prints with the zero section, or else the positive
    // one: never with a minus sign.
    const auto formatZero = [&]() -> std::string {
        if (!zero.empty())
            return Section(zero).render(Decimal{});
        if (!positive.empty())
            return Section(positive).render(Decimal{});
        return FloatToStr(0);
    };

    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return formatZero();
    std::string_view chosen = positive;
    bool minus = false;
    if (value < 0) {
        // A negative section is used as written, with no minus added; without one, the positive
        // section gets a '-' prefix.
        if (!sectionText(1).empty()) {
            chosen = sectionText(1);
        } else {
            minus = true;
        }
    }
    // An empty pattern falls back to FloatToStr.
    if (chosen.empty())
        return FloatToStr(value);
    const Section section(chosen);
    const Decimal rounded = section.round(toDecimal(magnitude));
    // Rounds before testing, so -0.004 under "0.00" prints as zero with no minus.
    if (rounded.isZero())
        return formatZero();
    return (minus ? "-" : "") + section.render(rounded);
}

}  // namespace core
