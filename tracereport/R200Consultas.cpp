/*
 * Builds and opens the R200 report's queries: the master stock-group query, the two box lists (own
 * and addressed) and one per-product fetch for each list. Each query's before-open handler fills a
 * hostdb::BlockPlan, switching on the SQL blocks of the filters in use and setting the values they
 * bind, then applies the plan to its query, so the statement is chosen when the query opens. The
 * box-list handlers read the master's current row, so the master must be open and on a row before
 * a list is reopened. mostraCaixas fills a list either from R200Caixas' per-product cache or from
 * the list's own query.
 */
#include "tracereport/R200Consultas.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "hostdb/BlockPlan.h"
#include "platform/sql/Field.h"
#include "platform/core/Text.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Pesquisas.h"
#include "tracereport/R200Textos.h"

namespace tracereport {

namespace {

// The day alone: std::floor drops the fraction of the TDateTime, so 45000.75 binds as 45000; an
// absent date binds null.
core::Variant dia(const std::optional<core::TDateTime>& valor) {
    return valor ? core::Variant::date(std::floor(*valor)) : core::Variant::null();
}

// Keeps the time fraction, unlike dia; an absent value binds null.
core::Variant momento(const std::optional<core::TDateTime>& valor) {
    return valor ? core::Variant::date(*valor) : core::Variant::null();
}

core::Variant numero(double valor) { return core::Variant(valor); }

// Booleans are bound as the numbers 1 and 0.
core::Variant flag(bool ligado) { return core::Variant(ligado ? 1.0 : 0.0); }

}  // namespace

namespace {

// The panel's filters every query switches alike.
void painel(const R200Filtro& f, const R200Execucao& e, hostdb::BlockPlan& p) {
    // Each block goes on only when its filter is set: a code of zero or below leaves the block
    // off, and its value is not bound.
    if (f.almoxarifado.valor > 0) {
        p.switchOn("P_ALMOXARIFADO");
        p.set("P_ALMOXARIFADO", numero(f.almoxarifado.valor));
    }
    if (e.vUtilizaFiltroMixProduto > 0)
        p.switchOn("P_MIX_PRODUTO");
    if (e.vUtilizaFiltroDataBase > 0)
        p.switchOn("P_DATA_BASE");
    if (f.conservacao.valor > 0) {
        p.switchOn("P_ID_TIPO_CONSERVACAO");
        p.set("P_ID_TIPO_CONSERVACAO", numero(f.conservacao.valor));
    }
    if (f.somenteCaixasDisponiveis)
        p.switchOn("P_DISPONIVEL_VENDA");
    // P_BLOQUEADO is switched on only when the blocked-production box is not ticked.
    if (!f.caixasProducaoBloqueada)
        p.switchOn("P_BLOQUEADO");
    if (f.pallet.valor > 0) {
        p.switchOn("P_PALLET");
        p.set("P_PALLET", numero(f.pallet.valor));
    }
    // The label number is text: "007" and "7" are different labels. Bound as the look-up took it, without
    // the blanks of a paste.
    if (const std::string etiqueta = core::Trim(f.etiqueta.texto); !etiqueta.empty() && etiqueta != "0") {
        p.switchOn("P_ETIQUETA");
        p.set("P_ETIQUETA", core::Variant(etiqueta));
    }
    if (f.ordemVenda.valor > 0) {
        p.switchOn("P_ORDEM_VENDA");
        p.set("P_ORDEM_VENDA", numero(f.ordemVenda.valor));
    }
    if (f.ordemProducao.valor > 0) {
        p.switchOn("P_ORDEM_PRODUCAO");
        p.set("P_ORDEM_PRODUCAO", numero(f.ordemProducao.valor));
    }
    // A contract of -1 switches SEM_CONTRATO; positive contracts are switched by the callers, not
    // here.
    if (f.contrato.valor == -1)
        p.switchOn("SEM_CONTRATO");
    // Without a base date both P_CANCELADO and P_EXPEDIDO go on; with one, both stay off.
    if (!f.dataBase) {
        p.switchOn("P_CANCELADO");
        p.switchOn("P_EXPEDIDO");
    }
}

// True when the row's column holds null.
bool vazio(sql::Dataset& linha, const char* campo) { return linha.fieldByName(campo).isNull(); }

// Exactly one of the two blocks goes on: P_DESTINO bound to the row's country code, or
// P_SEM_DESTINO when that code is null.
void destinoDaLinha(sql::Dataset& linha, hostdb::BlockPlan& p) {
    if (!vazio(linha, "CODIGO_PAIS")) {
        p.switchOn("P_DESTINO");
        p.set("P_DESTINO", numero(linha.fieldByName("CODIGO_PAIS").asFloat()));
    } else {
        p.switchOn("P_SEM_DESTINO");
    }
}

}  // namespace

// The handlers capture this, and copying is deleted, so each handler stays tied to the object that
// owns its query.
R200Consultas::R200Consultas(const R200Filtro& filtro, const R200Execucao& execucao)
    : filtro_(filtro), execucao_(execucao), mestre_(std::make_unique<sql::Query>(DBXConnection)),
      ana_(std::make_unique<sql::Query>(DBXConnection)), enderecadas_(std::make_unique<sql::Query>(DBXConnection)) {
    mestre_->setSqlText(R200Textos::rastreabilidade());
    ana_->setSqlText(R200Textos::analitico(false));
    enderecadas_->setSqlText(R200Textos::analitico(true));
    mestre_->beforeOpen = [this](sql::Dataset& q) { Q_RastreabilidadeBeforeOpen(static_cast<sql::Query&>(q)); };
    ana_->beforeOpen = [this](sql::Dataset& q) { Q_RastreabilidadeAnaBeforeOpen(static_cast<sql::Query&>(q), false); };
    enderecadas_->beforeOpen = [this](sql::Dataset& q) {
        Q_RastreabilidadeAnaBeforeOpen(static_cast<sql::Query&>(q), true);
    };
    // Slot 0 is the own list's per-product fetch and slot 1 the addressed list's; enderecadas is
    // captured by value, so each handler keeps its own flag.
    for (const bool enderecadas : {false, true}) {
        auto& porProduto = porProduto_[enderecadas ? 1 : 0];
        porProduto = std::make_unique<sql::Query>(DBXConnection);
        porProduto->setSqlText(R200Textos::analiticoPorProduto(enderecadas));
        porProduto->beforeOpen = [this, enderecadas](sql::Dataset& q) {
            analiticoPorProdutoBeforeOpen(static_cast<sql::Query&>(q), enderecadas);
        };
    }
}

R200Consultas::~R200Consultas() = default;

sql::Query& R200Consultas::abreMestre() {
    // Closing first lets the new parameters and block plan take effect when the query opens again.
    mestre_->close();
    // The cached boxes belong to the previous run's filter, so they are dropped before the master
    // reopens.
    for (R200Caixas& caixas : caixas_)
        caixas = R200Caixas();
    // Parameters are bound before open(), which runs the before-open handler set in the
    // constructor.
    parametrosDaExecucao(*mestre_);
    mestre_->open();
    return *mestre_;
}

// Closing and opening runs the list's before-open handler again, which reads the master's current
// row.
void R200Consultas::reabre(sql::Query& lista) {
    lista.close();
    lista.open();
}

// Binds every master parameter whether its filter is in use or not; which blocks refer to them is
// decided by Q_RastreabilidadeBeforeOpen.
void R200Consultas::parametrosDaExecucao(sql::Query& q) const {
    const R200Filtro& f = filtro_;
    q.paramByName("P_CODIGO_EMPRESA").setAsFloat(f.empresa.valor);
    q.paramByName("P_CODIGO_PRODUTO").setValue(f.productCode.bound());
    // P_LINHA takes the line's tag as an integer, while the handler switches its block on the
    // line's valor.
    q.paramByName("P_LINHA").setAsInteger(f.linhaProduto.tag);
    q.paramByName("P_CAMARA").setAsFloat(f.camara.valor);
    q.paramByName("P_CONTRATO").setAsFloat(f.contrato.valor);
    q.paramByName("P_DATA_INICIAL").setValue(dia(f.dataProducaoIni));
    q.paramByName("P_DATA_FINAL").setValue(dia(f.dataProducaoFim));
    q.paramByName("P_DIA_ESTOQUE_INI").setAsFloat(f.diasEstoqueIni);
    q.paramByName("P_DIA_ESTOQUE_FIM").setAsFloat(f.diasEstoqueFim);
    q.paramByName("P_TENDAL").setValue(flag(f.tendal));
    q.paramByName("P_DESOSSA").setValue(flag(f.desossa));
    q.paramByName("P_MIUDO").setValue(flag(f.miudos));
    q.paramByName("P_SUBPRODUTO").setValue(flag(f.subProduto));
    q.paramByName("FILTRA_SIF").setAsFloat(execucao_.vUtilizaFiltroSIF);
    q.paramByName("DATA_BASE").setValue(momento(f.dataBaseValor));
    q.paramByName("P_ID_TIPO_CONSERVACAO").setAsFloat(f.conservacao.valor);
    // 1 when sequenciaAbate() holds, else 0.
    q.paramByName("p_listar_sequencia_abate").setAsInteger(f.sequenciaAbate() ? 1 : 0);
    q.paramByName("p_listarSIF").setAsInteger(f.listarSif);
}

// Switches the master-only blocks, adds the panel's shared ones and applies the plan with the
// master's block set.
void R200Consultas::Q_RastreabilidadeBeforeOpen(sql::Query& query) const {
    const R200Filtro& f = filtro_;
    hostdb::BlockPlan p;
    if (f.empresa.valor > 0)
        p.switchOn("P_CODIGO_EMPRESA");
    if (f.linhaProduto.valor > 0)
        p.switchOn("P_LINHA");
    if (f.contrato.valor > 0)
        p.switchOn("P_CONTRATO");
    if (f.camara.valor > 0)
        p.switchOn("P_CAMARA");
    // A chamber of -1 switches P_SEM_CAMARA instead of P_CAMARA.
    if (f.camara.valor == -1)
        p.switchOn("P_SEM_CAMARA");
    if (f.dataProducao)
        p.switchOn("P_DATA");
    // The slaughter dates are bound, as whole days, only when that filter is on.
    if (f.dataAbate) {
        p.switchOn("P_DATA_ABATE");
        p.set("P_DATA_ABATE_INICIAL", dia(f.dataAbateIni));
        p.set("P_DATA_ABATE_FINAL", dia(f.dataAbateFim));
    }
    if (f.destino.valor > 0) {
        p.switchOn("P_DESTINO");
        p.set("P_DESTINO", numero(f.destino.valor));
    }
    painel(f, execucao_, p);
    p.apply(query, R200Textos::blocosMestre(), escapeDoisPontos);
}

// Narrows the list to the master's current row: product, dates, habilitation and SIF code are
// bound, and each optional key binds its value or, when null, switches its no-value block. Needs
// mestre_ open and on a row.
void R200Consultas::Q_RastreabilidadeAnaBeforeOpen(sql::Query& query, bool enderecadas) const {
    sql::Dataset& linha = *mestre_;
    hostdb::BlockPlan p;
    p.set("P_SEQUENCIAL_PRODUTO", numero(linha.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    p.set("P_DATA_PRODUCAO", linha.fieldByName("DATA_PRODUCAO").value());
    p.set("P_DATA_VALIDADE", linha.fieldByName("DATA_VALIDADE").value());
    p.set("P_DATA_ETIQUETA", linha.fieldByName("DATA_ETIQUETA").value());
    p.set("P_HABILITACAO", linha.fieldByName("HABILITACAO").value());
    // The SIF column goes through R200Caixas::codigoSif before it is bound.
    p.set("P_CODIGO_SIF", numero(R200Caixas::codigoSif(linha.fieldByName("CODIGO_SIF").value())));
    // A null SEQUENCIAL_LINHA leaves the line unfiltered; unlike chamber, it has no no-value
    // block.
    if (!vazio(linha, "SEQUENCIAL_LINHA")) {
        p.switchOn("P_LINHA");
        p.set("P_LINHA", numero(linha.fieldByName("SEQUENCIAL_LINHA").asFloat()));
    }
    if (!vazio(linha, "CODIGO_CAMARA")) {
        p.switchOn("P_CAMARA");
        p.set("P_CAMARA", numero(linha.fieldByName("CODIGO_CAMARA").asFloat()));
    } else {
        p.switchOn("P_SEM_CAMARA");
    }
    if (!vazio(linha, "RASTREABILIDADE_ORIGINAL")) {
        p.switchOn("P_RASTREABILIDADE");
        p.set("P_RASTREABILIDADE", core::Variant(linha.fieldByName("RASTREABILIDADE_ORIGINAL").asString()));
    } else {
        p.switchOn("SEM_RASTREABILIDADE");
    }
    destinoDaLinha(linha, p);
    if (!vazio(linha, "DATA_ABATE")) {
        p.switchOn("P_DATA_ABATE");
        p.set("P_DATA_ABATE", linha.fieldByName("DATA_ABATE").value());
    } else {
        p.switchOn("P_SEM_DATA_ABATE");
    }
    // Adds the run-wide filter values and blocks, then applies the plan with this list's block
    // set.
    filtroAnalitico(p, enderecadas);
    p.apply(query, R200Textos::blocosAnalitico(enderecadas), escapeDoisPontos);
}

// The boxes of the row's product and destination under the filter: the blocks of the row's other keys stay
// off, R200Caixas tests them.
void R200Consultas::analiticoPorProdutoBeforeOpen(sql::Query& query, bool enderecadas) const {
    hostdb::BlockPlan p;
    p.set("P_SEQUENCIAL_PRODUTO", numero(mestre_->fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    destinoDaLinha(*mestre_, p);
    filtroAnalitico(p, enderecadas);
    p.apply(query, R200Textos::blocosAnalitico(enderecadas), escapeDoisPontos);
}

// What a box list takes from the filter and the run, the same for every master row.
void R200Consultas::filtroAnalitico(hostdb::BlockPlan& p, bool enderecadas) const {
    const R200Filtro& f = filtro_;
    // Bound as an integer variant, not the double that numero gives.
    p.set("p_listarSIF", core::Variant::integer(f.listarSif, core::varInteger));
    p.set("P_DIA_ESTOQUE_INI", numero(f.diasEstoqueIni));
    p.set("P_DIA_ESTOQUE_FIM", numero(f.diasEstoqueFim));
    p.set("P_TENDAL", flag(f.tendal));
    p.set("P_DESOSSA", flag(f.desossa));
    p.set("P_MIUDO", flag(f.miudos));
    p.set("P_SUBPRODUTO", flag(f.subProduto));
    if (f.empresa.valor > 0) {
        p.switchOn("P_CODIGO_EMPRESA");
        p.set("P_CODIGO_EMPRESA", numero(f.empresa.valor));
    }
    if (f.contrato.valor > 0) {
        p.switchOn("P_CONTRATO");
        p.set("P_CONTRATO", numero(f.contrato.valor));
    }
    // The production dates narrow only the addressed list.
    if (enderecadas && f.dataProducao) {
        p.switchOn("P_DATA");
        p.set("P_DATA_INICIAL", dia(f.dataProducaoIni));
        p.set("P_DATA_FINAL", dia(f.dataProducaoFim));
    }
    // The addressed-group break applies only to the own list, and only when addressed boxes print
    // apart.
    if (!enderecadas && f.agruparEnderecadas)
        p.switchOn("P_QUEBRA_ENDERECAMENTO");
    // DATA_BASE is bound only under the run's base-date flag, the same flag that switches
    // P_DATA_BASE in painel.
    if (execucao_.vUtilizaFiltroDataBase > 0)
        p.set("DATA_BASE", momento(f.dataBaseValor));
    painel(f, execucao_, p);
}

// Rows whose recNo is at least linhasProprias_ go through the cache: with the default 64, a row at
// recNo 10 reads its list's own query, one at 64 the cache. On a miss for the row's recorte key,
// the per-product query is reopened on the current row, its rows stored under the key and the
// query closed. If mostra then fills the list, the work is done.
void R200Consultas::mostraCaixas(bool enderecadas) {
    const int i = enderecadas ? 1 : 0;
    if (mestre_->recNo() >= linhasProprias_) {
        const std::string recorte = R200Caixas::recorte(*mestre_);
        if (!caixas_[i].tem(recorte)) {
            sql::Query& porProduto = *porProduto_[i];
            reabre(porProduto);
            caixas_[i].guarda(recorte, porProduto);
            // Closed once its rows are stored; the next missing key reopens it.
            porProduto.close();
        }
        if (caixas_[i].mostra(*mestre_, listas_[i]))
            return;
    }
    // Reached for the first rows and whenever mostra finds no boxes for the row in the cache.
    reabre(analitico(enderecadas));
    listas_[i].copia(analitico(enderecadas));
}

}  // namespace tracereport
