#pragma once

namespace formkit {

// Style of a single-select search dialog: the grid alone, or the grid with the search panel.
enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

}  // namespace formkit
