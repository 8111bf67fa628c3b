/*
 * Before-open handlers that set up each EST03 query from the panel's filter and the run's flags.
 * Each one fills a BlockPlan of blocks to switch on and values to set, then applies it to the
 * query and the block names its text carries. Painel holds the switching that several handlers
 * share. The box-list handler also takes keys from the summary row the list is opened for.
 * parametrosDaExecucao sets only the parameters the statement actually has.
 */
#include "stockreport/Est03Manipuladores.h"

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
double dias(const std::optional<double>& valor, bool comPadrao, double padrao) {
    // Example: with no minimum days, comPadrao true gives 0 and comPadrao false throws, so the
    // open is abandoned.
    if (valor)
        return *valor;
    if (!comPadrao)
        throw core::EConvertError("EST03: the days in stock were not given");
    return padrao;
}

core::Variant data(const std::optional<core::TDateTime>& valor) {
    // The floor drops the time of day, so 45000.75 binds as 45000; an absent date binds null.
    return valor ? core::Variant::date(std::floor(*valor)) : core::Variant::null();
}

core::Variant dataBase(const Est03Filtro& f) {
    // A base date of zero or less counts as none and binds null.
    return f.dataBaseValor && *f.dataBaseValor > 0 ? core::Variant::date(*f.dataBaseValor) : core::Variant::null();
}

// The panel's blocks that every handler switches alike.
struct Painel {
    // References to the handler's members; each Painel lives only for one call.
    const Est03Filtro& f;
    const Est03Execucao& e;

    void empresa(hostdb::BlockPlan& p) const {
        if (f.companyCode > 0)
            p.switchOn("P_CODIGO_EMPRESA");
    }
    // The line the run found: it looks the typed code up as text, so any stored code filters.
    void linha(hostdb::BlockPlan& p) const {
        if (e.v_sequencialLinha > 0)
            p.switchOn("P_LINHA");
    }
    void contrato(hostdb::BlockPlan& p) const {
        const int64_t c = f.contractCode;
        // -1 selects the "without contract" block and 1 or more the contract block. 0 and other
        // negatives switch on neither, so the contract is not filtered.
        if (c == -1)
            p.switchOn("SEM_CONTRATO");
        if (c >= 1)
            p.switchOn("P_CONTRATO");
    }
    void camara(hostdb::BlockPlan& p) const {
        const int64_t c = f.roomCode;
        // Same rule as contrato: -1 means without a room, 1 or more means that room.
        if (c == -1)
            p.switchOn("P_SEM_CAMARA");
        if (c >= 1)
            p.switchOn("P_CAMARA");
    }
    void periodo(hostdb::BlockPlan& p) const {
        if (f.periodoProducao)
            p.switchOn("P_DATA");
    }
    // Filters shared by every handler, switched after the key-specific ones.
    void restante(hostdb::BlockPlan& p) const {
        if (f.periodoEmbalagem) {
            p.switchOn("P_DATA_EMBALAGEM");
            p.set("P_DATA_EMBALAGEM_INI", data(f.dataEmbalagemInicio));
            p.set("P_DATA_EMBALAGEM_FIM", data(f.dataEmbalagemFim));
        }
        if (e.vUtilizaFiltroEspecieMovimento > 0)
            p.switchOn("P_ESPECIE_MOVIMENTO");
        if (e.vUtilizaFiltroMixProduto > 0)
            p.switchOn("P_MIX_PRODUTO");
        if (e.vUtilizaFiltroDataBase > 0)
            p.switchOn("P_DATA_BASE");
        if (f.warehouseCode > 0) {
            p.switchOn("P_ALMOXARIFADO");
            p.set("P_ALMOXARIFADO", core::Variant(static_cast<double>(f.warehouseCode)));
        }
        if (f.conservationCode > 0) {
            p.switchOn("P_ID_TIPO_CONSERVACAO");
            p.set("P_ID_TIPO_CONSERVACAO", core::Variant(static_cast<double>(f.conservationCode)));
        }
        if (f.somenteCaixasDisponiveis)
            p.switchOn("P_DISPONIVEL_VENDA");
        // Without a base date, the cancelled and shipped blocks are switched on.
        if (!f.dataBase) {
            p.switchOn("P_CANCELADO");
            p.switchOn("P_EXPEDIDO");
        }
    }
    void ordem(hostdb::BlockPlan& p, bool validade) const {
        // ordenacao 0 orders by code, any other value by description. Under validade both orders
        // use the validity variant.
        if (validade)
            p.switchOn(f.ordenacao != 0 ? "P_ORDER_VALIDADEDESC" : "P_ORDER_VALIDADECOD");
        else
            p.switchOn(f.ordenacao != 0 ? "P_ORDER_DESCRICAO" : "P_ORDER_CODIGO");
    }
};

bool tem(const Est03Resumo& d, Est03Chave chave) {
    // A linear search of the summary's keys; a duplicate key changes nothing.
    return std::find(d.chaves.begin(), d.chaves.end(), chave) != d.chaves.end();
}

core::Variant valorDaLinha(sql::Dataset& linha, const std::string& coluna) {
    sql::Field* campo = linha.findField(coluna);
    // A column the row lacks reads as null, so its key counts as absent instead of failing.
    return campo ? campo->value() : core::Variant::null();
}

}  // namespace

Est03Manipuladores::Est03Manipuladores(const Est03Filtro& filtro, const Est03Execucao& execucao)
    : filtro_(filtro), execucao_(execucao) {}

void Est03Manipuladores::antesDeAbrirResumo(sql::Query& query, const std::vector<std::string>& blocos,
                                            const Est03Resumo& d) const {
    const Painel painel{filtro_, execucao_};
    hostdb::BlockPlan p;
    // Set before the panel blocks; the plan then also carries this flag for the packing-date
    // summary.
    if (d.nome == "Q_DataEmbalagem")
        p.set("FILTRA_PROD_BLOQ", core::Variant(double(filtro_.producaoBloqueada)));
    painel.empresa(p);
    painel.linha(p);
    painel.contrato(p);
    painel.camara(p);
    painel.periodo(p);
    painel.restante(p);
    // Validity orders apply only under break 7 and only to these two summaries; every other case
    // takes the plain orders.
    const bool validade = filtro_.quebra == 7 && (d.nome == "Q_Produto" || d.nome == "Q_LoteSeparacao");
    painel.ordem(p, validade);
    p.apply(query, blocos);
}

void Est03Manipuladores::antesDeAbrirCamaraEndereco(sql::Query& query, const std::vector<std::string>& blocos) const {
    const Painel painel{filtro_, execucao_};
    hostdb::BlockPlan p;
    painel.empresa(p);
    painel.linha(p);
    painel.contrato(p);
    painel.camara(p);
    painel.periodo(p);
    // The block is switched by addressCode, but the bound value is idEnderecoAlmoxarifado.
    if (filtro_.addressCode > 0) {
        p.switchOn("P_ENDERECO_ALMOXARIFADO");
        p.set("ID_ENDERECO_ALMOXARIFADO", core::Variant(filtro_.idEnderecoAlmoxarifado));
    }
    if (filtro_.estruturaEndereco) {
        const std::pair<const char*, const std::string*> partes[] = {
            {"P_PESQUISA_CAMARA_RUA", &filtro_.camaraRua},
            {"P_PESQUISA_CAMARA_COLUNA", &filtro_.camaraColuna},
            {"P_PESQUISA_CAMARA_NIVEL", &filtro_.camaraNivel},
            {"P_PESQUISA_CAMARA_APTO", &filtro_.camaraApto}};
        // A part that is blank after trimming is skipped. Otherwise its block and its parameter
        // share one name, and the untrimmed text is bound.
        for (const auto& [bloco, texto] : partes) {
            if (core::Trim(*texto).empty())
                continue;
            p.switchOn(bloco);
            p.set(bloco, core::Variant(*texto));
        }
    }
    painel.restante(p);
    painel.ordem(p, false);
    p.apply(query, blocos);
    // The values of the blocks switched on above and of the fixed conditions, as the run sets them
    // for the other breaks.
    parametrosDaExecucao(query, false);
    query.paramByName("TIPO_RELATORIO").setValue(core::Variant(double(filtro_.tipoRelatorio)));
}

void Est03Manipuladores::antesDeAbrirLista(sql::Query& query, const std::vector<std::string>& blocos,
                                           const Est03Resumo& d, sql::Dataset& linha) const {
    const Painel painel{filtro_, execucao_};
    const Est03Filtro& f = filtro_;
    hostdb::BlockPlan p;
    // Every list is tied to the product of its summary row.
    p.set("P_SEQUENCIAL_PRODUTO", valorDaLinha(linha, "SEQUENCIAL_PRODUTO"));
    // Only the nomenclature summary falls back to 0 and 9999 days. Any other throws when a bound
    // is missing.
    const bool padrao = d.nome == "Q_Nomenclatura";
    p.set("P_DIA_ESTOQUE_INI", core::Variant(dias(f.minimumDays, padrao, 0)));
    p.set("P_DIA_ESTOQUE_FIM", core::Variant(dias(f.maximumDays, padrao, 9999)));
    p.set("P_TENDAL", core::Variant(f.tendal ? 1.0 : 0.0));
    p.set("P_DESOSSA", core::Variant(f.desossa ? 1.0 : 0.0));
    p.set("P_MIUDO", core::Variant(f.miudos ? 1.0 : 0.0));
    p.set("P_SUBPRODUTO", core::Variant(f.subProduto ? 1.0 : 0.0));
    p.set("FILTRA_SIF", core::Variant(execucao_.vUtilizaFiltroSIF));
    p.set("FILTRA_DATA_BASE", core::Variant(execucao_.vUtilizaFiltroDataBase));
    p.set("FILTRA_PROD_BLOQ", core::Variant(double(f.producaoBloqueada)));

    if (f.companyCode > 0) {
        p.switchOn("P_CODIGO_EMPRESA");
        p.set("P_CODIGO_EMPRESA", core::Variant(static_cast<double>(f.companyCode)));
    }
    // A summary keyed by line filters by the row's line, and a null row value leaves the block
    // off. Otherwise the run's line is used, if one was found.
    if (tem(d, Est03Chave::Linha)) {
        const core::Variant chave = valorDaLinha(linha, "SEQUENCIAL_LINHA");
        if (!chave.isNullOrEmpty()) {
            p.switchOn("P_LINHA");
            p.set("P_LINHA", chave);
        }
    } else if (execucao_.v_sequencialLinha > 0) {
        p.switchOn("P_LINHA");
        p.set("P_LINHA", core::Variant(execucao_.v_sequencialLinha));
    }
    painel.contrato(p);
    // Bound whether or not contrato switched a block on.
    p.set("P_CONTRATO", core::Variant(static_cast<double>(f.contractCode)));
    if (tem(d, Est03Chave::OrdemVenda)) {
        const core::Variant chave = valorDaLinha(linha, "ID_ORDEM_VENDA");
        // A null order switches on the "without order" block and still binds the null value.
        p.switchOn(chave.isNullOrEmpty() ? "SEM_ORDEM_VENDA" : "P_ORDEM_VENDA");
        p.set("P_ORDEM_VENDA", chave);
    }
    if (tem(d, Est03Chave::Camara)) {
        // Presence is checked on ID_CAMARA, but the bound value is the row's CODIGO_CAMARA.
        if (valorDaLinha(linha, "ID_CAMARA").isNullOrEmpty()) {
            p.switchOn("P_SEM_CAMARA");
        } else {
            p.switchOn("P_CAMARA");
            p.set("P_CAMARA", valorDaLinha(linha, "CODIGO_CAMARA"));
        }
    } else {
        painel.camara(p);
        p.set("P_CAMARA", core::Variant(static_cast<double>(f.roomCode)));
    }
    if (tem(d, Est03Chave::DataProducao)) {
        const core::Variant dia = valorDaLinha(linha, "DATA_PRODUCAO");
        p.switchOn("P_DATA");
        // A null production date binds as null; any other is floored to the day, like data().
        p.set("P_DATA", dia.isNullOrEmpty() ? dia : core::Variant::date(std::floor(dia.toDouble())));
    } else if (f.periodoProducao) {
        p.switchOn("P_DATA");
        p.set("P_DATA_INICIAL", data(f.dataInicial));
        p.set("P_DATA_FINAL", data(f.dataFinal));
    }
    painel.restante(p);
    // The row's storage location and conservation type take the place of the panel's, which they
    // always equal when one was typed.
    const std::pair<Est03Chave, const char*> chavesDoPainel[] = {{Est03Chave::Almoxarifado, "ALMOXARIFADO"},
                                                                 {Est03Chave::TipoConservacao, "ID_TIPO_CONSERVACAO"}};
    // withdraw drops the block restante switched on, so the row's value alone decides it. For
    // example, a row with storage location 3 switches P_ALMOXARIFADO back on with 3. A null row
    // value leaves it off.
    for (const auto& [chave, coluna] : chavesDoPainel) {
        if (!tem(d, chave))
            continue;
        const std::string bloco = std::string("P_") + coluna;
        p.withdraw(bloco);
        const core::Variant valor =
            valorDaLinha(linha, chave == Est03Chave::Almoxarifado ? "CODIGO_ALMOXARIFADO" : coluna);
        if (!valor.isNullOrEmpty()) {
            p.switchOn(bloco);
            p.set(bloco, valor);
        }
    }
    // Bound when the run filters by base date or the summary groups by validity days, both of
    // which read DATA_BASE.
    if (execucao_.vUtilizaFiltroDataBase > 0 || tem(d, Est03Chave::DiasValidade))
        p.set("DATA_BASE", dataBase(f));
    if (f.agruparEnderecadas)
        p.switchOn("P_QUEBRA_ENDERECAMENTO");

    // Keys of the row beyond the product.
    if (tem(d, Est03Chave::Sif)) {
        const core::Variant sif = valorDaLinha(linha, "CODIGO_SIF");
        // The break flag is 1 only under break 8. The code binds as text, so a numeric 1234
        // becomes "1234".
        p.set("P_QUEBRA_SIF", core::Variant(f.quebra == 8 ? 1.0 : 0.0));
        p.set("P_CODIGO_SIF", sif.isNullOrEmpty() ? sif : core::Variant(sif.toString()));
    }
    struct ChaveSimples {
        Est03Chave chave;
        const char* coluna;
        const char* bloco;
        // When the key is null and semBloco is set, that "without" block is switched on instead,
        // so rows lacking the key still match.
        const char* semBloco;  // nullptr: the block stays off for a null key
    };
    static const ChaveSimples simples[] = {
        {Est03Chave::DataEtiqueta, "DATA_ETIQUETA", "P_DATA_ETIQUETA", nullptr},
        {Est03Chave::DataValidade, "DATA_VALIDADE", "P_DATA_VALIDADE", nullptr},
        {Est03Chave::DiasValidade, "DIAS_VALIDADE", "P_DIAS_VALIDADE", "SEM_DIAS_VALIDADE"},
        {Est03Chave::Rastreabilidade, "RASTREABILIDADE_ORIGINAL", "P_RASTREABILIDADE", "SEM_RASTREABILIDADE"},
        {Est03Chave::Qualidade, "ID_QUALIDADE_CARCACA", "P_QUALIDADE_CARCACA", nullptr},
        {Est03Chave::EtiquetaLote, "ETIQUETA_LOTE", "P_ETIQUETA_LOTE", "SEM_ETIQUETA_LOTE"},
        {Est03Chave::Nomenclatura, "CODIGO_NOMENCLATURA", "P_CODIGO_NOMENCLATURA", nullptr},
        {Est03Chave::Familia, "CODIGO_FAMILIA", "P_CODIGO_FAMILIA", nullptr},
        {Est03Chave::Grupo, "CODIGO_GRUPO", "P_CODIGO_GRUPO", nullptr},
    };
    for (const ChaveSimples& c : simples) {
        if (!tem(d, c.chave))
            continue;
        const core::Variant valor = valorDaLinha(linha, c.coluna);
        if (!valor.isNullOrEmpty()) {
            p.switchOn(c.bloco);
            p.set(c.bloco, valor);
        } else if (c.semBloco) {
            p.switchOn(c.semBloco);
        }
    }
    p.apply(query, blocos);
}

// The value-only twin of the panel switching: it sets the values behind blocks that the run or
// antesDeAbrirCamaraEndereco switched on.
void Est03Manipuladores::parametrosDaExecucao(sql::Query& query, bool diasComPadrao) const {
    const Est03Filtro& f = filtro_;
    const Est03Execucao& e = execucao_;
    auto define = [&](const char* nome, const core::Variant& valor) {
        // findParam skips names the statement lacks, so one list fits every break's query.
        if (sql::Param* p = query.findParam(nome))
            p->setValue(valor);
    };
    // The product's stored code finds exactly the product the look-up showed ("0101" for a typed 101).
    define("P_CODIGO_PRODUTO", f.codigoProdutoArmazenado.bound());
    define("P_CODIGO_EMPRESA", core::Variant(static_cast<double>(f.companyCode)));
    define("P_LINHA", core::Variant(e.v_sequencialLinha));
    define("P_CAMARA", core::Variant(static_cast<double>(f.roomCode)));
    define("P_CONTRATO", core::Variant(static_cast<double>(f.contractCode)));
    define("P_DATA_INICIAL", data(f.dataInicial));
    define("P_DATA_FINAL", data(f.dataFinal));
    // With diasComPadrao false, missing days throw before any later parameter is set.
    define("P_DIA_ESTOQUE_INI", core::Variant(dias(f.minimumDays, diasComPadrao, 0)));
    define("P_DIA_ESTOQUE_FIM", core::Variant(dias(f.maximumDays, diasComPadrao, 9999)));
    define("P_TENDAL", core::Variant(f.tendal ? 1.0 : 0.0));
    define("P_DESOSSA", core::Variant(f.desossa ? 1.0 : 0.0));
    define("P_MIUDO", core::Variant(f.miudos ? 1.0 : 0.0));
    define("P_SUBPRODUTO", core::Variant(f.subProduto ? 1.0 : 0.0));
    define("FILTRA_SIF", core::Variant(e.vUtilizaFiltroSIF));
    define("FILTRA_PROD_BLOQ", core::Variant(double(f.producaoBloqueada)));
    define("DATA_BASE", dataBase(f));
    define("P_ID_TIPO_CONSERVACAO", core::Variant(static_cast<double>(f.conservationCode)));
    define("FILTRA_DATA_BASE", core::Variant(e.vUtilizaFiltroDataBase));
    // Grouping flags: AGRUPA_SIF is 1 only under break 8 and AGRUPA_VALIDADE only under break 7.
    define("AGRUPA_SIF", core::Variant(f.quebra == 8 ? 1.0 : 0.0));
    define("AGRUPA_VALIDADE", core::Variant(f.quebra == 7 ? 1.0 : 0.0));
}

}  // namespace stockreport
