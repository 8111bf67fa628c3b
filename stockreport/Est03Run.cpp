#include "stockreport/Est03Run.h"

#include <cmath>

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "formkit/Warning.h"
#include "hostdb/ClausulaIn.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Dialogs.h"
#include "stockreport/Est03Consultas.h"
#include "stockreport/Est03Filtro.h"
#include "stockreport/Est03Fontes.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03Montagem.h"
#include "stockreport/Est03Painel.h"
#include "stockreport/Est03RefusedCodes.h"
#include "stockreport/Connection.h"

namespace stockreport {

namespace {

using formkit::aviso;

void erro(const std::string& texto) { widgets::messageDlg(texto, widgets::MessageKind::Error, widgets::mbOK); }

bool periodoInvalido(const std::optional<core::TDateTime>& inicio, const std::optional<core::TDateTime>& fim) {
    return !inicio || !fim || *fim < *inicio;
}

}  // namespace

Est03Run::Est03Run(Est03Filtro& filtro, Est03Execucao& execucao, Est03Painel& painel, Est03Fontes& fontes,
                   Servicos servicos)
    : filtro_(filtro), execucao_(execucao), painel_(painel), fontes_(fontes), servicos_(std::move(servicos)) {}

void Est03Run::executa(bool visualiza) {
    painel_.focusControl("edtEspecieMovimento");
    if (!checkCodes())
        return;

    if (filtro_.mixProduto && !filtro_.mixCode) {
        aviso("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.");
        return;
    }

    // The production period replaces the maximum days in stock by the days from its start to the server's
    // day. Without a start date there is nothing to count: the period check below reports it.
    if (filtro_.periodoProducao && filtro_.dataInicial) {
        const double hoje = std::trunc(hostdb::DataHoraServidor(Data_Base));
        const auto dias = static_cast<long long>(std::trunc(hoje - *filtro_.dataInicial));
        filtro_.diasEstoqueFim = std::to_string(dias);
        filtro_.maximumDays = static_cast<double>(dias);
        painel_.setDiasEstoqueFim(filtro_.diasEstoqueFim);
    }

    if (filtro_.quebra == 11 && !(filtro_.tendal && !filtro_.desossa && !filtro_.miudos && !filtro_.subProduto)) {
        aviso("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.");
        return;
    }

    if (!ValidaPeriodos() || !ValidaDiasEstoque())
        return;

    preparaListas();
    if (filtro_.mixProduto)
        preencheMix();
    if (filtro_.dataBase && !verificaDataBase())
        return;
    emite(visualiza);
}

// Codes the screen's look-ups refuse, typed or set without them: the company the user may not see, a
// product line that does not exist. Nothing of the panel or of the run has changed
// when one is refused.
bool Est03Run::checkCodes() {
    const std::string empresa = core::Trim(filtro_.empresa);
    if (!empresa.empty() && empresa != "0") {
        if (permittedCompanyName(filtro_.companyCode).isNullOrEmpty()) {
            aviso(refusedCompanyMessage);
            painel_.focusControl("edt_empresa");
            return false;
        }
    }
    const std::string linha = core::Trim(filtro_.linha);
    execucao_.v_sequencialLinha = 0;
    if (!linha.empty() && linha != "0") {
        const core::Variant sequencial = hostdb::BuscaValor("KIRVO_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "",
                                                            core::Variant(linha), Data_Base);
        if (sequencial.isNullOrEmpty()) {
            aviso(refusedLineMessage);
            painel_.focusControl("edLinha");
            return false;
        }
        execucao_.v_sequencialLinha = sequencial.toDouble();
    }
    return true;
}

bool Est03Run::ValidaPeriodos() {
    if (filtro_.periodoProducao && periodoInvalido(filtro_.dataInicial, filtro_.dataFinal)) {
        erro("Período de Produção inválido!");
        painel_.focusControl("DT_Inicial");
        return false;
    }
    if (filtro_.periodoEmbalagem && periodoInvalido(filtro_.dataEmbalagemInicio, filtro_.dataEmbalagemFim)) {
        erro("Período de Embalagem inválido!");
        painel_.focusControl("DT_EmbalagemInicio");
        return false;
    }
    return true;
}

bool Est03Run::ValidaDiasEstoque() {
    if (!filtro_.minimumDays) {
        aviso("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.");
        painel_.focusControl("EdtDiasEstoqueIni");
        return false;
    }
    if (!filtro_.maximumDays) {
        aviso("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.");
        painel_.focusControl("EdtDiasEstoqueFim");
        return false;
    }
    if (*filtro_.maximumDays < *filtro_.minimumDays) {
        aviso(
            "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
            "Inicial. Por favor verifique.");
        painel_.focusControl("EdtDiasEstoqueFim");
        return false;
    }
    return true;
}

void Est03Run::preparaListas() {
    execucao_.vUtilizaFiltroLote = 0;
    execucao_.vUtilizaFiltroSIF = 0;
    execucao_.vUtilizaFiltroEspecieMovimento = 0;
    execucao_.vUtilizaFiltroMixProduto = 0;
    execucao_.vUtilizaFiltroDataBase = 0;
    for (int chave = 1; chave <= 4; ++chave)
        hostdb::LimpaClausulaIn(chave, Data_Base);
    execucao_.cabecalhoSIF.clear();
    execucao_.cabecalhoEspecieMovimento.clear();
    execucao_.cabecalhoMixProduto.clear();

    // The slaughter lots are staged under key 1 as the form always did; no query of the report reads them.
    preencheLista(filtro_.linhasLoteAbate, 1, nullptr, execucao_.vUtilizaFiltroLote);
    preencheLista(filtro_.linhasSif, 2, &execucao_.cabecalhoSIF, execucao_.vUtilizaFiltroSIF);
    preencheLista(filtro_.linhasEspecieMovimento, 3, &execucao_.cabecalhoEspecieMovimento,
                  execucao_.vUtilizaFiltroEspecieMovimento);
}

void Est03Run::preencheLista(const std::vector<std::string>& linhas, int chave, std::string* cabecalho, double& flag) {
    bool vazia = true;
    for (const std::string& linha : linhas)
        if (!core::Trim(linha).empty())
            vazia = false;
    if (vazia) {
        if (cabecalho)
            *cabecalho = "<Todos>";
        return;
    }
    bool primeira = true;
    for (const std::string& linha : linhas) {
        if (core::Trim(linha).empty())
            continue;
        flag = 1;
        // Only a line that is not a number is skipped with a warning; a database error ends the run.
        core::Variant valor;
        try {
            valor = chave == 3 ? core::Variant(linha) : core::Variant(core::StrToFloat(linha));
        } catch (const core::EConvertError&) {
            aviso("Campo Inválido: " + linha);
            continue;
        }
        hostdb::GravaClausulaIn(chave, valor, Data_Base);
        if (cabecalho) {
            *cabecalho += primeira ? linha : ", " + core::Trim(linha);
            primeira = false;
        }
    }
}

void Est03Run::preencheMix() {
    execucao_.vUtilizaFiltroMixProduto = 1;
    execucao_.cabecalhoMixProduto = filtro_.mixProdutoCodigo + " - " + filtro_.mixProdutoDescricao;
    hostdb::StageProductMix(4, *filtro_.mixCode, Data_Base);
}

bool Est03Run::verificaDataBase() {
    execucao_.vUtilizaFiltroDataBase = 1;
    // Without a base date the Data Base filter cannot hold: the queries would compare with nothing.
    if (!filtro_.dataBaseValor || *filtro_.dataBaseValor <= 0) {
        aviso("ATENÇÃO! É necessário informar a Data Base. Por favor verifique.");
        return false;
    }
    sql::Query existe(Data_Base);
    for (const char* linha :
         {" select 1 existe    ", "  from kirvo_pcp.lote_entrada l ", "      ,kirvo_mat.almoxarifado a     ",
          " where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 ", "   and l.data_movimentacao_saida is null ",
          "   and l.data_producao >= sysdate-100 ", "   and a.codigo_almoxarifado = l.codigo_almoxarifado ",
          "   and a.codigo_almoxarifado = decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,"
          ":codigo_almoxarifado) ",
          "   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida "})
        existe.addLine(linha);
    if (core::Trim(filtro_.almoxarifado).empty()) {
        filtro_.almoxarifado = "0";
        filtro_.warehouseCode = 0;
        painel_.setAlmoxarifado("0");
    }
    existe.paramByName("codigo_almoxarifado").setAsFloat(static_cast<double>(filtro_.warehouseCode));
    existe.open();
    if (!existe.isEmpty()) {
        aviso(
            "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
            "expedidas ou canceladas sem registro no campo data movimentação saída");
        return false;
    }
    return true;
}

void Est03Run::emite(bool visualiza) {
    const Est03Layout* layout = est03LayoutDaQuebra(filtro_.quebra, filtro_.analitico());
    if (!layout)
        return;
    sql::Dataset& resumo = fontes_.abreResumo(filtro_.quebra);
    if (filtro_.quebra == 12 && resumo.isEmpty()) {
        aviso("Não existe dados para Impressão");
        return;
    }
    if (filtro_.quebra == 14 && resumo.isEmpty()) {
        widgets::messageDlg("Atenção! Para os parâmetros informados não existe dados para ser impresso!",
                            widgets::MessageKind::Information, widgets::mbOK);
        return;
    }
    sql::Dataset* lista = layout->consultaLista ? fontes_.lista(filtro_.quebra, false) : nullptr;
    sql::Dataset* enderecadas = layout->consultaEnderecadas ? fontes_.lista(filtro_.quebra, true) : nullptr;
    auto relatorio = Est03Montagem::monta(*layout, {&resumo, lista, enderecadas});
    const Est03Eventos eventos(filtro_, execucao_, servicos_.eventos);
    eventos.liga(*relatorio, *layout, lista, enderecadas);
    formkit::deliverReport(*relatorio, visualiza, servicos_.visualiza, servicos_.imprime);
}

void executaEst03(Est03Filtro& filtro, Est03Painel& painel, bool visualiza, QWidget* dono) {
    Est03Execucao execucao;
    Est03Consultas consultas(filtro, execucao);
    Est03Run::Servicos servicos;
    servicos.eventos.logotipo = [] { return hostdb::LogotipoEmpresa(Data_Base); };
    servicos.eventos.usuarioBanco = [] { return hostdb::UsuarioBanco(Data_Base); };
    servicos.visualiza = [dono](report::Report& relatorio) { formkit::previewReport(relatorio, dono); };
    servicos.imprime = [](report::Report& relatorio) { formkit::printReport(relatorio); };
    Est03Run(filtro, execucao, painel, consultas, std::move(servicos)).executa(visualiza);
}

}  // namespace stockreport
