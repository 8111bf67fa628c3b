/*
 * Builds the frame shared by the search dialogs and routes every way of searching to one place.
 * The constructor lays out the toolbar, the search panel and two context menus. F3, Enter in the
 * search text and both menus all click searchButton(), so whichever of B_Localiza or B_Pesquisa
 * exists runs the descendant's B_LocalizaClick. dataset() is either query_ or a buffered copy of
 * it; openWithParameters and closeQuery close both. applyFilter checks the chosen field against
 * columns_, so readColumns must run after the query opens and before any filter.
 */
#include "formkit/SearchForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "formkit/SearchButton.h"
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

SearchForm::SearchForm(QWidget* owner, const std::string& databaseName, SearchFormTraits traits)
    : widgets::Form(owner), query_(databaseName), traits_(std::move(traits)) {
    setCaption("Pesquisa ");
    setName("F_Pesquisa");
    // query_ is declared before copy_, so it is already constructed when the copy is given it.
    if (traits_.inMemoryCopy)
        copy_ = std::make_unique<BufferedDataset>(query_);
    resize(640, 440);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    Panel_ToolBar = new widgets::Panel(this, "Panel_ToolBar");
    Panel_ToolBar->setColor(widgets::clWhite());
    Panel_ToolBar->setAutoFillBackground(true);
    toolbar_ = new QHBoxLayout(Panel_ToolBar);
    toolbar_->setContentsMargins(4, 5, 4, 3);
    B_OK = SearchButton(Panel_ToolBar, "B_OK", "&OK", QStyle::SP_DialogOkButton);
    B_Cancela = SearchButton(Panel_ToolBar, "B_Cancela", "&Cancela", QStyle::SP_DialogCancelButton);
    toolbar_->addWidget(B_OK);
    toolbar_->addWidget(B_Cancela);
    // Only one of B_Localiza and B_Pesquisa is created, depending on buttonInPanel. B_Localiza
    // starts disabled and is enabled by Word_SearchChange once the text is not empty.
    if (!traits_.buttonInPanel) {
        B_Localiza = SearchButton(Panel_ToolBar, "B_Localiza", "&Localizar", QStyle::SP_FileDialogContentsView);
        B_Localiza->setHint("Localiza um registro");
        B_Localiza->setEnabled(false);
        toolbar_->addWidget(B_Localiza);
    }
    B_Tabela = SearchButton(Panel_ToolBar, "B_Tabela", "&Tabela", QStyle::SP_FileDialogDetailedView);
    B_Tabela->setVisible(false);
    toolbar_->addWidget(B_Tabela);
    toolbar_->addStretch(1);
    layout_->addWidget(Panel_ToolBar);

    Panel1 = new widgets::Panel(this, "Panel1");
    panel_ = new QGridLayout(Panel1);
    panel_->setContentsMargins(6, 6, 6, 6);
    ComboBox1 = new widgets::ComboBox(Panel1, "ComboBox1");
    ComboBox2 = new widgets::ComboBox(Panel1, "ComboBox2");
    // The items follow traits_.operators in order, so ComboBox2's 0-based item index is a position
    // in that list, which is what atPosition expects in applyFilter.
    ComboBox2->setItems(SearchContract::texts(traits_.operators));
    Word_Search = new widgets::Edit(Panel1, "Word_Search");
    RadioMaiuscula = new widgets::RadioButton(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = new widgets::RadioButton(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = new widgets::RadioButton(Panel1, "RadioIdentico", "&Idêntico");
    // Upper is the starting case mode; caseMode also falls back to it when neither of the other
    // two radios is checked.
    RadioMaiuscula->setChecked(true);
    panel_->addWidget(ComboBox1, 0, 0);
    panel_->addWidget(ComboBox2, 0, 1);
    panel_->addWidget(Word_Search, 0, 2);
    if (traits_.buttonInPanel) {
        B_Pesquisa = SearchButton(Panel1, "B_Pesquisa", "&Pesquisar", QStyle::SP_FileDialogContentsView);
        panel_->addWidget(B_Pesquisa, 0, 3, 2, 1);
    }
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch(1);
    panel_->addLayout(cases, 1, 0, 1, 3);
    panel_->setColumnStretch(2, 1);
    layout_->addWidget(Panel1);

    const bool legacy = traits_.buttonInPanel;
    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    // The item clicks the button instead of calling B_LocalizaClick, so it runs whatever onClick
    // the button holds.
    Pesquisar1 = &PopupMenu1->addItem("Pesquisar1", legacy ? "&Pesquisar" : "&Localizar", QKeySequence(Qt::Key_F3),
                                      [this](QObject&) { searchButton().click(); });
    PopupMenu1->addSeparator("N1");
    OK1 = &PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return), [this](QObject&) { B_OK->click(); });
    Cancela1 = &PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape),
                                    [this](QObject&) { B_Cancela->click(); });
    popupMenu = PopupMenu1;
    PopupMenu2 = new widgets::PopupMenu(this, "PopupMenu2");
    Localizar1 = &PopupMenu2->addItem("Localizar1", legacy ? "&Localizar" : "Localizar", QKeySequence(Qt::Key_Return),
                                      [this](QObject&) { Localizar1Click(); });
    Word_Search->popupMenu = PopupMenu2;

    B_OK->onClick = [this](QObject&) { B_OKClick(); };
    B_Cancela->onClick = [this](QObject&) { B_CancelaClick(); };
    // This never dereferences null, because the constructor always creates exactly one of the two
    // buttons.
    searchButton().onClick = [this](QObject&) { B_LocalizaClick(); };
    Word_Search->onChange = [this](QObject&) { Word_SearchChange(); };
    Word_Search->onKeyDown = [this](QObject&, int& key, Qt::KeyboardModifiers) {
        // Both Return and keypad Enter search; the key is set to 0 before the click so this key
        // press is taken as handled.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        searchButton().click();
    };
    onShow = [this](QObject&) { FormShow(); };
}

// operatorPosition is 0-based in traits_.operators; a position outside the list raises before any
// predicate is built.
formkit::Predicado SearchForm::Predicado(int operatorPosition, const std::string& value) const {
    return SearchContract::predicate(SearchContract::atPosition(traits_.operators, operatorPosition), value);
}

sql::Dataset& SearchForm::dataset() {
    if (copy_)
        return *copy_;
    return query_;
}

void SearchForm::openWithParameters() {
    // Binding happens before anything is closed, so a bad parameter name raises while the dataset
    // is still as it was; the new values are then used by the open.
    SearchContract::bind(query_, parameters_);
    // The shown dataset is closed before the query; when there is a buffered copy, that copy is
    // closed before its source.
    dataset().close();
    query_.close();
    dataset().open();
}

void SearchForm::closeQuery() {
    dataset().close();
    query_.close();
}

void SearchForm::fillFields(const std::vector<std::string>& names, int position) {
    ComboBox1->setItems(names);
    selectField(position);
}

// The field list is scanned from the end, so the last matching entry is the one removed. The
// selection is adjusted for the removal: with A, B, C and C picked (index 2), removing B (index 1)
// gives index 1, which is still C. Removing the picked entry leaves no selection (-1).
int SearchForm::removeFromList(const std::string& upperCaseName) {
    const std::vector<std::string> items = ComboBox1->items();
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        if (core::UpperCaseAscii(items[i]) != upperCaseName)
            continue;
        const int picked = ComboBox1->itemIndex();
        ComboBox1->removeItem(i);
        ComboBox1->setItemIndex(picked == i ? -1 : picked > i ? picked - 1 : picked);
        return i;
    }
    return -1;
}

void SearchForm::selectField(int position) {
    // position is 1-based. With 3 fields, 0 or 4 raises, and 3 selects item index 2.
    if (position < 1 || position > ComboBox1->count())
        throw core::Exception("DefaultField " + std::to_string(position) + " is outside the field list (" +
                              std::to_string(ComboBox1->count()) + " fields)");
    ComboBox1->setItemIndex(position - 1);
}

void SearchForm::selectOperator(int position) {
    if (position < 1 || position > ComboBox2->count())
        throw core::Exception("DefaultOperator " + std::to_string(position) + " is outside the operator list (" +
                              std::to_string(ComboBox2->count()) + " operators)");
    ComboBox2->setItemIndex(position - 1);
}

CaseMode SearchForm::caseMode() const {
    if (RadioMinuscula->isChecked())
        return CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return CaseMode::Exact;
    return CaseMode::Upper;
}

void SearchForm::applyFilter() {
    // When no operator is chosen, itemIndex() is -1, which is outside the list, so atPosition
    // raises.
    SearchContract::filter(query_, columns_, ComboBox1->text(),
                           SearchContract::atPosition(traits_.operators, ComboBox2->itemIndex()), caseMode(),
                           Word_Search->text());
}

void SearchForm::autoPick() {
    sql::Dataset& d = dataset();
    // When there are no rows, nothing happens and the dialog stays open.
    if (d.isEmpty())
        return;
    d.first();
    // The first row is already current when EAbort is thrown for two or more rows.
    if (d.recordCount() > 1)
        throw core::EAbort();
    // A single row closes the dialog through the same path as pressing OK.
    B_OK->click();
}

void SearchForm::FormShow() {
    // A tag of 1 puts the focus on the search text, when that text can be seen; any other tag puts
    // it on the result.
    if (tag == 1 && Word_Search->isVisibleTo(this)) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
        // Qt drops a selection made while the window is being shown; select again once it has settled.
        QTimer::singleShot(0, Word_Search, [this] { Word_Search->selectAll(); });
    } else {
        resultControl().setFocus(Qt::OtherFocusReason);
    }
}

void SearchForm::B_OKClick() { setModalResult(widgets::ModalResult::OK); }

void SearchForm::B_CancelaClick() { setModalResult(widgets::ModalResult::Cancel); }

void SearchForm::Localizar1Click() {
    searchButton().click();
    // Focus moves to the result only when the search did not close the dialog. If the search
    // raises, for example autoPick's EAbort, this line is not reached.
    if (modalResult() == widgets::ModalResult::None)
        resultControl().setFocus(Qt::OtherFocusReason);
}

void SearchForm::Word_SearchChange() {
    // Only B_Localiza is gated by the text; B_Pesquisa stays enabled.
    if (B_Localiza)
        B_Localiza->setEnabled(!Word_Search->text().empty());
}

}  // namespace formkit
