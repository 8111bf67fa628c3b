#pragma once

#include <string>

namespace report {
class Band;
}

namespace stockreport {

// The page header every EST03 layout shares: logo, title, the filter block of nine rows (ten in the address
// layouts) and the "EST03" tag. Its values carry design texts that the header event replaces before a page
// prints; the elements it names are those of Est03Elementos.h.
class Est03PageHeader {
public:
    struct Options {
        std::string title;                // the design title
        double width = 197.3;             // printable width of the layout
        bool smallLogo = false;           // 42.1 x 12.4 mm instead of 46.6 x 14.6 mm
        bool daysWithoutColon = false;    // "Dias Estoque" without the colon
        bool availableTwoBlanks = false;  // "Câmaras  Disponíveis"
        bool address = false;             // address layouts: company as a text, the "Endereço:" row
    };

    // Builds the header into the band and returns the top under its last rule, where the column captions go.
    // Everything under the SIF memo moves down with it when a memo stretches.
    static double build(report::Band& header, const Options& options);
};

}  // namespace stockreport
