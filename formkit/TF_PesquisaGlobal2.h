#pragma once

#include <string>

#include "formkit/ParametrosSql.h"
#include "formkit/GridSearchForm.h"
#include "platform/core/Variant.h"

namespace formkit {

// The earlier form of the single-select dialog: the search button "&Pesquisar" sits in the search
// panel and is never disabled, the operator list starts with "Contendo", a search never picks a row by
// itself, ROWID columns are shown and offered, and there is no initial order column.
class TF_PesquisaGlobal2 : public GridSearchForm {
public:
    enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

    explicit TF_PesquisaGlobal2(const std::string& databaseName, QWidget* owner = nullptr);

    // As TF_PesquisaGlobal5::Open without the order column.
    core::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                       const ParametrosSql& ParametrosSql = {});
};

// The long-lived instance of the plug-in that creates one at load.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace formkit
