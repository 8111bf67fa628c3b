#pragma once

#include <string>

namespace widgets {
class DataGrid;
}

namespace formkit {

// The older sort by a clicked column title, for a query whose text its caller wrote: the text's first
// "where" and "order by" (in any letter case) split it; the condition is kept and the order replaced by
// the quoted column, ascending, or descending when the text is already sorted ascending by it.
std::string TextSortedByColumn(const std::string& text, const std::string& column);

// Sorts the query behind the grid by the column `field` (one of the result's columns). Nothing happens
// when the grid's dataset is not a query. When the sorted query fails, shows "Erro no filtro!", puts
// the previous text back, opens it again and ends the action silently.
void OrdenarPorColuna(widgets::DataGrid& grid, const std::string& field);

}  // namespace formkit
