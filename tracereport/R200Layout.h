#pragma once

#include <memory>
#include <string>

namespace report {
class Report;
}
namespace sql {
class Dataset;
}

namespace tracereport {

// ppReport_Rastreabilidade: A4 landscape, the filter captions in the page header, groups by product line,
// destination country and product with their totals, one line per master row and, under it, the row's
// boxes in one or two three-column lists. Band events are bound separately (R200Events).
class R200Layout {
public:
    // The datasets are read through pipelines named after their queries and must outlive the report.
    static std::unique_ptr<report::Report> build(sql::Dataset& master, sql::Dataset& analytic, sql::Dataset& addressed);

    // The chamber column: the slaughter sequence, centred under "Seq. Abate", or the chamber as designed.
    static void chamberColumn(report::Report& layout, bool bySlaughterSequence);

    // Element names the events and tests look up.
    static constexpr const char* kTitle = "ppLabel40";
    static constexpr const char* kLogo = "ppImage6";
    static constexpr const char* kMemoSif = "MemoSIF5";
    static constexpr const char* kChamberColumn = "ppLblCamaraSequencia";
    static constexpr const char* kChamberField = "ppDBText6";
    static constexpr const char* kAnalyticList = "ppSRR";
    static constexpr const char* kAddressedList = "ppSubReportRastreabilidadeEnderecadas";
    static constexpr const char* kAnalyticTitle = "ppLblEtiquetasRastreabilidade";
    static constexpr const char* kAvailable = "chkAvailableForSale";
    static constexpr const char* kBlocked = "chkBlockedProduction";
    static constexpr double kChamberWidth = 41.818;
    // The most lines the header's SIF list takes on a page, so that the rows always have room.
    static constexpr int kSifLines = 20;
};

}  // namespace tracereport
