#pragma once

#include <cstdint>
#include <string>

#include "formkit/TypedValues.h"
#include "platform/core/Variant.h"

namespace stockreport {

// Warnings of the codes that the screen's look-ups and the run both refuse.
inline constexpr const char* refusedCompanyMessage = "Empresa não cadastrada ou sem permissão de acesso!";
inline constexpr const char* refusedLineMessage = "Linha de Produto não encontrada ou não cadastrada no sistema!";

// Texts typed into the panel's boxes are read, and refused with the field's name, as every report screen does.
using formkit::notANumberMessage;
using formkit::numberCodeOf;
using formkit::RefusedValue;
using formkit::typedCodeOf;
using formkit::typedNumberOf;
using formkit::wholeCodeOf;

// A whole number, or 0 for a text that is not one (blanks around it ignored).
int64_t integerOrZero(const std::string& text);

// The company's name when it exists and the user may see it (KIRVO.PERMISSAO_EMPRESA); null otherwise.
core::Variant permittedCompanyName(int64_t company);

}  // namespace stockreport
