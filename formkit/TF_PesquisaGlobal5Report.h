#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formkit/SearchForm.h"
#include "formkit/TParametrosPesquisa.h"

namespace widgets {
class CheckBox;
class TableView;
}  // namespace widgets

namespace formkit {

// The grid search dialog: configured through `parametrosPesquisa`, it shows up to nine columns of the
// caller's SELECT, filters on an active-flag column with two check boxes, can let the user mark rows in
// a selection column, and returns a list of strings. One instance lives from load to unload.
class TF_PesquisaGlobal5Report : public SearchForm {
public:
    explicit TF_PesquisaGlobal5Report(const std::string& databaseName, QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Confirmed: in single mode the value of data column `ResultField` of the current row (an empty
    // result gives one empty string); in multi-select mode the values of the rows whose SEL is 1, in the
    // result's order, or of the only row. Cancelled: none. A failure while preparing the window or
    // filling the list goes to the application's exception handler and gives none, or, with
    // rethrowFailures, leaves Open for the caller to report.
    std::optional<std::vector<std::string>> Open(bool rethrowFailures = false);

    widgets::Panel* pnlAtivo = nullptr;
    widgets::CheckBox* chkAtivos = nullptr;
    widgets::CheckBox* chkInativos = nullptr;
    widgets::TableView* cxGrid1DBTableView1 = nullptr;
    widgets::Panel* pnlMultiplasSelecao = nullptr;
    widgets::SpeedButton* b_SelecionarTodos = nullptr;
    widgets::SpeedButton* b_DesmarcarTodos = nullptr;
    widgets::SpeedButton* b_InverterSelecao = nullptr;

    static constexpr const char* statusChoiceMessage = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";

protected:
    // The dialog on a buffered copy of the rows, for the second plug-in's build.
    TF_PesquisaGlobal5Report(QWidget* owner, const std::string& databaseName, bool inMemoryCopy);

    // The 1-based data column whose values the list receives.
    virtual int resultPosition() const { return parametrosPesquisa.ResultField; }
    // True while a search must not pick a row by itself.
    virtual bool noAutoPick() const { return noAutoPick_; }

    QWidget& resultControl() override;
    void B_LocalizaClick() override;
    void FormShow() override;

private:
    enum class MarkAction { SelectAll, ClearAll, InvertAll };

    void build();
    void LimparParametros() { parametrosPesquisa = TParametrosPesquisa{}; }
    void MontarSqlBase();
    void prepare();
    std::vector<std::string> selectedValues();
    // The result column (0-based) whose values the list receives.
    int resultColumn() const;
    void mark(MarkAction markAction);
    void cxGrid1DBTableView1DblClick();

    bool multiple_ = false;
    std::string activeField_;  // the active-flag column of this use, empty when none
    int activeColumn_ = -1;
    bool noAutoPick_ = false;
};

// The long-lived instance of the plug-in that creates one at load.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace formkit
