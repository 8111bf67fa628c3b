/*
 * Builds the older search dialog: a toolbar, a search panel with field, operator and text, case
 * buttons and two popup menus, all wired in the constructor. The query runs directly, or through
 * an in-memory copy when the model asks, and dados() returns whichever is in use. Opening binds
 * the stored parameters first. Filtering rewrites the query from the chosen field, operator, case
 * mode and text. Positions given by callers are 1-based and raise when out of range.
 */
#include "formkit/PesquisaForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "formkit/BotaoPesquisa.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

PesquisaForm::PesquisaForm(QWidget* owner, const std::string& databaseName, ModeloPesquisa modelo)
    : widgets::Form(owner), query_(databaseName), modelo_(std::move(modelo)) {
    setCaption("Pesquisa ");
    setName("F_Pesquisa");
    if (modelo_.copiaEmMemoria)
        copia_ = std::make_unique<BufferedDataset>(query_);
    resize(640, 440);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    Panel_ToolBar = new widgets::Panel(this, "Panel_ToolBar");
    Panel_ToolBar->setColor(widgets::clWhite());
    Panel_ToolBar->setAutoFillBackground(true);
    toolbar_ = new QHBoxLayout(Panel_ToolBar);
    toolbar_->setContentsMargins(4, 5, 4, 3);
    B_OK = BotaoPesquisa(Panel_ToolBar, "B_OK", "&OK", QStyle::SP_DialogOkButton);
    B_Cancela = BotaoPesquisa(Panel_ToolBar, "B_Cancela", "&Cancela", QStyle::SP_DialogCancelButton);
    toolbar_->addWidget(B_OK);
    toolbar_->addWidget(B_Cancela);
    // With botaoNoPainel the search button sits in the panel instead of the toolbar, and
    // B_Localiza stays null; Word_SearchChange checks for that.
    if (!modelo_.botaoNoPainel) {
        B_Localiza = BotaoPesquisa(Panel_ToolBar, "B_Localiza", "&Localizar", QStyle::SP_FileDialogContentsView);
        B_Localiza->setHint("Localiza um registro");
        // The button stays disabled until the search box has text.
        B_Localiza->setEnabled(false);
        toolbar_->addWidget(B_Localiza);
    }
    B_Tabela = BotaoPesquisa(Panel_ToolBar, "B_Tabela", "&Tabela", QStyle::SP_FileDialogDetailedView);
    B_Tabela->setVisible(false);
    toolbar_->addWidget(B_Tabela);
    toolbar_->addStretch(1);
    layout_->addWidget(Panel_ToolBar);

    Panel1 = new widgets::Panel(this, "Panel1");
    painel_ = new QGridLayout(Panel1);
    painel_->setContentsMargins(6, 6, 6, 6);
    ComboBox1 = new widgets::ComboBox(Panel1, "ComboBox1");
    ComboBox2 = new widgets::ComboBox(Panel1, "ComboBox2");
    // The list mirrors modelo_.operadores in order, so filtrar looks the selected index up there.
    ComboBox2->setItems(SearchContract::texts(modelo_.operadores));
    Word_Search = new widgets::Edit(Panel1, "Word_Search");
    RadioMaiuscula = new widgets::RadioButton(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = new widgets::RadioButton(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = new widgets::RadioButton(Panel1, "RadioIdentico", "&Idêntico");
    // Upper case is the default, and modoCaixa falls back to it when neither other button is
    // checked.
    RadioMaiuscula->setChecked(true);
    painel_->addWidget(ComboBox1, 0, 0);
    painel_->addWidget(ComboBox2, 0, 1);
    painel_->addWidget(Word_Search, 0, 2);
    if (modelo_.botaoNoPainel) {
        B_Pesquisa = BotaoPesquisa(Panel1, "B_Pesquisa", "&Pesquisar", QStyle::SP_FileDialogContentsView);
        painel_->addWidget(B_Pesquisa, 0, 3, 2, 1);
    }
    auto* casos = new QHBoxLayout;
    casos->addWidget(RadioMaiuscula);
    casos->addWidget(RadioMinuscula);
    casos->addWidget(RadioIdentico);
    casos->addStretch(1);
    // The case buttons span columns 0 to 2 under field, operator and text. The panel's search
    // button spans both rows of column 3.
    painel_->addLayout(casos, 1, 0, 1, 3);
    painel_->setColumnStretch(2, 1);
    layout_->addWidget(Panel1);

    const bool legado = modelo_.botaoNoPainel;
    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    // The caption depends on the layout; either way F3 clicks whichever button botaoBusca returns.
    Pesquisar1 = &PopupMenu1->addItem("Pesquisar1", legado ? "&Pesquisar" : "&Localizar", QKeySequence(Qt::Key_F3),
                                      [this](QObject&) { botaoBusca().click(); });
    PopupMenu1->addSeparator("N1");
    OK1 = &PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return), [this](QObject&) { B_OK->click(); });
    Cancela1 = &PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape),
                                    [this](QObject&) { B_Cancela->click(); });
    popupMenu = PopupMenu1;
    PopupMenu2 = new widgets::PopupMenu(this, "PopupMenu2");
    Localizar1 = &PopupMenu2->addItem("Localizar1", legado ? "&Localizar" : "Localizar", QKeySequence(Qt::Key_Return),
                                      [this](QObject&) { Localizar1Click(); });
    // This menu belongs to the search box, where its Return item runs Localizar1Click.
    Word_Search->popupMenu = PopupMenu2;

    B_OK->onClick = [this](QObject&) { B_OKClick(); };
    B_Cancela->onClick = [this](QObject&) { B_CancelaClick(); };
    botaoBusca().onClick = [this](QObject&) { B_LocalizaClick(); };
    Word_Search->onChange = [this](QObject&) { Word_SearchChange(); };
    Word_Search->onKeyDown = [this](QObject&, int& key, Qt::KeyboardModifiers) {
        // Return or keypad Enter starts the search. Setting the key to 0 keeps the box from
        // handling it further.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        botaoBusca().click();
    };
    onShow = [this](QObject&) { FormShow(); };
}

formkit::Predicado PesquisaForm::Predicado(int posicaoOperador, const std::string& valor) const {
    return SearchContract::predicate(SearchContract::atPosition(modelo_.operadores, posicaoOperador), valor);
}

sql::Dataset& PesquisaForm::dados() {
    if (copia_)
        return *copia_;
    return query_;
}

void PesquisaForm::abrirComParametros() {
    // Parameters are bound on query_, then both the copy and query_ are closed before dados()
    // opens, so the opening starts from the bound values. Without a copy, query_ is simply closed
    // twice.
    SearchContract::bind(query_, parametros_);
    dados().close();
    query_.close();
    dados().open();
}

void PesquisaForm::fechar() {
    dados().close();
    query_.close();
}

void PesquisaForm::preencherCampos(const std::vector<std::string>& nomes, int posicao) {
    ComboBox1->setItems(nomes);
    selecionarCampo(posicao);
}

int PesquisaForm::tirarDaLista(const std::string& nomeMaiusculo) {
    const std::vector<std::string> itens = ComboBox1->items();
    // The search runs from the end, so only the last matching item is removed. A selection after
    // it shifts down by one, and a selection on it is cleared. Example: items A, ROWID, B with B
    // selected at 2; ROWID at 1 goes and B becomes 1. Returns the removed 0-based position, or -1.
    for (int i = static_cast<int>(itens.size()) - 1; i >= 0; --i) {
        if (core::UpperCaseAscii(itens[i]) != nomeMaiusculo)
            continue;
        const int escolhido = ComboBox1->itemIndex();
        ComboBox1->removeItem(i);
        ComboBox1->setItemIndex(escolhido == i ? -1 : escolhido > i ? escolhido - 1 : escolhido);
        return i;
    }
    return -1;
}

void PesquisaForm::selecionarCampo(int posicao) {
    // posicao is 1-based. With 4 fields, 1 selects index 0 and 5 raises.
    if (posicao < 1 || posicao > ComboBox1->count())
        throw core::Exception("DefaultField " + std::to_string(posicao) + " is outside the field list (" +
                              std::to_string(ComboBox1->count()) + " fields)");
    ComboBox1->setItemIndex(posicao - 1);
}

void PesquisaForm::selecionarOperador(int posicao) {
    if (posicao < 1 || posicao > ComboBox2->count())
        throw core::Exception("DefaultOperator " + std::to_string(posicao) + " is outside the operator list (" +
                              std::to_string(ComboBox2->count()) + " operators)");
    ComboBox2->setItemIndex(posicao - 1);
}

ModoCaixa PesquisaForm::modoCaixa() const {
    if (RadioMinuscula->isChecked())
        return ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked())
        return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

void PesquisaForm::filtrar() {
    SearchContract::filter(query_, colunas_, ComboBox1->text(),
                           SearchContract::atPosition(modelo_.operadores, ComboBox2->itemIndex()), modoCaixa(),
                           Word_Search->text());
}

void PesquisaForm::autoEscolha() {
    sql::Dataset& d = dados();
    if (d.isEmpty())
        return;
    d.first();
    // More than one row ends the action with EAbort. Exactly one row confirms through B_OK.
    if (d.recordCount() > 1)
        throw core::EAbort();
    B_OK->click();
}

void PesquisaForm::FormShow() {
    // Tag 1 focuses the search box when it is visible; otherwise the result grid takes the focus.
    if (tag == 1 && Word_Search->isVisibleTo(this)) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
        // Qt drops a selection made while the window is being shown; select again once it has settled.
        QTimer::singleShot(0, Word_Search, [this] { Word_Search->selectAll(); });
    } else {
        grade().setFocus(Qt::OtherFocusReason);
    }
}

void PesquisaForm::B_OKClick() { setModalResult(widgets::ModalResult::OK); }

void PesquisaForm::B_CancelaClick() { setModalResult(widgets::ModalResult::Cancel); }

void PesquisaForm::Localizar1Click() {
    botaoBusca().click();
    // Focus goes to the grid only while the dialog stays open, so a search that confirmed through
    // OK leaves the focus alone.
    if (modalResult() == widgets::ModalResult::None)
        grade().setFocus(Qt::OtherFocusReason);
}

void PesquisaForm::Word_SearchChange() {
    // B_Localiza is null when the search button sits in the panel, and then nothing is enabled
    // here.
    if (B_Localiza)
        B_Localiza->setEnabled(!Word_Search->text().empty());
}

}  // namespace formkit
