#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Form.h"

namespace widgets {
class DataGrid;
class Edit;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// The oldest search dialog: its caller writes the query itself, with the parameter `WordSearch` for the
// search pattern when `WordSearch` is set, and reads the confirmed row's values afterwards.
class TF_PesquisaGlobal : public widgets::Form {
public:
    explicit TF_PesquisaGlobal(const std::string& databaseName, QWidget* owner = nullptr);

    int ResultField = 1;      // 1-based column returned by Open
    bool WordSearch = false;  // the search panel is in use

    // The caller writes the SQL of this query before Open.
    sql::Query& Query() { return query_; }

    // Shows the window; confirmed on a row: the value of column `ResultField`, and every value of the row
    // is kept for GetResults; cancelled (or confirmed on an empty result): Null. The query is closed after.
    core::Variant Open();
    // A value (1-based column) of the last confirmed row; raises outside that row.
    core::Variant GetResults(int column) const;

    widgets::SpeedButton* B_OK = nullptr;
    widgets::SpeedButton* B_Cancela = nullptr;
    widgets::SpeedButton* B_Tabela = nullptr;
    widgets::Panel* Panel1 = nullptr;
    widgets::SpeedButton* B_Pesquisa = nullptr;
    widgets::Label* Label1 = nullptr;
    widgets::Edit* Word_Search = nullptr;
    widgets::RadioButton* RadioButton1 = nullptr;
    widgets::RadioButton* RadioButton2 = nullptr;
    widgets::RadioButton* RadioButton3 = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    widgets::PopupMenu* PopupMenu1 = nullptr;
    widgets::MenuItem* Pesquisar1 = nullptr;
    widgets::MenuItem* OK1 = nullptr;
    widgets::MenuItem* Cancela1 = nullptr;
    widgets::PopupMenu* PopupMenu2 = nullptr;
    widgets::MenuItem* Pesquisar2 = nullptr;

private:
    void FormShow();
    void B_PesquisaClick();
    void setDefaults();

    sql::Query query_;
    std::vector<core::Variant> Results;
};

// The long-lived instance of the plug-in that creates one at load.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace formkit
