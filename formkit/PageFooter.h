#pragma once

namespace report {
class Band;
}

namespace formkit {

// The page footer both reports share, under a rule: "KALUMBRA Software", the user, the print date and time,
// and at the right edge the page number with its word, or with the page count as well.
class PageFooter {
public:
    struct Options {
        double width = 197.3;
        bool userAsText = false;  // a text the header event fills instead of the query's USUARIO column
        bool printColon = false;  // "Emissão:" instead of "Emissão"
        bool pageCount = false;   // "Página 3 de 7" instead of "Página 3"
    };
    static void build(report::Band& footer, const Options& options);

    static constexpr const char* kUserValue = "userValue";
};

}  // namespace formkit
