#pragma once

#include <string>

#include "formkit/SearchForm.h"

namespace widgets {
class DataGrid;
}

namespace formkit {

// What tells the grid dialogs apart, beyond the frame's differences.
struct GridFormTraits {
    SearchFormTraits frame;
    bool hideRowid = true;       // ROWID columns are hidden in the grid after every opening
    bool rowidNotListed = true;  // the field list leaves ROWID out
    bool autoPick = true;        // a search finding one row confirms, two or more stop silently
    bool multipleSelection = false;
};

// The search dialogs whose result is a data grid `DBGrid1`: the caller's SELECT wrapped by the search
// contract, the search from the panel, the sort by a clicked column title, confirmation by double click.
class GridSearchForm : public SearchForm {
public:
    widgets::DataGrid* DBGrid1 = nullptr;

protected:
    GridSearchForm(QWidget* owner, const std::string& databaseName, GridFormTraits traits);

    QWidget& resultControl() override;
    void B_LocalizaClick() override;

    // The first steps of an `Open`: the query text, the statement parameters, the unfiltered opening, the
    // field and operator lists (with the search panel) and the Tag that the show handler reads. Raises
    // when the SELECT fails or a position is outside its list or the result.
    void prepare(const std::string& sql, int resultField, int defaultField, int defaultOperator, bool withSearch,
                 const std::string& orderField, const ParametrosSql& parameters);
    // Column `resultField` (1-based among all columns) of a row, as text (a null is empty).
    std::string textAt(int line, int resultField);

private:
    void DBGrid1TitleClick(const std::string& field);
    void bindGrid();

    GridFormTraits traits_;
};

}  // namespace formkit
