/*
 * Turns one dataset value into grid text by testing cases in a fixed order: null or empty, stored
 * text or bytes, the field's display format, then the field's declared type. isNumericColumn
 * counts only Integer and Float fields as numeric.
 */
#include "platform/widgets/CellText.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/sql/Dataset.h"

namespace widgets {

std::string cellText(sql::Dataset& dataset, int row, int column) {
    const core::Variant& value = dataset.valueAt(row, column);
    if (value.isNullOrEmpty())
        return {};
    const sql::Field& field = dataset.field(column);
    const sql::FieldType type = field.dataType();
    const bool isDate = type == sql::FieldType::Date || type == sql::FieldType::DateTime || value.isDate();
    // Text and byte values come back as their raw bytes before any display format is tried, so a
    // format never touches them.
    if (value.isText() || value.type() == core::varBytes)
        return value.bytesValue();
    if (!field.displayFormat.empty())
        return isDate ? core::FormatDateTime(field.displayFormat, value.toDouble())
                      : core::FormatFloat(field.displayFormat, value.toDouble());
    // A Date field shows the date alone; DateTime fields, and date values in fields of other
    // types, fall to the next case and show the time too.
    if (type == sql::FieldType::Date)
        return core::DateToStr(value.toDouble());
    if (isDate)
        return core::DateTimeToStr(value.toDouble());
    if (type == sql::FieldType::Integer)
        return core::IntToStr(value.toInt64());
    return core::FloatToStr(value.toDouble());
}

bool isNumericColumn(sql::Dataset& dataset, int column) {
    const sql::FieldType type = dataset.field(column).dataType();
    return type == sql::FieldType::Integer || type == sql::FieldType::Float;
}

}  // namespace widgets
