// Numbers as the host's database computes them: no result past the range (SQLite would give an
// infinity or its bare "integer overflow"), no argument outside a function's domain (SQLite would give
// NULL), no text read by its leading digits, no date added to a date; each with the host's code.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/EngineScratch.h"

namespace {

using core::Variant;

// Each test starts with a one-row DUAL and a two-row table, KIRVO.VALORES, whose values are picked
// so that summing either column fails.
class OracleNumbersTest : public EngineScratch {
protected:
    // The base SetUp runs first, so the scratch engine exists before run() creates anything in it.
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.VALORES (N NUMBER, T VARCHAR2(20))");
        // The largest int64 plus the second row's 1 gives 2^63, one past the 64-bit range, so
        // SUM(N) must raise an overflow and not wrap or turn into a double.
        run("INSERT INTO KIRVO.VALORES (N, T) VALUES (9223372036854775807, '1x')");
        // Neither '1x' nor 'abc' is a whole number, so SUM(T) fails on the first text it reads
        // instead of taking leading digits or zero.
        run("INSERT INTO KIRVO.VALORES (N, T) VALUES (1, 'abc')");
    }
};

// Each query's full message is compared, code and wording together. ABS(-9223372036854775808)
// overflows because its result is one past the int64 maximum. ADD_MONTHS(SYSDATE, 120000) adds
// 10000 years, which is past year 9999 from any current date.
TEST_F(OracleNumbersTest, WhatTheHostsDatabaseRefusesIsRefusedWithItsCode) {
    // The cases are plain query and message pairs, so a new refusal needs only one more row in the
    // array.
    const struct {
        const char* query;
        const char* message;
    } cases[] = {
        {"SELECT 1e308 * 10 FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT -1e308 * 10 FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT POWER(10, 400) FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT EXP(1000) FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT CAST('1e400' AS NUMBER) FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT ABS(-9223372036854775808) FROM DUAL", "ORA-01426: numeric overflow"},
        {"SELECT SUM(N) FROM KIRVO.VALORES", "ORA-01426: numeric overflow"},
        {"SELECT SQRT(-1) FROM DUAL", "ORA-01428: argument '-1' is out of range"},
        {"SELECT LN(0) FROM DUAL", "ORA-01428: argument '0' is out of range"},
        {"SELECT POWER(-8, 1/3) FROM DUAL", "ORA-01428: argument '-8' is out of range"},
        {"SELECT CAST('12abc' AS NUMBER) FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT SUM('1x') FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT AVG('abc') FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT SUM(T) FROM KIRVO.VALORES", "ORA-01722: invalid number"},
        {"SELECT SYSDATE + SYSDATE FROM DUAL", "ORA-00975: date + date not allowed"},
        // Months that take a date past the years a date can hold, up to the integer limit.
        {"SELECT ADD_MONTHS(SYSDATE, 9223372036854775807) FROM DUAL",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"SELECT ADD_MONTHS(SYSDATE, -9223372036854775807) FROM DUAL",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"SELECT ADD_MONTHS(SYSDATE, 120000) FROM DUAL",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    // The query is streamed into the failure so that the case that broke can be named.
    for (const auto& c : cases)
        EXPECT_EQ(error(c.query), c.message) << c.query;
}

// ROUND(125, -1) rounds the half away from zero to 130, and ROUND(-125, -1) goes to -130.
// ROUND(123, -400) gives 0 instead of failing. 1e307 * 10 = 1e308 stays just under the double
// limit, and SYSDATE - SYSDATE is a number of days, 0.0.
TEST_F(OracleNumbersTest, NumbersInRangeKeepTheirValues) {
    const struct {
        const char* query;
        // Each expectation is built as int64_t or double to match the value kind its case expects.
        Variant expected;
    } cases[] = {
        {"SELECT ROUND(123, -400) FROM DUAL", Variant(int64_t{0})},
        {"SELECT ROUND(125, -1) FROM DUAL", Variant(int64_t{130})},
        {"SELECT ROUND(-125, -1) FROM DUAL", Variant(int64_t{-130})},
        {"SELECT ROUND(124.5) FROM DUAL", Variant(125.0)},
        {"SELECT ROUND(2.675, 2) FROM DUAL", Variant(2.68)},
        {"SELECT ROUND(-2.5) FROM DUAL", Variant(-3.0)},
        {"SELECT ROUND(1234.5678, -2) FROM DUAL", Variant(1200.0)},
        {"SELECT POWER(2, 10) FROM DUAL", Variant(1024.0)},
        {"SELECT POWER(-2, 3) FROM DUAL", Variant(-8.0)},
        {"SELECT SQRT(6.25) FROM DUAL", Variant(2.5)},
        {"SELECT LN(1) FROM DUAL", Variant(0.0)},
        {"SELECT EXP(0) FROM DUAL", Variant(1.0)},
        {"SELECT CAST('12' AS NUMBER) FROM DUAL", Variant(int64_t{12})},
        {"SELECT SUM('2') FROM DUAL", Variant(int64_t{2})},
        {"SELECT 1e307 * 10 FROM DUAL", Variant(1e308)},
        {"SELECT SYSDATE - SYSDATE FROM DUAL", Variant(0.0)},
    };
    for (const auto& c : cases) {
        // scalar() gives the query's single value, which is compared as a Variant.
        const Variant value = scalar(c.query);
        EXPECT_EQ(value, c.expected) << c.query;
    }
}

}  // namespace
