/*
 * Before-open handlers for the EST03 queries: the break summaries, the chamber-address query and
 * the box lists reopened for each summary row. Each handler builds a hostdb::BlockPlan of
 * switched-on blocks and parameter values and applies it to the query at the end with its block
 * names. The values come from the filter and the run state, which the handlers hold by reference
 * and only read. PanelBlocks holds the panel choices the handlers share, and the box-list handler
 * lays the current summary row's keys over them. runParameters binds the run's fixed parameters by
 * name on the queries that have them.
 */
#include "stockreport/Est03Handlers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "hostdb/BlockPlan.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"

namespace stockreport {

namespace {

// The days in stock as a statement binds them: the nomenclature's statements read days not given as the
// fallback; the others need them, which the run makes sure of.
double days(const std::optional<double>& value, bool withDefault, double fallback) {
    // A typed number always wins, whatever withDefault says.
    if (value)
        return *value;
    // Only the nomenclature statements take the fallback, so an empty box on any other query stops
    // the run with a conversion error.
    if (!withDefault)
        throw core::EConvertError("EST03: the days in stock were not given");
    return fallback;
}

core::Variant dateValue(const std::optional<core::TDateTime>& value) {
    // Flooring drops the time of day, so a period bound is the start of its day; with no date the
    // parameter is bound as null.
    return value ? core::Variant::date(std::floor(*value)) : core::Variant::null();
}

core::Variant baseDateBind(const Est03Filter& f) {
    // Unlike dateValue, the base date keeps its time, and a zero or negative value binds null just
    // as a missing one does.
    return f.baseDateValue && *f.baseDateValue > 0 ? core::Variant::date(*f.baseDateValue) : core::Variant::null();
}

// The panel's blocks that every handler switches alike.
struct PanelBlocks {
    // PanelBlocks is built on the stack in each handler, so these references live only for that
    // call.
    const Est03Filter& f;
    const Est03RunState& e;

    // One company (the run has checked the user may see it), or "Todas": every company the user may see.
    void company(hostdb::BlockPlan& p) const {
        // A code of 0 or below binds every company the user may see rather than one company.
        p.switchOn(f.company.value > 0 ? "P_CODIGO_EMPRESA" : "P_PERMITTED_COMPANIES");
    }
    // The line the run found: it looks the typed code up as text, so any stored code filters.
    void line(hostdb::BlockPlan& p) const {
        // P_LINHA depends on the run's line look-up, not on the typed text, so a line code that
        // matched nothing leaves the block off.
        if (e.v_sequencialLinha > 0)
            p.switchOn("P_LINHA");
    }
    void contract(hostdb::BlockPlan& p) const {
        const int64_t c = f.contract.value;
        // 0 (every contract) and negatives other than -1 switch on neither block.
        if (c == -1)
            p.switchOn("SEM_CONTRATO");
        if (c >= 1)
            p.switchOn("P_CONTRATO");
    }
    void chamber(hostdb::BlockPlan& p) const {
        const int64_t c = f.chamber.value;
        // The same rule as contract: -1 selects rows without a cold room, 0 switches on nothing.
        if (c == -1)
            p.switchOn("P_SEM_CAMARA");
        if (c >= 1)
            p.switchOn("P_CAMARA");
    }
    void period(hostdb::BlockPlan& p) const {
        if (f.productionPeriod)
            p.switchOn("P_DATA");
    }
    void remainingBlocks(hostdb::BlockPlan& p) const {
        // Only the packing period binds its dates here; the production period's dates come from
        // runParameters or the box-list handler.
        if (f.packingPeriod) {
            p.switchOn("P_DATA_EMBALAGEM");
            p.set("P_DATA_EMBALAGEM_INI", dateValue(f.packingStartDate));
            p.set("P_DATA_EMBALAGEM_FIM", dateValue(f.packingEndDate));
        }
        if (e.vUtilizaFiltroEspecieMovimento > 0)
            p.switchOn("P_ESPECIE_MOVIMENTO");
        if (e.vUtilizaFiltroMixProduto > 0)
            p.switchOn("P_MIX_PRODUTO");
        if (e.vUtilizaFiltroDataBase > 0)
            p.switchOn("P_DATA_BASE");
        // The block and its value share one name, and the code is bound as a double.
        if (f.warehouse.value > 0) {
            p.switchOn("P_ALMOXARIFADO");
            p.set("P_ALMOXARIFADO", core::Variant(static_cast<double>(f.warehouse.value)));
        }
        if (f.conservation.value > 0) {
            p.switchOn("P_ID_TIPO_CONSERVACAO");
            p.set("P_ID_TIPO_CONSERVACAO", core::Variant(static_cast<double>(f.conservation.value)));
        }
        if (f.onlyAvailableBoxes)
            p.switchOn("P_DISPONIVEL_VENDA");
        // Without a base date both P_CANCELADO and P_EXPEDIDO are switched on; with one, both stay
        // off.
        if (!f.baseDate) {
            p.switchOn("P_CANCELADO");
            p.switchOn("P_EXPEDIDO");
        }
    }
    // Exactly one ordering block is switched on; any sortOrder other than 0 picks the alphabetical
    // form.
    void order(hostdb::BlockPlan& p, bool validity) const {
        if (validity)
            p.switchOn(f.sortOrder != 0 ? "P_ORDER_VALIDADEDESC" : "P_ORDER_VALIDADECOD");
        else
            p.switchOn(f.sortOrder != 0 ? "P_ORDER_DESCRICAO" : "P_ORDER_CODIGO");
    }
};

// A summary lists the row keys its box lists filter on; the box-list handler checks each key here.
bool hasKey(const Est03Summary& d, Est03RowKey key) {
    return std::find(d.keys.begin(), d.keys.end(), key) != d.keys.end();
}

// A column missing from the row reads as null, so that key is handled like a null value.
core::Variant rowValue(sql::Dataset& line, const std::string& column) {
    sql::Field* field = line.findField(column);
    return field ? field->value() : core::Variant::null();
}

}  // namespace

Est03Handlers::Est03Handlers(const Est03Filter& filter, const Est03RunState& runState)
    : filter_(filter), runState_(runState) {}

void Est03Handlers::beforeOpenSummary(sql::Query& query, const std::vector<std::string>& blockNames,
                                      const Est03Summary& d) const {
    const PanelBlocks panel{filter_, runState_};
    hostdb::BlockPlan p;
    // Only the packing-date summary binds the blocked-production choice.
    if (d.name == "Q_DataEmbalagem")
        p.set("FILTRA_PROD_BLOQ", core::Variant(double(filter_.blockedProduction)));
    panel.company(p);
    panel.line(p);
    panel.contract(p);
    panel.chamber(p);
    panel.period(p);
    panel.remainingBlocks(p);
    // Validity ordering applies only when grouping 7 is chosen and the summary is Q_Produto or
    // Q_LoteSeparacao; any other combination orders by code or description.
    const bool validity = filter_.grouping == 7 && (d.name == "Q_Produto" || d.name == "Q_LoteSeparacao");
    panel.order(p, validity);
    p.apply(query, blockNames);
}

void Est03Handlers::beforeOpenChamberAddress(sql::Query& query, const std::vector<std::string>& blockNames) const {
    const PanelBlocks panel{filter_, runState_};
    hostdb::BlockPlan p;
    panel.company(p);
    panel.line(p);
    panel.contract(p);
    panel.chamber(p);
    panel.period(p);
    // A typed address filters by the warehouse address id the screen found, not by the box's
    // number.
    if (filter_.address.value > 0) {
        p.switchOn("P_ENDERECO_ALMOXARIFADO");
        p.set("ID_ENDERECO_ALMOXARIFADO", core::Variant(filter_.warehouseAddressId));
    }
    if (filter_.addressStructure) {
        const std::pair<const char*, const std::string*> parts[] = {
            {"P_PESQUISA_CAMARA_RUA", &filter_.chamberAisle},
            {"P_PESQUISA_CAMARA_COLUNA", &filter_.chamberColumn},
            {"P_PESQUISA_CAMARA_NIVEL", &filter_.chamberLevel},
            {"P_PESQUISA_CAMARA_APTO", &filter_.chamberSlot}};
        for (const auto& [block, text] : parts) {
            // A blank part, even one holding only spaces, adds no condition, so any mix of aisle,
            // column, level and slot can filter.
            if (core::Trim(*text).empty())
                continue;
            p.switchOn(block);
            p.set(block, core::Variant(*text));
        }
    }
    panel.remainingBlocks(p);
    panel.order(p, false);
    p.apply(query, blockNames);
    // The values of the blocks switched on above and of the fixed conditions, as the run sets them
    // for the other breaks.
    runParameters(query, false);
    // This is set after runParameters and through paramByName rather than the lookup that skips
    // missing names.
    query.paramByName("TIPO_RELATORIO").setValue(core::Variant(double(filter_.reportType)));
}

void Est03Handlers::beforeOpenBoxList(sql::Query& query, const std::vector<std::string>& blockNames,
                                      const Est03Summary& d, sql::Dataset& line) const {
    const PanelBlocks panel{filter_, runState_};
    const Est03Filter& f = filter_;
    hostdb::BlockPlan p;
    // The product comes from the summary row, not the panel, so each box list belongs to its row.
    p.set("P_SEQUENCIAL_PRODUTO", rowValue(line, "SEQUENCIAL_PRODUTO"));
    const bool fallback = d.name == "Q_Nomenclatura";
    p.set("P_DIA_ESTOQUE_INI", core::Variant(days(f.minimumDays, fallback, 0)));
    p.set("P_DIA_ESTOQUE_FIM", core::Variant(days(f.maximumDays, fallback, 9999)));
    p.set("P_TENDAL", core::Variant(f.tendal ? 1.0 : 0.0));
    p.set("P_DESOSSA", core::Variant(f.deboning ? 1.0 : 0.0));
    p.set("P_MIUDO", core::Variant(f.offal ? 1.0 : 0.0));
    p.set("P_SUBPRODUTO", core::Variant(f.byProduct ? 1.0 : 0.0));
    p.set("FILTRA_SIF", core::Variant(runState_.vUtilizaFiltroSIF));
    p.set("FILTRA_DATA_BASE", core::Variant(runState_.vUtilizaFiltroDataBase));
    p.set("FILTRA_PROD_BLOQ", core::Variant(double(f.blockedProduction)));

    panel.company(p);
    if (f.company.value > 0)
        p.set("P_CODIGO_EMPRESA", core::Variant(static_cast<double>(f.company.value)));
    // With a line key, the row's line replaces the run's line, and a null row line leaves the
    // block off even when the run found one.
    if (hasKey(d, Est03RowKey::Line)) {
        const core::Variant key = rowValue(line, "SEQUENCIAL_LINHA");
        if (!key.isNullOrEmpty()) {
            p.switchOn("P_LINHA");
            p.set("P_LINHA", key);
        }
    } else if (runState_.v_sequencialLinha > 0) {
        p.switchOn("P_LINHA");
        p.set("P_LINHA", core::Variant(runState_.v_sequencialLinha));
    }
    panel.contract(p);
    // The contract value is bound whatever block contract() chose, including 0 and -1.
    p.set("P_CONTRATO", core::Variant(static_cast<double>(f.contract.value)));
    if (hasKey(d, Est03RowKey::SalesOrder)) {
        const core::Variant key = rowValue(line, "ID_ORDEM_VENDA");
        // A row with no sales order switches on SEM_ORDEM_VENDA and binds the null key.
        p.switchOn(key.isNullOrEmpty() ? "SEM_ORDEM_VENDA" : "P_ORDEM_VENDA");
        p.set("P_ORDEM_VENDA", key);
    }
    if (hasKey(d, Est03RowKey::Chamber)) {
        // Whether the row has a room is tested on ID_CAMARA, but the value bound is CODIGO_CAMARA.
        if (rowValue(line, "ID_CAMARA").isNullOrEmpty()) {
            p.switchOn("P_SEM_CAMARA");
        } else {
            p.switchOn("P_CAMARA");
            p.set("P_CAMARA", rowValue(line, "CODIGO_CAMARA"));
        }
    } else {
        panel.chamber(p);
        p.set("P_CAMARA", core::Variant(static_cast<double>(f.chamber.value)));
    }
    if (hasKey(d, Est03RowKey::ProductionDate)) {
        const core::Variant day = rowValue(line, "DATA_PRODUCAO");
        p.switchOn("P_DATA");
        // The row's production date is floored to its day; a null date is bound as null with the
        // block still on.
        p.set("P_DATA", day.isNullOrEmpty() ? day : core::Variant::date(std::floor(day.toDouble())));
    } else if (f.productionPeriod) {
        p.switchOn("P_DATA");
        p.set("P_DATA_INICIAL", dateValue(f.startDate));
        p.set("P_DATA_FINAL", dateValue(f.endDate));
    }
    panel.remainingBlocks(p);
    // The row's storage location and conservation type take the place of the panel's, which they
    // always equal when one was typed.
    const std::pair<Est03RowKey, const char*> panelKeys[] = {{Est03RowKey::Warehouse, "ALMOXARIFADO"},
                                                             {Est03RowKey::ConservationType, "ID_TIPO_CONSERVACAO"}};
    for (const auto& [key, column] : panelKeys) {
        if (!hasKey(d, key))
            continue;
        const std::string block = std::string("P_") + column;
        // remainingBlocks may have switched this block on from the panel; withdrawing it first
        // lets the row's value decide, and a null row value leaves the block off. For example, a
        // Warehouse key reads CODIGO_ALMOXARIFADO into P_ALMOXARIFADO.
        p.withdraw(block);
        const core::Variant value = rowValue(line, key == Est03RowKey::Warehouse ? "CODIGO_ALMOXARIFADO" : column);
        if (!value.isNullOrEmpty()) {
            p.switchOn(block);
            p.set(block, value);
        }
    }
    // The base date is also needed when the summary keys on validity days, even with the base-date
    // filter off.
    if (runState_.vUtilizaFiltroDataBase > 0 || hasKey(d, Est03RowKey::ValidityDays))
        p.set("DATA_BASE", baseDateBind(f));
    if (f.groupAddressed)
        p.switchOn("P_QUEBRA_ENDERECAMENTO");

    // Keys of the row beyond the product.
    if (hasKey(d, Est03RowKey::Sif)) {
        const core::Variant sif = rowValue(line, "CODIGO_SIF");
        p.set("P_QUEBRA_SIF", core::Variant(f.grouping == 8 ? 1.0 : 0.0));
        // A non-null SIF is bound as text; a null one stays null.
        p.set("P_CODIGO_SIF", sif.isNullOrEmpty() ? sif : core::Variant(sif.toString()));
    }
    struct SimpleKey {
        Est03RowKey key;
        const char* column;
        const char* block;
        const char* nullBlock;  // nullptr: the block stays off for a null key
    };
    static const SimpleKey simple[] = {
        {Est03RowKey::PackingDate, "DATA_ETIQUETA", "P_DATA_ETIQUETA", nullptr},
        {Est03RowKey::ValidityDate, "DATA_VALIDADE", "P_DATA_VALIDADE", nullptr},
        {Est03RowKey::ValidityDays, "DIAS_VALIDADE", "P_DIAS_VALIDADE", "SEM_DIAS_VALIDADE"},
        {Est03RowKey::Traceability, "RASTREABILIDADE_ORIGINAL", "P_RASTREABILIDADE", "SEM_RASTREABILIDADE"},
        {Est03RowKey::CarcassQuality, "ID_QUALIDADE_CARCACA", "P_QUALIDADE_CARCACA", nullptr},
        {Est03RowKey::LotLabel, "ETIQUETA_LOTE", "P_ETIQUETA_LOTE", "SEM_ETIQUETA_LOTE"},
        {Est03RowKey::Nomenclature, "CODIGO_NOMENCLATURA", "P_CODIGO_NOMENCLATURA", nullptr},
        {Est03RowKey::Family, "CODIGO_FAMILIA", "P_CODIGO_FAMILIA", nullptr},
        {Est03RowKey::Group, "CODIGO_GRUPO", "P_CODIGO_GRUPO", nullptr},
    };
    // A non-null key switches on its block with the row's value; a null key switches on nullBlock
    // when there is one, so a null DIAS_VALIDADE turns on SEM_DIAS_VALIDADE.
    for (const SimpleKey& c : simple) {
        if (!hasKey(d, c.key))
            continue;
        const core::Variant value = rowValue(line, c.column);
        if (!value.isNullOrEmpty()) {
            p.switchOn(c.block);
            p.set(c.block, value);
        } else if (c.nullBlock) {
            p.switchOn(c.nullBlock);
        }
    }
    // Nothing reaches the query until this call, so the order of the steps above matters only
    // where a later step withdraws or overwrites an earlier one.
    p.apply(query, blockNames);
}

// daysWithDefault chooses whether empty day boxes bind 0 and 9999 or throw; the chamber-address
// handler passes false.
void Est03Handlers::runParameters(sql::Query& query, bool daysWithDefault) const {
    const Est03Filter& f = filter_;
    const Est03RunState& e = runState_;
    auto define = [&](const char* name, const core::Variant& value) {
        // Parameters the query does not declare are skipped, so one list serves every statement.
        if (sql::Param* p = query.findParam(name))
            p->setValue(value);
    };
    // The product's stored code finds exactly the product the look-up showed ("0101" for a typed 101).
    define("P_CODIGO_PRODUTO", f.storedProductCode.bound());
    define("P_CODIGO_EMPRESA", core::Variant(static_cast<double>(f.company.value)));
    define("P_LINHA", core::Variant(e.v_sequencialLinha));
    define("P_CAMARA", core::Variant(static_cast<double>(f.chamber.value)));
    define("P_CONTRATO", core::Variant(static_cast<double>(f.contract.value)));
    define("P_DATA_INICIAL", dateValue(f.startDate));
    define("P_DATA_FINAL", dateValue(f.endDate));
    define("P_DIA_ESTOQUE_INI", core::Variant(days(f.minimumDays, daysWithDefault, 0)));
    define("P_DIA_ESTOQUE_FIM", core::Variant(days(f.maximumDays, daysWithDefault, 9999)));
    define("P_TENDAL", core::Variant(f.tendal ? 1.0 : 0.0));
    define("P_DESOSSA", core::Variant(f.deboning ? 1.0 : 0.0));
    define("P_MIUDO", core::Variant(f.offal ? 1.0 : 0.0));
    define("P_SUBPRODUTO", core::Variant(f.byProduct ? 1.0 : 0.0));
    define("FILTRA_SIF", core::Variant(e.vUtilizaFiltroSIF));
    define("FILTRA_PROD_BLOQ", core::Variant(double(f.blockedProduction)));
    define("DATA_BASE", baseDateBind(f));
    define("P_ID_TIPO_CONSERVACAO", core::Variant(static_cast<double>(f.conservation.value)));
    define("FILTRA_DATA_BASE", core::Variant(e.vUtilizaFiltroDataBase));
    // Each grouping flag binds 1 only for its own break: 8 for SIF, 7 for validity.
    define("AGRUPA_SIF", core::Variant(f.grouping == 8 ? 1.0 : 0.0));
    define("AGRUPA_VALIDADE", core::Variant(f.grouping == 7 ? 1.0 : 0.0));
}

}  // namespace stockreport
