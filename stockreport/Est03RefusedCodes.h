#pragma once

#include <cstdint>
#include <string>

#include "formkit/TypedValues.h"
#include "platform/core/Variant.h"

namespace stockreport {

// Warnings of the codes that the screen's look-ups and the run both refuse.
inline constexpr const char* refusedCompanyMessage = "Empresa não cadastrada ou sem permissão de acesso!";
inline constexpr const char* refusedLineMessage = "Linha de Produto não encontrada ou não cadastrada no sistema!";
inline constexpr const char* refusedWarehouseMessage = "Almoxarifado não localizado!";  // titled as below
inline constexpr const char* refusedWarehouseTitle = "..:: Atenção ::..";
inline constexpr const char* refusedRoomMessage = "Câmara não encontrada ou não cadastrada no sistema!";
inline constexpr const char* refusedContractMessage = "Contrato não encontrado ou não cadastrado no sistema!";
inline constexpr const char* refusedConservationMessage =
    "Tipo de Conservação não encontrado ou não cadastrado no sistema!";
inline constexpr const char* refusedProductMessage =
    "Produto não encontrado para esta linha ou não cadastrado no sistema!";
inline constexpr const char* refusedMixMessage = "Mix de Produto não encontrado ou não cadastrado no sistema!";
inline constexpr const char* refusedAddressMessage = "Endereço inválido ou não cadastrado.";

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
