#pragma once

#include <optional>
#include <string>

namespace widgets {

// A column of a TableView: bound to a dataset field by index (-1: unbound, shows nothing). A check
// column shows a check box for the field's "1"/"0" text and writes it back into the dataset in memory.
struct TableColumn {
    std::string name;
    std::optional<std::string> caption;  // none: the field's name
    int field = -1;
    bool visible = true;
    bool check = false;
};

}  // namespace widgets
