#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tracereport/R200Filter.h"

namespace tracereport {

// What a code box's look-up found for a code.
struct R200Found {
    std::string description;            // DESCRICAO
    int64_t key = 0;                    // the line's SEQUENCIAL_LINHA, else the code typed
    std::optional<std::string> stored;  // the product's code as the database stores it
};

// One code box of the panel: the trio's base name, the caption beside it (the field a warning names) and
// the box's value in the filter.
struct R200CodeBox {
    const char* base;
    const char* field;
    R200Filter::Code R200Filter::*code;
};

// Runs the look-ups of the R200 code boxes (statements in R200Lookups) on the plug-in's connection. The
// screen runs one when a box is left, the run all of them again before it reads anything: a code no
// look-up finds is refused in both places, so it never reaches the queries.
class R200CodeLookup {
public:
    // The thirteen code boxes in tab order.
    static const std::vector<R200CodeBox>& boxes();
    // The box of a base name; raises for a base the panel has no box for.
    static const R200CodeBox& box(const std::string& base);

    // Looks the box's code `text` (trimmed, neither empty nor "0") up with the other boxes' values of
    // `filter`; nullopt when no row. The label box is looked up as typed; any other text that is not a
    // whole number in the 32-bit range raises EConvertError naming the field.
    static std::optional<R200Found> find(const std::string& base, const R200Filter& filter, const std::string& text);

    // The warning of a code the box's look-up did not find.
    static std::string notFoundMessage(const std::string& base);
};

}  // namespace tracereport
