#pragma once

#include <string>

#include "formkit/ParametrosSql.h"
#include "formkit/PgStyle.h"

namespace formkit {

// What a caller sets before opening the grid search dialog; the dialog puts it back to these defaults
// after every use, a cancelled or failed one included.
struct TParametrosPesquisa {
    std::string Sql;                        // the complete SELECT
    int ResultField = 1;                    // 1-based among the data columns (the selection column not counted)
    int DefaultField = 2;                   // 1-based in the field list, without the active-flag and selection entries
    int DefaultOperator = 3;                // 1-based in the operator list: "Contendo"
    std::string nomeCampoAtivo;             // the active-flag column; empty: ATIVO when the result has it
    pgStyle Style = pgStyle::pgWordSearch;  // carried only: the dialog always shows the search panel
    bool utilizaMultiplasSelecao = false;   // the rows are marked in the selection column SEL
    formkit::ParametrosSql ParametrosSql;   // bound by name before every opening
};

}  // namespace formkit
