/*
 * Checks core::Variant, a tagged value whose type code follows the constructor or factory used.
 * The tests cover the type queries, the factories' checks of code and range, conversion to string,
 * double, int64, bool and raw bytes, and equality. Conversions use ',' as the decimal separator
 * and day/month/year dates. Failures raise EConvertError, whose message text is checked exactly.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(Variant, TypeCodes) {
    // Each row fixes the type code a construction yields and both category flags. Boolean counts
    // as numeric, dates and blobs count as neither, and a C string and a std::string both become
    // varUString.
    const struct {
        const char* name;
        Variant value;
        VarType type;
        bool numeric;
        bool text;
    } cases[] = {
        {"default", Variant(), varEmpty, false, false},
        {"null", Variant::null(), varNull, false, false},
        {"int", Variant(5), varInteger, true, false},
        {"int64", Variant(int64_t{5}), varInt64, true, false},
        {"double", Variant(2.5), varDouble, true, false},
        {"bool", Variant(true), varBoolean, true, false},
        {"C string", Variant("a"), varUString, false, true},
        {"string", Variant(std::string("a")), varUString, false, true},
        {"date", Variant::date(45351), varDate, false, false},
        {"small integer", Variant::integer(-3, varSmallint), varSmallint, true, false},
        {"byte", Variant::integer(255, varByte), varByte, true, false},
        {"uint64", Variant::integer(7, varUInt64), varUInt64, true, false},
        {"currency", Variant::real(1.5, varCurrency), varCurrency, true, false},
        {"single", Variant::real(1.5, varSingle), varSingle, true, false},
        {"8-bit string", Variant::text("a", varString), varString, false, true},
        {"OLE string", Variant::text("a", varOleStr), varOleStr, false, true},
        {"blob", Variant::bytes(std::string("\0\1", 2)), varBytes, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.type(), c.type) << c.name;
        EXPECT_EQ(c.value.isNumeric(), c.numeric) << c.name;
        EXPECT_EQ(c.value.isText(), c.text) << c.name;
    }
    // These codes are compared with fixed numbers, so their numeric values are part of the
    // contract and must not be renumbered.
    EXPECT_EQ(varSmallint, 2);
    EXPECT_EQ(varString, 256);
    EXPECT_EQ(varUString, 258);
    // isNullOrEmpty holds for both the default value (varEmpty) and null, although the two remain
    // distinct types.
    EXPECT_TRUE(Variant::null().isNullOrEmpty());
    EXPECT_TRUE(Variant().isNullOrEmpty());
    EXPECT_TRUE(Variant::date(1).isDate());
}

// Each factory accepts only the codes of its own family and only values inside the chosen code's
// range. For example, 256 does not fit varByte and 40000 does not fit varSmallint, while the
// largest varLongWord value is accepted.
TEST(Variant, FactoriesRejectWrongCodesAndRanges) {
    EXPECT_THROW(Variant::integer(1, varDouble), EConvertError);
    EXPECT_THROW(Variant::integer(256, varByte), EConvertError);
    EXPECT_THROW(Variant::integer(-1, varWord), EConvertError);
    EXPECT_THROW(Variant::integer(40000, varSmallint), EConvertError);
    EXPECT_THROW(Variant::integer(-1, varUInt64), EConvertError);
    EXPECT_THROW(Variant::real(1, varInteger), EConvertError);
    EXPECT_THROW(Variant::text("a", varBytes), EConvertError);
    EXPECT_NO_THROW(Variant::integer(4294967295, varLongWord));
}

TEST(Variant, ToString) {
    // Reals print with ',' and 15 significant digits, so 18.333333333333332 shows as
    // 18,3333333333333 and 3.0 as 3. Currency rounds to four decimals, 1.23456 becoming 1,2346. A
    // date drops its time part at midnight, and empty and null both print as nothing.
    const struct {
        const char* name;
        Variant value;
        const char* expected;
    } cases[] = {
        {"empty", Variant(), ""},
        {"null", Variant::null(), ""},
        {"integer", Variant(-42), "-42"},
        {"int64", Variant(int64_t{9000000000}), "9000000000"},
        {"real", Variant(18.333333333333332), "18,3333333333333"},
        {"real integral", Variant(3.0), "3"},
        {"currency keeps four decimals", Variant::real(1.23456, varCurrency), "1,2346"},
        {"date at midnight", Variant::date(EncodeDate(2024, 3, 5)), "05/03/2024"},
        {"date and time", Variant::date(EncodeDateTime(2024, 3, 5, 14, 30, 0)), "05/03/2024 14:30:00"},
        {"true", Variant(true), "True"},
        {"false", Variant(false), "False"},
        {"text", Variant("ação"), "ação"},
        {"blob bytes", Variant::bytes("xy"), "xy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(), c.expected) << c.name;
}

TEST(Variant, ToDouble) {
    // Empty and null convert to 0 instead of failing, and a date converts to its serial number
    // unchanged.
    EXPECT_EQ(Variant().toDouble(), 0);
    EXPECT_EQ(Variant::null().toDouble(), 0);
    EXPECT_EQ(Variant(true).toDouble(), 1);
    EXPECT_EQ(Variant(false).toDouble(), 0);
    EXPECT_EQ(Variant(7).toDouble(), 7);
    EXPECT_EQ(Variant::integer(7, varUInt64).toDouble(), 7);
    EXPECT_EQ(Variant::date(45351.5).toDouble(), 45351.5);
    // Blanks around a number in text are ignored, but only ',' is accepted as the decimal
    // separator.
    EXPECT_EQ(Variant(" 12,5 ").toDouble(), 12.5);
    // try/catch is used rather than EXPECT_THROW so the exact message text can be checked as well.
    try {
        Variant("12.5").toDouble();
        FAIL() << "accepted a point as decimal separator";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "'12.5' is not a valid floating point value");
    }
    try {
        Variant::bytes("ab").toDouble();
        FAIL() << "converted a blob";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Could not convert variant of type (Array Byte) into type (Double)");
    }
}

TEST(Variant, ToInt64AndToBool) {
    EXPECT_EQ(Variant(2.5).toInt64(), 2);  // halves go to the even neighbour
    EXPECT_EQ(Variant(3.5).toInt64(), 4);
    // Rounding is to nearest, so -2.7 gives -3, not a truncated -2. Text is parsed with the same
    // ',' rule first, so "41,6" becomes 41.6 and then 42.
    EXPECT_EQ(Variant(-2.7).toInt64(), -3);
    EXPECT_EQ(Variant("42").toInt64(), 42);
    EXPECT_EQ(Variant("41,6").toInt64(), 42);
    EXPECT_EQ(Variant::null().toInt64(), 0);
    EXPECT_THROW(Variant("x").toInt64(), EConvertError);
    // 1e30 lies outside the int64 range, and that is an error rather than a clamped value.
    EXPECT_THROW(Variant(1e30).toInt64(), EConvertError);

    // Text reads as true or false in either letter case, or as a number. A number is true when
    // nonzero, so "-1" and 0.5 give true, while empty gives false.
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("False").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant(0.5).toBool());
    EXPECT_FALSE(Variant().toBool());
    try {
        Variant("sim").toBool();
        FAIL() << "read 'sim' as a Boolean";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "'sim' is not a valid Boolean value");
    }
}

// Equality needs the same type code as well as the same value. So 5 as varInteger, varInt64 and
// double differ, a date differs from a double, and the same text as varUString, varString and
// bytes differs. Null equals null but not empty.
TEST(Variant, EqualityComparesTypeAndValue) {
    EXPECT_EQ(Variant(5), Variant(5));
    EXPECT_FALSE(Variant(5) == Variant(6));
    EXPECT_FALSE(Variant(5) == Variant(int64_t{5}));  // varInteger vs varInt64
    EXPECT_FALSE(Variant(5) == Variant(5.0));
    EXPECT_FALSE(Variant::date(5) == Variant(5.0));
    EXPECT_FALSE(Variant("a") == Variant::text("a", varString));
    EXPECT_FALSE(Variant("a") == Variant::bytes("a"));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_FALSE(Variant::null() == Variant());
    // Both text constructors produce varUString, so these two compare equal.
    EXPECT_EQ(Variant("ação"), Variant(std::string("ação")));
}

// bytesValue gives a blob's stored bytes, including embedded zero and 0xff, or the bytes of a
// text. Numbers and null have no bytes and raise EConvertError.
TEST(Variant, BytesOfBlobsAndTexts) {
    const std::string blob("\0\xff\x01", 3);
    EXPECT_EQ(Variant::bytes(blob).bytesValue(), blob);
    EXPECT_EQ(Variant("abc").bytesValue(), "abc");
    EXPECT_THROW(Variant(1).bytesValue(), EConvertError);
    EXPECT_THROW(Variant::null().bytesValue(), EConvertError);
}

}  // namespace
