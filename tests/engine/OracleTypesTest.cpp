/*
 * Checks that expressions get the host database's declared type and value, and that refused
 * statements fail with its error codes. The fixture writes one row to KIRVO.T with bound dates,
 * then switches the session rows in KIRVO_SESSION_STATE to a decimal comma and a day-first date
 * format, so every test reads texts and prints values under those settings. Tests that need
 * declared types open a cursor through owner().execute. The others use the run, scalar and error
 * helpers, where an empty error string means the statement ran. The cases cover arithmetic on
 * dates and texts, DECODE typing, second-exact dates, grouping with LIMIT, bind names and nesting
 * depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/core/DateTime.h"

namespace {

using core::Variant;

// One row of dates, numbers and texts, read under the host's NLS settings (decimal comma, day first).
class OracleTypes : public EngineScratch {
protected:
    // The base SetUp runs before anything is created, as in the other fixtures built on
    // EngineScratch.
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.T (K NUMBER(10), D DATE, D2 DATE, N NUMBER(12,3), S VARCHAR2(20), C VARCHAR2(10))");
        // The dates are bound as date Variants, not written as text, so the insert does not depend
        // on the date format that is set only afterwards.
        run("INSERT INTO KIRVO.T (K, D, D2, N, S, C) VALUES (1, :D, :D2, 3.5, 'abc', '0101')",
            {{"D", Variant::date(core::EncodeDateTime(2026, 12, 1, 10, 0, 0))},
             {"D2", Variant::date(core::EncodeDateTime(2026, 12, 3, 8, 30, 0))}});
        // ',.' sets a comma as the decimal character and a point as the group separator. From here
        // on '3,5' reads as 3.5, and numbers turned into text print with a comma.
        run("UPDATE KIRVO_SESSION_STATE SET VALUE = ',.' WHERE ATTRIBUTE = 'NLS_NUMERIC_CHARACTERS'");
        // TO_DATE and TO_CHAR without a format, and texts compared with or stored into DATE
        // columns, use this format: '02/12/2026 10:00:00' is 2 December.
        run("UPDATE KIRVO_SESSION_STATE SET VALUE = 'DD/MM/YYYY HH24:MI:SS' WHERE ATTRIBUTE = 'NLS_DATE_FORMAT'");
    }

    // A value as the test tables write it: dates as day and time, numbers with a point.
    static std::string shown(const Variant& value, const std::string& type) {
        // A null or empty value prints as NULL whatever its type, so a case can expect "NULL"
        // without knowing the type.
        if (value.isNullOrEmpty())
            return "NULL";
        // Dates go through the day-number double, printed day first to match how the cases are
        // written.
        if (type == "DATE")
            return core::FormatDateTime("dd/mm/yyyy hh:nn:ss", value.toDouble());
        if (type == "NUMBER") {
            std::ostringstream out;
            // 15 significant digits in the default float format drop trailing zeros: 7.0 prints
            // "7" and 1.9375 prints "1.9375", so the printed text does not depend on whether the
            // engine returned an integer or a double.
            out << std::setprecision(15) << value.toDouble();
            return out.str();
        }
        return value.bytesValue();
    }
};

// Each expression is selected as X from the one-row KIRVO.T. Its declared type is always checked,
// and its value only when the case gives one. D2 - D is 3 Dec 08:30 minus 1 Dec 10:00, which is 1
// day and 22.5 hours, so 1 + 22.5/24 = 1.9375. ADD_MONTHS from 31 January lands on 28 February
// because 2027 is not a leap year.
TEST_F(OracleTypes, EveryExpressionHasOraclesTypeAndValue) {
    const struct {
        const char* expression;
        const char* type;
        const char* value;  // "" where it depends on the clock
    } cases[] = {
        {"D", "DATE", "01/12/2026 10:00:00"},
        {"TRUNC(D)", "DATE", "01/12/2026 00:00:00"},
        {"D + 1", "DATE", "02/12/2026 10:00:00"},
        {"1 + D", "DATE", "02/12/2026 10:00:00"},
        {"D - 1/24", "DATE", "01/12/2026 09:00:00"},
        {"D2 - D", "NUMBER", "1.9375"},  // days between: a NUMBER
        {"TRUNC(D2) - TRUNC(D)", "NUMBER", "2"},
        {"TRUNC(SYSDATE) - TRUNC(D)", "NUMBER", ""},
        {"SYSDATE - D", "NUMBER", ""},
        {"NVL(D, D2)", "DATE", "01/12/2026 10:00:00"},
        {"COALESCE(NULL, D2)", "DATE", "03/12/2026 08:30:00"},
        {"DECODE(K, 1, D, NULL)", "DATE", "01/12/2026 10:00:00"},
        {"CASE WHEN K = 1 THEN D END", "DATE", "01/12/2026 10:00:00"},
        {"GREATEST(D, D2)", "DATE", "03/12/2026 08:30:00"},
        {"LEAST(D, D2)", "DATE", "01/12/2026 10:00:00"},
        {"MIN(D)", "DATE", "01/12/2026 10:00:00"},
        {"MAX(D2)", "DATE", "03/12/2026 08:30:00"},
        {":P_DATA", "DATE", "24/12/2026 18:45:00"},
        {"TO_DATE('02/12/2026 10:00:00')", "DATE", "02/12/2026 10:00:00"},
        {"TO_CHAR(D)", "VARCHAR2", "01/12/2026 10:00:00"},  // the session's date format
        {"D || '-'", "VARCHAR2", "01/12/2026 10:00:00-"},
        {"N || ' kg'", "VARCHAR2", "3,5 kg"},  // the session's decimal character
        {"TO_CHAR(N)", "VARCHAR2", "3,5"},
        {"TO_NUMBER('3,5') * 2", "NUMBER", "7"},
        {"DECODE(K, 1, 226, TO_CHAR(226))", "NUMBER", "226"},
        {"DECODE(K, 2, 226, TO_CHAR(227))", "NUMBER", "227"},  // converted to the first result's type
        {"NVL(C, 5)", "VARCHAR2", "0101"},
        {"SUBSTR(S, 1, 2)", "VARCHAR2", "ab"},
        {"N * 2", "NUMBER", "7"},
        {"(SELECT MAX(D2) FROM KIRVO.T)", "DATE", "03/12/2026 08:30:00"},
        {"NVL2(S, D, D2)", "DATE", "01/12/2026 10:00:00"},
        {"NVL2(NULL, 1, '2')", "NUMBER", "2"},
        {"ADD_MONTHS(D, 1)", "DATE", "01/01/2027 10:00:00"},
        {"ADD_MONTHS(TO_DATE('31/01/2027 08:00:00'), 1)", "DATE", "28/02/2027 08:00:00"},  // no 31st: the last day
        {"ADD_MONTHS(TO_DATE('28/02/2027 00:00:00'), 1)", "DATE", "31/03/2027 00:00:00"},  // last day to last day
        {"ADD_MONTHS(D, -12)", "DATE", "01/12/2025 10:00:00"},
    };
    // P_DATA is bound for every case, although only the ':P_DATA' case reads it.
    const sql::engine::Params params = {{"P_DATA", Variant::date(core::EncodeDateTime(2026, 12, 24, 18, 45, 0))}};
    for (const auto& c : cases) {
        // The trace names the expression in a failure of either check below.
        SCOPED_TRACE(c.expression);
        // The row comes from KIRVO.T and not DUAL, so the columns D, D2, K, N, S and C are in
        // scope.
        auto cursor = owner().execute(std::string("SELECT ") + c.expression + " X FROM KIRVO.T", params);
        // ASSERT ends the whole test at the first case that yields no row, since value(0) would
        // then have nothing to read.
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->declaredType(0), c.type);
        // An empty expected value marks a case that depends on the clock, so for it only the
        // declared type is checked.
        if (*c.value) {
            EXPECT_EQ(shown(cursor->value(0), c.type), c.value);
        }
    }
}

// Both branches agree: TRUNC(D) and D2 + 1 are dates, and D2 - D and 0 are numbers. Only the
// declared types of the outer select are checked, and no rows are read.
TEST_F(OracleTypes, TypesHoldThroughInlineViewsAndUnions) {
    auto cursor = owner().execute(
        "SELECT X, Y FROM (SELECT TRUNC(D) X, D2 - D Y FROM KIRVO.T "
        "UNION ALL SELECT D2 + 1, 0 FROM KIRVO.T)");
    EXPECT_EQ(cursor->declaredType(0), "DATE");
    EXPECT_EQ(cursor->declaredType(1), "NUMBER");
}

// The added row has K = 2 and nulls elsewhere. DECODE gives the number 226 for K = 1 and
// TO_CHAR(226) for K = 2. That result is turned to the first result's NUMBER type, so both rows
// share one group with count 2. Had it stayed the text '226', there would be two groups.
TEST_F(OracleTypes, DecodeToTheFirstResultsTypeMakesOneGroup) {
    run("INSERT INTO KIRVO.T (K) VALUES (2)");
    auto cursor = owner().execute(
        "SELECT DECODE(K, 1, 226, TO_CHAR(226)) X, COUNT(*) N FROM KIRVO.T "
        "GROUP BY DECODE(K, 1, 226, TO_CHAR(226))");
    ASSERT_TRUE(cursor->next());
    // The count sits in the second column, N; the first column is the grouped DECODE value.
    EXPECT_EQ(cursor->value(1).toInt64(), 2);
    // A second row here would mean the text and the number had formed separate groups.
    EXPECT_FALSE(cursor->next());
}

TEST_F(OracleTypes, TheSameSecondIsTheSameValueOnEveryPath) {
    // ORIGEM records the path each row's date took, so a failing count can be traced back to one
    // path.
    run("CREATE TABLE KIRVO.E (ORIGEM VARCHAR2(10), D DATE)");
    // The day number of 1 Dec 2026 10:00:00, which every path below must reach exactly.
    const double second = core::EncodeDateTime(2026, 12, 1, 10, 0, 0);
    // A date edit's value a little off the second, as arithmetic on doubles leaves it.
    run("INSERT INTO KIRVO.E (ORIGEM, D) VALUES ('bind', :D)", {{"D", Variant::date(second + 3e-9)}});
    // A plain number, not a date Variant, bound into a DATE column and lying just below the
    // second, where the bind above lies just above it.
    run("INSERT INTO KIRVO.E (ORIGEM, D) VALUES ('number', :D)", {{"D", Variant(second - 4e-9)}});
    // TO_DATE with an explicit format, independent of the session's.
    run("INSERT INTO KIRVO.E (ORIGEM, D) VALUES ('to_date', TO_DATE('2026-12-01 10:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    // A text stored into a DATE column, read with the session's day-first format.
    run("INSERT INTO KIRVO.E (ORIGEM, D) VALUES ('text', '01/12/2026 10:00:00')");
    // 09:00 plus 1/24 of a day is 10:00, but 1/24 has no exact binary value, so this path also
    // needs rounding to the second.
    run("INSERT INTO KIRVO.E (ORIGEM, D) VALUES ('arith', TO_DATE('01/12/2026 09:00:00') + 1/24)");
    // The sixth row copies the SetUp row, whose D is the same second.
    run("INSERT INTO KIRVO.E (ORIGEM, D) SELECT 'table', D FROM KIRVO.T");
    // All six rows must collapse to one distinct value, which holds only if every path stored the
    // date rounded to the second.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT D) FROM KIRVO.E").toInt64(), 1);
    // The exact bound second must match all six rows with plain equality.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.E WHERE D = :P", {{"P", Variant::date(second)}}).toInt64(), 6);
    // A text compared with a DATE column is read with the session format and must match the same
    // six rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.E WHERE D = '01/12/2026 10:00:00'").toInt64(), 6);

    // One second apart times 86400 must give exactly 1.0 and not a value a hair away from it.
    EXPECT_EQ(
        scalar("SELECT (TO_DATE('01/12/2026 00:00:01') - TO_DATE('01/12/2026 00:00:00')) * 86400 FROM DUAL").toDouble(),
        1.0);
    // The clock is on the second: written as text and read back it is the very same value.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DUAL WHERE SYSDATE = TO_DATE(TO_CHAR(SYSDATE))").toInt64(), 1);
}

// KIRVO.DOIS has two rows, so the scalar subqueries over it return more than one row. Only the
// first nine characters, the code, are compared. The second error() call runs the statement again
// only to print its full message.
TEST_F(OracleTypes, WhatOracleRefusesIsRefusedWithItsCode) {
    run("CREATE TABLE KIRVO.DOIS (K NUMBER(10))");
    run("INSERT INTO KIRVO.DOIS (K) VALUES (1)");
    run("INSERT INTO KIRVO.DOIS (K) VALUES (2)");
    const struct {
        const char* statement;
        const char* code;
    } cases[] = {
        {"SELECT K, S, COUNT(*) FROM KIRVO.T GROUP BY K", "ORA-00979"},
        {"SELECT T.S || 'x', COUNT(*) FROM KIRVO.T T GROUP BY K", "ORA-00979"},
        {"SELECT S, COUNT(*) FROM KIRVO.T", "ORA-00937"},
        {"SELECT K AS CODIGO, COUNT(*) FROM KIRVO.T GROUP BY CODIGO", "ORA-00904"},
        {"SELECT (SELECT K FROM KIRVO.DOIS) FROM DUAL", "ORA-01427"},
        {"SELECT K FROM KIRVO.T WHERE N = (SELECT K FROM KIRVO.DOIS)", "ORA-01427"},
        {"SELECT N / 0 FROM KIRVO.T", "ORA-01476"},
        {"SELECT N / (K - 1) FROM KIRVO.T", "ORA-01476"},
        {"SELECT K FROM KIRVO.T WHERE K = 'abc'", "ORA-01722"},
        {"SELECT K FROM KIRVO.T WHERE D = 'ontem'", "ORA-01861"},
        {"SELECT NVL(D, 0) FROM KIRVO.T", "ORA-00932"},
        {"SELECT 1 FROM DUAL; DELETE FROM KIRVO.T", "ORA-00933"},
        {"SELECT ? FROM DUAL", "ORA-00911"},
    };
    // error() is called again for the failure output, so each case runs twice when it fails.
    for (const auto& c : cases)
        EXPECT_EQ(error(c.statement).substr(0, 9), c.code) << c.statement << ": " << error(c.statement);
    // One of the refused statements carried a DELETE after a semicolon; the table still holding
    // its one row shows that the DELETE never ran.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.T").toInt64(), 1);
    // The bound text is a value compared with the number K. It fails as an invalid number instead
    // of changing the condition.
    EXPECT_EQ(error("SELECT K FROM KIRVO.T WHERE K = :K", {{"K", Variant("1 OR 1=1")}}).substr(0, 9), "ORA-01722");
}

// SQLite's LIMIT (and its OFFSET) ends a block's last clause: it is no part of the GROUP BY key before it.
TEST_F(OracleTypes, GroupedBlocksEndAtLimit) {
    // Five rows with C1 = C2 = 1 to 5, so every group holds one row and the row counts show LIMIT
    // alone. LIMIT 1, 2 is SQLite's offset-then-count form: skip 1, take 2. LIMIT -1 takes all 5.
    // C2 is not grouped, so that case fails with ORA-00979.
    run("CREATE TABLE KIRVO.G (C1 NUMBER(10), C2 NUMBER(10))");
    for (int i = 1; i <= 5; ++i)
        run("INSERT INTO KIRVO.G (C1, C2) VALUES (:I, :I)", {{"I", Variant(i)}});
    const struct {
        const char* statement;
        const char* rows;  // the first column of every row, or the error's code
    } cases[] = {
        {"SELECT C1 FROM KIRVO.G GROUP BY C1 LIMIT 3", "3"},
        {"SELECT C1 FROM KIRVO.G GROUP BY C1 ORDER BY C1 DESC LIMIT 2", "2"},
        {"SELECT C1, COUNT(*) FROM KIRVO.G GROUP BY C1 HAVING COUNT(*) > 0 LIMIT 2 OFFSET 1", "2"},
        {"SELECT C1 FROM KIRVO.G GROUP BY C1 LIMIT 1, 2", "2"},
        {"SELECT C1 FROM KIRVO.G GROUP BY C1 LIMIT -1", "5"},
        {"SELECT C1 FROM (SELECT C1 FROM KIRVO.G GROUP BY C1 LIMIT 4) Q", "4"},
        {"SELECT C1, C2 FROM KIRVO.G GROUP BY C1 LIMIT 3", "ORA-00979"},
    };
    for (const auto& c : cases) {
        // A statement is first tried through error(). Only when it runs cleanly is it executed
        // again and its rows counted, so a case's expectation can be either a code or a count.
        const std::string failure = error(c.statement);
        // For a statement that ran, this is empty and is replaced by the row count below.
        std::string got = failure.substr(0, 9);
        if (failure.empty()) {
            auto cursor = owner().execute(c.statement);
            int rows = 0;
            // Counts the rows by stepping the cursor; their values are not read.
            while (cursor->next())
                ++rows;
            got = std::to_string(rows);
        }
        EXPECT_EQ(got, c.rows) << c.statement << ": " << failure;
    }
}

// A text in arithmetic is read as a number the way a comparison reads it (the session's decimal comma
// here): whole, or the statement fails; never its leading digits.
TEST_F(OracleTypes, ArithmeticReadsATextAsAWholeNumberOrFails) {
    // '1.000.000,5' fails because group separators are not read. '2,5' reads with the session
    // comma, so 1 + '2,5' gives 3,5. C holds '0101', which reads as 101, and 101 + 1 = 102. MOD
    // takes the sign of the dividend, so MOD(-7, 3) is -1. A zero divisor returns the dividend:
    // MOD(5, 0) is 5 and MOD(7.5, 0) is 7,5.
    const struct {
        const char* expression;
        const char* result;  // the value as text (decimal comma), or the error's code
    } cases[] = {
        {"1 + '12abc'", "ORA-01722"},
        {"1 + '1.000.000,5'", "ORA-01722"},
        {"'7x' - 1", "ORA-01722"},
        {"2 * '3 kg'", "ORA-01722"},
        {"10 / '2abc'", "ORA-01722"},
        {"-'5abc'", "ORA-01722"},
        {"1 + S", "ORA-01722"},  // the column holds 'abc'
        {"D + '1x'", "ORA-01722"},
        {"1 + '12'", "13"},
        {"1 + '2,5'", "3,5"},
        {"'3' * '4'", "12"},
        {"- '5'", "-5"},
        {"1 + C", "102"},  // the column holds '0101'
        {"TO_CHAR(D + '1')", "02/12/2026 10:00:00"},
        {"MOD(5, 0)", "5"},
        {"MOD(-7, 3)", "-1"},
        {"MOD(7.5, 2)", "1,5"},
        {"MOD(7.5, 0)", "7,5"},
        {"NVL(MOD(NULL, 0), -1)", "-1"},
    };
    for (const auto& c : cases) {
        const std::string statement = std::string("SELECT ") + c.expression + " FROM KIRVO.T";
        // Every statement reads from the one-row KIRVO.T, so a column reference such as S or C has
        // one value.
        const std::string failure = error(statement);
        // scalar() runs only when error() found nothing, and a failure is cut to its
        // nine-character code.
        const std::string got = failure.empty() ? scalar(statement).toString() : failure.substr(0, 9);
        EXPECT_EQ(got, c.result) << c.expression << ": " << failure;
    }
    // The comparison's answer for the same texts.
    EXPECT_EQ(error("SELECT 1 FROM KIRVO.T WHERE K = '12abc'").substr(0, 9), "ORA-01722");
    // A number too large for the database fails in arithmetic as it does in a comparison.
    EXPECT_EQ(error("SELECT 1 + '1e400' FROM DUAL"), error("SELECT 1 FROM DUAL WHERE 1 = '1e400'"));
    // This guards the equality above: two empty strings would also be equal, so the arithmetic
    // form must actually fail.
    EXPECT_NE(error("SELECT 1 + '1e400' FROM DUAL"), "");
}

// Every statement must run without an error. The final block updates N and then moves D on by a
// day, and the check after the loop sees that move.
TEST_F(OracleTypes, WhatOracleAcceptsStillRuns) {
    const char* const accepted[] = {
        "SELECT K + 1, COUNT(*) FROM KIRVO.T GROUP BY K + 1",
        "SELECT T.K, COUNT(*) FROM KIRVO.T T GROUP BY K",
        "SELECT K, MAX(D) - MIN(D), SUM(N) / COUNT(*) FROM KIRVO.T GROUP BY K HAVING COUNT(*) > 0",
        "SELECT COUNT(*), :P FROM KIRVO.T",
        "SELECT (SELECT MAX(K) FROM KIRVO.T) FROM DUAL",
        "SELECT K FROM KIRVO.T WHERE K IN (SELECT K FROM KIRVO.T) AND D < SYSDATE + 1000",
        "SELECT 1 FROM DUAL;",
        "SELECT K FROM KIRVO.T WHERE K = '1' AND N = '3,5'",  // read with the session's decimal comma
        "BEGIN UPDATE KIRVO.T SET N = 4 WHERE K = 1; UPDATE KIRVO.T SET D = D + 1; END;",
    };
    // The same parameter map is passed to every statement, including the ones that have no :P.
    for (const char* statement : accepted)
        EXPECT_EQ(error(statement, {{"P", Variant(int64_t{1})}}), "") << statement;
    // D started at 01/12/2026 10:00:00, so 02/12 shows that the block's second UPDATE ran. The
    // text comes out in the session's date format.
    EXPECT_EQ(scalar("SELECT TO_CHAR(D) FROM KIRVO.T").toString(), "02/12/2026 10:00:00");
}

TEST_F(OracleTypes, ACallersParameterNamedLikeTheEnginesOwnIsTheCallers) {
    // A bind named like a dialect keyword takes the caller's value: :SYSDATE gives "mine" and not
    // the clock.
    EXPECT_EQ(scalar("SELECT :SYSDATE FROM DUAL", {{"SYSDATE", Variant("mine")}}).toString(), "mine");
    EXPECT_EQ(
        scalar("SELECT :__USER || :USER FROM DUAL", {{"__USER", Variant("a")}, {"USER", Variant("b")}}).toString(),
        "ab");
    // Without a colon, USER is still the session user.
    EXPECT_EQ(scalar("SELECT USER FROM DUAL").toString(), "KIRVO");
}

// Twenty thousand levels of each kind of nesting must be refused with ORA-01706. A pass that
// recursed once per level could run out of stack at that depth.
TEST_F(OracleTypes, DeepNestingIsRefusedBeforeAnyPassRecurses) {
    const int depth = 20000;
    // Builds n copies of text; used to open and close every level.
    auto repeat = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    const std::string statements[] = {
        "SELECT " + repeat("(", depth) + "1" + repeat(")", depth) + " FROM DUAL",
        "SELECT " + repeat("CASE WHEN 1 = 1 THEN ", depth) + "1" + repeat(" END", depth) + " FROM DUAL",
        "SELECT " + repeat("DECODE(1, 1, ", depth) + "1" + repeat(")", depth) + " FROM DUAL",
        "SELECT " + repeat("NVL(", depth) + "1" + repeat(", 2)", depth) + " FROM DUAL",
        "BEGIN UPDATE KIRVO.T SET K = " + repeat("(", depth) + "1" + repeat(")", depth) + "; END;",
    };
    for (const std::string& statement : statements)
        EXPECT_EQ(error(statement).substr(0, 9), "ORA-01706") << statement.substr(0, 40);
    // Just below the limit the passes still run, and the database's own parser finds such an expression too
    // deep: the same code.
    for (const std::string& item :
         {repeat("NVL(", 199) + "1" + repeat(", 2)", 199), repeat("(", 199) + "1" + repeat(")", 199),
          repeat("CASE WHEN 1 = 1 THEN ", 199) + "1" + repeat(" END", 199)})
        EXPECT_EQ(error("SELECT " + item + " FROM DUAL").substr(0, 9), "ORA-01706") << item.substr(0, 20);
    // Fifty levels sit below every limit, so the expression evaluates to 7.
    EXPECT_EQ(scalar("SELECT " + repeat("(", 50) + "7" + repeat(")", 50) + " FROM DUAL").toInt64(), 7);
}

}  // namespace
