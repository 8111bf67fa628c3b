/*
 * Opens the R200 report's master query and its box-list queries, turning the panel's filter and
 * the run's flags into switched-on text blocks and bound values. Each query's beforeOpen handler
 * builds a hostdb::BlockPlan and applies it to the query text, so it is opening that replans a
 * query. The master is planned from the filter, and each box list from the master's current row
 * plus the same filter. openMaster clears the cached boxes and binds the run parameters before
 * opening. showBoxes then fills lists_ from a per-product fetch kept in boxes_, or from the list's
 * own query for the first ownRows_ rows or when the cache cannot serve the row.
 */
#include "tracereport/R200Queries.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "hostdb/BlockPlan.h"
#include "platform/sql/Field.h"
#include "platform/core/Text.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Lookups.h"
#include "tracereport/R200QueryTexts.h"

namespace tracereport {

namespace {

// Drops the time of day by flooring the date serial, so 45000.75 becomes 45000.0; an unset date
// becomes null.
core::Variant day(const std::optional<core::TDateTime>& value) {
    return value ? core::Variant::date(std::floor(*value)) : core::Variant::null();
}

// Keeps the full date and time; an unset value becomes null.
core::Variant instant(const std::optional<core::TDateTime>& value) {
    return value ? core::Variant::date(*value) : core::Variant::null();
}

core::Variant number(double value) { return core::Variant(value); }

// Check boxes are bound as 1.0 or 0.0.
core::Variant flag(bool on) { return core::Variant(on ? 1.0 : 0.0); }

}  // namespace

namespace {

// The panel's filters every query switches alike.
void panelBlocks(const R200Filter& f, const R200RunState& e, hostdb::BlockPlan& p) {
    // Codes switch their block only when positive, so 0 (every value) leaves the block off and the
    // bound value unused.
    if (f.warehouse.value > 0) {
        p.switchOn("P_ALMOXARIFADO");
        p.set("P_ALMOXARIFADO", number(f.warehouse.value));
    }
    // These two blocks follow the run state's flags, not the filter.
    if (e.vUtilizaFiltroMixProduto > 0)
        p.switchOn("P_MIX_PRODUTO");
    if (e.vUtilizaFiltroDataBase > 0)
        p.switchOn("P_DATA_BASE");
    if (f.conservation.value > 0) {
        p.switchOn("P_ID_TIPO_CONSERVACAO");
        p.set("P_ID_TIPO_CONSERVACAO", number(f.conservation.value));
    }
    if (f.onlyAvailableBoxes)
        p.switchOn("P_DISPONIVEL_VENDA");
    // P_BLOQUEADO is switched on when blockedProductionBoxes is off, the reverse of the other
    // check boxes.
    if (!f.blockedProductionBoxes)
        p.switchOn("P_BLOQUEADO");
    if (f.pallet.value > 0) {
        p.switchOn("P_PALLET");
        p.set("P_PALLET", number(f.pallet.value));
    }
    // The label number is text: "007" and "7" are different labels. Bound as the look-up took it, without
    // the blanks of a paste.
    if (const std::string label = core::Trim(f.label.text); !label.empty() && label != "0") {
        // A label of "0" counts as empty and switches nothing.
        p.switchOn("P_ETIQUETA");
        p.set("P_ETIQUETA", core::Variant(label));
    }
    if (f.salesOrder.value > 0) {
        p.switchOn("P_ORDEM_VENDA");
        p.set("P_ORDEM_VENDA", number(f.salesOrder.value));
    }
    if (f.productionOrder.value > 0) {
        p.switchOn("P_ORDEM_PRODUCAO");
        p.set("P_ORDEM_PRODUCAO", number(f.productionOrder.value));
    }
    // Contract -1 is the ' <Sem Contrato>' choice; it switches SEM_CONTRATO, while P_CONTRATO is
    // switched elsewhere only for positive codes.
    if (f.contract.value == -1)
        p.switchOn("SEM_CONTRATO");
    if (!f.baseDate) {
        p.switchOn("P_CANCELADO");
        p.switchOn("P_EXPEDIDO");
    }
}

bool isNullField(sql::Dataset& line, const char* field) { return line.fieldByName(field).isNull(); }

// Exactly one of the two destination blocks is switched on for each row: P_DESTINO with the row's
// country, or P_SEM_DESTINO when the country is null.
void rowDestination(sql::Dataset& line, hostdb::BlockPlan& p) {
    if (!isNullField(line, "CODIGO_PAIS")) {
        p.switchOn("P_DESTINO");
        p.set("P_DESTINO", number(line.fieldByName("CODIGO_PAIS").asFloat()));
    } else {
        p.switchOn("P_SEM_DESTINO");
    }
}

}  // namespace

// Creates all five queries on DBXConnection and binds each beforeOpen to a handler that reads
// filter_, runState_ and, for box lists, master_, so the filter and run state must outlive this
// object. Index 0 is the plain list and 1 the addressed one, as in boxes_ and lists_.
R200Queries::R200Queries(const R200Filter& filter, const R200RunState& runState)
    : filter_(filter), runState_(runState), master_(std::make_unique<sql::Query>(DBXConnection)),
      analytic_(std::make_unique<sql::Query>(DBXConnection)), addressed_(std::make_unique<sql::Query>(DBXConnection)) {
    master_->setSqlText(R200QueryTexts::traceability());
    analytic_->setSqlText(R200QueryTexts::analytic(false));
    addressed_->setSqlText(R200QueryTexts::analytic(true));
    master_->beforeOpen = [this](sql::Dataset& q) { Q_RastreabilidadeBeforeOpen(static_cast<sql::Query&>(q)); };
    analytic_->beforeOpen = [this](sql::Dataset& q) {
        Q_RastreabilidadeAnaBeforeOpen(static_cast<sql::Query&>(q), false);
    };
    addressed_->beforeOpen = [this](sql::Dataset& q) {
        Q_RastreabilidadeAnaBeforeOpen(static_cast<sql::Query&>(q), true);
    };
    for (const bool addressed : {false, true}) {
        auto& perProduct = perProduct_[addressed ? 1 : 0];
        perProduct = std::make_unique<sql::Query>(DBXConnection);
        perProduct->setSqlText(R200QueryTexts::analyticPerProduct(addressed));
        perProduct->beforeOpen = [this, addressed](sql::Dataset& q) {
            analyticPerProductBeforeOpen(static_cast<sql::Query&>(q), addressed);
        };
    }
}

R200Queries::~R200Queries() = default;

// Clearing boxes_ first matters: boxes cached from the previous run's rows would otherwise be
// shown again. Parameters are set before open, which then runs the handler that switches blocks.
sql::Query& R200Queries::openMaster() {
    master_->close();
    for (R200Boxes& boxes : boxes_)
        boxes = R200Boxes();
    runParameters(*master_);
    master_->open();
    return *master_;
}

// Closing first makes open run beforeOpen again, so the list is replanned from the master's
// current row.
void R200Queries::reopen(sql::Query& list) {
    list.close();
    list.open();
}

// Binds every run parameter by name whether or not its block is on; the block switches decide
// which ones the text uses. Production dates go as whole days, the base date with its time.
void R200Queries::runParameters(sql::Query& q) const {
    const R200Filter& f = filter_;
    q.paramByName("P_CODIGO_EMPRESA").setAsFloat(f.company.value);
    q.paramByName("P_CODIGO_PRODUTO").setValue(f.productCode.bound());
    q.paramByName("P_LINHA").setAsInteger(f.productLine.tag);
    q.paramByName("P_CAMARA").setAsFloat(f.chamber.value);
    q.paramByName("P_CONTRATO").setAsFloat(f.contract.value);
    q.paramByName("P_DATA_INICIAL").setValue(day(f.productionDateFrom));
    q.paramByName("P_DATA_FINAL").setValue(day(f.productionDateTo));
    q.paramByName("P_DIA_ESTOQUE_INI").setAsFloat(f.stockDaysFrom);
    q.paramByName("P_DIA_ESTOQUE_FIM").setAsFloat(f.stockDaysTo);
    q.paramByName("P_TENDAL").setValue(flag(f.tendal));
    q.paramByName("P_DESOSSA").setValue(flag(f.deboning));
    q.paramByName("P_MIUDO").setValue(flag(f.offal));
    q.paramByName("P_SUBPRODUTO").setValue(flag(f.byProduct));
    q.paramByName("FILTRA_SIF").setAsFloat(runState_.vUtilizaFiltroSIF);
    q.paramByName("DATA_BASE").setValue(instant(f.baseDateValue));
    q.paramByName("P_ID_TIPO_CONSERVACAO").setAsFloat(f.conservation.value);
    q.paramByName("p_listar_sequencia_abate").setAsInteger(f.bySlaughterSequence() ? 1 : 0);
    q.paramByName("p_listarSIF").setAsInteger(f.sifSource);
}

// A fresh plan on each open: the master-only switches first, then the shared panel ones, applied
// with colonEscape in one step. A positive chamber switches P_CAMARA and -1 switches P_SEM_CAMARA,
// so 0 switches neither and keeps every chamber.
void R200Queries::Q_RastreabilidadeBeforeOpen(sql::Query& query) const {
    const R200Filter& f = filter_;
    hostdb::BlockPlan p;
    if (f.company.value > 0)
        p.switchOn("P_CODIGO_EMPRESA");
    if (f.productLine.value > 0)
        p.switchOn("P_LINHA");
    if (f.contract.value > 0)
        p.switchOn("P_CONTRATO");
    if (f.chamber.value > 0)
        p.switchOn("P_CAMARA");
    if (f.chamber.value == -1)
        p.switchOn("P_SEM_CAMARA");
    // The production dates themselves are bound in runParameters; only the block is switched here.
    if (f.productionDate)
        p.switchOn("P_DATA");
    if (f.slaughterDate) {
        p.switchOn("P_DATA_ABATE");
        p.set("P_DATA_ABATE_INICIAL", day(f.slaughterDateFrom));
        p.set("P_DATA_ABATE_FINAL", day(f.slaughterDateTo));
    }
    if (f.destination.value > 0) {
        p.switchOn("P_DESTINO");
        p.set("P_DESTINO", number(f.destination.value));
    }
    panelBlocks(f, runState_, p);
    p.apply(query, R200QueryTexts::masterBlocks(), colonEscape);
}

// Reads the master's current row, so the master must be open and positioned on a row. Each
// nullable key either binds its block or, when null, switches the matching 'without' block
// instead.
void R200Queries::Q_RastreabilidadeAnaBeforeOpen(sql::Query& query, bool addressed) const {
    sql::Dataset& line = *master_;
    hostdb::BlockPlan p;
    p.set("P_SEQUENCIAL_PRODUTO", number(line.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    p.set("P_DATA_PRODUCAO", line.fieldByName("DATA_PRODUCAO").value());
    p.set("P_DATA_VALIDADE", line.fieldByName("DATA_VALIDADE").value());
    p.set("P_DATA_ETIQUETA", line.fieldByName("DATA_ETIQUETA").value());
    p.set("P_HABILITACAO", line.fieldByName("HABILITACAO").value());
    // The SIF code goes through R200Boxes::sifCode before being bound as a number.
    p.set("P_CODIGO_SIF", number(R200Boxes::sifCode(line.fieldByName("CODIGO_SIF").value())));
    if (!isNullField(line, "SEQUENCIAL_LINHA")) {
        p.switchOn("P_LINHA");
        p.set("P_LINHA", number(line.fieldByName("SEQUENCIAL_LINHA").asFloat()));
    }
    if (!isNullField(line, "CODIGO_CAMARA")) {
        p.switchOn("P_CAMARA");
        p.set("P_CAMARA", number(line.fieldByName("CODIGO_CAMARA").asFloat()));
    } else {
        p.switchOn("P_SEM_CAMARA");
    }
    if (!isNullField(line, "RASTREABILIDADE_ORIGINAL")) {
        p.switchOn("P_RASTREABILIDADE");
        p.set("P_RASTREABILIDADE", core::Variant(line.fieldByName("RASTREABILIDADE_ORIGINAL").asString()));
    } else {
        p.switchOn("SEM_RASTREABILIDADE");
    }
    rowDestination(line, p);
    if (!isNullField(line, "DATA_ABATE")) {
        p.switchOn("P_DATA_ABATE");
        p.set("P_DATA_ABATE", line.fieldByName("DATA_ABATE").value());
    } else {
        p.switchOn("P_SEM_DATA_ABATE");
    }
    analyticFilter(p, addressed);
    p.apply(query, R200QueryTexts::analyticBlocks(addressed), colonEscape);
}

// The boxes of the row's product and destination under the filter: the blocks of the row's other keys stay
// off, R200Boxes tests them.
void R200Queries::analyticPerProductBeforeOpen(sql::Query& query, bool addressed) const {
    // Binds only product and destination, so one fetch serves every master row sharing both.
    hostdb::BlockPlan p;
    p.set("P_SEQUENCIAL_PRODUTO", number(master_->fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    rowDestination(*master_, p);
    analyticFilter(p, addressed);
    p.apply(query, R200QueryTexts::analyticBlocks(addressed), colonEscape);
}

// What a box list takes from the filter and the run, the same for every master row.
void R200Queries::analyticFilter(hostdb::BlockPlan& p, bool addressed) const {
    // These values are set whether or not their blocks are on.
    const R200Filter& f = filter_;
    p.set("p_listarSIF", core::Variant::integer(f.sifSource, core::varInteger));
    p.set("P_DIA_ESTOQUE_INI", number(f.stockDaysFrom));
    p.set("P_DIA_ESTOQUE_FIM", number(f.stockDaysTo));
    p.set("P_TENDAL", flag(f.tendal));
    p.set("P_DESOSSA", flag(f.deboning));
    p.set("P_MIUDO", flag(f.offal));
    p.set("P_SUBPRODUTO", flag(f.byProduct));
    if (f.company.value > 0) {
        p.switchOn("P_CODIGO_EMPRESA");
        p.set("P_CODIGO_EMPRESA", number(f.company.value));
    }
    if (f.contract.value > 0) {
        p.switchOn("P_CONTRATO");
        p.set("P_CONTRATO", number(f.contract.value));
    }
    // Production dates switch P_DATA only for the addressed list, and P_QUEBRA_ENDERECAMENTO only
    // for the plain one.
    if (addressed && f.productionDate) {
        p.switchOn("P_DATA");
        p.set("P_DATA_INICIAL", day(f.productionDateFrom));
        p.set("P_DATA_FINAL", day(f.productionDateTo));
    }
    if (!addressed && f.groupAddressed)
        p.switchOn("P_QUEBRA_ENDERECAMENTO");
    // The base date is bound only when the run uses its filter, the same flag that switches
    // P_DATA_BASE in panelBlocks.
    if (runState_.vUtilizaFiltroDataBase > 0)
        p.set("DATA_BASE", instant(f.baseDateValue));
    panelBlocks(f, runState_, p);
}

void R200Queries::showBoxes(bool addressed) {
    // Rows whose recNo is below ownRows_ skip the cache. A later row fetches its key at most once
    // per openMaster: with the default 64, row 100 reuses boxes fetched for an earlier row with
    // the same product and destination.
    const int i = addressed ? 1 : 0;
    if (master_->recNo() >= ownRows_) {
        const std::string fetchKey = R200Boxes::fetchKey(*master_);
        if (!boxes_[i].hasKey(fetchKey)) {
            sql::Query& perProduct = *perProduct_[i];
            reopen(perProduct);
            // The fetch is kept under its key and the query closed at once; later rows read it
            // from boxes_.
            boxes_[i].keep(fetchKey, perProduct);
            perProduct.close();
        }
        if (boxes_[i].show(*master_, lists_[i]))
            return;
    }
    // Reached for the first rows or when boxes_ cannot show this row: the list's own query is
    // replanned on the row and its rows are copied into lists_.
    reopen(analytic(addressed));
    lists_[i].copyFrom(analytic(addressed));
}

}  // namespace tracereport
