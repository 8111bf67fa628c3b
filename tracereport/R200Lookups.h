#pragma once

#include <optional>
#include <string>

#include "formkit/ParametrosSql.h"
#include "platform/core/Variant.h"
#include "tracereport/R200Filter.h"

namespace tracereport {

// A statement of the R200 panel with the values of its named parameters.
struct R200Statement {
    std::string sql;
    formkit::ParametrosSql parameters;
};

// The search (F3 or the lookup button) and look-up (leaving the box) statements of the R200 code
// filters, by the trio's base name ("Empresa", "LinhaProduto", ...). A statement that filters on another
// box binds that box's value from the filter (0 for every value). Look-ups return DESCRICAO (and the
// line's SEQUENCIAL, the product's stored CODIGO) and take the typed code as :CHAVE, which the caller binds.
// A code tied to a company (warehouse, sales order, production order, label) is listed and found only for a
// company the user may see (KIRVO.PERMISSAO_EMPRESA), whether the company box names one or is 0 ("Todas").
class R200Lookups {
public:
    // The search of a trio; nullopt for a base without one.
    static std::optional<R200Statement> search(const std::string& base, const R200Filter& filter);
    // The look-up of a trio; nullopt for a base without one.
    static std::optional<R200Statement> query(const std::string& base, const R200Filter& filter);
    // The company's default warehouse: ALMOXARIFADO_PADRAO for :CODIGO_EMPRESA, which the caller binds.
    static std::string defaultWarehouse();
};

}  // namespace tracereport
