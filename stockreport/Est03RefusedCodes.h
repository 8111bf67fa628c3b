#pragma once

#include <cstdint>

#include "platform/core/Variant.h"

namespace stockreport {

// Warnings of the codes that the screen's look-ups and the run both refuse.
inline constexpr const char* refusedCompanyMessage = "Empresa não cadastrada ou sem permissão de acesso!";
inline constexpr const char* refusedLineMessage = "Linha de Produto não encontrada ou não cadastrada no sistema!";

// The company's name when it exists and the user may see it (KIRVO.PERMISSAO_EMPRESA); null otherwise.
core::Variant permittedCompanyName(int64_t empresa);

}  // namespace stockreport
