#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace stockreport {

// Warnings of the codes that the screen's look-ups and the run both refuse.
inline constexpr const char* refusedCompanyMessage = "Empresa não cadastrada ou sem permissão de acesso!";
inline constexpr const char* refusedLineMessage = "Linha de Produto não encontrada ou não cadastrada no sistema!";

// The warning of a code ("O código") or value ("O valor") typed into a field that is not a number, or (whole)
// not a whole number; it names the text as typed and the field.
std::string notANumberMessage(const char* kind, const std::string& text, const std::string& field, bool whole);

// A code typed into a field (blanks around it ignored) as a whole number or a number; a text that is not
// one raises EConvertError with notANumberMessage("O código", ...).
int64_t wholeCodeOf(const std::string& text, const std::string& field);
double numberCodeOf(const std::string& text, const std::string& field);

// The company's name when it exists and the user may see it (KIRVO.PERMISSAO_EMPRESA); null otherwise.
core::Variant permittedCompanyName(int64_t empresa);

}  // namespace stockreport
