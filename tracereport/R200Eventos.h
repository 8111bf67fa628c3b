#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "tracereport/R200Filtro.h"

class QImage;

namespace report {
class Band;
class Report;
}  // namespace report

namespace tracereport {

class R200Consultas;
class SifHeaderText;

// The band events of the R200 layout: the page header (ppHeaderBand5BeforePrint) copies the filter value
// and the run's header texts into its elements on every page; the detail band (ppDetailBand5BeforePrint)
// shows the box lists by option and fills them with the boxes of the row about to print. Every call sets
// again each element it owns; the company logo is read once per run. A long SIF list prints whole from the
// first page on and shortened after it, so that the header always leaves room for the rows.
class R200Eventos {
public:
    using Logotipo = std::function<std::unique_ptr<QImage>()>;

    // All read while the report generates and must outlive it.
    R200Eventos(const R200Filtro& filtro, const R200Execucao& execucao, R200Consultas& consultas, Logotipo logotipo);
    ~R200Eventos();
    R200Eventos(const R200Eventos&) = delete;
    R200Eventos& operator=(const R200Eventos&) = delete;

    void liga(report::Report& layout) const;

    void ppHeaderBand5BeforePrint(report::Band& cabecalho) const;
    void ppDetailBand5BeforePrint(report::Report& layout) const;

private:
    const R200Filtro& filtro_;
    const R200Execucao& execucao_;
    R200Consultas& consultas_;
    Logotipo logotipo_;
    // The page the header prints on (counted from the report's start) and the SIF list split for the pages.
    mutable int pagina_ = 0;
    mutable std::unique_ptr<SifHeaderText> sif_;
    // Read on the first page: every page shows the same picture, which the Document and the PDF then hold once.
    mutable std::optional<std::unique_ptr<QImage>> logotipoLido_;
};

}  // namespace tracereport
