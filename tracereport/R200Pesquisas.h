#pragma once

#include <optional>
#include <string>

#include "formkit/ParametrosSql.h"
#include "platform/core/Variant.h"
#include "tracereport/R200Filtro.h"

namespace tracereport {

// A statement of the R200 panel with the values of its named parameters.
struct ComandoR200 {
    std::string sql;
    formkit::ParametrosSql parametros;
};

// The search (F3 or the lookup button) and look-up (leaving the box) statements of the R200 code
// filters, by the trio's base name ("Empresa", "LinhaProduto", ...). A statement that filters on another
// box binds that box's value from the filter (0 for every value). Look-ups return DESCRICAO (and the
// line's SEQUENCIAL, the product's stored CODIGO) and take the typed code as :CHAVE, which the caller binds.
class R200Pesquisas {
public:
    // The search of a trio; nullopt for a base without one.
    static std::optional<ComandoR200> pesquisa(const std::string& base, const R200Filtro& filtro);
    // The look-up of a trio; nullopt for a base without one.
    static std::optional<ComandoR200> consulta(const std::string& base, const R200Filtro& filtro);
    // The company's default warehouse: ALMOXARIFADO_PADRAO for :CODIGO_EMPRESA, which the caller binds.
    static std::string almoxarifadoPadrao();
};

}  // namespace tracereport
