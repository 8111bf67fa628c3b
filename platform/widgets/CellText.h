#pragma once

#include <string>

namespace sql {
class Dataset;
}

namespace widgets {

// The text a grid shows for a value of a dataset: as the field reads it as a string, with the field's
// display format applied to numbers and dates; null shows nothing.
std::string cellText(sql::Dataset& dataset, int row, int column);
// Numbers stand right-aligned in grids.
bool isNumericColumn(sql::Dataset& dataset, int column);

}  // namespace widgets
