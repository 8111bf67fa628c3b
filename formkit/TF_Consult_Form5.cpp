/*
 * Builds the consultation window on top of the single form. It adds a divider and four toolbar
 * buttons after the exit button, gives a click handler only to the search button, and hides the
 * chart button. The title-click sort works only on a grid whose dataset is a query: it rewrites
 * the query's order through the search contract and then reopens it.
 */
#include "formkit/TF_Consult_Form5.h"

#include <QFrame>

#include "formkit/SearchContract.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Query.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/HourglassCursor.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    setName("F_Consult_Form5");
    setFormClass("TF_Consult_Form5");
    border().set(FormBorder::Style::Sizeable,
                 FormBorder::biSystemMenu | FormBorder::biMinimize | FormBorder::biMaximize);
    B_Sair->setHint("Fechar a janela");

    ToolButton1 = strip().addDivider("ToolButton1");
    B_Localiza =
        strip().addButton("B_Localiza", "&Localizar", "Localiza um registro", QStyle::SP_FileDialogContentsView);
    // B_LocalizaClick is virtual, so a descendant's override is what runs on the click.
    B_Localiza->onClick = [this](QObject& sender) { B_LocalizaClick(sender); };
    b_detalhe = strip().addButton("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado",
                                  QStyle::SP_FileDialogDetailedView);
    b_imprime = strip().addButton("b_imprime", "&Imprime", "Imprimir os dados da consulta", QStyle::SP_DriveFDIcon);
    b_grafico =
        strip().addButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta", QStyle::SP_FileDialogInfoView);
    b_grafico->hide();
}

void TF_Consult_Form5::B_LocalizaClick(QObject&) { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(widgets::DataGrid& grid, const std::string& field) {
    // The cursor object lives to the end of the method, so the cursor is restored even when the
    // sort or the opening throws.
    const widgets::HourglassCursor hourglass;
    // Only a query can have its text re-sorted; any other dataset, or none, raises below.
    auto* query = dynamic_cast<sql::Query*>(grid.dataset());
    if (!query)
        throw core::Exception("The grid '" + grid.name() + "' shows no query to sort");
    SearchContract::sort(*query, SearchContract::columnsOf(*query), field);
    query->open();
}

}  // namespace formkit
