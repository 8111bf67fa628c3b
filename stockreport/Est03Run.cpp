/*
 * Runs the EST03 report from the screen's filter. The run checks codes, mix, grouping, periods and
 * day range, stages the in-clause lists and the mix, checks the base date, and then builds and
 * delivers the layout. Each failing check warns, moves the focus through Est03Panel and stops the
 * run. The stages write runState_, which the query handlers read by reference when the queries
 * open. runEst03 connects the real queries and host services and holds them for the length of one
 * run.
 */
#include "stockreport/Est03Run.h"

#include <cmath>

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "formkit/RunValues.h"
#include "formkit/Warning.h"
#include "hostdb/InClauseLists.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Dialogs.h"
#include "stockreport/Est03CodeLookups.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Filter.h"
#include "stockreport/Est03Sources.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03LayoutBuilder.h"
#include "stockreport/Est03Panel.h"
#include "stockreport/Est03RefusedCodes.h"
#include "stockreport/Connection.h"

namespace stockreport {

namespace {

using formkit::showWarning;

void showError(const std::string& text) { widgets::messageDlg(text, widgets::MessageKind::Error, widgets::mbOK); }

// A missing date or an end before the start is invalid; equal dates pass.
bool invalidPeriod(const std::optional<core::TDateTime>& startDate, const std::optional<core::TDateTime>& end) {
    return !startDate || !end || *end < *startDate;
}

}  // namespace

Est03Run::Est03Run(Est03Filter& filter, Est03RunState& runState, Est03Panel& panel, Est03Sources& sources,
                   Services services)
    : filter_(filter), runState_(runState), panel_(panel), sources_(sources), services_(std::move(services)) {}

// The order matters: codes are checked first, and maximumDays is set from the production start
// before ValidaDiasEstoque reads it.
void Est03Run::run(bool preview) {
    panel_.focusControl("edtEspecieMovimento");
    if (!checkCodes())
        return;

    if (filter_.productMix && !filter_.mixCode) {
        showWarning("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.");
        return;
    }

    // The production period replaces the maximum days in stock by the days from its start to the server's
    // day. Without a start date there is nothing to count: the period check below reports it.
    if (filter_.productionPeriod && filter_.startDate) {
        // trunc drops the time of day. For example, server time 45000.7 and start 44990 give 10
        // days, and "10" is written to the panel.
        const double today = std::trunc(hostdb::DataHoraServidor(Data_Base));
        const auto days = static_cast<long long>(std::trunc(today - *filter_.startDate));
        filter_.stockDaysTo = std::to_string(days);
        filter_.maximumDays = static_cast<double>(days);
        panel_.setStockDaysTo(filter_.stockDaysTo);
    }

    // Classification by slaughter needs the Tendal flag alone, with deboning, offal and by-product
    // off.
    if (filter_.grouping == 11 && !(filter_.tendal && !filter_.deboning && !filter_.offal && !filter_.byProduct)) {
        showWarning("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.");
        return;
    }

    if (!ValidaPeriodos() || !ValidaDiasEstoque())
        return;

    // The lists are staged before the base-date check, so a refused base date leaves them staged.
    stageLists();
    if (filter_.productMix)
        stageMix();
    if (filter_.baseDate && !checkBaseDate())
        return;
    deliver(preview);
}

// Codes the screen's look-ups refuse, typed or set without them: a company the user may not see, and a code
// of any other box that is neither "all" (0), nor "none" (-1, cold room and contract), nor one its look-up
// finds. Such a code would switch its box's filter off and print the whole stock, so the run stops with the
// box's warning and the focus on it. Nothing of the panel or of the run has changed when one is refused.
bool Est03Run::checkCodes() {
    // A blank company or "0" means all companies and skips the lookup.
    const std::string company = core::Trim(filter_.company.text);
    if (!company.empty() && company != "0" && permittedCompanyName(filter_.company.value).isNullOrEmpty())
        return refuse(refusedCompanyMessage, "edt_empresa");
    // The warehouse warning uses its own titled box instead of refuse().
    if (filter_.warehouse.value != 0 &&
        !findWarehouse(filter_.company.value, std::to_string(filter_.warehouse.value))) {
        widgets::messageBox(refusedWarehouseMessage, refusedWarehouseTitle, widgets::MessageKind::Warning,
                            widgets::mbOK);
        panel_.focusControl("Edt_Almoxarifado");
        return false;
    }
    const std::string line = core::Trim(filter_.line);
    // The line key is reset so that a blank or "0" line leaves it at 0 for the queries.
    runState_.v_sequencialLinha = 0;
    if (!line.empty() && line != "0") {
        const core::Variant lineKey = hostdb::BuscaValor("KIRVO_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "",
                                                         core::Variant(line), Data_Base);
        if (lineKey.isNullOrEmpty())
            return refuse(refusedLineMessage, "edLinha");
        runState_.v_sequencialLinha = lineKey.toDouble();
    }
    if (filter_.chamber.value != 0 && filter_.chamber.value != -1 && roomName(filter_.chamber.value).isNullOrEmpty())
        return refuse(refusedRoomMessage, "edCamara");
    if (filter_.contract.value != 0 && filter_.contract.value != -1 &&
        contractName(filter_.contract.value).isNullOrEmpty())
        return refuse(refusedContractMessage, "edContrato");
    if (filter_.conservation.value != 0 && conservationName(filter_.conservation.value).isNullOrEmpty())
        return refuse(refusedConservationMessage, "edtConservacao");
    const double product = filter_.storedProductCode.number;
    // A blank line is looked up as "0".
    if (product != 0 &&
        !findProduct(line.empty() ? "0" : line, static_cast<double>(filter_.conservation.value), product))
        return refuse(refusedProductMessage, "EdtProduto");
    // Mix 0 stands for the items of every mix.
    if (filter_.productMix && filter_.mixCode && *filter_.mixCode != 0 && mixName(*filter_.mixCode).isNullOrEmpty())
        return refuse(refusedMixMessage, "edtMixProduto");
    // The address is checked only for grouping 14. The code that is found becomes
    // warehouseAddressId for the queries.
    if (filter_.grouping == 14 && filter_.address.value != 0) {
        const std::optional<FoundCode> address =
            findAddress(filter_.chamber.value, filter_.warehouse.value, filter_.address.value);
        if (!address)
            return refuse(refusedAddressMessage, "Edt_Endereco");
        filter_.warehouseAddressId = core::StrToFloat(address->code);
    }
    return true;
}

// Always returns false, so that callers can return its result directly.
bool Est03Run::refuse(const char* message, const char* control) {
    showWarning(message);
    panel_.focusControl(control);
    return false;
}

bool Est03Run::ValidaPeriodos() {
    if (filter_.productionPeriod && invalidPeriod(filter_.startDate, filter_.endDate)) {
        showError("Período de Produção inválido!");
        panel_.focusControl("DT_Inicial");
        return false;
    }
    if (filter_.packingPeriod && invalidPeriod(filter_.packingStartDate, filter_.packingEndDate)) {
        showError("Período de Embalagem inválido!");
        panel_.focusControl("DT_EmbalagemInicio");
        return false;
    }
    return true;
}

// Both bounds are required; equal values pass.
bool Est03Run::ValidaDiasEstoque() {
    if (!filter_.minimumDays) {
        showWarning("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.");
        panel_.focusControl("EdtDiasEstoqueIni");
        return false;
    }
    if (!filter_.maximumDays) {
        showWarning("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.");
        panel_.focusControl("EdtDiasEstoqueFim");
        return false;
    }
    if (*filter_.maximumDays < *filter_.minimumDays) {
        showWarning(
            "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
            "Inicial. Por favor verifique.");
        panel_.focusControl("EdtDiasEstoqueFim");
        return false;
    }
    return true;
}

// Resets the five filter flags and the three header texts, and clears keys 1 to 4, the mix key
// included, before staging. Each flag and header is passed on so the staging call can fill them.
void Est03Run::stageLists() {
    runState_.vUtilizaFiltroLote = 0;
    runState_.vUtilizaFiltroSIF = 0;
    runState_.vUtilizaFiltroEspecieMovimento = 0;
    runState_.vUtilizaFiltroMixProduto = 0;
    runState_.vUtilizaFiltroDataBase = 0;
    for (int key = 1; key <= 4; ++key)
        hostdb::LimpaClausulaIn(key, Data_Base);
    runState_.cabecalhoSIF.clear();
    runState_.cabecalhoEspecieMovimento.clear();
    runState_.cabecalhoMixProduto.clear();

    // The slaughter lots are staged under key 1 as the form always did; no query of the report reads them.
    hostdb::StageListLines(1, filter_.slaughterLotLines, hostdb::ListLine::Number, runState_.vUtilizaFiltroLote,
                           nullptr, showWarning, Data_Base);
    hostdb::StageListLines(2, filter_.sifLines, hostdb::ListLine::Number, runState_.vUtilizaFiltroSIF,
                           &runState_.cabecalhoSIF, showWarning, Data_Base);
    hostdb::StageListLines(3, filter_.movementKindLines, hostdb::ListLine::Text,
                           runState_.vUtilizaFiltroEspecieMovimento, &runState_.cabecalhoEspecieMovimento, showWarning,
                           Data_Base);
}

// The mix header reads code and description joined by " - ", for example "12 - X".
void Est03Run::stageMix() {
    runState_.vUtilizaFiltroMixProduto = 1;
    runState_.cabecalhoMixProduto = filter_.productMixCode + " - " + filter_.productMixDescription;
    hostdb::StageProductMix(4, *filter_.mixCode, Data_Base);
}

bool Est03Run::checkBaseDate() {
    // The flag is set before the checks, so it stays 1 even when the run is refused.
    runState_.vUtilizaFiltroDataBase = 1;
    // Without a base date the Data Base filter cannot hold: the queries would compare with nothing.
    if (!filter_.baseDateValue || *filter_.baseDateValue <= 0) {
        showWarning("ATENÇÃO! É necessário informar a Data Base. Por favor verifique.");
        return false;
    }
    // Looks for labels, produced within the last 100 days, that were shipped or cancelled with no
    // exit date, in the chosen warehouse or in all of them when the code is 0.
    sql::Query exists(Data_Base);
    for (const char* line :
         {" select 1 existe    ", "  from kirvo_pcp.lote_entrada l ", "      ,kirvo_mat.almoxarifado a     ",
          " where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 ", "   and l.data_movimentacao_saida is null ",
          "   and l.data_producao >= sysdate-100 ", "   and a.codigo_almoxarifado = l.codigo_almoxarifado ",
          "   and a.codigo_almoxarifado = decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,"
          ":codigo_almoxarifado) ",
          "   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida "})
        exists.addLine(line);
    // A blank warehouse becomes 0 in the filter and on the panel, so the parameter and the screen
    // agree.
    if (core::Trim(filter_.warehouse.text).empty()) {
        filter_.warehouse.text = std::string("0");  // a moved string: GCC 12 warns falsely (-Wrestrict) on the literal
        filter_.warehouse.value = 0;
        panel_.setWarehouse("0");
    }
    exists.paramByName("codigo_almoxarifado").setAsFloat(static_cast<double>(filter_.warehouse.value));
    exists.open();
    // Any row at all refuses the base-date filter.
    if (!exists.isEmpty()) {
        showWarning(
            "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
            "expedidas ou canceladas sem registro no campo data movimentação saída");
        return false;
    }
    return true;
}

// Without a layout for the grouping the run ends silently. Only groupings 12 and 14 warn on an
// empty summary, each with its own dialog; the others print even when empty.
void Est03Run::deliver(bool preview) {
    const Est03Layout* layout = est03LayoutForGrouping(filter_.grouping, filter_.analytic());
    if (!layout)
        return;
    sql::Dataset& summary = sources_.openSummary(filter_.grouping);
    if (filter_.grouping == 12 && summary.isEmpty()) {
        showWarning("Não existe dados para Impressão");
        return;
    }
    if (filter_.grouping == 14 && summary.isEmpty()) {
        widgets::messageDlg("Atenção! Para os parâmetros informados não existe dados para ser impresso!",
                            widgets::MessageKind::Information, widgets::mbOK);
        return;
    }
    // The box lists are fetched, not opened, and only when the layout names them.
    sql::Dataset* boxList = layout->boxListQuery ? sources_.boxList(filter_.grouping, false) : nullptr;
    sql::Dataset* addressed = layout->addressedListQuery ? sources_.boxList(filter_.grouping, true) : nullptr;
    auto reportLayout = Est03LayoutBuilder::build(*layout, {&summary, boxList, addressed});
    formkit::RunValues runValues(Data_Base, static_cast<double>(filter_.company.value));
    runValues.attach(*reportLayout);
    const Est03Events events(filter_, runState_, services_.events);
    events.bind(*reportLayout, *layout, boxList, addressed);
    formkit::deliverReport(*reportLayout, preview, services_.preview, services_.print);
}

// runState and queries are locals, and the queries keep references to filter and runState, so all
// of them live only for this call. The preview callback captures owner.
void runEst03(Est03Filter& filter, Est03Panel& panel, bool preview, QWidget* owner) {
    Est03RunState runState;
    Est03Queries queries(filter, runState);
    Est03Run::Services services;
    services.events.logo = [] { return hostdb::LogotipoEmpresa(Data_Base); };
    services.events.databaseUser = [] { return hostdb::UsuarioBanco(Data_Base); };
    services.preview = [owner](report::Report& reportLayout) { formkit::previewReport(reportLayout, owner); };
    services.print = [](report::Report& reportLayout) { formkit::printReport(reportLayout); };
    Est03Run(filter, runState, panel, queries, std::move(services)).run(preview);
}

}  // namespace stockreport
