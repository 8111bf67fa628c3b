#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace formkit {

// A product code as the user typed it, the form the database stores it in, and its number. The look-up of
// the typed text finds the stored form ("0101" for a typed 101); a statement that compares the code column
// as text needs that form, since the number 101 never equals "0101".
struct StoredCode {
    std::string typed;   // the box's text the look-up found the code for
    std::string stored;  // empty while no look-up of `typed` returned the code
    double number = 0;   // 0: every code

    // What the statements bind: the stored form when the look-up found one, else the number.
    core::Variant bound() const {
        return number != 0 && !stored.empty() ? core::Variant(stored) : core::Variant(number);
    }
};

}  // namespace formkit
