#include "tests/stockreport/Est03Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/core/DateTime.h"
#include "platform/sql/Field.h"

namespace est03test {

namespace {

constexpr double kHora = 1.0 / 24;

struct Etiqueta {
    int id;
    const char* produto;  // code
    int diasAtras;
    double hora = 8;
    bool carcaca = false;
    double peso = 10;
    int quantidade = 1;
    std::optional<int> camara = std::nullopt;
    std::optional<int> ordem = std::nullopt;
    int almoxarifado = 1;
    int sif = 226;
    const char* especie = "PRD";
    int conservacao = 1;
    bool cancelado = false, expedido = false, bloqueado = false;
    std::optional<double> saida = std::nullopt;  // days back, with time
    bool liberadoEntrada = true, liberadoSaida = false;
    std::optional<int> qualidade = std::nullopt;
    std::optional<int> item = std::nullopt;
    std::optional<int> endereco = std::nullopt;
    std::optional<int> pallet = std::nullopt;
};

struct Produto {
    const char* codigo;
    int sequencial;
    const char* tipo;
    int linha;
    const char* descricao;
};

const Produto kProdutos[] = {{"0101", 1, "CSO", 101, "ALCATRA"},
                             {"9", 2, "CCO", 101, "TRASEIRO"},
                             {"2001", 3, "MIU", 102, "FIGADO"},
                             {"3001", 4, "SUB", 102, "SEBO"},
                             {"5", 5, "CCO", 101, "CARCACA"}};

const Produto& produto(const std::string& codigo) {
    for (const Produto& p : kProdutos)
        if (codigo == p.codigo)
            return p;
    throw std::runtime_error("no product " + codigo);
}

core::Variant opcional(const std::optional<int>& v) { return v ? core::Variant(*v) : core::Variant::null(); }

}  // namespace

Est03Fixture::Est03Fixture() : database_("Data_Base") {
    const double hoje = std::floor(testsupport::TestDatabase::now());
    auto& db = db_;
    db.addCompany(1, "KIRVO ALIMENTOS");
    db.addCompany(2, "FILIAL");
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_EMPRESA", 1}, {"NOME", "CENTRAL"}});
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 2}, {"CODIGO_EMPRESA", 2}, {"NOME", "FILIAL"}});
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 11},
                                   {"CODIGO_CAMARA", 1},
                                   {"NUMERO_CAMARA", 1},
                                   {"DESCRICAO", "RESFRIADOS"},
                                   {"NAO_DISPONIVEL_VENDA", 0},
                                   {"POSICAO_RUA", 1},
                                   {"TAMANHO_RUA", 2},
                                   {"POSICAO_COLUNA", 4},
                                   {"TAMANHO_COLUNA", 2},
                                   {"POSICAO_NIVEL", 7},
                                   {"TAMANHO_NIVEL", 2}});
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 12},
                                   {"CODIGO_CAMARA", 2},
                                   {"NUMERO_CAMARA", 2},
                                   {"DESCRICAO", "BLOQUEIO"},
                                   {"NAO_DISPONIVEL_VENDA", 1}});
    db.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 501},
                                                  {"ID_CAMARA", 11},
                                                  {"CODIGO_ALMOXARIFADO", 1},
                                                  {"BUSCA", 7},
                                                  {"DESCRICAO", "01.02.03"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 102}, {"CODIGO_LINHA", "2"}, {"DESCRICAO", "MIUDOS"}});
    db.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "RESFRIADO"}});
    db.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "CONGELADO"}});
    db.insert("KIRVO_MAT.FAMILIA", {{"CODIGO_FAMILIA", 1}, {"NOME", "CARNES"}});
    db.insert("KIRVO_MAT.GRUPO", {{"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 1}, {"NOME", "CORTES"}});
    db.insert("KIRVO_MAT.GRUPO", {{"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 2}, {"NOME", "OUTROS"}});
    for (const Produto& p : kProdutos)
        db.insert("KIRVO_MAT.MATERIAL",
                  {{"CODIGO_MATERIAL", p.sequencial}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", p.linha == 101 ? 1 : 2}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "UE"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 0}, {"DESCRICAO", "SEM CONTRATO"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 1001},
                                        {"DESCRICAO", "CONTRATO A"},
                                        {"NUMERO_REFERENCIA_CLIENTE", "REF-1001"},
                                        {"ID_DESTINO_ABATE", 1}});
    db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 1}, {"CODIGO_EMPRESA", 1}});
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 1},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117012345"},
                                            {"ID_ORDEM_VENDA", 1001}});
    db.insert("KIRVO_PCP.LOTE_SEPARACAO", {{"ID_LOTE_SEPARACAO", 1},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA_LOTE", core::Variant::date(hoje - 1)},
                                           {"SEQUENCIA_LOTE", 3}});
    db.insert("KIRVO_PCP.PRE_ETIQUETA",
              {{"ID_PRE_ETIQUETA", 1}, {"ID_LOTE_SEPARACAO", 1}, {"ID_TABELA_PCP", 1}, {"SEQUENCIAL_PRODUTO", 1}});
    db.insert("KIRVO_PCP.PRODUCAO_AUTOMATICA",
              {{"ID_PRODUCAO_AUTOMATICA", 1}, {"ID_LOTE_ENTRADA", 13}, {"ID_PRE_ETIQUETA", 1}});
    db.insert("KIRVO_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 1}, {"DESCRICAO", "A"}});
    db.insert("KIRVO_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 2}, {"DESCRICAO", " "}});
    db.insert("KIRVO_PEC.NOMENCLATURA_ABATE",
              {{"ID_NOMENCLATURA_ABATE", 1}, {"CODIGO_NOMENCLATURA", 10}, {"NOMENCLATURA", "NOVILHO"}});
    for (int banda : {1, 2}) {
        db.insert("KIRVO_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", banda}, {"ID_QUALIDADE_CARCACA", banda}});
        db.insert("KIRVO_PEC.REGISTRO_ABATE",
                  {{"ID_REGISTRO_ABATE", banda}, {"ID_CARCACA_PESAGEM", banda}, {"ID_NOMENCLATURA_ABATE", 1}});
        db.insert(
            "KIRVO_PCP.QUARTEIO",
            {{"ID_QUARTEIO", banda}, {"ID_LOTE_ENTRADA", 6 + banda}, {"ID_REGISTRO_ABATE", banda}, {"BANDA", banda}});
    }

    const Etiqueta etiquetas[] = {
        {.id = 1, .produto = "0101", .diasAtras = 0, .peso = 10, .quantidade = 2, .camara = 11, .ordem = 1001},
        {.id = 2, .produto = "0101", .diasAtras = 3, .peso = 12},
        {.id = 3, .produto = "0101", .diasAtras = 10, .peso = 11, .camara = 12, .almoxarifado = 2},
        {.id = 4, .produto = "2001", .diasAtras = 3, .peso = 5, .cancelado = true, .saida = 3 - 10 * kHora},
        {.id = 5, .produto = "2001", .diasAtras = 3, .peso = 6, .expedido = true, .saida = 1 - 12 * kHora},
        {.id = 6, .produto = "3001", .diasAtras = 2, .peso = 7, .sif = 1751, .especie = "TRF", .bloqueado = true},
        {.id = 7, .produto = "9", .diasAtras = 1, .peso = 60},
        {.id = 8, .produto = "9", .diasAtras = 1, .peso = 61},
        {.id = 9,
         .produto = "5",
         .diasAtras = 0,
         .hora = 14,
         .carcaca = true,
         .peso = 120,
         .camara = 11,
         .qualidade = 1},
        {.id = 10, .produto = "5", .diasAtras = 2, .carcaca = true, .peso = 125, .liberadoSaida = true, .qualidade = 1},
        {.id = 11,
         .produto = "5",
         .diasAtras = 2,
         .hora = 9,
         .carcaca = true,
         .peso = 118,
         .liberadoEntrada = false,
         .qualidade = 1},
        {.id = 12, .produto = "0101", .diasAtras = 5, .peso = 13, .ordem = 9999, .conservacao = 2},
        {.id = 13,
         .produto = "0101",
         .diasAtras = 1,
         .peso = 9,
         .camara = 11,
         .ordem = 0,
         .item = 1,
         .endereco = 501,
         .pallet = 7001},
    };
    for (const Etiqueta& e : etiquetas) {
        const Produto& p = produto(e.produto);
        const double producao = hoje - e.diasAtras + e.hora * kHora;
        db.insert("KIRVO.V_POSICAO_ETIQUETA",
                  {{"ID", e.id},
                   {"TIPO", e.carcaca ? "G" : "E"},
                   {"TIPO_CLASSIFICACAO", p.tipo},
                   {"DATA_PRODUCAO", core::Variant::date(producao)},
                   {"DATA_ETIQUETA", core::Variant::date(producao + 20.0 / (24 * 60))},
                   {"DATA_VALIDADE", core::Variant::date(std::floor(producao) + 30)},
                   {"DATA_MOVIMENTACAO_SAIDA", e.saida ? core::Variant::date(hoje - *e.saida) : core::Variant::null()},
                   {"CANCELADO", e.cancelado ? 1 : 0},
                   {"EXPEDIDO", e.expedido ? 1 : 0},
                   {"BLOQUEADO", e.bloqueado ? 1 : 0},
                   {"LIBERADO_ENTRADA", e.liberadoEntrada ? 1 : 0},
                   {"LIBERADO_SAIDA", e.liberadoSaida ? 1 : 0},
                   {"CODIGO_PRODUTO", p.codigo},
                   {"SEQUENCIAL_PRODUTO", p.sequencial},
                   {"DESCRICAO_PRODUTO", p.descricao},
                   {"SEQUENCIAL_LINHA", p.linha},
                   {"CODIGO_ALMOXARIFADO", e.almoxarifado},
                   {"ID_CAMARA", opcional(e.camara)},
                   {"ID_ORDEM_VENDA", opcional(e.ordem)},
                   {"ID_TIPO_CONSERVACAO", e.conservacao},
                   {"CODIGO_SIF", e.sif},
                   {"ESPECIE_MOVIMENTO", e.especie},
                   {"PESO", e.peso},
                   {"QUANTIDADE", e.quantidade},
                   {"CODIGO_MATERIAL", p.sequencial},
                   {"ID_ITEM_TABELA_PCP", opcional(e.item)},
                   {"ID_TABELA_PCP", e.item ? core::Variant(1) : core::Variant::null()},
                   {"ID_NOMENCLATURA_ABATE", e.carcaca ? core::Variant(1) : core::Variant::null()},
                   {"ID_QUALIDADE_CARCACA", opcional(e.qualidade)},
                   {"ID_ENDERECO_ALMOXARIFADO", opcional(e.endereco)},
                   {"NUMERO_CAIXA", std::to_string(1000 + e.id)},
                   {"ID_PALLET", opcional(e.pallet)}});
    }
    session_ = db.connect();
    database_.adoptHandle(session_->handle());
}

stockreport::Est03Filtro Est03Fixture::filtroAberto() {
    stockreport::Est03Filtro f;
    f.tendal = f.desossa = f.miudos = f.subProduto = true;
    f.diasEstoqueIni = "0";
    f.diasEstoqueFim = "9999";
    f.minimumDays = 0;
    f.maximumDays = 9999;
    return f;
}

void Est03Fixture::stage(int chave, const core::Variant& valor) {
    const char* coluna = valor.isText() ? "CARACTER" : "NUMERO";
    session_->execute(std::string("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, ") + coluna + ") VALUES (:C, :V)",
                      {{"C", chave}, {"V", valor}});
}

void Est03Fixture::clearLists() { session_->execute("DELETE FROM KIRVO.CLAUSULA_IN"); }

std::set<int64_t> Est03Fixture::idsListados(stockreport::Est03Consultas& consultas, int quebra,
                                            bool enderecadasAParte) {
    std::set<int64_t> ids;
    sql::Query& resumo = consultas.abreResumo(quebra);
    for (resumo.first(); !resumo.eof(); resumo.next()) {
        int64_t listados = 0;
        for (bool enderecadas : {false, true}) {
            if (enderecadas && !enderecadasAParte)
                continue;
            sql::Query* lista = consultas.abreLista(quebra, enderecadas);
            if (!lista)
                continue;
            listados += lista->recordCount();
            if (sql::Field* id = lista->findField("ID"))
                for (lista->first(); !lista->eof(); lista->next())
                    ids.insert(id->asInteger());
        }
        EXPECT_EQ(resumo.fieldByName("CAIXAS").asInteger(), listados)
            << "break " << quebra << ", row " << resumo.recNo() << ", product "
            << resumo.fieldByName("SEQUENCIAL_PRODUTO").asString();
    }
    return ids;
}

}  // namespace est03test
