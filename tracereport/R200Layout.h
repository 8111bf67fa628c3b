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
// boxes in one or two three-column lists. Band events are bound separately (R200Eventos).
class R200Layout {
public:
    // The datasets are read through pipelines named after their queries and must outlive the report.
    static std::unique_ptr<report::Report> monta(sql::Dataset& mestre, sql::Dataset& ana, sql::Dataset& enderecadas);

    // The chamber column: the slaughter sequence, centred under "Seq. Abate", or the chamber as designed.
    static void colunaCamara(report::Report& layout, bool sequenciaAbate);

    // Element names the events and tests look up.
    static constexpr const char* kTitulo = "ppLabel40";
    static constexpr const char* kLogotipo = "ppImage6";
    static constexpr const char* kMemoSif = "MemoSIF5";
    static constexpr const char* kColunaCamara = "ppLblCamaraSequencia";
    static constexpr const char* kCampoCamara = "ppDBText6";
    static constexpr const char* kListaAna = "ppSRR";
    static constexpr const char* kListaEnderecadas = "ppSubReportRastreabilidadeEnderecadas";
    static constexpr const char* kTituloAna = "ppLblEtiquetasRastreabilidade";
    static constexpr const char* kDisponivel = "chkAvailableForSale";
    static constexpr const char* kBloqueada = "chkBlockedProduction";
    static constexpr double kLarguraCamara = 41.818;
    // The most lines the header's SIF list takes on a page, so that the rows always have room.
    static constexpr int kLinhasSif = 20;
};

}  // namespace tracereport
