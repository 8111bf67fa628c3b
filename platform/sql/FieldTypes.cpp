/*
 * Maps declared SQL column types and stored values to field types, and converts fetched values in
 * place to the representation of their column's type. Query uses the first two to choose each
 * column's type, and setResult runs normalizeValue on every cell. As a result, Field's readers see
 * doubles in Float columns, integers in Integer columns and dates in date columns.
 */
#include "platform/sql/FieldTypes.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace sql {

namespace {

// The type name without its size and precision: "NUMBER(10,2)" -> "NUMBER", "LONG RAW" -> "LONG RAW".
std::string baseTypeName(std::string_view declared) {
    // With no parenthesis find gives npos and substr keeps the whole text; " number (10,2)"
    // becomes "NUMBER" after trim and upper case.
    const size_t paren = declared.find('(');
    return core::UpperCaseAscii(core::Trim(declared.substr(0, paren)));
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FieldType fieldTypeOfDeclared(std::string_view declared) {
    const std::string name = baseTypeName(declared);
    if (name.empty())
        return FieldType::Unknown;
    if (name == "INTEGER" || name == "INT" || name == "SMALLINT" || name == "BIGINT" || name == "TINYINT")
        return FieldType::Integer;
    if (name == "NUMBER" || name == "NUMERIC" || name == "DECIMAL" || name == "FLOAT" || name == "REAL" ||
        startsWith(name, "DOUBLE") || name == "BINARY_DOUBLE" || name == "BINARY_FLOAT")
        return FieldType::Float;
    // A declared DATE maps to DateTime, never to Date, so its time of day is kept.
    if (name == "DATE" || startsWith(name, "TIMESTAMP") || name == "DATETIME")
        return FieldType::DateTime;
    if (name == "BLOB" || name == "RAW" || name == "LONG RAW")
        return FieldType::Blob;
    if (startsWith(name, "VARCHAR") || startsWith(name, "NVARCHAR") || name == "CHAR" || name == "NCHAR" ||
        name == "CHARACTER" || name == "TEXT" || name == "CLOB" || name == "NCLOB" || name == "LONG")
        return FieldType::String;
    return FieldType::Unknown;
}

FieldType fieldTypeOfValue(const core::Variant& value) {
    if (value.isNullOrEmpty())
        return FieldType::Unknown;
    // The date test comes before the numeric one, so a date value is reported DateTime whatever
    // isNumeric says of it.
    if (value.isDate())
        return FieldType::DateTime;
    if (value.type() == core::varBytes)
        return FieldType::Blob;
    // Numbers map to Float, never Integer, so a column typed from its values alone keeps
    // fractions.
    if (value.isNumeric())
        return FieldType::Float;
    return FieldType::String;
}

void normalizeValue(core::Variant& value, FieldType type) {
    if (value.isNullOrEmpty()) {
        value = core::Variant::null();
        return;
    }
    switch (type) {
    case FieldType::Float:
        if (value.isNumeric() && value.type() != core::varDouble)
            value = core::Variant(value.toDouble());
        break;
    case FieldType::Integer:
        if (value.isNumeric() && value.type() != core::varInteger && value.type() != core::varInt64) {
            const double number = value.toDouble();
            if (!(std::abs(number) < 9.2e18))
                throw core::EConvertError("'" + value.toString() + "' is not a valid integer value");
            value = core::Variant(static_cast<int64_t>(std::nearbyint(number)));
        }
        // Integer values inside the 32-bit range are stored as varInteger: 5 held as varInt64
        // becomes varInteger, while 3000000000 stays varInt64.
        if (value.type() == core::varInt64 && value.toInt64() >= std::numeric_limits<int32_t>::min() &&
            value.toInt64() <= std::numeric_limits<int32_t>::max())
            value = core::Variant::integer(value.toInt64(), core::varInteger);
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        if (value.isNumeric())
            value = core::Variant::date(value.toDouble());
        if (type == FieldType::Date && value.isDate())
            value = core::Variant::date(std::floor(value.toDouble()));
        break;
    case FieldType::String:
        // Bytes are left as they are; numbers and dates take their text form.
        if (!value.isText() && value.type() != core::varBytes)
            value = core::Variant(value.toString());
        break;
    case FieldType::Blob:
        if (value.isText())
            value = core::Variant::bytes(value.bytesValue());
        break;
    case FieldType::Unknown:
        break;
    }
}

}  // namespace sql
