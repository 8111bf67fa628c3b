#pragma once

#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace widgets {
class DateEdit;
}

namespace stockreport {

// The box's date, or nullopt when empty; a text that is no date raises a message naming the field.
std::optional<core::TDateTime> dateOfField(const widgets::DateEdit& edit, const std::string& field);

}  // namespace stockreport
