#pragma once

#include <string>

#include "formkit/PrintDialog.h"
#include "formkit/TF_Single_Form5.h"

class QFrame;

namespace widgets {
class DataGrid;
}

namespace formkit {

// A consultation window: search, detail, print and chart buttons after the exit button, and the sort of a
// grid by a clicked column title. The detail and print buttons have no handler here; the chart button is
// hidden.
class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    QFrame* ToolButton1;
    widgets::SpeedButton* B_Localiza;
    widgets::SpeedButton* b_detalhe;
    widgets::SpeedButton* b_imprime;
    widgets::SpeedButton* b_grafico;
    PrintDialog PrintDialog1;

    // Clears the active control, so that its exit check (validation, lookup of a typed code) runs before
    // the search; its error reaches the caller. Descendants call it first in their search handlers.
    virtual void B_LocalizaClick(QObject& sender);

    // Sorts the grid's query by the column, ascending, for the grid's title-click event:
    //   grid->onTitleClick = [this](widgets::DataGrid& g, const std::string& field) { CliqueTitulo(g, field); };
    // The query's text follows the search contract (SearchContract): its ORDER BY marker and all after it
    // are replaced (without the marker, the WHERE marker is added first), then the query opens again under
    // the hourglass. Raises when the grid shows no query or the name is not one of its columns; an error
    // of the opening reaches the caller once the cursor is back.
    void CliqueTitulo(widgets::DataGrid& grid, const std::string& field);
};

}  // namespace formkit
