/*
 * Turns a column value or a computed total into printed text. The branch is chosen by the value's
 * own type first and the column type second, and numbers that have a format go through the shared
 * NumberTexts.
 */
#include "platform/report/ValueFormat.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/report/NumberTexts.h"

namespace report {

namespace {

bool isDateColumn(sql::FieldType type) { return type == sql::FieldType::Date || type == sql::FieldType::DateTime; }

}  // namespace

std::string formatValue(const core::Variant& value, sql::FieldType type, const std::string& format, bool blankWhenZero,
                        NumberTexts& numbers) {
    // Null is tested first, so blankWhenZero never applies to it.
    if (value.isNullOrEmpty())
        return {};
    // Text and byte values print as stored, even when a format is given.
    if (value.isText() || value.type() == core::varBytes)
        return value.bytesValue();
    // A number in a Date or DateTime column is taken as days, so the date path handles it.
    if (value.isDate() || isDateColumn(type)) {
        const double days = value.toDouble();
        if (!format.empty())
            return core::FormatDateTime(format, days);
        return type == sql::FieldType::Date ? core::DateToStr(days) : core::DateTimeToStr(days);
    }
    // Booleans never blank and ignore the format.
    if (value.type() == core::varBoolean)
        return value.toString();
    const double number = value.toDouble();
    if (blankWhenZero && number == 0)
        return {};
    if (!format.empty())
        return numbers.format(format, number);
    // Without a format, an Integer column or an integer value prints through IntToStr; every other
    // number goes through FloatToStr.
    if (type == sql::FieldType::Integer || value.type() == core::varInteger || value.type() == core::varInt64)
        return core::IntToStr(value.toInt64());
    return core::FloatToStr(number);
}

std::string formatNumber(double value, const std::string& format, bool blankWhenZero, NumberTexts& numbers) {
    if (blankWhenZero && value == 0)
        return {};
    return format.empty() ? core::FloatToStr(value) : numbers.format(format, value);
}

}  // namespace report
