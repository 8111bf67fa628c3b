#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formkit/ParametrosSql.h"
#include "formkit/GridSearchForm.h"

namespace formkit {

enum class pgStyleMultiplaSelecao { pgSingleMultiplaSelecao = 0, pgWordSearchMultiplaSelecao = 1 };

// The single-select dialog with a grid in which the user marks several rows; it returns the chosen
// values. Created for one use and released by its caller, so every use starts afresh.
class TF_PesquisaMultiplaSelecao5 : public GridSearchForm {
public:
    explicit TF_PesquisaMultiplaSelecao5(const std::string& databaseName, QWidget* owner = nullptr);
    ~TF_PesquisaMultiplaSelecao5() override;

    // Arguments as TF_PesquisaGlobal5::Open. Confirmed: the values of column `ResultField` (as text, a
    // null empty) of the marked rows in the result's order; with exactly one row marked, that row's; with
    // no mark and a one-row result, that row's; with no mark otherwise, an empty list. Cancelled: none.
    std::optional<std::vector<std::string>> Open(const std::string& SQL, int ResultField, int DefaultField,
                                                 int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                 const std::string& OrderField,
                                                 const ParametrosSql& ParametrosSql = {});

    widgets::SpeedButton* B_SelecionarTudo = nullptr;

private:
    void B_SelecionarTudoClick();
};

// The window of the current use: its caller assigns it after creating the window; freeing the window
// clears it.
extern TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5;

}  // namespace formkit
