/*
 * Sets up one EST03 run on the host's database. The run state, query set and query sources are
 * locals of this call and go out of scope when it returns. The run's services take the host's logo
 * and database-user look-ups and the preview and print calls, and executa picks between them with
 * visualiza.
 */
#include "stockreport/Est03Executa.h"

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "hostdb/HostRoutines.h"
#include "stockreport/Est03Consultas.h"
#include "stockreport/Est03Filtro.h"
#include "stockreport/Est03FontesConsultas.h"
#include "stockreport/Est03Run.h"

namespace stockreport {

void executaEst03(Est03Filtro& filtro, Est03Painel& painel, bool visualiza, QWidget* dono) {
    Est03Execucao execucao;
    Est03Consultas consultas(filtro, execucao);
    Est03FontesConsultas fontes(consultas);
    Est03Run::Servicos servicos;
    servicos.eventos.logotipo = [] { return hostdb::LogotipoEmpresa(Data_Base); };
    servicos.eventos.usuarioBanco = [] { return hostdb::UsuarioBanco(Data_Base); };
    // dono is captured as a pointer, so the preview window gets the caller's widget as its owner.
    servicos.visualiza = [dono](report::Report& relatorio) { formkit::previewReport(relatorio, dono); };
    servicos.imprime = [](report::Report& relatorio) { formkit::printReport(relatorio); };
    Est03Run(filtro, execucao, painel, fontes, std::move(servicos)).executa(visualiza);
}

}  // namespace stockreport
