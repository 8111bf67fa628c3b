/*
 * Tests number formatting and parsing against the shared format settings. Their defaults here use
 * a comma for decimals and a point for thousands. FormatFloat patterns have up to three sections
 * split by ';', for positive, negative and zero values, with 0 and # digit placeholders, ',' for
 * thousands, quoted literals and E notation. FloatToStr writes up to 15 significant digits, and
 * StrToFloat and StrToInt read locale text back. Any other text throws EConvertError with a fixed
 * message.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

namespace {

// One row of the pattern table; the name is printed when the row fails.
struct FormatCase {
    const char* name;
    const char* pattern;
    double value;
    const char* expected;
};

TEST(FormatFloat, PatternTable) {
    // Rounding is half away from zero on the decimal digits shown, so 1.005 and 2.005 round up
    // even though their doubles are slightly below. A negative that rounds to zero prints with no
    // minus and uses the zero section if there is one: -0.2 under "#,0;(#,0);'zero'" gives "zero".
    const FormatCase cases[] = {
        // The report formats.
        {"weight", "#,0.000;-#,0.000", 1234.5, "1.234,500"},
        {"negative weight uses its own section", "#,0.000;-#,0.000", -1234.5, "-1.234,500"},
        {"count zero", "#,0;-#,0", 0, "0"},
        {"average, millions", "#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"small average rounds to zero", "#,0.0;-#,0.0", 0.04, "0,0"},
        {"negative count rounding to zero has no minus", "#,0;-#,0", -0.4, "0"},
        {"negative rounding to zero, one section", "0.00", -0.004, "0,00"},
        {"negative zero", "#,0.00;-#,0.00", -0.0, "0,00"},
        {"negative one section prefixes a minus", "#,0.00", -1234.5, "-1.234,50"},
        {"count with thousands", "#,0;-#,0", 1234567, "1.234.567"},
        {"count rounding half away from zero", "#,0;-#,0", 2.5, "3"},
        {"negative half away from zero", "#,0;-#,0", -2.5, "-3"},
        {"below a thousand has no separator", "#,0;-#,0", 999, "999"},
        {"big number", "#,0.00", 123456789012.345, "123.456.789.012,35"},
        // Rounding on the digits people see, and carries.
        {"2.005 rounds up", "0.00", 2.005, "2,01"},
        {"1.005 rounds up", "0.00", 1.005, "1,01"},
        {"carry into a new integer digit", "0.00", 9.999, "10,00"},
        {"carry across thousands", "#,0.0", 999999.96, "1.000.000,0"},
        {"carry from below one", "0.0", 0.96, "1,0"},
        {"half of the last place from zero", "0.0", 0.05, "0,1"},
        // Placeholders.
        {"forced integer digits", "00", 7, "07"},
        {"thousands flag alone", ",0", 1234, "1.234"},
        {"zero with optional thousands digits", "#,##0.00", 0, "0,00"},
        {"optional integer digit left empty", "#.00", 0.5, ",50"},
        {"optional decimals dropped", "0.##", 1.5, "1,5"},
        {"no decimals left drops the point", "0.##", 1, "1"},
        {"forced then optional decimals", "0.0#", 2, "2,0"},
        {"more digits than placeholders", "0", 123456, "123456"},
        {"no integer placeholder", ".00", 12.5, "12,50"},
        {"all optional, zero", "#", 0, ""},
        {"forced from the first zero", "#0#", 5, "05"},
        // Literals and sections.
        {"quoted literal", "#,0 'kg'", 1500, "1.500 kg"},
        {"double-quoted literal with separators", "0\" ;.,#\"", 3, "3 ;.,#"},
        {"plain literal characters", "R$ #,0.00", 10, "R$ 10,00"},
        {"zero section", "#,0;-#,0;'-'", 0, "-"},
        {"zero section for a value rounding to zero", "#,0;(#,0);'zero'", -0.2, "zero"},
        {"negative section with brackets", "#,0;(#,0)", -1500, "(1.500)"},
        {"empty negative section falls back with a minus", "#,0;;'z'", -3, "-3"},
        {"empty zero section falls back to positive", "0.0;-0.0;", 0, "0,0"},
        {"empty pattern is FloatToStr", "", -18.333333333333332, "-18,3333333333333"},
        {"empty positive section is FloatToStr", ";-0", 2.5, "2,5"},
        // Scientific.
        {"scientific", "0.00E+00", 1234.5, "1,23E+03"},
        {"scientific negative exponent", "0.0E-0", 0.00015, "1,5E-4"},
        {"scientific carry", "0.00E+00", 9.999, "1,00E+01"},
        {"scientific zero", "0.00E+00", 0, "0,00E+00"},
    };
    // Pattern and name go into the failure message, so a failing row can be found in the table.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.name << ": pattern \"" << c.pattern << "\"";
    }
}

// NaN and the infinities ignore the pattern and print fixed words.
TEST(FormatFloat, NonFiniteValues) {
    EXPECT_EQ(FormatFloat("#,0", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("#,0", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("#,0", -std::numeric_limits<double>::infinity()), "-INF");
}

// At most 15 significant digits are kept, so 0.1 + 0.2 (0.30000000000000004) prints as 0,3.
// Exponent form is used from 1E15 up and below 0.0001. 999999999999999.9 rounds to 1E15, which is
// why it switches form.
TEST(FloatToStr, Table) {
    const struct {
        const char* name;
        double value;
        const char* expected;
    } cases[] = {
        {"15 significant digits", 18.333333333333332, "18,3333333333333"},
        {"half", 0.5, "0,5"},
        {"negative integer", -2, "-2"},
        {"decimal comma", 1234.5, "1234,5"},
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"binary noise disappears", 0.1 + 0.2, "0,3"},
        {"largest fixed", 999999999999999, "999999999999999"},
        {"rounds up into exponent form", 999999999999999.9, "1E15"},
        {"large", 1e15, "1E15"},
        {"large with decimals", 1.5e20, "1,5E20"},
        {"smallest fixed", 0.0001, "0,0001"},
        {"small", 1.5e-5, "1,5E-5"},
        {"negative small", -1e-5, "-1E-5"},
        {"many decimals below one", 0.123456789012345678, "0,123456789012346"},
        {"integer with trailing zeros", 1200, "1200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.name;
}

// Blanks around the number, a sign, an exponent and a missing side of the decimal comma are all
// accepted.
TEST(StrToFloat, ReadsLocaleNumbers) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12,5", 12.5},    {"  -3,25\t", -3.25},
        {"+7", 7},         {"1E+3", 1000},
        {"2,5e-2", 0.025}, {",5", 0.5},
        {"5,", 5},         {"0", 0},
        {"-0", 0},         {"123456789012", 123456789012},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.expected) << c.text;
}

// With a comma for decimals, "1.5" and "1.234,5" are invalid. 1e999 overflows a double. The words
// nan and inf are not read. TryStrToFloat returns false instead of throwing and leaves the output
// variable at 42.
TEST(StrToFloat, RejectsBadText) {
    const char* bad[] = {"",    "  ", "1.5", "1.234,5", "abc",   "12a", "--1", "1E",
                         "1E+", ",",  "+",   "1 2",     "1e999", "nan", "inf"};
    for (const char* text : bad) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'") + text + "' is not a valid floating point value");
        }
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
        EXPECT_EQ(value, 42) << "TryStrToFloat changed the value for '" << text << "'";
    }
}

// A relative tolerance of 1e-14 fits the 15 digits FloatToStr writes.
TEST(StrToFloat, RoundTripsFloatToStr) {
    for (const double value : {18.333333333333332, -0.0001, 1234.5, 1.5e-5, 1e15, 987654.321}) {
        EXPECT_NEAR(StrToFloat(FloatToStr(value)), value, std::fabs(value) * 1e-14) << FloatToStr(value);
    }
}

// The whole int64 range is read. One past the maximum is rejected, and so are hex and exponent
// forms.
TEST(StrToInt, ReadsAndRejects) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-17"), -17);
    EXPECT_EQ(StrToInt("+5"), 5);
    EXPECT_EQ(StrToInt("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt("9223372036854775807"), std::numeric_limits<int64_t>::max());
    const char* bad[] = {"", "1,5", "1.000", "12x", "-", "9223372036854775808", "1E3", "0x10"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'") + text + "' is not a valid integer value");
        }
        int64_t value = 42;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
    }
    EXPECT_EQ(IntToStr(-1234567), "-1234567");
}

// The settings are one mutable object per library; formats read it at call time.
class ChangedSettings : public ::testing::Test {
protected:
    // The saved copy is written back in TearDown, so the new separators never reach later tests.
    void SetUp() override { saved_ = formatSettings(); }
    void TearDown() override { formatSettings() = saved_; }

private:
    FormatSettings saved_;
};

// The same object is returned on every call. The formatter and the parser read it at call time, so
// the new separators apply at once.
TEST_F(ChangedSettings, FormatsFollowTheSingleton) {
    EXPECT_EQ(&formatSettings(), &formatSettings());
    formatSettings().decimalSeparator = '.';
    formatSettings().thousandSeparator = ',';
    EXPECT_EQ(FormatFloat("#,0.00", 1234.5), "1,234.50");
    EXPECT_EQ(FloatToStr(2.5), "2.5");
    EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
    EXPECT_THROW(StrToFloat("2,5"), EConvertError);
}

}  // namespace
