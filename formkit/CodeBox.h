#pragma once

#include <string>

namespace formkit {

// One code box of a report panel as a run takes it, in one value so that what the headers print and what the
// statements bind come from the same read: the box's text as shown, its number (read once when the screen
// fills the filter value), its description label's caption and the key of its last successful look-up.
// Number is the type the report's statements take the code as: a whole code, or a numeric edit's value.
template <typename Number>
struct CodeBox {
    std::string text = "0";   // the box's text as shown
    Number value = 0;         // its number; 0 for an empty box (every value)
    std::string description;  // the description label's caption
    int tag = 0;              // the key its last successful look-up kept (a product line's SEQUENCIAL_LINHA)
};

}  // namespace formkit
