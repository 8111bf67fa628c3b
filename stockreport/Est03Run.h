#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stockreport/Est03Eventos.h"

class QWidget;

namespace report {
class Report;
}

namespace stockreport {

class Est03Fontes;
class Est03Painel;
struct Est03Execucao;
struct Est03Filtro;

// One EST03 run, behind both toolbar buttons (Imprime_Visualiza): checks the filter, stages the value lists
// in KIRVO.CLAUSULA_IN, sets the flags and header texts, refuses the Data Base option when the stock cannot
// support it, opens the break's summary query and previews or prints its layout. Messages go through the
// message dialogs; a check that fails stops the run without a report, leaving done what was done.
class Est03Run {
public:
    struct Servicos {
        Est03Eventos::Servicos eventos;                  // logo and database user for the headers
        std::function<void(report::Report&)> visualiza;  // shows the report in a preview window, modally
        std::function<void(report::Report&)> imprime;    // sends it to the printer
    };

    // filtro is the panel's value (the run rewrites its maximum days and storage code as it rewrites the
    // panel); execucao is what the queries' handlers read. Both outlive the run.
    Est03Run(Est03Filtro& filtro, Est03Execucao& execucao, Est03Painel& painel, Est03Fontes& fontes, Servicos servicos);

    void executa(bool visualiza);

private:
    bool checkCodes();
    bool ValidaPeriodos();
    bool ValidaDiasEstoque();
    void preparaListas();
    void preencheLista(const std::vector<std::string>& linhas, int chave, std::string* cabecalho, double& flag);
    void preencheMix();
    bool verificaDataBase();
    void emite(bool visualiza);

    Est03Filtro& filtro_;
    Est03Execucao& execucao_;
    Est03Painel& painel_;
    Est03Fontes& fontes_;
    Servicos servicos_;
};

// A run of the EST03 report on the host's database, as the screen's buttons start it: the report's queries
// for this run, the headers' logo and user from the host, the preview window owned by dono (visualiza) or
// the printer. Everything the run creates dies with the call; the preview is modal.
void executaEst03(Est03Filtro& filtro, Est03Painel& painel, bool visualiza, QWidget* dono);

}  // namespace stockreport
