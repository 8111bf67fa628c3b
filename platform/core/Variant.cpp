/*
 * Builds each Variant from a VarType code and a std::variant that stores the value as bool,
 * int64_t, uint64_t, double or string, with monostate for empty and null. The factories check that
 * the code suits the storage, and integer() also checks the code's range. Several codes share one
 * storage: dates and reals use double, texts and blobs use string. The to* methods therefore test
 * the code where storage alone is ambiguous and otherwise dispatch on what is held, raising
 * EConvertError with names from typeName.
 */
#include "platform/core/Variant.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

// A code outside the enum still gets a name, "Unknown (n)", so a message can always be built.
std::string typeName(VarType type) {
    switch (type) {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varSmallint:
        return "Smallint";
    case varInteger:
        return "Integer";
    case varSingle:
        return "Single";
    case varDouble:
        return "Double";
    case varCurrency:
        return "Currency";
    case varDate:
        return "Date";
    case varOleStr:
        return "OleStr";
    case varBoolean:
        return "Boolean";
    case varShortInt:
        return "ShortInt";
    case varByte:
        return "Byte";
    case varWord:
        return "Word";
    case varLongWord:
        return "LongWord";
    case varInt64:
        return "Int64";
    case varUInt64:
        return "UInt64";
    case varString:
        return "String";
    case varUString:
        return "UnicodeString";
    case varBytes:
        return "Array Byte";
    }
    return "Unknown (" + std::to_string(static_cast<int>(type)) + ")";
}

[[noreturn]] void cannotConvert(VarType from, const std::string& to) {
    throw EConvertError("Could not convert variant of type (" + typeName(from) + ") into type (" + to + ")");
}

// Returns false for every non-integer code, which makes it the integer test of integer() and
// isNumeric(). varUInt64 is capped at the largest int64_t, the most an int64_t argument can carry.
bool integerRange(VarType type, int64_t& min, int64_t& max) {
    switch (type) {
    case varShortInt:
        min = std::numeric_limits<int8_t>::min(), max = std::numeric_limits<int8_t>::max();
        return true;
    case varByte:
        min = 0, max = std::numeric_limits<uint8_t>::max();
        return true;
    case varSmallint:
        min = std::numeric_limits<int16_t>::min(), max = std::numeric_limits<int16_t>::max();
        return true;
    case varWord:
        min = 0, max = std::numeric_limits<uint16_t>::max();
        return true;
    case varInteger:
        min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
        return true;
    case varLongWord:
        min = 0, max = std::numeric_limits<uint32_t>::max();
        return true;
    case varInt64:
        min = std::numeric_limits<int64_t>::min(), max = std::numeric_limits<int64_t>::max();
        return true;
    case varUInt64:
        min = 0, max = std::numeric_limits<int64_t>::max();
        return true;
    default:
        return false;
    }
}

// Real to integer the way the class library converts variants: to the nearest, halves to even.
int64_t roundToInt64(double value) {
    // Under the default rounding mode nearbyint takes halves to even: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Written as a negation so NaN fails too; 2^63 is excluded because it is the first double
    // beyond int64_t, where the cast is undefined.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        throw EConvertError("'" + FloatToStr(value) + "' is out of the range of an integer value");
    }
    return static_cast<int64_t>(rounded);
}

}  // namespace

Variant Variant::null() {
    Variant v;
    v.type_ = varNull;
    return v;
}

Variant Variant::date(double days) {
    Variant v(days);
    v.type_ = varDate;
    return v;
}

Variant Variant::integer(int64_t value, VarType type) {
    int64_t min = 0, max = 0;
    if (!integerRange(type, min, max))
        throw EConvertError("Variant type (" + typeName(type) + ") is not an integer type");
    // Example: integer(300, varByte) raises, since varByte's range is 0..255.
    if (value < min || value > max) {
        throw EConvertError(std::to_string(value) + " is out of the range of the variant type (" + typeName(type) +
                            ")");
    }
    Variant v;
    v.type_ = type;
    // Only varUInt64 stores uint64_t, which toString prints with std::to_string and toInt64
    // range-checks.
    if (type == varUInt64) {
        v.value_ = static_cast<uint64_t>(value);
    } else {
        v.value_ = value;
    }
    return v;
}

Variant Variant::real(double value, VarType type) {
    if (type != varSingle && type != varDouble && type != varCurrency) {
        throw EConvertError("Variant type (" + typeName(type) + ") is not a real type");
    }
    // A currency is a fixed point number with four decimals.
    Variant v(type == varCurrency ? std::round(value * 10000) / 10000 : value);
    // The double constructor set varDouble, replaced here; example: 1.23456 as varCurrency is
    // stored as 1.2346.
    v.type_ = type;
    return v;
}

Variant Variant::text(std::string value, VarType type) {
    if (type != varString && type != varUString && type != varOleStr) {
        throw EConvertError("Variant type (" + typeName(type) + ") is not a text type");
    }
    Variant v(std::move(value));
    v.type_ = type;
    return v;
}

Variant Variant::bytes(std::string data) {
    Variant v(std::move(data));
    v.type_ = varBytes;
    return v;
}

bool Variant::isNumeric() const {
    int64_t min = 0, max = 0;
    return integerRange(type_, min, max) || type_ == varSingle || type_ == varDouble || type_ == varCurrency ||
           type_ == varBoolean;
}

bool Variant::isText() const { return type_ == varString || type_ == varUString || type_ == varOleStr; }

double Variant::toDouble() const {
    // Text is tested first because blobs share its string storage; varBytes is refused by code
    // before the other get_if tests, and empty or null fall through to 0.
    if (isText())
        return StrToFloat(std::get<std::string>(value_));
    if (type_ == varBytes)
        cannotConvert(type_, "Double");
    if (const auto* b = std::get_if<bool>(&value_))
        return *b ? 1 : 0;
    if (const auto* i = std::get_if<int64_t>(&value_))
        return static_cast<double>(*i);
    if (const auto* u = std::get_if<uint64_t>(&value_))
        return static_cast<double>(*u);
    if (const auto* d = std::get_if<double>(&value_))
        return *d;
    return 0;
}

int64_t Variant::toInt64() const {
    if (isText()) {
        const std::string& text = std::get<std::string>(value_);
        int64_t value = 0;
        // A whole-number text converts exactly, keeping digits a double would lose; any other text
        // is parsed as a real and rounded with halves to even.
        return TryStrToInt(text, value) ? value : roundToInt64(StrToFloat(text));
    }
    if (type_ == varBytes)
        cannotConvert(type_, "Int64");
    if (const auto* b = std::get_if<bool>(&value_))
        return *b ? 1 : 0;
    if (const auto* i = std::get_if<int64_t>(&value_))
        return *i;
    if (const auto* u = std::get_if<uint64_t>(&value_)) {
        // Above int64_t's maximum the cast would wrap to a negative number, so such a value raises
        // instead.
        if (*u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw EConvertError(std::to_string(*u) + " is out of the range of an integer value");
        }
        return static_cast<int64_t>(*u);
    }
    if (const auto* d = std::get_if<double>(&value_))
        return roundToInt64(*d);
    return 0;
}

bool Variant::toBool() const {
    if (isText()) {
        const std::string& text = std::get<std::string>(value_);
        // The words are matched trimmed and without ASCII case, so " true " is true; anything else
        // must parse as a number, nonzero meaning true.
        if (SameText(Trim(text), "True"))
            return true;
        if (SameText(Trim(text), "False"))
            return false;
        double number = 0;
        if (TryStrToFloat(text, number))
            return number != 0;
        throw EConvertError("'" + text + "' is not a valid Boolean value");
    }
    if (type_ == varBytes)
        cannotConvert(type_, "Boolean");
    if (const auto* b = std::get_if<bool>(&value_))
        return *b;
    if (const auto* i = std::get_if<int64_t>(&value_))
        return *i != 0;
    if (const auto* u = std::get_if<uint64_t>(&value_))
        return *u != 0;
    if (const auto* d = std::get_if<double>(&value_))
        return *d != 0;
    return false;
}

std::string Variant::toString() const {
    if (const auto* s = std::get_if<std::string>(&value_))
        return *s;
    if (const auto* b = std::get_if<bool>(&value_))
        return *b ? "True" : "False";
    if (const auto* i = std::get_if<int64_t>(&value_))
        return IntToStr(*i);
    if (const auto* u = std::get_if<uint64_t>(&value_))
        return std::to_string(*u);
    // Dates and reals share the double storage, so the code picks DateTimeToStr or FloatToStr.
    if (const auto* d = std::get_if<double>(&value_))
        return type_ == varDate ? DateTimeToStr(*d) : FloatToStr(*d);
    return {};
}

const std::string& Variant::bytesValue() const {
    // Any value held as a string qualifies, so a text's bytes come back as well as a blob's;
    // cannotConvert never returns, so no return follows it.
    if (const auto* s = std::get_if<std::string>(&value_))
        return *s;
    cannotConvert(type_, "Array Byte");
}

// Codes must match too: Variant(5), a varInteger, and Variant(int64_t{5}), a varInt64, hold the
// same int64_t yet differ.
bool Variant::operator==(const Variant& other) const { return type_ == other.type_ && value_ == other.value_; }

}  // namespace core
