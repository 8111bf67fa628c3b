#pragma once

#include <string>

#include "platform/core/Variant.h"
#include "platform/sql/Field.h"

namespace report {

class NumberTexts;

// The text a column value prints as. With a display format, numbers go through FormatFloat and dates (a date
// column or a date value) through FormatDateTime; without one a value takes its type's default text (whole
// numbers without decimals, dates "dd/mm/yyyy", date-times "dd/mm/yyyy hh:nn:ss"). Null prints as nothing, and
// so does a numeric zero when blankWhenZero is set.
// Numbers in a format go through numbers, which remembers the texts it made.
std::string formatValue(const core::Variant& value, sql::FieldType type, const std::string& format, bool blankWhenZero,
                        NumberTexts& numbers);

// A computed number (a total) the same way.
std::string formatNumber(double value, const std::string& format, bool blankWhenZero, NumberTexts& numbers);

}  // namespace report
