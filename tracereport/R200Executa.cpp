/*
 * Sets up one R200 run on the given filter with a new run state and query set, then hands R200Run
 * the logo, preview and print services and runs it once.
 */
#include "tracereport/R200Executa.h"

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Filtro.h"
#include "tracereport/R200Run.h"
#include "tracereport/Rotinas.h"

namespace tracereport {

void executaR200(R200Filtro& filtro, R200Painel& painel, bool visualiza, QWidget* dono) {
    R200Execucao execucao;
    R200Consultas consultas(filtro, execucao);
    R200Run::Servicos servicos;
    servicos.logotipo = [] { return LogotipoEmpresa(); };
    servicos.visualiza = [dono](report::Report& relatorio) { formkit::previewReport(relatorio, dono); };
    servicos.imprime = [](report::Report& relatorio) { formkit::printReport(relatorio); };
    // The state, the queries and the run are all locals, so none of them outlives this call.
    R200Run(filtro, execucao, painel, consultas, std::move(servicos)).executa(visualiza);
}

}  // namespace tracereport
