#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace stockreport {

// Warnings of the codes that the screen's look-ups and the run both refuse.
inline constexpr const char* refusedCompanyMessage = "Empresa não cadastrada ou sem permissão de acesso!";
inline constexpr const char* refusedLineMessage = "Linha de Produto não encontrada ou não cadastrada no sistema!";

// A code or value typed into a field that is not a number: the message names the text and the field.
inline std::string notAWholeNumber(const std::string& text, const std::string& field) {
    return "O código '" + text + "' do campo " + field + " não é um número inteiro.";
}
inline std::string notANumber(const std::string& kind, const std::string& text, const std::string& field) {
    return kind + " '" + text + "' do campo " + field + " não é um número.";
}

// The company's name when it exists and the user may see it (KIRVO.PERMISSAO_EMPRESA); null otherwise.
core::Variant permittedCompanyName(int64_t empresa);

}  // namespace stockreport
