#pragma once

#include <string>

#include "formkit/ParametrosSql.h"
#include "formkit/GridSearchForm.h"
#include "formkit/PgStyle.h"
#include "platform/core/Variant.h"

namespace formkit {

// The single-select search dialog: shows a caller's SELECT, filters it by one column from the search
// panel, sorts it by a clicked title and returns one column value of the confirmed row. One instance
// lives from load to unload and keeps its search text and case mode between uses.
class TF_PesquisaGlobal5 : public GridSearchForm {
public:
    explicit TF_PesquisaGlobal5(const std::string& databaseName, QWidget* owner = nullptr);

    // Positions are 1-based among all the result's columns (`DefaultOperator` in the operator list). The
    // value of column `ResultField` of the confirmed row, or Null when cancelled or confirmed on an
    // empty result. A failing SELECT or a position outside the result raises before the dialog shows.
    core::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                       const std::string& OrderField, const ParametrosSql& ParametrosSql = {});

protected:
    TF_PesquisaGlobal5(QWidget* owner, const std::string& databaseName, bool inMemoryCopy);
};

// The long-lived instance of the plug-in that creates one at load.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace formkit
