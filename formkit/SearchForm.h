#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formkit/BufferedDataset.h"
#include "formkit/ParametrosSql.h"
#include "formkit/SearchContract.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Form.h"

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace widgets {
class ComboBox;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// What tells the search dialogs built on this base apart.
struct SearchFormTraits {
    std::vector<Operator> operators = SearchContract::operators();  // the operator list, in its order
    bool buttonInPanel = false;  // the search button is B_Pesquisa "&Pesquisar" in the search panel
    bool inMemoryCopy = false;   // the grid shows a buffered copy of the query's rows
};

// The frame every search dialog shares: the toolbar (B_OK, B_Cancela, the search button, the hidden
// B_Tabela), the search panel (field list, operator list, search text, case mode), the context menus
// with their keys, and the query on which the search contract runs. Descendants add the result grid
// and their own search and result.
class SearchForm : public widgets::Form {
public:
    // The comparison and bound value for the operator at a 0-based position of this dialog's list.
    formkit::Predicado Predicado(int operatorPosition, const std::string& value) const;

    widgets::Panel* Panel_ToolBar = nullptr;
    widgets::SpeedButton* B_OK = nullptr;
    widgets::SpeedButton* B_Cancela = nullptr;
    widgets::SpeedButton* B_Localiza = nullptr;  // on the toolbar; null when the button is B_Pesquisa
    widgets::SpeedButton* B_Pesquisa = nullptr;  // in the search panel; null when the button is B_Localiza
    widgets::SpeedButton* B_Tabela = nullptr;
    widgets::Panel* Panel1 = nullptr;
    widgets::ComboBox* ComboBox1 = nullptr;
    widgets::ComboBox* ComboBox2 = nullptr;
    widgets::Edit* Word_Search = nullptr;
    widgets::RadioButton* RadioMaiuscula = nullptr;
    widgets::RadioButton* RadioMinuscula = nullptr;
    widgets::RadioButton* RadioIdentico = nullptr;
    widgets::PopupMenu* PopupMenu1 = nullptr;
    widgets::MenuItem* Pesquisar1 = nullptr;
    widgets::MenuItem* OK1 = nullptr;
    widgets::MenuItem* Cancela1 = nullptr;
    widgets::PopupMenu* PopupMenu2 = nullptr;
    widgets::MenuItem* Localizar1 = nullptr;

    sql::Query& query() { return query_; }
    // The dataset the grid shows: the query itself, or its buffered copy.
    sql::Dataset& dataset();

protected:
    SearchForm(QWidget* owner, const std::string& databaseName, SearchFormTraits traits);

    widgets::SpeedButton& searchButton() { return B_Localiza ? *B_Localiza : *B_Pesquisa; }
    // The result's control, which takes the focus after Enter in the search text.
    virtual QWidget& resultControl() = 0;
    // The search run by the search button, F3 and Enter in the search text.
    virtual void B_LocalizaClick() = 0;
    virtual void FormShow();

    // Binds the statement parameters and opens the shown dataset again.
    void openWithParameters();
    void closeQuery();
    // The columns of the opening that `Open` made: the names the field list and the rewrites accept.
    void readColumns() { columns_ = SearchContract::columnsOf(dataset()); }
    // Fills the field list and selects the 1-based `position`; raises on a position outside the list.
    void fillFields(const std::vector<std::string>& names, int position);
    // Takes the last entry equal, upper-cased, to the name out of the field list (-1 when none).
    int removeFromList(const std::string& upperCaseName);
    void selectField(int position);
    void selectOperator(int position);
    // The filter rewrite from the search panel: the chosen field, operator, case mode and text.
    void applyFilter();
    // One row confirms the dialog; two or more put the first row current and end the action silently.
    void autoPick();

    QVBoxLayout* layout_ = nullptr;   // toolbar, search panel, then what descendants add
    QHBoxLayout* toolbar_ = nullptr;  // descendants add their buttons
    QGridLayout* panel_ = nullptr;
    sql::Query query_;
    ParametrosSql parameters_;
    std::vector<std::string> columns_;

private:
    void B_OKClick();
    void B_CancelaClick();
    void Localizar1Click();
    void Word_SearchChange();
    CaseMode caseMode() const;

    SearchFormTraits traits_;
    std::unique_ptr<BufferedDataset> copy_;
};

}  // namespace formkit
