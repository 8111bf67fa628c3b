#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"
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

// The warning of a code ("O código") or value ("O valor") typed into a field that is not a number, or (whole)
// not a whole number; it names the text as typed and the field.
std::string notANumberMessage(const char* kind, const std::string& text, const std::string& field, bool whole);

// A code typed into a field (blanks around it ignored) as a whole number or a number; a text that is not
// one raises EConvertError with notANumberMessage("O código", ...).
int64_t wholeCodeOf(const std::string& text, const std::string& field);
double numberCodeOf(const std::string& text, const std::string& field);

// A whole number, or 0 for a text that is not one (blanks around it ignored).
int64_t integerOrZero(const std::string& text);

// A value the screen refuses when it fills the filter value: the warning to show and the box to focus.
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

// The company's name when it exists and the user may see it (KIRVO.PERMISSAO_EMPRESA); null otherwise.
core::Variant permittedCompanyName(int64_t company);

}  // namespace stockreport
