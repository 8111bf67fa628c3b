#pragma once

#include <functional>
#include <memory>

#include "tracereport/R200Filter.h"

class QImage;
class QWidget;

namespace report {
class Report;
}

namespace tracereport {

class R200Queries;
class R200Panel;

// One R200 run, behind both toolbar buttons (B_VisualizaClick): works out the days in stock of a period,
// checks the filters, stages the SIF and product-mix lists in KIRVO.CLAUSULA_IN, fills the date editors'
// defaults, opens the master query and previews or prints the layout. Warnings go through the message
// dialogs; a failed check ends the run with nothing staged. Database errors propagate.
class R200Run {
public:
    struct Services {
        std::function<std::unique_ptr<QImage>()> logo;  // the company's logo, or null (LogotipoEmpresa)
        std::function<void(report::Report&)> preview;   // shows the report in a preview window, modally
        std::function<void(report::Report&)> print;     // sends it to the printer
    };

    // filter is the panel's value: the run rewrites it as it rewrites the panel. All four outlive the run.
    R200Run(R200Filter& filter, R200RunState& runState, R200Panel& panel, R200Queries& queries, Services services);

    void run(bool preview);

private:
    void periodDays();
    bool checkCodes();
    bool ValidaDataAbate();
    bool ValidaDataBase();
    bool ValidaDataProducao();
    bool ValidaDiasEstoque();
    bool ValidaMixProduto();
    void defaultDates();
    void CarregaFiltroSIF();
    void CarregaFiltroMixProduto();
    void deliver(bool preview);

    R200Filter& filter_;
    R200RunState& runState_;
    R200Panel& panel_;
    R200Queries& queries_;
    Services services_;
};

// A run of the R200 report on the plug-in's connection, as the screen's buttons start it: the report's
// queries for this run, the company logo, the preview window owned by owner (preview) or the printer.
// Everything the run creates dies with the call; the preview is modal.
void runR200(R200Filter& filter, R200Panel& panel, bool preview, QWidget* owner);

}  // namespace tracereport
