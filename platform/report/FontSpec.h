#pragma once

#include <string>

namespace report {

// A font as a layout names it; FontMapper turns it into the font installed on this system.
struct FontSpec {
    std::string family = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

}  // namespace report
