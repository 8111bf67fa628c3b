/*
 * Checks the engine's built-in SQL functions one expression at a time. evaluate prepares "SELECT
 * expression" on the owner session's raw SQLite handle, steps once, and turns the first column
 * into a Variant through columnVariant, or keeps sqlite3_errmsg when prepare or step fails. check
 * walks a table of expressions and expected Variants and expects no error and an equal value for
 * each. Dates go into the SQL as day counts from EncodeDate/EncodeDateTime, written out by
 * std::to_string. Error cases read the message text directly and compare its ORA code and wording.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/core/DateTime.h"
#include "platform/sql/engine/VariantBinding.h"

namespace {

using core::Variant;

// The built-ins are tested in SQLite's own SQL on the session's connection, so these tests do not
// depend on the statement rewriter.
class FunctionsTest : public EngineScratch {
protected:
    // value stays at its default whenever error is set; error is empty only when a row came back.
    struct Outcome {
        Variant value;
        std::string error;
    };

    // Only the first row is read. Prepare failures and step failures both end in error. finalize
    // also runs on the prepare path, where stmt may still be null, which SQLite accepts.
    Outcome evaluate(const std::string& expression) {
        sqlite3* db = owner().raw();
        sqlite3_stmt* stmt = nullptr;
        Outcome outcome;
        const std::string sql = "SELECT " + expression;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            outcome.error = sqlite3_errmsg(db);
        } else {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                outcome.value = sql::engine::columnVariant(stmt, 0);
            else
                outcome.error = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        return outcome;
    }

    struct Case {
        const char* expression;
        Variant expected;
    };

    // Uses EXPECT rather than ASSERT, so one failing expression is reported with its text and the
    // rest still run.
    void check(const Case* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const Outcome outcome = evaluate(cases[i].expression);
            EXPECT_EQ(outcome.error, "") << cases[i].expression;
            EXPECT_EQ(outcome.value, cases[i].expected) << cases[i].expression;
        }
    }
};

const Variant null = Variant::null();

// text and integer state which Variant constructor a case expects, so a table can say 7 or
// Variant(7.0).
Variant text(const char* s) { return Variant(std::string(s)); }

Variant integer(int64_t v) { return Variant(v); }

TEST_F(FunctionsTest, ConcatenationTreatsNullAsEmptyAndWritesNumbersTheDatabaseWay) {
    const Case cases[] = {
        {"ORA_CONCAT(NULL, 'x')", text("x")},
        {"ORA_CONCAT('a', NULL, 'b')", text("ab")},
        {"ORA_CONCAT(NULL, NULL)", null},  // nothing at all is NULL, not ''
        {"ORA_CONCAT('', '')", null},
        {"ORA_CONCAT(10.0, 'x')", text("10x")},  // integral reals lose the decimals
        {"ORA_CONCAT(0.5)", text(".5")},         // no zero before the point
        {"ORA_CONCAT(-0.5)", text("-.5")},
        {"ORA_CONCAT(0.1 + 0.2)", text(".3")},  // 15 significant digits hide the binary noise
        {"ORA_CONCAT(1.0 / 3)", text(".333333333333333")},
        {"ORA_CONCAT(12, '-', 3)", text("12-3")},
        {"ORA_CONCAT(1e20)", text("100000000000000000000")},
        {"ORA_CONCAT(123.456, '|', -7.25)", text("123.456|-7.25")},
        {"ORA_CONCAT('ação', 1)", text("ação1")},
    };
    check(cases, std::size(cases));
}

TEST_F(FunctionsTest, TruncCutsTowardZeroInDecimal) {
    // std::to_string keeps six decimals of the day count, under a tenth of a second, which is
    // enough for TRUNC to the day, month and year below.
    const double dateTime = core::EncodeDateTime(2024, 10, 25, 13, 5, 9);
    const std::string date = std::to_string(dateTime);
    // A number with no format rounds toward zero. A whole integer stays an integer (7, 1234 to
    // 1200), while a real stays real even when whole (1234.5 to 1200.0), and text is read as a
    // number.
    const Case cases[] = {
        {"TRUNC(45000.75)", Variant(45000.0)},  // a date with a time of day goes to midnight
        {"TRUNC(-2.7)", Variant(-2.0)},
        {"TRUNC(7)", integer(7)},
        {"TRUNC(1.15, 1)", Variant(1.1)},
        {"TRUNC(1.159, 2)", Variant(1.15)},  // 1.15 * 100 in binary would be 114.999...
        {"TRUNC(-1.159, 2)", Variant(-1.15)},
        {"TRUNC(1234, -2)", integer(1200)},
        {"TRUNC(1234.5, -2)", Variant(1200.0)},
        {"TRUNC('12.7')", Variant(12.0)},
        {"TRUNC(NULL)", null},
        {"TRUNC(5.5, NULL)", null},
    };
    check(cases, std::size(cases));

    // 'MM' goes to the first of the month, 'YYYY' to January 1 and 'DD' to midnight of the same
    // day, each as a date-only day count.
    EXPECT_EQ(evaluate("TRUNC(" + date + ", 'MM')").value, Variant(core::EncodeDate(2024, 10, 1)));
    EXPECT_EQ(evaluate("TRUNC(" + date + ", 'YYYY')").value, Variant(core::EncodeDate(2024, 1, 1)));
    EXPECT_EQ(evaluate("TRUNC(" + date + ", 'DD')").value, Variant(core::EncodeDate(2024, 10, 25)));
}

TEST_F(FunctionsTest, ToCharWritesNumbersWithAndWithoutFormats) {
    // Without FM the width is the format length plus one for the sign. For example '9,999.99' has
    // 8 characters, and 1234.5 comes out as the 9 characters " 1,234.50".
    const Case cases[] = {
        {"TO_CHAR(1, '09')", text(" 01")},  // a blank where the sign goes
        {"TO_CHAR(-1, '09')", text("-01")},
        {"TO_CHAR(1, 'FM09')", text("01")},  // fill mode drops the blank
        {"TO_CHAR(12, '09')", text(" 12")},
        {"TO_CHAR(100, '09')", text("###")},  // does not fit: format length + 1
        {"TO_CHAR(1234.5, '9,999.99')", text(" 1,234.50")},
        {"TO_CHAR(12, '9,999')", text("    12")},  // a separator left of the first digit stays blank
        {"TO_CHAR(0, '999')", text("   0")},
        {"TO_CHAR(0.5, '9.99')", text("  .50")},
        {"TO_CHAR(-0.5, '90.99')", text(" -0.50")},
        {"TO_CHAR(1.005, '9.99')", text(" 1.01")},  // rounded in decimal, half away from zero
        {"TO_CHAR(-1.005, '9.99')", text("-1.01")},
        {"TO_CHAR(1, 'FM9.99')", text("1.")},
        {"TO_CHAR(1.5, 'FM9.90')", text("1.50")},
        {"TO_CHAR(-1234, 'FM9G999')", text("-1,234")},
        {"TO_CHAR(10.0)", text("10")},
        {"TO_CHAR(0.5)", text(".5")},
        {"TO_CHAR(-12)", text("-12")},
        {"TO_CHAR('abc')", text("abc")},
        {"TO_CHAR('')", null},
        {"TO_CHAR(NULL)", null},
        {"TO_CHAR(NULL, '09')", null},
        {"TO_CHAR(5, NULL)", null},
        {"TO_CHAR(45308.75, 'DD')", text("17")},  // a day, not two decimal characters
        {"TO_CHAR(45308.75, 'DD/MM/YYYY HH24:MI')", text("17/01/2024 18:00")},
    };
    check(cases, std::size(cases));
}

TEST_F(FunctionsTest, ToCharWritesDates) {
    // Day 5 has a leading zero, so the FM case below shows it dropped; 13 o'clock shows the
    // 12-hour HH give 01.
    const std::string date = std::to_string(core::EncodeDateTime(2024, 10, 5, 13, 5, 9));
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"DD/MM/YYYY HH24:MI:SS", "05/10/2024 13:05:09"},
        {"YY-MM-DD", "24-10-05"},
        {"HH:MI", "01:05"},  // HH is the 12-hour clock
        {"HH12", "01"},
        {"yyyymmdd", "20241005"},
        {"FMDD/MM/YYYY", "5/10/2024"},
        {"DD \"de\" MM", "05 de 10"},
    };
    for (const auto& c : cases) {
        // Each format is pasted between quotes as written. The lowercase 'yyyymmdd' case shows
        // elements are read without regard to case.
        const Outcome o = evaluate("TO_CHAR(" + date + ", '" + std::string(c.format) + "')");
        EXPECT_EQ(o.error, "") << c.format;
        EXPECT_EQ(o.value, text(c.expected)) << c.format;
    }
    // A whole day count with a date format is a date at midnight.
    EXPECT_EQ(evaluate("TO_CHAR(45000, 'DD/MM/YYYY HH24:MI')").value, text("15/03/2023 00:00"));
    // 'XX' is no date element, so a format that matches nothing raises ORA-01821 instead of
    // returning text.
    EXPECT_EQ(evaluate("TO_CHAR(45000, 'XX')").error, "ORA-01821: date format not recognized");
}

TEST_F(FunctionsTest, ToCharDecimalAndGroupMarkersFollowTheSession) {
    EXPECT_EQ(evaluate("TO_CHAR(1234.5, '9G999D99')").value, text(" 1,234.50"));
    // Writes the session state row directly. Its first character becomes the decimal marker and
    // the second the group marker, as the expected " 1.234,50" shows. The return code is not
    // checked, so a failed update shows up as the next expectation failing.
    sqlite3_exec(owner().raw(),
                 "UPDATE temp.KIRVO_SESSION_STATE SET VALUE = ',.' WHERE ATTRIBUTE = 'NLS_NUMERIC_CHARACTERS'", nullptr,
                 nullptr, nullptr);
    EXPECT_EQ(evaluate("TO_CHAR(1234.5, '9G999D99')").value, text(" 1.234,50"));
    // ',' and '.' in a format are fixed characters whatever the session says.
    EXPECT_EQ(evaluate("TO_CHAR(1234.5, '9,999.99')").value, text(" 1,234.50"));
}

TEST_F(FunctionsTest, ToNumberReadsTextOrRaises) {
    // Whole-number text gives an integer, while a fraction or exponent gives a real. Twenty nines
    // do not fit in 64 bits and come back as the real 1e20.
    const Case cases[] = {
        {"TO_NUMBER(' 12 ')", integer(12)},
        {"TO_NUMBER('-1.5')", Variant(-1.5)},
        {"TO_NUMBER('.5')", Variant(0.5)},
        {"TO_NUMBER('+3')", integer(3)},
        {"TO_NUMBER('1e3')", Variant(1000.0)},
        {"TO_NUMBER('00123')", integer(123)},
        {"TO_NUMBER('99999999999999999999')", Variant(1e20)},
        {"TO_NUMBER(7)", integer(7)},
        {"TO_NUMBER(2.5)", Variant(2.5)},
        {"TO_NUMBER('')", null},
        {"TO_NUMBER(NULL)", null},
    };
    check(cases, std::size(cases));
    // Each of these raises ORA-01722 rather than returning NULL, even blank-only text, whereas ''
    // gives NULL.
    for (const char* bad : {"'abc'", "'1,5'", "'1.2.3'", "' '", "'-'", "'1e'", "'12a'"})
        EXPECT_EQ(evaluate(std::string("TO_NUMBER(") + bad + ")").error, "ORA-01722: invalid number") << bad;
}

TEST_F(FunctionsTest, ToDateReadsTextByAFormat) {
    const struct {
        const char* expression;
        double expected;
    } cases[] = {
        {"TO_DATE('25/10/2024 13:05:09', 'DD/MM/YYYY HH24:MI:SS')", core::EncodeDateTime(2024, 10, 25, 13, 5, 9)},
        {"TO_DATE('25/10/2024', 'DD/MM/YYYY HH24:MI:SS')", core::EncodeDate(2024, 10, 25)},  // the time may be left out
        {"TO_DATE('5-1-24', 'DD/MM/YY')", core::EncodeDate(2024, 1, 5)},  // any punctuation, short numbers
        {"TO_DATE('20241025', 'YYYYMMDD')", core::EncodeDate(2024, 10, 25)},
        {"TO_DATE('2024-10-25 08:00:00')", core::EncodeDateTime(2024, 10, 25, 8, 0, 0)},  // session default
    };
    for (const auto& c : cases) {
        const Outcome o = evaluate(c.expression);
        EXPECT_EQ(o.error, "") << c.expression;
        // Dates are reals whose time is a fraction of a day, so the check allows 1e-9 day, below a
        // tenth of a millisecond, instead of exact equality.
        EXPECT_NEAR(o.value.toDouble(), c.expected, 1e-9) << c.expression;
    }
    const struct {
        const char* expression;
        const char* error;
    } bad[] = {
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01847: day of month must be between 1 and last day of month"},
        {"TO_DATE('01/13/2024', 'DD/MM/YYYY')", "ORA-01843: not a valid month"},
        {"TO_DATE('01/01/2024 10', 'DD/MM/YYYY')",
         "ORA-01830: date format picture ends before converting entire input string"},
        {"TO_DATE('xx/01/2024', 'DD/MM/YYYY')", "ORA-01861: literal does not match format string"},
        {"TO_DATE('01/01/2024', 'DD/MON/YYYY')", "ORA-01821: date format not recognized"},
    };
    // Each kind of bad input has its own code: a day past the month's end, month 13, input left
    // after the format, a non-digit where a number goes, and the unsupported MON element.
    for (const auto& b : bad)
        EXPECT_EQ(evaluate(b.expression).error, b.error) << b.expression;
    EXPECT_EQ(evaluate("TO_DATE(NULL, 'DD/MM/YYYY')").value, null);
    // A time alone falls on the first day of the current month.
    EXPECT_EQ(evaluate("TO_CHAR(TO_DATE('01:30 PM', 'HH:MI AM'), 'HH24:MI DD')").value, text("13:30 01"));
}

TEST_F(FunctionsTest, SubstrCountsCharactersTheDatabaseWay) {
    // A length running past the end is clipped (5, 10 gives "ef"). A start outside the text or a
    // length below 1 gives NULL. A fractional start is cut, 1.9 acting as 1.
    const Case cases[] = {
        {"SUBSTR('abcdef', 0, 2)", text("ab")},  // position 0 counts as 1
        {"SUBSTR('abcdef', 1, 2)", text("ab")},
        {"SUBSTR('abcdef', 3)", text("cdef")},
        {"SUBSTR('abcdef', -2)", text("ef")},  // from the end
        {"SUBSTR('abcdef', -3, 2)", text("de")},
        {"SUBSTR('abcdef', 5, 10)", text("ef")},
        {"SUBSTR('abc', 5)", null},
        {"SUBSTR('abc', -5)", null},
        {"SUBSTR('abc', 2, 0)", null},
        {"SUBSTR('abc', 2, -1)", null},
        {"SUBSTR('ação', 2, 2)", text("çã")},  // characters, not bytes
        {"SUBSTR(12345, 2, 3)", text("234")},
        {"SUBSTR('abc', 1.9)", text("abc")},
        {"SUBSTR(NULL, 1)", null},
        {"SUBSTR('abc', NULL)", null},
    };
    check(cases, std::size(cases));
}

TEST_F(FunctionsTest, TrimPadAndCase) {
    // Padding and trimming count characters, so the accented cases pad and cut by letters. A
    // length of 0 or less gives NULL, as does a NULL pad.
    const Case cases[] = {
        {"TRIM('  a b  ')", text("a b")},
        {"TRIM('   ')", null},  // nothing left is NULL
        {"LTRIM('  a ')", text("a ")},
        {"RTRIM('  a ')", text("  a")},
        {"LTRIM('xxaxx', 'x')", text("axx")},
        {"RTRIM('0012300', '0')", text("00123")},
        {"LTRIM('ççab', 'ç')", text("ab")},
        {"LPAD(5, 3, 0)", text("005")},  // numbers as text, also the pad
        {"LPAD('ab', 4)", text("  ab")},
        {"LPAD('abc', 2)", text("ab")},  // longer texts are cut
        {"RPAD('abc', 2)", text("ab")},
        {"RPAD('ab', 5, 'xy')", text("abxyx")},
        {"LPAD('ação', 6, '*')", text("**ação")},
        {"LPAD('a', 0)", null},
        {"LPAD('a', -1)", null},
        {"RPAD(NULL, 3)", null},
        {"LPAD('a', 3, NULL)", null},
        {"UPPER('ação')", text("AÇÃO")},
        {"LOWER('ÁRVORE')", text("árvore")},
        {"UPPER(NULL)", null},
        {"UPPER(12)", text("12")},
    };
    check(cases, std::size(cases));
}

TEST_F(FunctionsTest, ReplaceInstrAndRegularExpressions) {
    // A NULL search string leaves the text unchanged rather than giving NULL. An empty result from
    // REPLACE or REGEXP_REPLACE is NULL. The two INSTR starts at the 64-bit limits return 0 rather
    // than raising.
    const Case cases[] = {
        {"REPLACE('abcabc', 'b', 'X')", text("aXcaXc")},
        {"REPLACE('abc', 'b')", text("ac")},
        {"REPLACE('abc', NULL, 'x')", text("abc")},
        {"REPLACE('b', 'b')", null},
        {"REPLACE(NULL, 'b', 'x')", null},
        {"INSTR('abcabc', 'bc')", integer(2)},
        {"INSTR('abcabc', 'bc', 3)", integer(5)},
        {"INSTR('abcabc', 'bc', 1, 2)", integer(5)},
        {"INSTR('abcabc', 'bc', -1)", integer(5)},  // searches backwards from the end
        {"INSTR('abcabc', 'bc', -2, 2)", integer(2)},
        {"INSTR('aaa', 'aa', 1, 2)", integer(2)},  // occurrences may overlap
        {"INSTR('abc', 'z')", integer(0)},
        {"INSTR('ação', 'ão')", integer(3)},
        {"INSTR('abc', 'b', 0)", integer(0)},
        {"INSTR('abc', 'bc', 9223372036854775807)", integer(0)},  // a start past the end finds nothing
        {"INSTR('abc', 'bc', -9223372036854775807 - 1)", integer(0)},
        {"INSTR('abc', NULL)", null},
        {"REGEXP_REPLACE('a1b22c', '[^0-9]', '')", text("122")},
        {"REGEXP_REPLACE('abc', '[^0-9]', '')", null},
        {"REGEXP_REPLACE('abc', '(b)', '<\\1>')", text("a<b>c")},
        {"REGEXP_REPLACE('a b', ' ')", text("ab")},
        {"REGEXP_REPLACE('abc', NULL, 'x')", text("abc")},
        {"REGEXP_REPLACE('x9', '[[:digit:]]', '#')", text("x#")},
    };
    check(cases, std::size(cases));
    // Occurrence 0 is the one argument value that raises here; other out-of-text positions return
    // 0.
    EXPECT_EQ(evaluate("INSTR('abc', 'b', 1, 0)").error, "ORA-01428: argument '0' is out of range");
    // rfind(prefix, 0) == 0 is a starts-with test: only the code and its wording are fixed, and
    // any detail after them may vary.
    EXPECT_EQ(evaluate("REGEXP_REPLACE('abc', '(')").error.rfind("ORA-12733: invalid regular expression", 0), 0u);
}

TEST_F(FunctionsTest, LeastGreatestAndNvl) {
    const Case cases[] = {
        {"GREATEST(1, 5, 3)", integer(5)},
        // The first argument makes it a numeric comparison ...
        {"LEAST(2, '10')", integer(2)},
        // ... or a text comparison.
        {"LEAST('2', '10')", text("10")},
        {"GREATEST('a', 'B')", text("a")},
        {"LEAST(1.5, 1)", integer(1)},
        {"GREATEST(1, NULL)", null},
        {"NVL(NULL, 3)", integer(3)},
        {"NVL(1, 3)", integer(1)},
    };
    check(cases, std::size(cases));
    // The first argument 1 makes the comparison numeric, so 'x' must convert to a number and
    // fails.
    EXPECT_EQ(evaluate("GREATEST(1, 'x')").error, "ORA-01722: invalid number");
}

TEST_F(FunctionsTest, RaiseApplicationErrorReportsTheBusinessMessage) {
    EXPECT_EQ(evaluate("RAISE_APPLICATION_ERROR(-20001, 'Empresa inválida')").error, "ORA-20001: Empresa inválida");
    EXPECT_EQ(evaluate("RAISE_APPLICATION_ERROR(-20999, 'x')").error, "ORA-20999: x");
    // Even the smallest 64-bit integer is written in full after "ORA-" with the message attached.
    EXPECT_EQ(evaluate("RAISE_APPLICATION_ERROR(-9223372036854775807 - 1, 'x')").error, "ORA-9223372036854775808: x");
}

TEST_F(FunctionsTest, SubstrOnAStrayByteKeepsTheByte) {
    // The blob 61 FF 62 cast to TEXT carries a byte that is not valid UTF-8. SUBSTR from position
    // 2 for 1 character returns that lone byte, and HEX shows FF.
    const Outcome o = evaluate("HEX(SUBSTR(CAST(X'61FF62' AS TEXT), 2, 1))");
    EXPECT_EQ(o.value, text("FF"));
}

}  // namespace
