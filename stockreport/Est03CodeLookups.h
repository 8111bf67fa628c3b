#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace stockreport {

// The look-ups of the EST03 code boxes that the screen's exit checks and the run share, so that a code the
// box refuses is refused by the run the same way. Codes tied to a company (storage locations, contracts,
// storage addresses) are found only for a company the user may see (KIRVO.PERMISSAO_EMPRESA).

// A code a look-up found: the code as stored and its description.
struct FoundCode {
    std::string code;
    std::string description;
};

// The storage locations of a company, or of every company the user may see for company 0: the search's
// list ("Código", "Descrição", ativo), with the company as :codigo_empresa.
std::string warehouseListSql();

// The storage location among warehouseListSql's rows for the company; the code is compared as text.
std::optional<FoundCode> findWarehouse(int64_t company, const std::string& code);

// Descriptions of a cold room, a contract (of a company the user may see, or of none), a conservation type
// and a product mix; null when no such code.
core::Variant roomName(int64_t code);
core::Variant contractName(int64_t code);
core::Variant conservationName(int64_t code);
core::Variant mixName(double code);

// The product with the number code among the products of the line (its code as text; "0" every line) and
// of the conservation type (0 every type): its stored code and description.
std::optional<FoundCode> findProduct(const std::string& line, double conservation, double code);

// The storage address whose search code is code, in the cold room and the storage location (0 any), of a
// location of a company the user may see: its id_endereco_almoxarifado as code, and its description.
std::optional<FoundCode> findAddress(int64_t room, int64_t warehouse, int64_t code);

}  // namespace stockreport
