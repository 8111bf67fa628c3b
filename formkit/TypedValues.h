#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"

namespace formkit {

// The warning of a code ("O código") or value ("O valor") typed into a field that is not a number, or (whole)
// not a whole number; it names the text as typed and the field.
std::string notANumberMessage(const char* kind, const std::string& text, const std::string& field, bool whole);

// A code typed into a field (blanks around it ignored) as a whole number or a number; a text that is not
// one raises EConvertError with notANumberMessage("O código", ...).
int64_t wholeCodeOf(const std::string& text, const std::string& field);
double numberCodeOf(const std::string& text, const std::string& field);

// A value a screen refuses when it fills its filter value: the warning to show and the box to focus.
class RefusedValue : public core::Exception {
public:
    RefusedValue(const std::string& message, std::string control)
        : core::Exception(message), control_(std::move(control)) {}
    const std::string& control() const { return control_; }

private:
    std::string control_;
};

// The whole number typed into a code box (blanks around it ignored), 0 for an empty box; a text that is not
// one raises RefusedValue with notANumberMessage("O código", ...) and the box's name.
int64_t typedCodeOf(const std::string& text, const std::string& field, const std::string& control);

// The number typed into a box (blanks around it ignored), nullopt for an empty box; a text that is not a
// number raises RefusedValue with notANumberMessage(kind, ...) and the box's name.
std::optional<double> typedNumberOf(const char* kind, const std::string& text, const std::string& field,
                                    const std::string& control);

}  // namespace formkit
