#pragma once

#include <string>

namespace report {
class Band;
class Pipeline;
class SubReport;
}  // namespace report

namespace stockreport {

// The box lists printed under a summary row in the analytic mode: a sub-report in four columns of 49.3 mm,
// filled left to right, each entry two values joined by a dash, in font 7.
class Est03BoxList {
public:
    enum class Kind {
        ProductionLabel,  // "Produção" - "Etiqueta": production date and box number
        NumberWeight,     // "N." - "Peso": box number and weight
        ProductSheet      // product sheets: "Etiqueta" (first list, no title) or "N." - "Peso"
    };

    // Adds the list to the detail band at top. The first list is titled "Etiquetas" (the detail event may
    // retitle it), the addressed list "Endereçadas"; the addressed list moves down under the first one.
    static report::SubReport& build(report::Band& detail, const std::string& name, Kind kind, bool addressed,
                                    double top, const report::Pipeline& dataset);
};

}  // namespace stockreport
