#include "tracereport/R200Run.h"

#include <cmath>
#include <string>

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "formkit/Warning.h"
#include "hostdb/ClausulaIn.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Eventos.h"
#include "tracereport/R200Layout.h"
#include "tracereport/R200Painel.h"
#include "tracereport/Rotinas.h"

namespace tracereport {

namespace {

using formkit::aviso;

// The three checks of a period, with the date's name in the warnings.
bool validaPeriodo(R200Painel& painel, const std::optional<core::TDateTime>& inicio,
                   const std::optional<core::TDateTime>& fim, const std::string& nome, const std::string& editorIni,
                   const std::string& editorFim) {
    if (!inicio) {
        aviso("ATENÇÃO! É necessário informar a " + nome + " Inicial. Por favor verifique.");
        painel.focusControl(editorIni);
        return false;
    }
    if (!fim) {
        aviso("ATENÇÃO! É necessário informar a " + nome + " Final. Por favor verifique.");
        painel.focusControl(editorFim);
        return false;
    }
    if (*inicio > *fim) {
        aviso("ATENÇÃO! A " + nome + " Final deverá ser maior ou igual a " + nome + " Inicial. Por favor verifique.");
        painel.focusControl(editorFim);
        return false;
    }
    return true;
}

std::string inteiro(double valor) { return core::FormatFloat("0", valor); }

}  // namespace

R200Run::R200Run(R200Filtro& filtro, R200Execucao& execucao, R200Painel& painel, R200Consultas& consultas,
                 Servicos servicos)
    : filtro_(filtro), execucao_(execucao), painel_(painel), consultas_(consultas), servicos_(std::move(servicos)) {}

void R200Run::executa(bool visualiza) {
    diasDoPeriodo();
    if (!ValidaDataAbate() || !ValidaDataBase() || !ValidaDataProducao() || !ValidaDiasEstoque() || !ValidaMixProduto())
        return;
    execucao_.vUtilizaFiltroDataBase = filtro_.dataBase ? 1 : 0;
    for (int chave = 1; chave <= 4; ++chave)
        LimpaClausulaIn(chave);
    execucao_.cabecalhoSIF.clear();
    execucao_.cabecalhoMixProduto.clear();
    datasPadrao();
    CarregaFiltroSIF();
    CarregaFiltroMixProduto();
    consultas_.abreMestre();
    emite(visualiza);
}

// A period replaces the final days in stock by the days from its start to the server's day, before any
// check: the box shows the new value even when a check stops the run.
void R200Run::diasDoPeriodo() {
    const std::optional<core::TDateTime>* inicio = filtro_.dataProducao ? &filtro_.dataProducaoIni
                                                   : filtro_.dataAbate  ? &filtro_.dataAbateIni
                                                                        : nullptr;
    if (!inicio)
        return;
    const double hoje = std::floor(DataHoraServidor());
    filtro_.diasEstoqueFim = hoje - (*inicio ? std::floor(**inicio) : 0);
    filtro_.diasEstoqueFimTexto = inteiro(filtro_.diasEstoqueFim);
    painel_.setDiasEstoqueFim(filtro_.diasEstoqueFim);
}

bool R200Run::ValidaDataAbate() {
    return !filtro_.dataAbate || validaPeriodo(painel_, filtro_.dataAbateIni, filtro_.dataAbateFim, "Data Abate",
                                               "edtDataAbateIni", "edtDataAbateFim");
}

bool R200Run::ValidaDataBase() {
    execucao_.vUtilizaFiltroDataBase = 0;
    if (!filtro_.dataBase)
        return true;
    if (!filtro_.dataBaseValor) {
        aviso("ATENÇÃO! É necessário informar a Data Base. Por favor verifique.");
        painel_.focusControl("edtDataBase");
        return false;
    }
    execucao_.vUtilizaFiltroDataBase = 1;
    // Shipped or cancelled labels without an exit date cannot be placed against a base date.
    sql::Query existe(DBXConnection);
    existe.setSqlText(
        "SELECT 1 EXISTE\n"
        "  FROM KIRVO_PCP.LOTE_ENTRADA L, KIRVO_MAT.ALMOXARIFADO A\n"
        " WHERE NVL(L.EXPEDIDO,0)+NVL(L.CANCELADO,0) > 0\n"
        "   AND L.DATA_MOVIMENTACAO_SAIDA IS NULL\n"
        "   AND L.DATA_PRODUCAO >= SYSDATE-:DIAS_ESTOQUE_FINAL\n"
        "   AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
        "   AND A.CODIGO_ALMOXARIFADO = DECODE(:CODIGO_ALMOXARIFADO,0,A.CODIGO_ALMOXARIFADO,:CODIGO_ALMOXARIFADO)\n"
        " ORDER BY NVL(L.EXPEDIDO,0)+NVL(L.CANCELADO,0), L.DATA_MOVIMENTACAO_SAIDA");
    existe.paramByName("CODIGO_ALMOXARIFADO").setAsFloat(filtro_.almoxarifado.valor);
    existe.paramByName("DIAS_ESTOQUE_FINAL").setAsFloat(filtro_.diasEstoqueFim);
    existe.open();
    if (!existe.isEmpty()) {
        aviso(
            "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
            "expedidas ou canceladas sem registro no campo data movimentação saída");
        return false;
    }
    return true;
}

bool R200Run::ValidaDataProducao() {
    return !filtro_.dataProducao || validaPeriodo(painel_, filtro_.dataProducaoIni, filtro_.dataProducaoFim,
                                                  "Data Produção", "edtDataProducaoIni", "edtDataProducaoFim");
}

bool R200Run::ValidaDiasEstoque() {
    if (filtro_.diasEstoqueFim < filtro_.diasEstoqueIni) {
        aviso(
            "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
            "Inicial. Por favor verifique.");
        painel_.focusControl("edtDiasEstoqueFim");
        return false;
    }
    return true;
}

bool R200Run::ValidaMixProduto() {
    if (filtro_.mixProduto && filtro_.mix.texto.empty()) {
        aviso("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.");
        return false;
    }
    return true;
}

// Empty date editors take today (the base date: now), whether their filter is on or not.
void R200Run::datasPadrao() {
    const core::TDateTime agora = core::Now();
    const core::TDateTime hoje = core::Date();
    if (!filtro_.dataBaseValor) {
        filtro_.dataBaseValor = agora;
        painel_.setDataBase(agora);
    }
    const struct {
        std::optional<core::TDateTime>& valor;
        void (R200Painel::*escreve)(core::TDateTime);
    } datas[] = {{filtro_.dataProducaoIni, &R200Painel::setDataProducaoIni},
                 {filtro_.dataProducaoFim, &R200Painel::setDataProducaoFim},
                 {filtro_.dataAbateIni, &R200Painel::setDataAbateIni},
                 {filtro_.dataAbateFim, &R200Painel::setDataAbateFim}};
    for (const auto& data : datas)
        if (!data.valor) {
            data.valor = hoje;
            (painel_.*data.escreve)(hoje);
        }
}

void R200Run::CarregaFiltroSIF() {
    execucao_.vUtilizaFiltroSIF = 0;
    bool vazio = true;
    for (const std::string& linha : filtro_.linhasSif)
        if (!core::Trim(linha).empty())
            vazio = false;
    if (vazio) {
        execucao_.cabecalhoSIF = "<Todos>";
        return;
    }
    bool primeira = true;
    for (const std::string& linha : filtro_.linhasSif) {
        if (core::Trim(linha).empty())
            continue;
        execucao_.vUtilizaFiltroSIF = 1;
        // Only a line that is not a number is skipped with a warning; a database error ends the run.
        double numero = 0;
        if (!core::TryStrToFloat(core::Trim(linha), numero)) {
            aviso("Campo Inválido: " + linha);
            continue;
        }
        GravaClausulaIn(2, core::Variant(numero));
        execucao_.cabecalhoSIF += primeira ? linha : ", " + core::Trim(linha);
        primeira = false;
    }
}

void R200Run::CarregaFiltroMixProduto() {
    execucao_.vUtilizaFiltroMixProduto = 0;
    if (!filtro_.mixProduto)
        return;
    execucao_.vUtilizaFiltroMixProduto = 1;
    execucao_.cabecalhoMixProduto = filtro_.mix.texto + " - " + filtro_.mix.descricao;
    hostdb::StageProductMix(4, filtro_.mix.valor, DBXConnection);
}

void R200Run::emite(bool visualiza) {
    auto relatorio = R200Layout::monta(consultas_.mestre(), consultas_.lista(false), consultas_.lista(true));
    R200Layout::colunaCamara(*relatorio, filtro_.sequenciaAbate());
    const R200Eventos eventos(filtro_, execucao_, consultas_, servicos_.logotipo);
    eventos.liga(*relatorio);
    formkit::deliverReport(*relatorio, visualiza, servicos_.visualiza, servicos_.imprime);
}

void executaR200(R200Filtro& filtro, R200Painel& painel, bool visualiza, QWidget* dono) {
    R200Execucao execucao;
    R200Consultas consultas(filtro, execucao);
    R200Run::Servicos servicos;
    servicos.logotipo = [] { return LogotipoEmpresa(); };
    servicos.visualiza = [dono](report::Report& relatorio) { formkit::previewReport(relatorio, dono); };
    servicos.imprime = [](report::Report& relatorio) { formkit::printReport(relatorio); };
    R200Run(filtro, execucao, painel, consultas, std::move(servicos)).executa(visualiza);
}

}  // namespace tracereport
