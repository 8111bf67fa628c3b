/*
 * Reads a date box for a named field: empty gives nullopt, readable text gives its date, and a
 * failed conversion rethrows naming the shown text and the field.
 */
#include "stockreport/DateFieldCheck.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/DateEdit.h"

namespace stockreport {

std::optional<core::TDateTime> dateOfField(const widgets::DateEdit& edit, const std::string& field) {
    if (edit.isEmpty())
        return std::nullopt;
    try {
        return edit.value();
    } catch (const core::EConvertError&) {
        throw core::EConvertError("A data '" + edit.shownText() + "' do campo " + field + " não é válida.");
    }
}

}  // namespace stockreport
