/*
 * Implements the SQL functions the engine adds to a SQLite connection, following the host
 * dialect's rules on top of SQLite values. Each callback reads its arguments through textArg,
 * numberArg or integerArg, which treat NULL and the empty text alike as missing. It computes
 * inside guarded, so any thrown error becomes the statement's error, and it answers through
 * resultText or resultNumber, which turn an empty text into NULL. Character functions work on code
 * points decoded from UTF-8. Some functions read the session's number and date formats from the
 * temp session-state table. The definitions table drives install, remove, arities and
 * dependsOnArgumentsAlone alike.
 */
#include "platform/sql/engine/Functions.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/GroupKey.h"
#include "platform/sql/engine/OracleFormat.h"

namespace sql::engine {

namespace {

// ---- Errors ------------------------------------------------------------------------------------

// Runs a function body; an exception becomes the statement's error with the exception's text.
template <typename Body>
void guarded(sqlite3_context* ctx, Body&& body) {
    // Only std::exception and its subclasses are caught; sqlite3_result_error copies e.what(), so
    // the exception can go at once.
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

[[noreturn]] void outOfRange(const std::string& argument) {
    throw core::EDatabaseError("ORA-01428: argument '" + argument + "' is out of range");
}

// ---- Characters: UTF-8 decoded to code points; a stray byte is kept as itself --------------------

constexpr char32_t strayByteBase = 0xDC00;  // lone surrogates never come out of valid UTF-8

// The lead byte's high bits give the sequence length, from 1 to 4 bytes. A bad lead byte, a
// cut-off sequence or a continuation byte that is not 10xxxxxx gives one stray code point for the
// lead byte, and the next byte is tried afresh. Example: 'a', 0xFF, 'b' give 'a', 0xDCFF, 'b'.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            length = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (valid) {
            out.push_back(cp);
            i += length;
        } else {
            // Only bytes 0x80 to 0xFF reach here, because every byte below 0x80 decodes as itself,
            // so stray code points lie between 0xDC80 and 0xDCFF.
            out.push_back(strayByteBase + b);
            ++i;
        }
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // The stray range is checked first, so such a code point goes back out as one byte rather
        // than as a three-byte sequence.
        if (cp >= strayByteBase + 0x80 && cp <= strayByteBase + 0xFF) {
            out.push_back(static_cast<char>(cp - strayByteBase));
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// ---- Arguments and results -----------------------------------------------------------------------

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

std::string rawText(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? std::string(text, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

// A value as text the way the database converts it: numbers without a format. NULL and '' give nullopt.
std::optional<std::string> textArg(sqlite3_value* v) {
    std::string text;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    // Numbers get their unformatted text from oracle::numberText, and a blob's bytes are taken as
    // text as they stand.
    case SQLITE_INTEGER:
        return oracle::numberText(static_cast<int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return oracle::numberText(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const void* data = sqlite3_value_blob(v);
        text = data ? std::string(static_cast<const char*>(data), static_cast<size_t>(sqlite3_value_bytes(v))) : "";
        break;
    }
    default:
        text = rawText(v);
        break;
    }
    // An empty text counts as NULL, so every caller treats '' like a missing argument.
    if (text.empty())
        return std::nullopt;
    return text;
}

// A value as a number; text converts or raises "invalid number". NULL and '' give nullopt.
std::optional<oracle::Number> numberArg(sqlite3_value* v) {
    oracle::Number n;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    // An integer keeps its exact value beside the double, so later code can stay in integer
    // arithmetic; a float is left non-integral.
    case SQLITE_INTEGER:
        n.integral = true;
        n.integer = sqlite3_value_int64(v);
        n.real = static_cast<double>(n.integer);
        return n;
    case SQLITE_FLOAT:
        n.real = sqlite3_value_double(v);
        return n;
    // Text and blobs both go through rawText and then oracle::toNumber, which raises for a text
    // that is no number.
    default: {
        const std::string text = rawText(v);
        if (text.empty())
            return std::nullopt;
        return oracle::toNumber(text);
    }
    }
}

// An integer argument (a position, a length, a count): real numbers truncate toward zero.
std::optional<int64_t> integerArg(sqlite3_value* v) {
    const auto n = numberArg(v);
    if (!n)
        return std::nullopt;
    if (n->integral)
        return n->integer;
    // 9.0e18 stays below the int64 limit of about 9.22e18, so the cast cannot overflow; 2.9 gives
    // 2 and -2.9 gives -2.
    if (!std::isfinite(n->real) || std::fabs(n->real) > 9.0e18)
        throw core::EDatabaseError("ORA-01426: numeric overflow");
    return static_cast<int64_t>(std::trunc(n->real));
}

// A text or blob longer than the connection allows (sqlite3_limit) is refused before it is built.
void checkLength(sqlite3_context* ctx, size_t bytes, const char* what) {
    // sqlite3_limit with -1 only reads the connection's current length limit and changes nothing.
    if (bytes > static_cast<size_t>(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1)))
        throw core::EDatabaseError(std::string("ORA-01489: result of ") + what + " is too long");
}

// Every text result goes through here, so these functions never return '': they return NULL
// instead. SQLITE_TRANSIENT makes SQLite copy the bytes before the local string goes.
void resultText(sqlite3_context* ctx, const std::string& text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultNumber(sqlite3_context* ctx, const oracle::Number& n) {
    if (n.integral)
        sqlite3_result_int64(ctx, n.integer);
    else
        sqlite3_result_double(ctx, n.real);
}

// Reads one attribute of the session state; nullopt when unset or when the connection has no session.
std::optional<std::string> sessionAttribute(sqlite3* db, const char* attribute) {
    // The statement is prepared on each call. When temp.KIRVO_SESSION_STATE does not exist on the
    // connection, preparing fails and the attribute reads as unset.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT VALUE FROM temp.KIRVO_SESSION_STATE WHERE ATTRIBUTE = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    sqlite3_bind_text(stmt, 1, attribute, -1, SQLITE_STATIC);
    std::optional<std::string> value;
    // No row and a NULL value both leave nullopt.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

// ---- The functions -------------------------------------------------------------------------------

void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        std::string out;
        // NULL and '' parts are skipped, so ORA_CONCAT('a', NULL, 'b') gives 'ab' and all-empty
        // parts give NULL. The length limit is checked before each append, not after.
        for (int i = 0; i < argc; ++i)
            if (const auto part = textArg(argv[i])) {
                checkLength(ctx, out.size() + part->size(), "string concatenation");
                out += *part;
            }
        resultText(ctx, out);
    });
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The chosen argument passes through with its own type, unconverted.
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

// TRUNC(date, 'MM') and the like: to the first day of the year or month, or to midnight.
double truncateDate(double days, const std::string& format) {
    // The format is matched after trimming and upper-casing. Example: 'mm' turns any moment in
    // March into March 1 at midnight, 'Y' or 'YEAR' give January 1, and an unlisted format raises
    // ORA-01898.
    const std::string f = QString::fromStdString(format).trimmed().toUpper().toStdString();
    const double midnight = std::floor(core::RoundToSecond(days));
    if (f == "DD" || f == "DDD" || f == "J")
        return midnight;
    int year = 0, month = 0, day = 0;
    core::DecodeDate(midnight, year, month, day);
    if (f == "MM" || f == "MON" || f == "MONTH")
        return core::EncodeDate(year, month, 1);
    if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR")
        return core::EncodeDate(year, 1, 1);
    throw core::EDatabaseError("ORA-01898: too many precision specifiers");
}

void trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // A text second argument that does not parse as a number selects date truncation. TRUNC(d,
        // 'MM') therefore truncates a date, while TRUNC(n, '2') still truncates to two places.
        if (argc == 2 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !oracle::parseNumber(rawText(argv[1]))) {
            const auto date = numberArg(argv[0]);
            if (date)
                sqlite3_result_double(ctx, truncateDate(date->real, rawText(argv[1])));
            else
                sqlite3_result_null(ctx);
            return;
        }
        const auto n = numberArg(argv[0]);
        std::optional<int64_t> digits = int64_t{0};
        if (argc == 2)
            digits = integerArg(argv[1]);
        if (!n || !digits) {
            sqlite3_result_null(ctx);
            return;
        }
        // Places are clamped to ±400, well past what a double or int64 can show, so the int
        // conversion stays in range.
        const int places = static_cast<int>(std::clamp<int64_t>(*digits, -400, 400));
        if (n->integral) {
            int64_t value = n->integer;
            // Integers change only for negative places, since integer division truncates toward
            // zero: TRUNC(1234, -2) gives 1200 and TRUNC(-1234, -2) gives -1200. 19 or more places
            // give 0, and the loop stops multiplying before scale would overflow.
            if (places < 0) {
                int64_t scale = 1;
                for (int i = 0; i < -places && scale <= std::numeric_limits<int64_t>::max() / 10; ++i)
                    scale *= 10;
                value = (-places >= 19) ? 0 : value / scale * scale;
            }
            sqlite3_result_int64(ctx, value);
        } else if (places == 0) {
            sqlite3_result_double(ctx, std::trunc(n->real));
        } else {
            sqlite3_result_double(ctx, oracle::truncate(n->real, places));
        }
    });
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // With one argument the value's own text is returned: numbers come without a format, and
        // NULL or '' give NULL.
        if (argc == 1) {
            resultText(ctx, textArg(argv[0]).value_or(""));
            return;
        }
        const auto format = textArg(argv[1]);
        const auto n = numberArg(argv[0]);
        if (!format || !n) {
            sqlite3_result_null(ctx);
            return;
        }
        // A format that is not a number format is taken as a date format, with the argument read
        // as a day count.
        if (!oracle::isNumberFormat(*format)) {
            resultText(ctx, oracle::formatDate(n->real, *format));
            return;
        }
        char decimalChar = '.';
        char groupChar = ',';
        // The session is read only when the format has D or G. NLS_NUMERIC_CHARACTERS ',.' makes
        // ',' the decimal and '.' the group character; a value shorter than two characters keeps
        // '.' and ','.
        if (format->find_first_of("DdGg") != std::string::npos) {
            const auto nls = sessionAttribute(sqlite3_context_db_handle(ctx), "NLS_NUMERIC_CHARACTERS");
            if (nls && nls->size() >= 2) {
                decimalChar = (*nls)[0];
                groupChar = (*nls)[1];
            }
        }
        resultText(ctx, oracle::formatNumber(n->real, *format, decimalChar, groupChar));
    });
}

void toNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (const auto n = numberArg(argv[0]))
            resultNumber(ctx, *n);
        else
            sqlite3_result_null(ctx);
    });
}

constexpr const char* defaultDateFormat = "YYYY-MM-DD HH24:MI:SS";  // while the session sets none

std::string sessionDateFormat(sqlite3_context* ctx) {
    return sessionAttribute(sqlite3_context_db_handle(ctx), "NLS_DATE_FORMAT").value_or(defaultDateFormat);
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        // A number is taken as a day count already and only passed through core::RoundToSecond;
        // any format is then ignored.
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            sqlite3_result_double(ctx, core::RoundToSecond(sqlite3_value_double(argv[0])));  // already a day count
            return;
        }
        const auto text = textArg(argv[0]);
        // Without a format the session's NLS_DATE_FORMAT is used, or defaultDateFormat while it is
        // unset; a NULL or '' format gives NULL.
        std::optional<std::string> format = argc == 2 ? textArg(argv[1]) : sessionDateFormat(ctx);
        if (!text || !format) {
            sqlite3_result_null(ctx);
            return;
        }
        sqlite3_result_double(ctx, core::RoundToSecond(oracle::parseDate(*text, *format)));
    });
}

// A text read as a number with the given decimal character (the first of the NLS numeric characters).
void numberFromText(sqlite3_context* ctx, sqlite3_value* value, const std::optional<std::string>& nls) {
    // Only text is converted; numbers, blobs and NULL pass through unchanged.
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, value);
        return;
    }
    std::string text = rawText(value);
    if (text.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // With ',' as the decimal character, a text holding '.' is refused, and each ',' becomes '.':
    // '3,5' gives 3.5 but '3.5' raises ORA-01722. With '.', the text goes to oracle::toNumber as
    // it is.
    const char decimalChar = (nls && !nls->empty()) ? (*nls)[0] : '.';
    if (decimalChar != '.') {
        if (text.find('.') != std::string::npos)
            throw core::EDatabaseError("ORA-01722: invalid number");
        std::replace(text.begin(), text.end(), decimalChar, '.');
    }
    resultNumber(ctx, oracle::toNumber(text));
}

// Text put into a NUMBER column of a session table, read with the session's decimal character.
void implicitNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // The numeric characters are read again on every call, so a change to the session's
        // setting applies to the next conversion.
        numberFromText(ctx, argv[0], sessionAttribute(sqlite3_context_db_handle(ctx), "NLS_NUMERIC_CHARACTERS"));
    });
}

// ORA_TEXT_NUMBER(x, nls): Oracle's implicit conversion of a text to a number, with the session's
// numeric characters bound by the engine; "3,0" is 3 under ',.', and a text that is no number raises ORA-01722.
void textNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] { numberFromText(ctx, argv[0], textArg(argv[1])); });
}

// ORA_NUMBER_TEXT(x, nls): a number as Oracle writes it without a format, with the session's decimal character.
void numberTextNls(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        // Anything that is not a number passes through, so a stored text stays as written.
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        std::string text = *textArg(argv[0]);
        const auto nls = textArg(argv[1]);
        // Every '.' becomes the first NLS character, so 3.5 under ',.' gives '3,5'.
        if (nls && !nls->empty())
            std::replace(text.begin(), text.end(), '.', (*nls)[0]);
        resultText(ctx, text);
    });
}

// ORA_TO_SECOND(x): a day count to the whole second: a DATE made by arithmetic or stored from a number,
// and the days between two dates.
void wholeSecond(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Text and NULL pass through unchanged; only numbers are rounded.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        sqlite3_result_double(ctx, core::RoundToSecond(sqlite3_value_double(argv[0])));
    else
        sqlite3_result_value(ctx, argv[0]);
}

// NVL2(x, a, b): a when x is not NULL, else b.
void nvl2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

// ADD_MONTHS(d, n): the same day n months on, at the same time; the last day of a month, or a day the
// target month lacks, gives the target month's last day.
void addMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto date = numberArg(argv[0]);
        const auto months = integerArg(argv[1]);
        if (!date || !months) {
            sqlite3_result_null(ctx);
            return;
        }
        // day is the date at midnight; the time of day is kept apart and added back at the end.
        const double day = std::floor(core::RoundToSecond(date->real));
        int year = 0, month = 0, dayOfMonth = 0;
        core::DecodeDate(day, year, month, dayOfMonth);
        // Days from the first of month m to the first of the next month, for example 29 for
        // February 2024.
        const auto lastDay = [](int y, int m) {
            const int next = m == 12 ? 1 : m + 1;
            return static_cast<int>(core::EncodeDate(m == 12 ? y + 1 : y, next, 1) - core::EncodeDate(y, m, 1));
        };
        // A last day stays a last day: Feb 29 2024 + 1 gives Mar 31, not Mar 29, and Apr 30 + 1
        // gives May 31. Any other day is capped by the min below, so Jan 30 + 1 gives Feb 29 in
        // 2024.
        const bool wasLast = dayOfMonth == lastDay(year, month);
        // Dates run from year 1 to 9999; a month count that leaves them is refused before it is added, so a
        // count near the integer limit cannot overflow the sum.
        constexpr int64_t monthsInRange = 10000 * 12;
        // from counts months since year 0, so March 2024 is 2024*12 + 2 = 24290. The sum must stay
        // in years 1 to 9999, which is 12 to 119999.
        const int64_t from = static_cast<int64_t>(year) * 12 + (month - 1);
        if (*months <= -monthsInRange || *months >= monthsInRange || from + *months < 12 ||
            from + *months >= monthsInRange)
            throw core::EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        const int64_t total = from + *months;
        // Back to a year and a 1-based month: 24291 gives year 2024, month 3 + 1 = 4.
        const int newYear = static_cast<int>(total / 12);
        const int newMonth = static_cast<int>(total % 12) + 1;
        const int newDay = wasLast ? lastDay(newYear, newMonth) : std::min(dayOfMonth, lastDay(newYear, newMonth));
        const double time = core::RoundToSecond(date->real) - day;
        sqlite3_result_double(ctx, core::RoundToSecond(core::EncodeDate(newYear, newMonth, newDay) + time));
    });
}

// A function of two numbers: NULL when either is NULL.
template <typename Body>
void numberPair(sqlite3_context* ctx, sqlite3_value** argv, Body&& body) {
    guarded(ctx, [&] {
        const auto m = numberArg(argv[0]);
        const auto n = numberArg(argv[1]);
        if (m && n)
            body(*m, *n);
        else
            sqlite3_result_null(ctx);
    });
}

// MOD(m, n): the remainder with the sign of m; a divisor of zero gives m, as in the host's database.
void mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Two integers stay in integer arithmetic, whose % takes the sign of m: MOD(-7, 3) gives -1
    // and MOD(7, 0) gives 7.
    numberPair(ctx, argv, [&](const oracle::Number& m, const oracle::Number& n) {
        if (m.integral && n.integral) {
            // -1 apart: INT64_MIN % -1 overflows, and every remainder by -1 is 0.
            sqlite3_result_int64(ctx, n.integer == 0 ? m.integer : n.integer == -1 ? 0 : m.integer % n.integer);
            return;
        }
        // Mixed or real operands use fmod, which also keeps the sign of m; a zero divisor returns
        // m with its own type.
        if (n.real == 0.0)
            resultNumber(ctx, m);
        else
            sqlite3_result_double(ctx, std::fmod(m.real, n.real));
    });
}

// ---- Numbers: a result past the range raises, an argument outside the domain raises ----------------

double finite(double value) {
    // An infinite or NaN result, such as EXP(1000), raises ORA-01426 instead of being stored.
    if (!std::isfinite(value))
        throw core::EDatabaseError("ORA-01426: numeric overflow");
    return value;
}

// ROUND(n [, places]): half away from zero, in decimal; negative places round to tens, hundreds... and
// past the number's digits give 0.
void roundNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto n = numberArg(argv[0]);
        const std::optional<int64_t> digits = argc == 2 ? integerArg(argv[1]) : int64_t{0};
        if (!n || !digits) {
            sqlite3_result_null(ctx);
            return;
        }
        // Places are clamped as in TRUNC; a real value goes to oracle::round once finite() has
        // accepted it.
        const int places = static_cast<int>(std::clamp<int64_t>(*digits, -400, 400));
        if (!n->integral) {
            sqlite3_result_double(ctx, oracle::round(finite(n->real), places));
            return;
        }
        // An integer has no decimals to round, so zero or positive places return it unchanged.
        if (places >= 0) {
            sqlite3_result_int64(ctx, n->integer);
            return;
        }
        // 10^19 exceeds int64 and every int64 is below half of it, so these places give 0.
        if (-places >= 19) {
            sqlite3_result_int64(ctx, 0);
            return;
        }
        int64_t scale = 1;
        for (int i = 0; i < -places; ++i)
            scale *= 10;
        // Rounds half away from zero by comparing the remainder with what is left to the next
        // multiple. ROUND(15, -1): whole 1, rest 5, 5 >= 10 - 5, so 20. ROUND(-15, -1): whole -1,
        // rest -5, 5 >= 10 - 5, so -20. ROUND(14, -1) gives 10.
        int64_t whole = n->integer / scale;
        const int64_t rest = n->integer % scale;
        if (rest >= scale - rest)
            ++whole;
        else if (-rest >= scale + rest)
            --whole;
        int64_t rounded = 0;
        // Rounding up can pass the int64 limit: ROUND(9223372036854775807, -1) needs
        // 922337203685477581 * 10, which raises ORA-01426.
        if (__builtin_mul_overflow(whole, scale, &rounded))
            throw core::EDatabaseError("ORA-01426: numeric overflow");
        sqlite3_result_int64(ctx, rounded);
    });
}

// POWER(m, n): a negative m takes only a whole n.
void power(sqlite3_context* ctx, int, sqlite3_value** argv) {
    numberPair(ctx, argv, [&](const oracle::Number& m, const oracle::Number& n) {
        // A negative base with a fractional exponent has no real result: POWER(-8, 0.5) raises
        // ORA-01428, while POWER(-2, 3) gives -8. The result is always a double.
        if (m.real < 0 && !n.integral && n.real != std::trunc(n.real))
            outOfRange(oracle::numberText(m.real));
        sqlite3_result_double(ctx, finite(std::pow(m.real, n.real)));
    });
}

// A function of one real number: the argument must pass `inDomain`.
template <typename Function, typename Domain>
void realFunction(sqlite3_context* ctx, sqlite3_value* argument, Function function, Domain inDomain) {
    guarded(ctx, [&] {
        const auto n = numberArg(argument);
        if (!n) {
            sqlite3_result_null(ctx);
            return;
        }
        // The message shows the argument as it came: as the integer when it was one.
        if (!inDomain(n->real))
            outOfRange(n->integral ? oracle::numberText(n->integer) : oracle::numberText(n->real));
        sqlite3_result_double(ctx, finite(function(n->real)));
    });
}

void exponential(sqlite3_context* ctx, int, sqlite3_value** argv) {
    realFunction(
        ctx, argv[0], [](double x) { return std::exp(x); }, [](double) { return true; });
}

void squareRoot(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A negative argument raises ORA-01428 instead of giving NaN.
    realFunction(
        ctx, argv[0], [](double x) { return std::sqrt(x); }, [](double x) { return x >= 0; });
}

void naturalLogarithm(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only positive arguments pass, so LN(0) raises ORA-01428 as well.
    realFunction(
        ctx, argv[0], [](double x) { return std::log(x); }, [](double x) { return x > 0; });
}

// ORA_DIVISOR(x): the right operand of a division; zero raises as Oracle does instead of giving NULL.
void divisor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto n = numberArg(argv[0]);
        // Any zero, integer or real, and a text that converts to zero raise ORA-01476; NULL and
        // every other value pass through unchanged.
        if (n && (n->integral ? n->integer == 0 : n->real == 0.0))
            throw core::EDatabaseError("ORA-01476: divisor is equal to zero");
        sqlite3_result_value(ctx, argv[0]);
    });
}

// ORA_SCALAR(x): the one row of a scalar sub-select, as an aggregate; a second row raises ORA-01427.
struct ScalarRow {
    // A copy of the first row's value, owned here and freed in scalarFinal.
    sqlite3_value* value;
    // SQLite zeroes the aggregate context when it first allocates it, so both fields start empty.
    int64_t rows;
};

void scalarStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* row = static_cast<ScalarRow*>(sqlite3_aggregate_context(ctx, sizeof(ScalarRow)));
    if (!row)
        return;
    // The second row sets the error; the first row's copy stays for scalarFinal to free.
    if (++row->rows > 1) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    row->value = sqlite3_value_dup(argv[0]);
}

void scalarFinal(sqlite3_context* ctx) {
    auto* row = static_cast<ScalarRow*>(sqlite3_aggregate_context(ctx, 0));
    // With no row at all the context was never allocated, so the result is NULL.
    if (!row || !row->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only a single row gives a result; sqlite3_result_value copies the value before it is freed.
    if (row->rows == 1)
        sqlite3_result_value(ctx, row->value);
    sqlite3_value_free(row->value);
}

// Text put into a DATE column of a session table, read with the session's date format.
void implicitDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // Only text converts: '' becomes NULL, and other text is parsed with the session's date
        // format, or defaultDateFormat when none is set.
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const std::string text = rawText(argv[0]);
        if (text.empty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_double(ctx, oracle::parseDate(text, sessionDateFormat(ctx)));
    });
}

void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        const auto position = integerArg(argv[1]);
        std::optional<int64_t> length;
        // A NULL length or one below 1 gives NULL before the text is looked at.
        if (argc == 3) {
            length = integerArg(argv[2]);
            if (!length || *length < 1) {
                sqlite3_result_null(ctx);
                return;
            }
        }
        if (!text || !position) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::u32string chars = decode(*text);
        const auto size = static_cast<int64_t>(chars.size());
        // Positions count code points, not bytes. 0 acts as 1, and a negative position counts from
        // the end: SUBSTR('abcdef', -2) starts at 6 - 2 + 1 = 5 and gives 'ef'. A start outside
        // the text gives NULL.
        int64_t start = *position == 0 ? 1 : *position;
        if (start < 0)
            start = size + start + 1;
        if (start < 1 || start > size) {
            sqlite3_result_null(ctx);
            return;
        }
        // The length is cut at the text's end, so SUBSTR('abcdef', 5, 10) gives 'ef'.
        const int64_t count = length ? std::min(*length, size - start + 1) : size - start + 1;
        resultText(
            ctx, encode(std::u32string_view(chars).substr(static_cast<size_t>(start - 1), static_cast<size_t>(count))));
    });
}

// LTRIM/RTRIM/TRIM: the characters of `set` (a blank when not given) from one end or both.
void trimWith(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        // Without a set, blanks are trimmed. A NULL or '' set gives NULL, and so does a text
        // trimmed to nothing, through resultText.
        std::optional<std::string> setText = std::string(" ");
        if (argc == 2)
            setText = textArg(argv[1]);
        if (!text || !setText) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::u32string chars = decode(*text);
        const std::u32string set = decode(*setText);
        size_t begin = 0;
        size_t end = chars.size();
        // Both ends compare decoded code points, so a multibyte character in the set is matched
        // whole; TRIM('xxaxx', 'x') gives 'a'.
        if (left)
            while (begin < end && set.find(chars[begin]) != std::u32string::npos)
                ++begin;
        if (right)
            while (end > begin && set.find(chars[end - 1]) != std::u32string::npos)
                --end;
        resultText(ctx, encode(std::u32string_view(chars).substr(begin, end - begin)));
    });
}

void trimBoth(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimWith(ctx, argc, argv, true, true); }

void trimLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimWith(ctx, argc, argv, true, false); }

void trimRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimWith(ctx, argc, argv, false, true); }

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        const auto width = integerArg(argv[1]);
        std::optional<std::string> filler = std::string(" ");
        if (argc == 3)
            filler = textArg(argv[2]);
        // A NULL or '' filler gives NULL, so the padding loop below always has a non-empty fill to
        // add.
        if (!text || !width || !filler || *width <= 0) {
            sqlite3_result_null(ctx);
            return;
        }
        // Widths above 32767 raise ORA-01428, which caps the result at that many code points.
        if (*width > 32767)
            outOfRange(std::to_string(*width));
        const auto n = static_cast<size_t>(*width);
        std::u32string chars = decode(*text);
        // A text as long as the width or longer is cut to it: LPAD('abcdef', 3) gives 'abc'.
        if (chars.size() >= n) {
            chars.resize(n);
            resultText(ctx, encode(chars));
            return;
        }
        const std::u32string fill = decode(*filler);
        std::u32string padding;
        // The filler repeats and is then cut to fit: LPAD('abc', 6, 'xy') gives 'xyxabc' and RPAD
        // gives 'abcxyx'.
        while (padding.size() < n - chars.size())
            padding += fill;
        padding.resize(n - chars.size());
        resultText(ctx, encode(left ? padding + chars : chars + padding));
    });
}

void lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }

void rpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool toUpper) {
    guarded(ctx, [&] {
        const auto text = textArg(v);
        if (!text) {
            sqlite3_result_null(ctx);
            return;
        }
        // Case is changed by Qt on UTF-16 text, so letters outside ASCII change too.
        const QString s = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
        resultText(ctx, (toUpper ? s.toUpper() : s.toLower()).toStdString());
    });
}

void upper(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], true); }

void lower(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], false); }

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        if (!text) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto search = textArg(argv[1]);
        // A missing, NULL or '' replacement removes each match: REPLACE('a-b-c', '-') gives 'abc'.
        const std::string replacement = argc == 3 ? textArg(argv[2]).value_or("") : "";
        // A NULL or '' search gives the text unchanged, which also keeps the loop below from
        // matching an empty string without end.
        if (!search) {
            resultText(ctx, *text);
            return;
        }
        std::string out;
        size_t from = 0;
        for (size_t at = text->find(*search); at != std::string::npos; at = text->find(*search, from)) {
            // The length is checked before each piece is added, so a growing result stops as soon
            // as it would pass the connection's limit.
            checkLength(ctx, out.size() + (at - from) + replacement.size(), "REPLACE");
            out.append(*text, from, at - from);
            out += replacement;
            from = at + search->size();
        }
        out.append(*text, from);
        resultText(ctx, out);
    });
}

void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        const auto search = textArg(argv[1]);
        std::optional<int64_t> position = int64_t{1};
        std::optional<int64_t> occurrence = int64_t{1};
        if (argc >= 3)
            position = integerArg(argv[2]);
        if (argc == 4)
            occurrence = integerArg(argv[3]);
        if (!text || !search || !position || !occurrence) {
            sqlite3_result_null(ctx);
            return;
        }
        // Position and occurrence default to 1; an occurrence of 0 or less raises ORA-01428.
        if (*occurrence <= 0)
            outOfRange(std::to_string(*occurrence));
        const std::u32string chars = decode(*text);
        const std::u32string sub = decode(*search);
        const auto size = static_cast<int64_t>(chars.size());
        const auto subSize = static_cast<int64_t>(sub.size());
        auto matchesAt = [&](int64_t i) {
            return i >= 0 && i <= size - subSize && chars.compare(static_cast<size_t>(i), sub.size(), sub) == 0;
        };
        int64_t found = 0;
        int64_t remaining = *occurrence;
        // A positive position searches forward from there. Position 0 enters neither branch and
        // gives 0, as does a search with no match.
        if (*position > 0) {
            for (int64_t i = *position - 1; i <= size - subSize; ++i)
                if (matchesAt(i) && --remaining == 0) {
                    found = i + 1;
                    break;
                }
        } else if (*position < 0) {
            // A negative position searches backward. It starts at size + position, or earlier when
            // a match there would run past the end: INSTR('abcabc', 'b', -1) tries 5, then 4, and
            // gives 5.
            for (int64_t i = std::min(size + *position, size - subSize); i >= 0; --i)
                if (matchesAt(i) && --remaining == 0) {
                    found = i + 1;
                    break;
                }
        }
        sqlite3_result_int64(ctx, found);
    });
}

// Frees the compiled pattern when SQLite drops the auxiliary data.
void deleteRegex(void* p) { delete static_cast<QRegularExpression*>(p); }

void regexpReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        if (!text) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto pattern = textArg(argv[1]);
        if (!pattern) {
            resultText(ctx, *text);
            return;
        }
        // The compiled pattern is kept with the statement while the pattern argument stays the same.
        auto* regex = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, 1));
        if (!regex) {
            // The pattern uses QRegularExpression syntax; an invalid pattern raises ORA-12733 with
            // Qt's error text.
            auto compiled = std::make_unique<QRegularExpression>(QString::fromStdString(*pattern));
            if (!compiled->isValid())
                throw core::EDatabaseError("ORA-12733: invalid regular expression: " +
                                           compiled->errorString().toStdString());
            regex = compiled.get();
            sqlite3_set_auxdata(ctx, 1, compiled.release(), deleteRegex);
        }
        const QString replacement = argc == 3 ? QString::fromStdString(textArg(argv[2]).value_or("")) : QString();
        const QString subject = QString::fromStdString(*text);
        if (!replacement.isEmpty()) {  // each match may grow the text by the replacement (UTF-8: 3 bytes a unit)
            size_t matches = 0;
            for (auto it = regex->globalMatch(subject); it.hasNext(); it.next())
                ++matches;
            // The estimate is taken before replacing, so a result that could pass the limit is
            // refused even when the actual one would fit. An empty replacement skips the check
            // because it can only shrink the text.
            checkLength(ctx, text->size() + matches * 3 * static_cast<size_t>(replacement.size()), "REGEXP_REPLACE");
        }
        resultText(ctx, QString(subject).replace(*regex, replacement).toStdString());
    });
}

// LEAST/GREATEST: the first argument decides whether numbers or texts are compared.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    guarded(ctx, [&] {
        // Any NULL argument makes the result NULL before anything is compared.
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) {
                sqlite3_result_null(ctx);
                return;
            }
        const int firstType = sqlite3_value_type(argv[0]);
        // A numeric first argument makes the comparison numeric, and every other argument must
        // convert: GREATEST(1, '2') gives 2, and a text that is no number raises. Two integers
        // compare exactly; any mix compares as doubles.
        if (firstType == SQLITE_INTEGER || firstType == SQLITE_FLOAT) {
            oracle::Number best = *numberArg(argv[0]);
            for (int i = 1; i < argc; ++i) {
                const auto n = numberArg(argv[i]);
                if (!n) {
                    sqlite3_result_null(ctx);
                    return;
                }
                const bool better = (n->integral && best.integral)
                                        ? (greatest ? n->integer > best.integer : n->integer < best.integer)
                                        : (greatest ? n->real > best.real : n->real < best.real);
                if (better)
                    best = *n;
            }
            resultNumber(ctx, best);
            return;
        }
        // Otherwise texts compare byte by byte, so 'a' > 'B'. Numbers among them compare as their
        // unformatted text, and '' makes the result NULL.
        std::optional<std::string> best = textArg(argv[0]);
        for (int i = 1; i < argc && best; ++i) {
            const auto t = textArg(argv[i]);
            if (!t) {
                best.reset();
            } else if (greatest ? *t > *best : *t < *best) {
                best = t;
            }
        }
        resultText(ctx, best.value_or(""));
    });
}

void greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, true); }

void least(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, false); }

void raiseApplicationError(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto code = integerArg(argv[0]);
        // The magnitude in unsigned arithmetic: the most negative integer has no positive twin.
        const std::uint64_t magnitude = !code       ? 0
                                        : *code < 0 ? 0 - static_cast<std::uint64_t>(*code)
                                                    : static_cast<std::uint64_t>(*code);
        std::string number = std::to_string(magnitude);
        if (number.size() < 5)
            number.insert(0, 5 - number.size(), '0');
        throw core::EDatabaseError("ORA-" + number + ": " + textArg(argv[1]).value_or(""));
    });
}

// ---- Registration --------------------------------------------------------------------------------

using Callback = void (*)(sqlite3_context*, int, sqlite3_value**);

// SQLite refuses a call of a function registered for fixed numbers of arguments with another number
// when it prepares the statement; a function of any number of arguments checks its fewest before it runs.
struct Definition {
    const char* name;
    int arguments;  // -1: any number, at least `fewest`
    Callback callback;
    // Decides SQLITE_DETERMINISTIC at registration; dependsOnArgumentsAlone reads it too.
    bool deterministic;
    // Only read when arguments is -1.
    int fewest = 0;
};

void anyArgumentCount(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The user data is this Definition, given at registration from the static table, so the
    // pointer stays valid while the function is registered.
    const auto* d = static_cast<const Definition*>(sqlite3_user_data(ctx));
    if (argc < d->fewest)
        sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
    else
        d->callback(ctx, argc, argv);
}

// Entries of one name must stay next to each other, because arities merges only neighbouring
// entries. The names and argument counts listed here are also what remove deletes.
constexpr Definition definitions[] = {
    {"ORA_CONCAT", -1, oraConcat, true, 1},
    {"NVL", 2, nvl, true},
    {"TRUNC", 1, trunc, true},
    {"TRUNC", 2, trunc, true},
    {"TO_CHAR", 1, toChar, true},
    {"TO_CHAR", 2, toChar, true},
    {"TO_NUMBER", 1, toNumber, true},
    {"TO_DATE", 1, toDate, true},
    {"TO_DATE", 2, toDate, true},
    {"ORA_IMPLICIT_NUMBER", 1, implicitNumber, true},
    {"ORA_IMPLICIT_DATE", 1, implicitDate, true},
    {"ORA_TEXT_NUMBER", 2, textNumber, true},
    {"ORA_NUMBER_TEXT", 2, numberTextNls, true},
    {"ORA_TO_SECOND", 1, wholeSecond, true},
    {"ORA_DIVISOR", 1, divisor, true},
    {"ORA_GROUP_KEY", -1, groupKey, true, 1},
    {"MOD", 2, mod, true},
    {"NVL2", 3, nvl2, true},
    {"ADD_MONTHS", 2, addMonths, true},
    {"SUBSTR", 2, substr, true},
    {"SUBSTR", 3, substr, true},
    {"TRIM", 1, trimBoth, true},
    {"TRIM", 2, trimBoth, true},
    {"LTRIM", 1, trimLeft, true},
    {"LTRIM", 2, trimLeft, true},
    {"RTRIM", 1, trimRight, true},
    {"RTRIM", 2, trimRight, true},
    {"LPAD", 2, lpad, true},
    {"LPAD", 3, lpad, true},
    {"RPAD", 2, rpad, true},
    {"RPAD", 3, rpad, true},
    {"UPPER", 1, upper, true},
    {"LOWER", 1, lower, true},
    {"REPLACE", 2, replace, true},
    {"REPLACE", 3, replace, true},
    {"INSTR", 2, instr, true},
    {"INSTR", 3, instr, true},
    {"INSTR", 4, instr, true},
    {"REGEXP_REPLACE", 2, regexpReplace, true},
    {"REGEXP_REPLACE", 3, regexpReplace, true},
    {"GREATEST", -1, greatest, true, 1},
    {"LEAST", -1, least, true, 1},
    {"ROUND", 1, roundNumber, true},
    {"ROUND", 2, roundNumber, true},
    {"POWER", 2, power, true},
    {"EXP", 1, exponential, true},
    {"SQRT", 1, squareRoot, true},
    {"LN", 1, naturalLogarithm, true},
    {"RAISE_APPLICATION_ERROR", 2, raiseApplicationError, false},
};

}  // namespace

void Functions::install(sqlite3* db) {
    for (const Definition& d : definitions) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        // A variadic entry registers the counting wrapper with its Definition as user data. A
        // fixed-count entry registers its callback directly, once per count, so SQLite picks the
        // entry by argument count.
        const bool counted = d.arguments < 0;
        if (sqlite3_create_function_v2(db, d.name, d.arguments, flags, counted ? const_cast<Definition*>(&d) : nullptr,
                                       counted ? anyArgumentCount : d.callback, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw core::EDatabaseError(std::string("Cannot register function ") + d.name + ": " + sqlite3_errmsg(db));
    }
    // ORA_SCALAR is the only aggregate. It is registered apart with step and final callbacks and
    // without the deterministic flag.
    if (sqlite3_create_function_v2(db, "ORA_SCALAR", 1, SQLITE_UTF8, nullptr, nullptr, scalarStep, scalarFinal,
                                   nullptr) != SQLITE_OK)
        throw core::EDatabaseError(std::string("Cannot register function ORA_SCALAR: ") + sqlite3_errmsg(db));
}

std::vector<Functions::Arity> Functions::arities() {
    // ORA_SCALAR is not in the table, so it starts the list. Entries of one name then merge into
    // one Arity: TRUNC's 1 and 2 give fewest 1 and most 2, and a variadic entry sets most to -1.
    std::vector<Arity> list{{"ORA_SCALAR", 1, 1}};
    for (const Definition& d : definitions) {
        const int fewest = d.arguments < 0 ? d.fewest : d.arguments;
        if (list.back().name == d.name) {
            list.back().fewest = std::min(list.back().fewest, fewest);
            list.back().most = d.arguments < 0 ? -1 : std::max(list.back().most, d.arguments);
        } else {
            list.push_back({d.name, fewest, d.arguments});
        }
    }
    return list;
}

namespace {

// Deterministic within one statement, as SQLite is told, but reading the session's formats: the same
// arguments give another result once the session changes them (TO_CHAR with D or G, TO_DATE without a
// format, a text stored in a session table's number or date column).
constexpr std::string_view sessionFormatReaders[] = {"TO_CHAR", "TO_DATE", "ORA_IMPLICIT_NUMBER", "ORA_IMPLICIT_DATE"};

// A name in any letter case against an upper-case one.
bool isNamed(std::string_view name, std::string_view upper) {
    // Only the first name is upper-cased, ASCII-wise, so 'to_char' matches 'TO_CHAR'.
    return name.size() == upper.size() && std::equal(name.begin(), name.end(), upper.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

bool Functions::dependsOnArgumentsAlone(std::string_view name) {
    const auto named = [&](std::string_view listed) { return isNamed(name, listed); };
    // Functions that read the session's formats answer false although they are registered as
    // deterministic. Any other name needs a deterministic entry, so RAISE_APPLICATION_ERROR and
    // unknown names give false.
    if (std::any_of(std::begin(sessionFormatReaders), std::end(sessionFormatReaders), named))
        return false;
    return std::any_of(std::begin(definitions), std::end(definitions),
                       [&](const Definition& d) { return d.deterministic && named(d.name); });
}

void Functions::remove(sqlite3* db) {
    for (const Definition& d : definitions) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Registering a name and argument count again with null callbacks deletes that function;
        // ORA_SCALAR is deleted the same way afterwards.
        sqlite3_create_function_v2(db, d.name, d.arguments, flags, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "ORA_SCALAR", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace sql::engine
