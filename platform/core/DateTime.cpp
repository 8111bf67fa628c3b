/*
 * Converts between TDateTime and civil dates, times and text. A TDateTime counts days since
 * 1899-12-30 in its whole part and the time of day as a fraction. Encoding validates the fields,
 * then turns them into a day number plus a fraction of a day. Decoding goes through
 * totalMilliseconds, which rounds once to whole milliseconds and rejects values outside years 1 to
 * 9999. It then splits days from time with floor division, so values before 1899-12-30 still count
 * their time forward from midnight. Formatting and parsing take separators and patterns from
 * formatSettings(); dates are read day, then month, then year.
 */
#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace core {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kSecondsPerDay = 86400;
// Day numbers of 0001-01-01 and of the day after 9999-12-31.
constexpr double kFirstDay = -693593;
// Values from kEndDay on would decode to year 10000, so they are refused.
constexpr double kEndDay = 2958466;

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
    // The month is checked before daysInMonth runs, so its table index stays within 0 to 11.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool isValidTime(int hour, int minute, int second, int msec) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && msec >= 0 &&
           msec <= 999;
}

// Days between 1899-12-30 and a civil date of the proleptic Gregorian calendar.
int64_t dayNumber(int year, int month, int day) {
    // The year is counted from March, which puts the leap day at its end. Worked example:
    // 1970-01-01 becomes y = 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, giving
    // 584388 + 135080 − 719468 + 25569 = 25569.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = y / 400;  // years are >= 1 here
    const int64_t yearOfEra = y - era * 400;
    // Months are renumbered March = 0 to February = 11; (153·m + 2)/5 is the number of days before
    // month m in that year.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + 25569;  // 719468: 0000-03-01 to 1970-01-01; 25569: 1899-12-30 to 1970
}

void civilDate(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days - 25569 + 719468;
    // Floor division keeps the era right for days before 0000-03-01.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Removes the leap days within the 400-year era before dividing by 365. Worked example: day 0
    // gives z 693899, era 4, dayOfEra 109511, yearOfEra 299, dayOfYear 304, mp 9, which decodes to
    // 1899-12-30.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The value as whole milliseconds since 1899-12-30; the day part and the time of day are both read
// from this one rounding so that they always agree.
int64_t totalMilliseconds(TDateTime value) {
    if (!std::isfinite(value) || value < kFirstDay || value >= kEndDay) {
        throw EConvertError("Invalid date and time value: " + FloatToStr(value));
    }
    // This one rounding feeds both DecodeDate and DecodeTime, so 23:59:59.9996 cannot show as the
    // old day with time 00:00.
    return std::llround(value * static_cast<double>(kMsPerDay));
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Rounds toward minus infinity, e.g. floorDiv(−21600000, 86400000) = −1, where plain division
// gives 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

std::string padded(int value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// Reads 1 to maxDigits digits at pos.
bool readNumber(const std::string& text, size_t& pos, size_t minDigits, size_t maxDigits, int& value) {
    size_t count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++count;
    }
    // Fails when more digits follow, e.g. "123" for a day. The year must have exactly four digits.
    return count >= minDigits && (pos == text.size() || text[pos] < '0' || text[pos] > '9');
}

bool readDate(const std::string& text, size_t& pos, TDateTime& value) {
    const char separator = formatSettings().dateSeparator;
    int day = 0, month = 0, year = 0;
    // pos++ consumes the separator; parsing reads day first, then month.
    if (!readNumber(text, pos, 1, 2, day) || pos >= text.size() || text[pos++] != separator)
        return false;
    if (!readNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos++] != separator)
        return false;
    if (!readNumber(text, pos, 4, 4, year) || !isValidDate(year, month, day))
        return false;
    value = static_cast<double>(dayNumber(year, month, day));
    return true;
}

bool readTime(const std::string& text, size_t& pos, TDateTime& value) {
    const char separator = formatSettings().timeSeparator;
    int hour = 0, minute = 0, second = 0;
    if (!readNumber(text, pos, 1, 2, hour) || pos >= text.size() || text[pos++] != separator)
        return false;
    if (!readNumber(text, pos, 1, 2, minute))
        return false;
    // Seconds are optional: "9:05" reads as 09:05:00. Milliseconds are never read.
    if (pos < text.size() && text[pos] == separator) {
        ++pos;
        if (!readNumber(text, pos, 1, 2, second))
            return false;
    }
    if (!isValidTime(hour, minute, second, 0))
        return false;
    value = EncodeTime(hour, minute, second);
    return true;
}

bool usesMilliseconds(const std::string& format) {
    char quote = 0;
    for (const char c : format) {
        // A z inside quoted literal text does not count as a millisecond field.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == 'z' || c == 'Z') {
            return true;
        }
    }
    return false;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
    if (!isValidDate(year, month, day)) {
        throw EConvertError("Invalid argument to date encode: " + padded(day, 2) + "/" + padded(month, 2) + "/" +
                            padded(year, 4));
    }
    return static_cast<double>(dayNumber(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (!isValidTime(hour, minute, second, msec)) {
        throw EConvertError("Invalid argument to time encode: " + padded(hour, 2) + ":" + padded(minute, 2) + ":" +
                            padded(second, 2) + "." + padded(msec, 3));
    }
    // The 64-bit factor makes the multiplication wide before milliseconds are added.
    const int64_t ms = ((hour * 60 + minute) * 60 + second) * int64_t{1000} + msec;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    // The date and time are added, and decoding floors them. Worked example: 1899-12-29 at 18:00
    // is −1 + 0.75 = −0.25, and DecodeTime gives back 18:00.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    civilDate(floorDiv(totalMilliseconds(value), kMsPerDay), year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const int64_t total = totalMilliseconds(value);
    // Worked example: −0.25 gives total −21600000 and floorDiv −1, so ms = 64800000, which is
    // 18:00 on 1899-12-29.
    const int64_t ms = total - floorDiv(total, kMsPerDay) * kMsPerDay;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime RoundToSecond(TDateTime value) {
    if (!std::isfinite(value))
        return value;
    // Rounds to the nearest whole second. Non-finite values pass through, so the later decode can
    // report them.
    return std::round(value * static_cast<double>(kSecondsPerDay)) / static_cast<double>(kSecondsPerDay);
}

TDateTime Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return RoundToSecond(
        EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()));
}

TDateTime Date() {
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}

std::string FormatDateTime(const std::string& format, TDateTime value) {
    const FormatSettings& settings = formatSettings();
    // Text carries whole seconds unless the pattern shows milliseconds.
    const TDateTime shown = usesMilliseconds(format) ? value : RoundToSecond(value);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(shown, year, month, day);
    DecodeTime(shown, hour, minute, second, msec);
    std::string out;
    // Literals, quoted text and separators leave the flag as it is, so in "hh:mm" the mm shows
    // minutes.
    bool afterHour = false;  // "m" right after an hour means minutes
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            // An unclosed quote copies the rest of the pattern as literal text.
            const size_t end = close == std::string::npos ? format.size() : close;
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const char letter = upper(c);
        size_t run = 1;
        // Letters match in either case. Only date and time letters repeat into runs; any other
        // character is handled on its own.
        while (std::string_view("DMYHNSZ").find(letter) != std::string_view::npos && i + run < format.size() &&
               upper(format[i + run]) == letter) {
            ++run;
        }
        const auto unsupported = [&] {
            throw EConvertError("Unsupported date format '" + format.substr(i, run) + "' in '" + format + "'");
        };
        switch (letter) {
        case 'D':
            if (run > 2)
                unsupported();
            out += padded(day, run);
            afterHour = false;
            break;
        case 'M':
            if (run > 2)
                unsupported();
            out += padded(afterHour ? minute : month, run);
            afterHour = false;
            break;
        case 'Y':
            // "y" or "yy" gives two digits; three or more give four.
            out += run <= 2 ? padded(year % 100, 2) : padded(year, 4);
            afterHour = false;
            break;
        case 'H':
            if (run > 2)
                unsupported();
            out += padded(hour, run);
            afterHour = true;
            break;
        case 'N':
            if (run > 2)
                unsupported();
            out += padded(minute, run);
            afterHour = false;
            break;
        case 'S':
            if (run > 2)
                unsupported();
            out += padded(second, run);
            afterHour = false;
            break;
        case 'Z':
            // "z" or "zz" shows milliseconds unpadded (5 ms becomes "5"); three or more give
            // "005".
            out += run < 3 ? std::to_string(msec) : padded(msec, 3);
            afterHour = false;
            break;
        case '/':
            out += settings.dateSeparator;
            break;
        case ':':
            out += settings.timeSeparator;
            break;
        default:
            out += c;
            break;
        }
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime value) { return FormatDateTime(formatSettings().shortDateFormat, value); }

std::string DateTimeToStr(TDateTime value) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(RoundToSecond(value), hour, minute, second, msec);
    const FormatSettings& settings = formatSettings();
    // Tests the value rounded to the second, the same rounding FormatDateTime uses. So 23:59:59.6
    // shows as the next date, without a time.
    if (hour == 0 && minute == 0 && second == 0)
        return FormatDateTime(settings.shortDateFormat, value);
    return FormatDateTime(settings.shortDateFormat + " " + settings.longTimeFormat, value);
}

TDateTime StrToDate(const std::string& text) {
    const std::string t = Trim(text);
    size_t pos = 0;
    TDateTime value = 0;
    if (!readDate(t, pos, value) || pos != t.size())
        throw EConvertError("'" + text + "' is not a valid date");
    return value;
}

TDateTime StrToDateTime(const std::string& text) {
    const std::string t = Trim(text);
    size_t pos = 0;
    TDateTime date = 0;
    TDateTime time = 0;
    bool valid = readDate(t, pos, date);
    if (valid && pos < t.size()) {
        // At least one space must separate the date from the time. A text with a date only is
        // accepted, but a time alone is not.
        valid = t[pos] == ' ';
        while (pos < t.size() && t[pos] == ' ')
            ++pos;
        valid = valid && readTime(t, pos, time) && pos == t.size();
    }
    if (!valid)
        throw EConvertError("'" + text + "' is not a valid date and time");
    return date + time;
}

}  // namespace core
