#pragma once

#include <string>

#include "platform/report/Document.h"

namespace reporttest {

// A generated Document as text, one primitive a line in drawing order under a line per page, positions in
// millimetres from the paper's top left corner with two decimals, fonts by family, size and style:
//   page 1 (number 1 of 3) 210.00 x 297.00
//     text [6.35 6.35 50.00 5.00] Arial 14 bold right "Estoque"
//     line 6.35,10.00 203.65,10.00 0.75pt
//     rect [6.35 20.00 30.00 4.00] fill 255,255,128
//     image [6.35 6.35 46.60 14.60] 200x100
//     check [150.00 40.00 3.00 3.00] ticked
// Colours are written only when they are not the default (black text, lines and boxes).
std::string dump(const report::Document& document);

}  // namespace reporttest
