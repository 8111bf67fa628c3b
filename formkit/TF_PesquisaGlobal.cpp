/*
 * Builds the older search dialog by hand: a white button strip, a search panel with the typed text
 * and three match modes, and a grid bound to the caller's query. Two context menus only forward to
 * the buttons. Showing the form clears the text, shows the panel only when WordSearch is set, and
 * reopens the query. A search puts the pattern into the WordSearch parameter and reopens the
 * query. Open runs the dialog modally and copies the confirmed row for GetResults.
 */
#include "formkit/TF_PesquisaGlobal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "formkit/OrdenarPorColuna.h"
#include "formkit/SearchButton.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TF_PesquisaGlobal::TF_PesquisaGlobal(const std::string& databaseName, QWidget* owner)
    : widgets::Form(owner), query_(databaseName) {
    setName("F_PesquisaGlobal");
    setFormClass("TF_PesquisaGlobal");
    setCaption("Pesquisa ");
    resize(600, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new widgets::Panel(this, "Panel_ToolBar");
    strip->setColor(widgets::clWhite());
    strip->setAutoFillBackground(true);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(4, 5, 4, 3);
    B_OK = SearchButton(strip, "B_OK", "&OK", QStyle::SP_DialogOkButton);
    B_Cancela = SearchButton(strip, "B_Cancela", "&Cancela", QStyle::SP_DialogCancelButton);
    B_Tabela = SearchButton(strip, "B_Tabela", "&Tabela", QStyle::SP_FileDialogDetailedView);
    // The table button is created but hidden, and no click handler is given to it here.
    B_Tabela->setVisible(false);
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    buttons->addWidget(B_Tabela);
    buttons->addStretch(1);
    layout->addWidget(strip);

    Panel1 = new widgets::Panel(this, "Panel1");
    auto* panel = new QGridLayout(Panel1);
    B_Pesquisa = SearchButton(Panel1, "B_Pesquisa", "&Pesquisar", QStyle::SP_FileDialogContentsView);
    Label1 = new widgets::Label(Panel1, "Label1", "Modo de Pesquisa:");
    Word_Search = new widgets::Edit(Panel1, "Word_Search");
    RadioButton1 = new widgets::RadioButton(Panel1, "RadioButton1", "Conteúdo");
    RadioButton1->setHint("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2 = new widgets::RadioButton(Panel1, "RadioButton2", "Iniciado por");
    RadioButton2->setHint("Considera o início do campo para executar a pesquisa");
    RadioButton3 = new widgets::RadioButton(Panel1, "RadioButton3", "Finalizado por");
    RadioButton3->setHint("Considera o final do campo para executar a pesquisa");
    // Contains is the starting mode, so setDefaults wraps the text in % on both sides until
    // another mode is chosen.
    RadioButton1->setChecked(true);
    panel->addWidget(Word_Search, 0, 0, 1, 4);
    panel->addWidget(B_Pesquisa, 0, 4, 2, 1);
    panel->addWidget(Label1, 1, 0);
    panel->addWidget(RadioButton1, 1, 1);
    panel->addWidget(RadioButton2, 1, 2);
    panel->addWidget(RadioButton3, 1, 3);
    layout->addWidget(Panel1);

    DBGrid1 = new widgets::DataGrid(this, "DBGrid1");
    // The grid shows the member query itself, so every close and open done by a search refreshes
    // what it lists.
    DBGrid1->setDataset(&query_);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = &PopupMenu1->addItem("Pesquisar1", "&Pesquisar", QKeySequence(Qt::Key_F3),
                                      [this](QObject&) { B_Pesquisa->click(); });
    PopupMenu1->addSeparator("N1");
    // These menu items only click the buttons, so each action has its single handler on its
    // button.
    OK1 = &PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return), [this](QObject&) { B_OK->click(); });
    Cancela1 = &PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape),
                                    [this](QObject&) { B_Cancela->click(); });
    DBGrid1->popupMenu = PopupMenu1;
    PopupMenu2 = new widgets::PopupMenu(this, "PopupMenu2");
    // Runs the search from the panel, then moves focus to the grid so that a result row can be
    // picked next.
    Pesquisar2 = &PopupMenu2->addItem("Pesquisar2", "&Localizar", QKeySequence(Qt::Key_Return), [this](QObject&) {
        B_Pesquisa->click();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    Panel1->popupMenu = PopupMenu2;

    B_OK->onClick = [this](QObject&) { setModalResult(widgets::ModalResult::OK); };
    B_Cancela->onClick = [this](QObject&) { setModalResult(widgets::ModalResult::Cancel); };
    B_Pesquisa->onClick = [this](QObject&) { B_PesquisaClick(); };
    DBGrid1->onDblClick = [this](QObject&) { B_OK->click(); };
    // Title clicks sort through the free function OrdenarPorColuna, not through a member of this
    // form.
    DBGrid1->onTitleClick = [](widgets::DataGrid& grid, const std::string& field) { OrdenarPorColuna(grid, field); };
    onShow = [this](QObject&) { FormShow(); };
}

core::Variant TF_PesquisaGlobal::Open() {
    // The closer's destructor closes the query on every exit from Open: the Null return, the value
    // return and any exception.
    struct QueryCloser {
        sql::Query& query;
        ~QueryCloser() { query.close(); }
    } closeButton{query_};
    // Cancel or an empty result returns Null and leaves Results holding the previous confirmed
    // row.
    if (showModal() != widgets::ModalResult::OK || query_.isEmpty())
        return core::Variant::null();
    // ResultField is checked only after confirmation. With 3 columns, ResultField 4 (or 0) raises
    // instead of indexing past the row.
    if (ResultField < 1 || ResultField > query_.fieldCount())
        throw core::Exception("ResultField " + std::to_string(ResultField) + " is outside the " +
                              std::to_string(query_.fieldCount()) + " columns of the search result");
    // Results is refilled in column order from the current record. With columns ID, NOME and
    // ResultField 2, Results[1] is returned, which is NOME's value.
    Results.clear();
    for (int c = 0; c < query_.fieldCount(); ++c)
        Results.push_back(query_.field(c).value());
    return Results[ResultField - 1];
}

core::Variant TF_PesquisaGlobal::GetResults(int column) const {
    // Results is empty until the first confirmed row, so before then every column raises.
    if (column < 1 || column > static_cast<int>(Results.size()))
        throw core::Exception("Column " + std::to_string(column) + " is outside the " + std::to_string(Results.size()) +
                              " values of the last confirmed row");
    return Results[column - 1];
}

void TF_PesquisaGlobal::FormShow() {
    // Without WordSearch the F3 item is disabled and the panel hidden, and the query is opened as
    // the caller prepared it.
    Pesquisar1->enabled = WordSearch;
    Word_Search->setText("");
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The pattern is set before the open below, so the first open uses the blank text: %% in
        // Contains mode, % in the other two. The chosen mode is kept from the last use.
        setDefaults();
    }
    // Closing before opening makes the query run again even if it was still open.
    query_.close();
    query_.open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    setDefaults();
    query_.close();
    query_.open();
}

// The search pattern from the typed text (upper-cased, trimmed) and the chosen mode.
void TF_PesquisaGlobal::setDefaults() {
    // For example, "  abc " becomes ABC. Contains then gives %ABC%, Iniciado por gives ABC%, and
    // Finalizado por gives %ABC.
    const std::string text = core::Trim(core::UpperCaseAscii(Word_Search->text()));
    std::string fallback = "%" + text + "%";
    if (RadioButton2->isChecked())
        fallback = text + "%";
    else if (RadioButton3->isChecked())
        fallback = "%" + text;
    // The caller's SQL must declare a parameter with exactly this name.
    query_.paramByName("WordSearch").setAsString(fallback);
}

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

}  // namespace formkit
