#pragma once

#include <string>
#include <vector>

class QTableView;

namespace widgets {

// What a person would see cut in a table: each visible column title and each cell text (of the rows
// the model holds) that does not fit in its column, measured with the fonts the table draws with and
// the style's margins. Empty when everything can be read in full.
std::vector<std::string> cutTexts(const QTableView& table);

}  // namespace widgets
