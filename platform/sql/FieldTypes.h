#pragma once

#include <string_view>

#include "platform/core/Variant.h"
#include "platform/sql/Field.h"

namespace sql {

// The field type of a declared column type ("NUMBER(10,2)", "VARCHAR2(40)", "DATE"); Unknown when the
// declaration is empty (an expression) or not recognised.
FieldType fieldTypeOfDeclared(std::string_view declared);

// The field type a stored value suggests: numbers Float, texts String, blobs Blob, dates DateTime; Unknown for null.
FieldType fieldTypeOfValue(const core::Variant& value);

// Brings a fetched value to its field's type in place: numbers of Float fields become doubles, of Integer fields
// integers, day counts of date fields dates, numbers of String fields their text. Nulls stay null; a text
// that does not fit its numeric or date field stays as it is and fails when it is read as a number or date.
void normalizeValue(core::Variant& value, FieldType type);

}  // namespace sql
