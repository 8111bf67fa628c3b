#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace core {

// Type codes of a variant, as the system's code tests them.
enum VarType : uint16_t {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varOleStr = 8,
    varBoolean = 11,
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varUInt64 = 21,
    varString = 256,   // 8-bit string
    varUString = 258,  // Unicode string
    varBytes = 0x2011  // array of bytes (a blob)
};

// A value of any of the types above. Texts are held as UTF-8; a blob's bytes in a std::string.
// Conversions follow the library's pt-BR format settings.
class Variant {
public:
    Variant() = default;  // empty
    Variant(int v) : type_(varInteger), value_(int64_t{v}) {}
    Variant(int64_t v) : type_(varInt64), value_(v) {}
    Variant(double v) : type_(varDouble), value_(v) {}
    Variant(bool v) : type_(varBoolean), value_(v) {}
    Variant(const char* v) : type_(varUString), value_(std::string(v)) {}
    Variant(std::string v) : type_(varUString), value_(std::move(v)) {}

    static Variant null();
    static Variant date(double days);                  // varDate
    static Variant integer(int64_t v, VarType type);   // any of the integer codes
    static Variant real(double v, VarType type);       // varSingle, varDouble, varCurrency
    static Variant text(std::string v, VarType type);  // varString, varUString, varOleStr
    static Variant bytes(std::string data);            // varBytes

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == varEmpty; }
    bool isNull() const { return type_ == varNull; }
    bool isNullOrEmpty() const { return type_ == varEmpty || type_ == varNull; }
    bool isNumeric() const;  // integer, real, currency and Boolean codes
    bool isText() const;
    bool isDate() const { return type_ == varDate; }

    // Conversions; a text that is not a number raises EConvertError, null/empty read as 0 / "".
    double toDouble() const;
    int64_t toInt64() const;
    bool toBool() const;
    std::string toString() const;           // numbers with FloatToStr, dates with DateTimeToStr, null as ""
    const std::string& bytesValue() const;  // raw bytes of a blob or a text

    bool operator==(const Variant& other) const;

private:
    VarType type_ = varEmpty;
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string> value_;
};

}  // namespace core
