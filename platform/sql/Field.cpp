/*
 * Reads one column of its dataset at the dataset's current row, holding no value of its own, and
 * converts that value on request to text, number, date or bytes. Every reader goes through
 * currentValue, so each read follows the cursor and a field of an empty dataset reads as null.
 * Null converts to an empty string or zero rather than raising; binary data raises when read as a
 * number or date.
 */
#include "platform/sql/Field.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sql/Dataset.h"

namespace sql {

namespace {

const core::Variant& nullValue() {
    // A static, so currentValue can return a reference to null for an empty dataset just as it
    // does for a stored value.
    static const core::Variant value = core::Variant::null();
    return value;
}

bool isDateType(FieldType type) { return type == FieldType::Date || type == FieldType::DateTime; }

// The value at the dataset's current row, without a copy; null on an empty dataset.
const core::Variant& currentValue(const Dataset& dataset, int column) {
    const int row = dataset.recNo();
    return row < 0 ? nullValue() : dataset.valueAt(row, column);
}

}  // namespace

Field::Field(Dataset& dataset, int index, std::string name, FieldType type)
    : dataset_(dataset), index_(index), name_(std::move(name)), type_(type) {}

core::Variant Field::value() const { return currentValue(dataset_, index_); }

bool Field::isNull() const { return currentValue(dataset_, index_).isNullOrEmpty(); }

std::string Field::asString() const {
    const core::Variant& v = currentValue(dataset_, index_);
    if (v.isNullOrEmpty())
        return {};
    if (v.isText() || v.type() == core::varBytes)
        return v.bytesValue();
    // A Date field shows only the day; a DateTime field, or a date value in any other field, shows
    // day and time.
    if (type_ == FieldType::Date)
        return core::DateToStr(v.toDouble());
    if (isDateType(type_) || v.isDate())
        return core::DateTimeToStr(v.toDouble());
    if (type_ == FieldType::Integer)
        return core::IntToStr(v.toInt64());
    return core::FloatToStr(v.toDouble());
}

double Field::asFloat() const {
    const core::Variant& v = currentValue(dataset_, index_);
    if (v.isNullOrEmpty())
        return 0;
    if (v.isText())
        return core::StrToFloat(v.toString());
    if (v.type() == core::varBytes)
        throw core::EConvertError("Field '" + name_ + "' holds binary data, not a number");
    return v.toDouble();
}

int64_t Field::asInteger() const {
    const core::Variant& v = currentValue(dataset_, index_);
    if (v.isNullOrEmpty())
        return 0;
    if (v.isText())
        return core::StrToInt(v.toString());
    if (v.type() == core::varBytes)
        throw core::EConvertError("Field '" + name_ + "' holds binary data, not a number");
    if (v.type() == core::varInteger || v.type() == core::varInt64)
        return v.toInt64();
    const double number = v.toDouble();
    // The bound stays below the largest int64, and the negated test also rejects NaN, since every
    // comparison with NaN is false. Under the default rounding mode 2.5 becomes 2 and 3.5 becomes
    // 4.
    if (!(std::abs(number) < 9.2e18))
        throw core::EConvertError("'" + core::FloatToStr(number) + "' is not a valid integer value");
    return static_cast<int64_t>(std::nearbyint(number));  // rounds half to even, as the platform's Round
}

double Field::asDateTime() const {
    const core::Variant& v = currentValue(dataset_, index_);
    if (v.isNullOrEmpty())
        return 0;
    if (v.isText())
        return core::StrToDateTime(v.toString());
    if (v.type() == core::varBytes)
        throw core::EConvertError("Field '" + name_ + "' holds binary data, not a date");
    return v.toDouble();
}

std::string Field::asBytes() const {
    const core::Variant& v = currentValue(dataset_, index_);
    if (v.isNullOrEmpty())
        return {};
    if (v.isText() || v.type() == core::varBytes)
        return v.bytesValue();
    // Other values come back as their display text rather than a binary form.
    return asString();
}

std::string Field::displayText() const {
    if (displayFormat.empty() || isNull())
        return asString();
    // Integer fields are formatted through asFloat, so one FormatFloat pattern serves both numeric
    // types; String and Blob fields ignore the format.
    if (type_ == FieldType::Float || type_ == FieldType::Integer)
        return core::FormatFloat(displayFormat, asFloat());
    if (isDateType(type_))
        return core::FormatDateTime(displayFormat, asDateTime());
    return asString();
}

}  // namespace sql
