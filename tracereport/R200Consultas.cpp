#include "tracereport/R200Consultas.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/sql/Field.h"
#include "platform/core/Text.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Pesquisas.h"
#include "tracereport/R200Textos.h"
#include "tracereport/Rotinas.h"

namespace tracereport {

namespace {

core::Variant dia(const std::optional<core::TDateTime>& valor) {
    return valor ? core::Variant::date(std::floor(*valor)) : core::Variant::null();
}

core::Variant momento(const std::optional<core::TDateTime>& valor) {
    return valor ? core::Variant::date(*valor) : core::Variant::null();
}

core::Variant numero(double valor) { return core::Variant(valor); }

core::Variant flag(bool ligado) { return core::Variant(ligado ? 1.0 : 0.0); }

}  // namespace

// What a handler does to its query: the blocks to switch on and the parameters to set afterwards.
struct R200Consultas::Plano {
    std::vector<std::string> ligar;
    std::vector<std::pair<std::string, core::Variant>> parametros;

    void liga(const std::string& bloco) { ligar.push_back(bloco); }
    void define(const std::string& nome, core::Variant valor) { parametros.emplace_back(nome, std::move(valor)); }

    void aplica(sql::Query& query, const std::vector<std::string>& blocos) const {
        AlternaBlocoSQL(query, blocos, false);
        if (!ligar.empty())
            AlternaBlocoSQL(query, ligar, true);
        for (const auto& [nome, valor] : parametros)
            if (sql::Param* p = query.findParam(nome))
                p->setValue(valor);
    }
};

namespace {

// The panel's filters every query switches alike.
void painel(const R200Filtro& f, const R200Execucao& e, R200Consultas::Plano& p) {
    if (f.almoxarifado.valor > 0) {
        p.liga("P_ALMOXARIFADO");
        p.define("P_ALMOXARIFADO", numero(f.almoxarifado.valor));
    }
    if (e.vUtilizaFiltroMixProduto > 0)
        p.liga("P_MIX_PRODUTO");
    if (e.vUtilizaFiltroDataBase > 0)
        p.liga("P_DATA_BASE");
    if (f.conservacao.valor > 0) {
        p.liga("P_ID_TIPO_CONSERVACAO");
        p.define("P_ID_TIPO_CONSERVACAO", numero(f.conservacao.valor));
    }
    if (f.somenteCaixasDisponiveis)
        p.liga("P_DISPONIVEL_VENDA");
    if (!f.caixasProducaoBloqueada)
        p.liga("P_BLOQUEADO");
    if (f.pallet.valor > 0) {
        p.liga("P_PALLET");
        p.define("P_PALLET", numero(f.pallet.valor));
    }
    // The label number is text: "007" and "7" are different labels. Bound as the look-up took it, without
    // the blanks of a paste.
    if (const std::string etiqueta = core::Trim(f.etiqueta.texto); !etiqueta.empty() && etiqueta != "0") {
        p.liga("P_ETIQUETA");
        p.define("P_ETIQUETA", core::Variant(etiqueta));
    }
    if (f.ordemVenda.valor > 0) {
        p.liga("P_ORDEM_VENDA");
        p.define("P_ORDEM_VENDA", numero(f.ordemVenda.valor));
    }
    if (f.ordemProducao.valor > 0) {
        p.liga("P_ORDEM_PRODUCAO");
        p.define("P_ORDEM_PRODUCAO", numero(f.ordemProducao.valor));
    }
    if (f.contrato.valor == -1)
        p.liga("SEM_CONTRATO");
    if (!f.dataBase) {
        p.liga("P_CANCELADO");
        p.liga("P_EXPEDIDO");
    }
}

bool vazio(sql::Dataset& linha, const char* campo) { return linha.fieldByName(campo).isNull(); }

void destinoDaLinha(sql::Dataset& linha, R200Consultas::Plano& p) {
    if (!vazio(linha, "CODIGO_PAIS")) {
        p.liga("P_DESTINO");
        p.define("P_DESTINO", numero(linha.fieldByName("CODIGO_PAIS").asFloat()));
    } else {
        p.liga("P_SEM_DESTINO");
    }
}

}  // namespace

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
    mestre_->close();
    for (R200Caixas& caixas : caixas_)
        caixas = R200Caixas();
    parametrosDaExecucao(*mestre_);
    mestre_->open();
    return *mestre_;
}

void R200Consultas::reabre(sql::Query& lista) {
    lista.close();
    lista.open();
}

void R200Consultas::parametrosDaExecucao(sql::Query& q) const {
    const R200Filtro& f = filtro_;
    q.paramByName("P_CODIGO_EMPRESA").setAsFloat(f.empresa.valor);
    q.paramByName("P_CODIGO_PRODUTO").setValue(R200Pesquisas::productCode(f.produto));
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
    q.paramByName("p_listar_sequencia_abate").setAsInteger(f.sequenciaAbate() ? 1 : 0);
    q.paramByName("p_listarSIF").setAsInteger(f.listarSif);
}

void R200Consultas::Q_RastreabilidadeBeforeOpen(sql::Query& query) const {
    const R200Filtro& f = filtro_;
    Plano p;
    if (f.empresa.valor > 0)
        p.liga("P_CODIGO_EMPRESA");
    if (f.linhaProduto.valor > 0)
        p.liga("P_LINHA");
    if (f.contrato.valor > 0)
        p.liga("P_CONTRATO");
    if (f.camara.valor > 0)
        p.liga("P_CAMARA");
    if (f.camara.valor == -1)
        p.liga("P_SEM_CAMARA");
    if (f.dataProducao)
        p.liga("P_DATA");
    if (f.dataAbate) {
        p.liga("P_DATA_ABATE");
        p.define("P_DATA_ABATE_INICIAL", dia(f.dataAbateIni));
        p.define("P_DATA_ABATE_FINAL", dia(f.dataAbateFim));
    }
    if (f.destino.valor > 0) {
        p.liga("P_DESTINO");
        p.define("P_DESTINO", numero(f.destino.valor));
    }
    painel(f, execucao_, p);
    p.aplica(query, R200Textos::blocosMestre());
}

void R200Consultas::Q_RastreabilidadeAnaBeforeOpen(sql::Query& query, bool enderecadas) const {
    sql::Dataset& linha = *mestre_;
    Plano p;
    p.define("P_SEQUENCIAL_PRODUTO", numero(linha.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    p.define("P_DATA_PRODUCAO", linha.fieldByName("DATA_PRODUCAO").value());
    p.define("P_DATA_VALIDADE", linha.fieldByName("DATA_VALIDADE").value());
    p.define("P_DATA_ETIQUETA", linha.fieldByName("DATA_ETIQUETA").value());
    p.define("P_HABILITACAO", linha.fieldByName("HABILITACAO").value());
    p.define("P_CODIGO_SIF", numero(R200Caixas::codigoSif(linha.fieldByName("CODIGO_SIF").value())));
    if (!vazio(linha, "SEQUENCIAL_LINHA")) {
        p.liga("P_LINHA");
        p.define("P_LINHA", numero(linha.fieldByName("SEQUENCIAL_LINHA").asFloat()));
    }
    if (!vazio(linha, "CODIGO_CAMARA")) {
        p.liga("P_CAMARA");
        p.define("P_CAMARA", numero(linha.fieldByName("CODIGO_CAMARA").asFloat()));
    } else {
        p.liga("P_SEM_CAMARA");
    }
    if (!vazio(linha, "RASTREABILIDADE_ORIGINAL")) {
        p.liga("P_RASTREABILIDADE");
        p.define("P_RASTREABILIDADE", core::Variant(linha.fieldByName("RASTREABILIDADE_ORIGINAL").asString()));
    } else {
        p.liga("SEM_RASTREABILIDADE");
    }
    destinoDaLinha(linha, p);
    if (!vazio(linha, "DATA_ABATE")) {
        p.liga("P_DATA_ABATE");
        p.define("P_DATA_ABATE", linha.fieldByName("DATA_ABATE").value());
    } else {
        p.liga("P_SEM_DATA_ABATE");
    }
    filtroAnalitico(p, enderecadas);
    p.aplica(query, R200Textos::blocosAnalitico(enderecadas));
}

// The boxes of the row's product and destination under the filter: the blocks of the row's other keys stay
// off, R200Caixas tests them.
void R200Consultas::analiticoPorProdutoBeforeOpen(sql::Query& query, bool enderecadas) const {
    Plano p;
    p.define("P_SEQUENCIAL_PRODUTO", numero(mestre_->fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    destinoDaLinha(*mestre_, p);
    filtroAnalitico(p, enderecadas);
    p.aplica(query, R200Textos::blocosAnalitico(enderecadas));
}

// What a box list takes from the filter and the run, the same for every master row.
void R200Consultas::filtroAnalitico(Plano& p, bool enderecadas) const {
    const R200Filtro& f = filtro_;
    p.define("p_listarSIF", core::Variant::integer(f.listarSif, core::varInteger));
    p.define("P_DIA_ESTOQUE_INI", numero(f.diasEstoqueIni));
    p.define("P_DIA_ESTOQUE_FIM", numero(f.diasEstoqueFim));
    p.define("P_TENDAL", flag(f.tendal));
    p.define("P_DESOSSA", flag(f.desossa));
    p.define("P_MIUDO", flag(f.miudos));
    p.define("P_SUBPRODUTO", flag(f.subProduto));
    if (f.empresa.valor > 0) {
        p.liga("P_CODIGO_EMPRESA");
        p.define("P_CODIGO_EMPRESA", numero(f.empresa.valor));
    }
    if (f.contrato.valor > 0) {
        p.liga("P_CONTRATO");
        p.define("P_CONTRATO", numero(f.contrato.valor));
    }
    if (enderecadas && f.dataProducao) {
        p.liga("P_DATA");
        p.define("P_DATA_INICIAL", dia(f.dataProducaoIni));
        p.define("P_DATA_FINAL", dia(f.dataProducaoFim));
    }
    if (!enderecadas && f.agruparEnderecadas)
        p.liga("P_QUEBRA_ENDERECAMENTO");
    if (execucao_.vUtilizaFiltroDataBase > 0)
        p.define("DATA_BASE", momento(f.dataBaseValor));
    painel(f, execucao_, p);
}

void R200Consultas::mostraCaixas(bool enderecadas) {
    const int i = enderecadas ? 1 : 0;
    if (mestre_->recNo() >= linhasProprias_) {
        const std::string recorte = R200Caixas::recorte(*mestre_);
        if (!caixas_[i].tem(recorte)) {
            sql::Query& porProduto = *porProduto_[i];
            reabre(porProduto);
            caixas_[i].guarda(recorte, porProduto);
            porProduto.close();
        }
        if (caixas_[i].mostra(*mestre_, listas_[i]))
            return;
    }
    reabre(analitico(enderecadas));
    listas_[i].copia(analitico(enderecadas));
}

}  // namespace tracereport
