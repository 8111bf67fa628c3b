#pragma once

#include <functional>
#include <memory>

#include "tracereport/R200Filtro.h"

class QImage;
class QWidget;

namespace report {
class Report;
}

namespace tracereport {

class R200Consultas;
class R200Painel;

// One R200 run, behind both toolbar buttons (B_VisualizaClick): works out the days in stock of a period,
// checks the filters, stages the SIF and product-mix lists in KIRVO.CLAUSULA_IN, fills the date editors'
// defaults, opens the master query and previews or prints the layout. Warnings go through the message
// dialogs; a failed check ends the run with nothing staged. Database errors propagate.
class R200Run {
public:
    struct Servicos {
        std::function<std::unique_ptr<QImage>()> logotipo;  // the company's logo, or null (LogotipoEmpresa)
        std::function<void(report::Report&)> visualiza;     // shows the report in a preview window, modally
        std::function<void(report::Report&)> imprime;       // sends it to the printer
    };

    // filtro is the panel's value: the run rewrites it as it rewrites the panel. All four outlive the run.
    R200Run(R200Filtro& filtro, R200Execucao& execucao, R200Painel& painel, R200Consultas& consultas,
            Servicos servicos);

    void executa(bool visualiza);

private:
    void diasDoPeriodo();
    bool ValidaDataAbate();
    bool ValidaDataBase();
    bool ValidaDataProducao();
    bool ValidaDiasEstoque();
    bool ValidaMixProduto();
    void datasPadrao();
    void CarregaFiltroSIF();
    void CarregaFiltroMixProduto();
    void emite(bool visualiza);

    R200Filtro& filtro_;
    R200Execucao& execucao_;
    R200Painel& painel_;
    R200Consultas& consultas_;
    Servicos servicos_;
};

// A run of the R200 report on the plug-in's connection, as the screen's buttons start it: the report's
// queries for this run, the company logo, the preview window owned by dono (visualiza) or the printer.
// Everything the run creates dies with the call; the preview is modal.
void executaR200(R200Filtro& filtro, R200Painel& painel, bool visualiza, QWidget* dono);

}  // namespace tracereport
