/*
 * Converts text typed into a field to a whole number or a number, after trimming the blanks around
 * it, and builds the shared not-a-number warning. wholeCodeOf and numberCodeOf raise EConvertError
 * on any text the core parser rejects. typedCodeOf and typedNumberOf give 0 or nullopt for a blank
 * box. For other bad text they raise RefusedValue carrying the box's name, so a screen can show
 * the warning and focus that box.
 */
#include "formkit/TypedValues.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace formkit {

// Out of line, with the parsers below: inlined into a screen's look-ups, the message's string building made
// GCC 12 report a false overflow in an unrelated assignment there.
std::string notANumberMessage(const char* kind, const std::string& text, const std::string& field, bool whole) {
    std::string message(kind);
    // The text is quoted as passed, before any trimming. For example, kind "O código", text "
    // 12a", field "Cliente" and whole true give "O código ' 12a' do campo Cliente não é um número
    // inteiro."
    message.append(" '").append(text).append("' do campo ").append(field);
    message.append(whole ? " não é um número inteiro." : " não é um número.");
    return message;
}

int64_t wholeCodeOf(const std::string& text, const std::string& field) {
    int64_t value = 0;
    if (!core::TryStrToInt(core::Trim(text), value))
        throw core::EConvertError(notANumberMessage("O código", text, field, true));
    return value;
}

double numberCodeOf(const std::string& text, const std::string& field) {
    double value = 0;
    if (!core::TryStrToFloat(core::Trim(text), value))
        throw core::EConvertError(notANumberMessage("O código", text, field, false));
    return value;
}

int64_t typedCodeOf(const std::string& text, const std::string& field, const std::string& control) {
    const std::string trimmed = core::Trim(text);
    int64_t value = 0;
    // A blank trimmed text skips parsing and leaves value at 0, so an empty box reads as code 0
    // rather than as an error.
    if (!trimmed.empty() && !core::TryStrToInt(trimmed, value))
        throw RefusedValue(notANumberMessage("O código", text, field, true), control);
    return value;
}

std::optional<double> typedNumberOf(const char* kind, const std::string& text, const std::string& field,
                                    const std::string& control) {
    const std::string trimmed = core::Trim(text);
    if (trimmed.empty())
        return std::nullopt;
    double value = 0;
    if (!core::TryStrToFloat(trimmed, value))
        throw RefusedValue(notANumberMessage(kind, text, field, false), control);
    return value;
}

}  // namespace formkit
