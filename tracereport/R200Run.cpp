/*
 * Carries out one R200 report run from the screen's filter. run first recomputes the final days in
 * stock from a chosen period. It then applies the checks in a fixed order and stops at the first
 * failure, which shows a warning and focuses the offending editor. Only after every check passes
 * does it clear the staged IN lists, fill empty date editors, stage the SIF and product-mix lists,
 * open the master query and preview or print. Staging must precede openMaster because the queries
 * read those lists from KIRVO.CLAUSULA_IN. Throughout, filter_ and the panel are rewritten
 * together so they show the same values.
 */
#include "tracereport/R200Run.h"

#include <cmath>
#include <string>

#include <QImage>

#include "formkit/ReportDelivery.h"
#include "formkit/RunValues.h"
#include "formkit/TypedValues.h"
#include "formkit/Warning.h"
#include "hostdb/InClauseLists.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tracereport/Connection.h"
#include "tracereport/R200CodeLookup.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Events.h"
#include "tracereport/R200Layout.h"
#include "tracereport/R200Panel.h"
#include "tracereport/Routines.h"

namespace tracereport {

namespace {

using formkit::showWarning;

// The three checks of a period, with the date's name in the warnings.
bool checkPeriod(R200Panel& panel, const std::optional<core::TDateTime>& startDate,
                 const std::optional<core::TDateTime>& end, const std::string& name, const std::string& startEditor,
                 const std::string& endEditor) {
    // Checks run from start to end, and each failure focuses the editor it names. Equal dates
    // pass, so a one-day period is allowed.
    if (!startDate) {
        showWarning("ATENÇÃO! É necessário informar a " + name + " Inicial. Por favor verifique.");
        panel.focusControl(startEditor);
        return false;
    }
    if (!end) {
        showWarning("ATENÇÃO! É necessário informar a " + name + " Final. Por favor verifique.");
        panel.focusControl(endEditor);
        return false;
    }
    if (*startDate > *end) {
        showWarning("ATENÇÃO! A " + name + " Final deverá ser maior ou igual a " + name +
                    " Inicial. Por favor verifique.");
        panel.focusControl(endEditor);
        return false;
    }
    return true;
}

// The "0" format renders a whole number with no decimals: 12.0 gives "12".
std::string toInteger(double value) { return core::FormatFloat("0", value); }

}  // namespace

R200Run::R200Run(R200Filter& filter, R200RunState& runState, R200Panel& panel, R200Queries& queries, Services services)
    : filter_(filter), runState_(runState), panel_(panel), queries_(queries), services_(std::move(services)) {}

void R200Run::run(bool preview) {
    periodDays();
    // The || chain stops at the first failed check, so only one warning appears per run and
    // nothing below is staged or opened.
    if (!checkCodes() || !ValidaDataAbate() || !ValidaDataBase() || !ValidaDataProducao() || !ValidaDiasEstoque() ||
        !ValidaMixProduto())
        return;
    runState_.vUtilizaFiltroDataBase = filter_.baseDate ? 1 : 0;
    // Runs for keys 1 to 4 before staging, which covers the SIF list (key 2) and the mix list (key
    // 4) staged below.
    for (int key = 1; key <= 4; ++key)
        LimpaClausulaIn(key);
    runState_.cabecalhoSIF.clear();
    runState_.cabecalhoMixProduto.clear();
    defaultDates();
    CarregaFiltroSIF();
    CarregaFiltroMixProduto();
    // Opened only after the lists are staged, because the master's SIF and mix conditions read
    // them.
    queries_.openMaster();
    deliver(preview);
}

// A period replaces the final days in stock by the days from its start to the server's day, before any
// check: the box shows the new value even when a check stops the run.
void R200Run::periodDays() {
    // The production period takes precedence over the slaughter period. With neither filter on,
    // the days in stock are left as typed.
    const std::optional<core::TDateTime>* startDate = filter_.productionDate  ? &filter_.productionDateFrom
                                                      : filter_.slaughterDate ? &filter_.slaughterDateFrom
                                                                              : nullptr;
    if (!startDate)
        return;
    const double today = std::floor(DataHoraServidor());
    // std::floor drops the time of day from both values, so a period starting three days before
    // the server's date gives 3. An empty start subtracts 0, and the result is then today's whole
    // date value.
    filter_.stockDaysTo = today - (*startDate ? std::floor(**startDate) : 0);
    filter_.stockDaysToText = toInteger(filter_.stockDaysTo);
    panel_.setStockDaysTo(filter_.stockDaysTo);
}

// Every code box again, as its look-up took it when it was left: a text that is no whole number, or a code
// the look-up does not find now (unknown, of a company the user may not see, negative but for the -1 of
// "<Sem Câmara>" and " <Sem Contrato>"), stops the run with that box's warning. None reaches the queries,
// where an unknown code would print an empty page and a negative one every box. The days boxes are refused
// likewise when they hold no number.
bool R200Run::checkCodes() {
    // refuse returns false, so "return refuse(...)" shows the warning, focuses the box and ends
    // the check in one step.
    const auto refuse = [this](const std::string& message, const std::string& control) {
        showWarning(message);
        panel_.focusControl(control);
        return false;
    };
    for (const R200CodeBox& box : R200CodeLookup::boxes()) {
        const std::string control = std::string("edt") + box.base;
        // The mix box is looked up only while the product-mix filter is on.
        if (box.code == &R200Filter::mix && !filter_.productMix)
            continue;
        const std::string text = core::Trim((filter_.*box.code).text);
        // An empty box or "0" means no filter for that code and is not looked up.
        if (text.empty() || text == "0")
            continue;
        std::optional<R200Found> found;
        try {
            // A text that is not a whole number makes the lookup throw EConvertError, whose
            // message becomes the warning.
            found = R200CodeLookup::find(box.base, filter_, text);
        } catch (const core::EConvertError& e) {
            return refuse(e.what(), control);
        }
        if (!found)
            return refuse(R200CodeLookup::notFoundMessage(box.base), control);
        // The line's key is the one its look-up finds now.
        if (box.code == &R200Filter::productLine)
            filter_.productLine.tag = static_cast<int>(found->key);
    }
    // typedNumberOf throws RefusedValue for a text that is not a number. The exception carries the
    // editor to focus, so both day boxes share one handler.
    try {
        formkit::typedNumberOf("O valor", filter_.stockDaysFromText, "Dias Estoque", "edtDiasEstoqueIni");
        formkit::typedNumberOf("O valor", filter_.stockDaysToText, "Dias Estoque", "edtDiasEstoqueFim");
    } catch (const formkit::RefusedValue& refused) {
        return refuse(refused.what(), refused.control());
    }
    return true;
}

bool R200Run::ValidaDataAbate() {
    // Passes when the slaughter-date filter is off, whatever the editors hold.
    return !filter_.slaughterDate || checkPeriod(panel_, filter_.slaughterDateFrom, filter_.slaughterDateTo,
                                                 "Data Abate", "edtDataAbateIni", "edtDataAbateFim");
}

bool R200Run::ValidaDataBase() {
    // Reset first, so a run that fails this check leaves the base-date filter marked unused.
    runState_.vUtilizaFiltroDataBase = 0;
    if (!filter_.baseDate)
        return true;
    if (!filter_.baseDateValue) {
        showWarning("ATENÇÃO! É necessário informar a Data Base. Por favor verifique.");
        panel_.focusControl("edtDataBase");
        return false;
    }
    runState_.vUtilizaFiltroDataBase = 1;
    // Shipped or cancelled labels without an exit date cannot be placed against a base date.
    sql::Query exists(DBXConnection);
    // Looks for shipped or cancelled labels that have no exit date, were produced within the last
    // stockDaysTo days, and sit in the chosen warehouse. Any row found blocks the base-date
    // filter.
    exists.setSqlText(
        "SELECT 1 EXISTE\n"
        "  FROM KIRVO_PCP.LOTE_ENTRADA L, KIRVO_MAT.ALMOXARIFADO A\n"
        " WHERE NVL(L.EXPEDIDO,0)+NVL(L.CANCELADO,0) > 0\n"
        "   AND L.DATA_MOVIMENTACAO_SAIDA IS NULL\n"
        "   AND L.DATA_PRODUCAO >= SYSDATE-:DIAS_ESTOQUE_FINAL\n"
        "   AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
        "   AND A.CODIGO_ALMOXARIFADO = DECODE(:CODIGO_ALMOXARIFADO,0,A.CODIGO_ALMOXARIFADO,:CODIGO_ALMOXARIFADO)\n"
        " ORDER BY NVL(L.EXPEDIDO,0)+NVL(L.CANCELADO,0), L.DATA_MOVIMENTACAO_SAIDA");
    // A warehouse of 0 matches every warehouse through the query's DECODE.
    exists.paramByName("CODIGO_ALMOXARIFADO").setAsFloat(filter_.warehouse.value);
    exists.paramByName("DIAS_ESTOQUE_FINAL").setAsFloat(filter_.stockDaysTo);
    exists.open();
    if (!exists.isEmpty()) {
        showWarning(
            "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
            "expedidas ou canceladas sem registro no campo data movimentação saída");
        return false;
    }
    return true;
}

bool R200Run::ValidaDataProducao() {
    return !filter_.productionDate || checkPeriod(panel_, filter_.productionDateFrom, filter_.productionDateTo,
                                                  "Data Produção", "edtDataProducaoIni", "edtDataProducaoFim");
}

bool R200Run::ValidaDiasEstoque() {
    // Compares the numeric values, not the texts, after checkCodes has confirmed both are numbers.
    if (filter_.stockDaysTo < filter_.stockDaysFrom) {
        showWarning(
            "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
            "Inicial. Por favor verifique.");
        panel_.focusControl("edtDiasEstoqueFim");
        return false;
    }
    return true;
}

bool R200Run::ValidaMixProduto() {
    if (filter_.productMix && filter_.mix.text.empty()) {
        showWarning("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.");
        return false;
    }
    return true;
}

// Empty date editors take today (the base date: now), whether their filter is on or not.
void R200Run::defaultDates() {
    // The base date takes the current moment, time included; the four period dates take today's
    // date without a time.
    const core::TDateTime now = core::Now();
    const core::TDateTime today = core::Date();
    if (!filter_.baseDateValue) {
        filter_.baseDateValue = now;
        panel_.setBaseDate(now);
    }
    // Pairs each filter field with its panel setter, so every default written into filter_ is also
    // shown in its editor.
    const struct {
        std::optional<core::TDateTime>& value;
        void (R200Panel::*setter)(core::TDateTime);
    } dates[] = {{filter_.productionDateFrom, &R200Panel::setProductionDateFrom},
                 {filter_.productionDateTo, &R200Panel::setProductionDateTo},
                 {filter_.slaughterDateFrom, &R200Panel::setSlaughterDateFrom},
                 {filter_.slaughterDateTo, &R200Panel::setSlaughterDateTo}};
    for (const auto& date : dates)
        if (!date.value) {
            date.value = today;
            (panel_.*date.setter)(today);
        }
}

void R200Run::CarregaFiltroSIF() {
    // Stages the SIF lines under key 2, the key the master's FILTRA_SIF condition reads.
    hostdb::StageListLines(2, filter_.sifLines, hostdb::ListLine::Number, runState_.vUtilizaFiltroSIF,
                           &runState_.cabecalhoSIF, showWarning, DBXConnection);
}

void R200Run::CarregaFiltroMixProduto() {
    // Reset first, so a run without the product-mix filter leaves it marked unused.
    runState_.vUtilizaFiltroMixProduto = 0;
    if (!filter_.productMix)
        return;
    runState_.vUtilizaFiltroMixProduto = 1;
    // The header shows the mix as "code - description".
    runState_.cabecalhoMixProduto = filter_.mix.text + " - " + filter_.mix.description;
    hostdb::StageProductMix(4, filter_.mix.value, DBXConnection);
}

void R200Run::deliver(bool preview) {
    // The layout takes the master query and both lists: false gives the unaddressed list and true
    // the addressed one.
    auto reportLayout = R200Layout::build(queries_.master(), queries_.list(false), queries_.list(true));
    // Swaps the chamber column for the slaughter sequence when the filter asks to list by
    // sequence.
    R200Layout::chamberColumn(*reportLayout, filter_.bySlaughterSequence());
    formkit::RunValues runValues(DBXConnection, filter_.company.value);
    runValues.attach(*reportLayout);
    // events is a local, so it must stay bound only for the span of deliverReport, which returns
    // after the modal preview or the print.
    const R200Events events(filter_, runState_, queries_, services_.logo);
    events.bind(*reportLayout);
    formkit::deliverReport(*reportLayout, preview, services_.preview, services_.print);
}

void runR200(R200Filter& filter, R200Panel& panel, bool preview, QWidget* owner) {
    // runState and queries exist only for this call; the run and the report built in deliver use
    // them by reference.
    R200RunState runState;
    R200Queries queries(filter, runState);
    R200Run::Services services;
    services.logo = [] { return LogotipoEmpresa(); };
    // owner is captured so that the modal preview window has it as parent.
    services.preview = [owner](report::Report& reportLayout) { formkit::previewReport(reportLayout, owner); };
    services.print = [](report::Report& reportLayout) { formkit::printReport(reportLayout); };
    R200Run(filter, runState, panel, queries, std::move(services)).run(preview);
}

}  // namespace tracereport
