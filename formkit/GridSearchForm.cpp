/*
 * Builds the grid variant of the search dialog. The constructor adds DBGrid1 under the frame's
 * panels and wires a double click to OK and a title click to sorting. prepare binds the grid once,
 * rebuilds and opens the query, and loads the field and operator lists. Searches and sorts reopen
 * the query with the stored parameters.
 */
#include "formkit/GridSearchForm.h"

#include <QVBoxLayout>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/HourglassCursor.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

GridSearchForm::GridSearchForm(QWidget* owner, const std::string& databaseName, GridFormTraits traits)
    : SearchForm(owner, databaseName, traits.frame), traits_(std::move(traits)) {
    DBGrid1 = new widgets::DataGrid(this, "DBGrid1");
    DBGrid1->popupMenu = PopupMenu1;
    DBGrid1->setMultiSelect(traits_.multipleSelection);
    // A stretch of 1 gives the grid the dialog's spare height.
    layout_->addWidget(DBGrid1, 1);
    DBGrid1->onDblClick = [this](QObject&) { B_OK->click(); };
    DBGrid1->onTitleClick = [this](widgets::DataGrid&, const std::string& field) { DBGrid1TitleClick(field); };
}

QWidget& GridSearchForm::resultControl() { return *DBGrid1; }

// The shown dataset is known only once the whole dialog is built; its after-open handler must be in place
// before the grid takes it, so that it runs after the grid has read the new columns.
void GridSearchForm::bindGrid() {
    // A repeated prepare keeps the first binding and after-open handler.
    if (DBGrid1->dataset() == &dataset())
        return;
    if (traits_.hideRowid) {
        dataset().afterOpen = [this](sql::Dataset&) {
            // Names are compared in ASCII upper case, so "rowid" or "RowId" columns are hidden
            // too.
            for (int c = 0; c < DBGrid1->columnCount(); ++c)
                if (core::UpperCaseAscii(DBGrid1->fieldName(c)) == "ROWID")
                    DBGrid1->setColumnVisible(c, false);
        };
    }
    DBGrid1->setDataset(&dataset());
}

void GridSearchForm::prepare(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                             bool withSearch, const std::string& orderField, const ParametrosSql& parameters) {
    bindGrid();
    // The query is closed before its text and parameters change, so the opening below uses the new
    // ones.
    closeQuery();
    parameters_ = parameters;
    SearchContract::build(query_, sql, orderField);
    openWithParameters();
    readColumns();
    // resultField is 1-based. With 3 columns, 1 to 3 pass, while 0 or 4 raise.
    if (resultField < 1 || resultField > static_cast<int>(columns_.size()))
        throw core::Exception("ResultField " + std::to_string(resultField) + " is outside the " +
                              std::to_string(columns_.size()) + " columns of the search result");
    Panel1->setVisible(withSearch);
    if (B_Localiza)
        B_Localiza->setVisible(withSearch);
    Pesquisar1->enabled = withSearch;
    if (withSearch) {
        fillFields(columns_, defaultField);
        if (traits_.rowidNotListed)
            removeFromList("ROWID");
        selectOperator(defaultOperator);
    }
    // The show handler reads this: 1 means the search panel is in use, 0 means it is not.
    tag = withSearch ? 1 : 0;
}

std::string GridSearchForm::textAt(int line, int resultField) {
    sql::Dataset& d = dataset();
    d.moveTo(line);
    // Subtracting 1 converts the 1-based position to the field index.
    return d.field(resultField - 1).asString();
}

void GridSearchForm::B_LocalizaClick() {
    widgets::HourglassCursor hourglass;
    // The panel's condition goes into the query before reopening, so the parameters are bound
    // again over the new text.
    applyFilter();
    openWithParameters();
    if (traits_.autoPick)
        autoPick();
}

void GridSearchForm::DBGrid1TitleClick(const std::string& field) {
    widgets::HourglassCursor hourglass;
    SearchContract::sort(query_, columns_, field);
    openWithParameters();
}

}  // namespace formkit
