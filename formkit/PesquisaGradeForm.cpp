/*
 * Builds the grid search dialog on top of PesquisaForm. The constructor adds a DataGrid to the
 * frame's layout: a double click confirms through B_OK, and a title click sorts the results.
 * preparar must run before the dialog is shown. It binds the grid to the dataset, wraps the
 * caller's SELECT, opens it with the given parameters, reads the columns and sets up the search
 * panel. The search button and title clicks rewrite query_ through SearchContract and reopen it
 * with abrirComParametros.
 */
#include "formkit/PesquisaGradeForm.h"

#include <QVBoxLayout>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/HourglassCursor.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

PesquisaGradeForm::PesquisaGradeForm(QWidget* owner, const std::string& databaseName, ModeloGrade modelo)
    : PesquisaForm(owner, databaseName, modelo.frame), modelo_(std::move(modelo)) {
    DBGrid1 = new widgets::DataGrid(this, "DBGrid1");
    DBGrid1->popupMenu = PopupMenu1;
    DBGrid1->setMultiSelect(modelo_.multiplaSelecao);
    // The stretch factor 1 gives the grid the spare height of the layout.
    layout_->addWidget(DBGrid1, 1);
    DBGrid1->onDblClick = [this](QObject&) { B_OK->click(); };
    DBGrid1->onTitleClick = [this](widgets::DataGrid&, const std::string& campo) { DBGrid1TitleClick(campo); };
}

QWidget& PesquisaGradeForm::grade() { return *DBGrid1; }

// The shown dataset is known only once the whole dialog is built; its after-open handler must be in place
// before the grid takes it, so that it runs after the grid has read the new columns.
void PesquisaGradeForm::ligarGrade() {
    // A second preparar finds the grid already bound and skips this, so the after-open handler is
    // installed only once.
    if (DBGrid1->dataset() == &dados())
        return;
    if (modelo_.esconderRowid) {
        dados().afterOpen = [this](sql::Dataset&) {
            for (int c = 0; c < DBGrid1->columnCount(); ++c)
                if (core::UpperCaseAscii(DBGrid1->fieldName(c)) == "ROWID")
                    DBGrid1->setColumnVisible(c, false);
        };
    }
    DBGrid1->setDataset(&dados());
}

void PesquisaGradeForm::preparar(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                                 bool comBusca, const std::string& orderField, const ParametrosSql& parametros) {
    ligarGrade();
    // The dataset is closed before SearchContract::build replaces its SQL text.
    fechar();
    parametros_ = parametros;
    SearchContract::build(query_, sql, orderField);
    abrirComParametros();
    lerColunas();
    // The check can only run after opening, because the column count comes from the result; with 3
    // columns, resultField 0 or 4 raises.
    if (resultField < 1 || resultField > static_cast<int>(colunas_.size()))
        throw core::Exception("ResultField " + std::to_string(resultField) + " is outside the " +
                              std::to_string(colunas_.size()) + " columns of the search result");
    Panel1->setVisible(comBusca);
    if (B_Localiza)
        B_Localiza->setVisible(comBusca);
    Pesquisar1->enabled = comBusca;
    if (comBusca) {
        // defaultField is passed on as given; preencherCampos works out its meaning within the
        // column list.
        preencherCampos(colunas_, defaultField);
        // This runs after preencherCampos, so ROWID is taken out of the list that was just filled.
        if (modelo_.rowidForaDaLista)
            tirarDaLista("ROWID");
        selecionarOperador(defaultOperator);
    }
    tag = comBusca ? 1 : 0;
}

std::string PesquisaGradeForm::textoDe(int linha, int resultField) {
    sql::Dataset& d = dados();
    d.moveTo(linha);
    // resultField is 1-based and field indexes are 0-based, so resultField 1 reads field 0.
    return d.field(resultField - 1).asString();
}

void PesquisaGradeForm::B_LocalizaClick() {
    widgets::HourglassCursor ampulheta;
    filtrar();
    abrirComParametros();
    // This runs after the reopen, so the automatic choice sees the filtered rows.
    if (modelo_.autoEscolha)
        autoEscolha();
}

void PesquisaGradeForm::DBGrid1TitleClick(const std::string& campo) {
    widgets::HourglassCursor ampulheta;
    SearchContract::sort(query_, colunas_, campo);
    abrirComParametros();
}

}  // namespace formkit
