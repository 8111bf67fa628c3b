#include "stockreport/DateFieldCheck.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/DateEdit.h"

namespace stockreport {

std::optional<core::TDateTime> dataDoCampo(const widgets::DateEdit& edit, const std::string& campo) {
    if (edit.isEmpty())
        return std::nullopt;
    try {
        return edit.value();
    } catch (const core::EConvertError&) {
        throw core::EConvertError("A data '" + edit.shownText() + "' do campo " + campo + " não é válida.");
    }
}

}  // namespace stockreport
