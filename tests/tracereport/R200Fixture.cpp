#include "tests/tracereport/R200Fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <optional>

#include "host/demo/DemoBuilder.h"
#include "platform/core/DateTime.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tracereport/Conexao.h"
#include "tests/support/R200PanelStandIn.h"
#include "tracereport/R200Run.h"

namespace r200test {

namespace {

constexpr double kHora = 1.0 / 24;

struct Caixa {
    int id;
    const char* numero;
    int diasAtras;
    double peso;
    std::optional<int> camara = std::nullopt;
    std::optional<int> ordem = std::nullopt;
    std::optional<int> item = std::nullopt;
    bool miudo = false;
    int sif = 226;
    int almoxarifado = 1;
    std::optional<int> abateDiasAtras = 2;
    int sequencia = 0;
    bool cancelado = false, expedido = false, bloqueado = false;
    std::optional<double> saida = std::nullopt;  // days back
    std::optional<int> pallet = std::nullopt;
    int conservacao = 1;
    int etiquetaDepois = 0;  // the label's day after production
};

core::Variant opcional(const std::optional<int>& v) { return v ? core::Variant(*v) : core::Variant::null(); }

}  // namespace

R200Fixture::R200Fixture() : session_(db_.connect()), database_(tracereport::DBXConnection) {
    database_.adoptHandle(session_->handle());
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
                                   {"NAO_DISPONIVEL_VENDA", 0}});
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 12},
                                   {"CODIGO_CAMARA", 2},
                                   {"NUMERO_CAMARA", 2},
                                   {"DESCRICAO", "BLOQUEIO"},
                                   {"NAO_DISPONIVEL_VENDA", 1}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 102}, {"CODIGO_LINHA", "2"}, {"DESCRICAO", "MIUDOS"}});
    db.insert("KIRVO_FIS.PAIS", {{"ID_PAIS", 7}, {"CODIGO_PAIS", 249}, {"DESCRICAO", "ESTADOS UNIDOS"}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "UNIAO EUROPEIA"}, {"SIGLA", "UE"}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 2}, {"DESCRICAO", "CHINA"}, {"SIGLA", "CHN"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA",
              {{"ID_ORDEM_VENDA", 1001}, {"DESCRICAO", "CONTRATO A"}, {"ID_DESTINO_ABATE", 1}, {"PAIS_DESTINO", 7}});
    db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 1}, {"CODIGO_EMPRESA", 1}});
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 1},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117012345"},
                                            {"SIF", 0}});
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 2},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117099999"},
                                            {"SIF", 4567}});
    db.insert("KIRVO_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", 1}, {"ID_DESTINO_ABATE", 1}});
    db.insert("KIRVO_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", 1}, {"ID_LOTE_ABATE", 1}, {"PROCEDENCIA_FINAL", 2}});
    db.insert("KIRVO_PCP.QUARTEIO",
              {{"ID_QUARTEIO", 1}, {"ID_LOTE_ENTRADA", 9}, {"ID_REGISTRO_ABATE", 1}, {"BANDA", 1}});
    db.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 3}, {"SEQUENCIAL_PRODUTO", 3}});
    db.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 4}, {"SEQUENCIAL_PRODUTO", 1}});

    const Caixa caixas[] = {
        {.id = 1,
         .numero = "1001",
         .diasAtras = 0,
         .peso = 10,
         .camara = 11,
         .ordem = 1001,
         .item = 1,
         .sequencia = 15},
        {.id = 2,
         .numero = "1002",
         .diasAtras = 0,
         .peso = 11,
         .camara = 11,
         .ordem = 1001,
         .item = 1,
         .sequencia = 15},
        {.id = 3, .numero = "1003", .diasAtras = 0, .peso = 12, .ordem = 1001, .item = 1, .sequencia = 16},
        {.id = 4, .numero = "123", .diasAtras = 3, .peso = 9, .abateDiasAtras = std::nullopt},
        {.id = 5,
         .numero = "0",
         .diasAtras = 1,
         .peso = 5,
         .camara = 12,
         .miudo = true,
         .sif = 1751,
         .abateDiasAtras = 5},
        {.id = 6,
         .numero = "1006",
         .diasAtras = 0,
         .peso = 8,
         .camara = 11,
         .ordem = 1001,
         .item = 2,
         .almoxarifado = 2,
         .sequencia = 7},
        {.id = 7, .numero = "1007", .diasAtras = 3, .peso = 7, .cancelado = true, .saida = 2},
        {.id = 8, .numero = "1008", .diasAtras = 1, .peso = 6, .miudo = true, .expedido = true, .saida = 0.5},
        {.id = 9,
         .numero = "1009",
         .diasAtras = 0,
         .peso = 13,
         .camara = 11,
         .ordem = 1001,
         .item = 1,
         .sequencia = 15,
         .pallet = 7001},
        {.id = 10,
         .numero = "1010",
         .diasAtras = 0,
         .peso = 14,
         .camara = 11,
         .ordem = 1001,
         .item = 1,
         .sequencia = 15,
         .conservacao = 2,
         .etiquetaDepois = 1},
        {.id = 11, .numero = "1011", .diasAtras = 1, .peso = 4, .miudo = true, .bloqueado = true},
    };
    for (const Caixa& c : caixas) {
        const double producao = hoje - c.diasAtras + 8 * kHora;
        const double etiqueta = producao + c.etiquetaDepois + 20.0 / (24 * 60);
        const core::Variant saida = c.saida ? core::Variant::date(hoje - *c.saida) : core::Variant::null();
        const int produto = c.miudo ? 3 : 1;
        db.insert(
            "KIRVO.V_POSICAO_ETIQUETA_R200",
            {{"ID", c.id},
             {"TIPO", "E"},
             {"TIPO_CLASSIFICACAO", c.miudo ? "MIU" : "CSO"},
             {"ID_CAMARA", opcional(c.camara)},
             {"SEQUENCIAL_LINHA", c.miudo ? 102 : 101},
             {"SEQUENCIAL_PRODUTO", produto},
             {"CODIGO_PRODUTO", c.miudo ? "2001" : "0101"},
             {"DESCRICAO_PRODUTO", c.miudo ? "FIGADO" : "ALCATRA"},
             {"PESO", c.peso},
             {"QUANTIDADE", 1},
             {"NUMERO_CAIXA", c.numero},
             {"DATA_ABATE", c.abateDiasAtras ? core::Variant::date(hoje - *c.abateDiasAtras) : core::Variant::null()},
             {"DATA_PRODUCAO", core::Variant::date(producao)},
             {"DATA_MOVIMENTO", core::Variant::date(etiqueta)},
             {"DATA_ETIQUETA", core::Variant::date(etiqueta)},
             {"DATA_VALIDADE", core::Variant::date(std::floor(producao) + 30 + 6 * kHora)},
             {"DATA_MOVIMENTACAO_SAIDA", saida},
             {"CODIGO_SIF", c.sif},
             {"SEQUENCIA_ABATE", c.sequencia},
             {"ID_ORDEM_VENDA", opcional(c.ordem)},
             {"CODIGO_ALMOXARIFADO", c.almoxarifado},
             {"ID_ITEM_TABELA_PCP", opcional(c.item)},
             {"ID_TABELA_PCP", c.item ? core::Variant(1) : core::Variant::null()},
             {"ID_PALLET", opcional(c.pallet)},
             {"ID_TIPO_CONSERVACAO", c.conservacao},
             {"CANCELADO", c.cancelado ? 1 : 0},
             {"EXPEDIDO", c.expedido ? 1 : 0},
             {"BLOQUEADO", c.bloqueado ? 1 : 0}});
        db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", c.id},
                                             {"NUMERO_CAIXA", c.numero},
                                             {"SEQUENCIAL_PRODUTO", produto},
                                             {"PESO", c.peso},
                                             {"DATA_PRODUCAO", core::Variant::date(producao)},
                                             {"DATA_MOVIMENTACAO_SAIDA", saida},
                                             {"CODIGO_ALMOXARIFADO", c.almoxarifado},
                                             {"EXPEDIDO", c.expedido ? 1 : 0},
                                             {"CANCELADO", c.cancelado ? 1 : 0}});
    }
}

tracereport::R200Filtro R200Fixture::filtroAberto() {
    tracereport::R200Filtro f;
    f.opcaoRelatorio = 1;
    return f;
}

tracereport::R200Codigo R200Fixture::codigo(double valor, const std::string& descricao) {
    tracereport::R200Codigo c;
    c.texto = core::Variant(valor).toString();
    c.valor = valor;
    c.descricao = descricao;
    return c;
}

void R200Fixture::stage(int chave, double valor) {
    sql::Query q(tracereport::DBXConnection);
    q.setSqlText("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:C, :N)");
    q.paramByName("C").setAsInteger(chave);
    q.paramByName("N").setAsFloat(valor);
    q.execSQL();
}

void R200Fixture::clearLists() {
    sql::Query q(tracereport::DBXConnection);
    q.setSqlText("DELETE FROM KIRVO.CLAUSULA_IN");
    q.execSQL();
}

std::vector<std::string> R200Fixture::listados(tracereport::R200Consultas& consultas, bool enderecadasAParte) {
    std::vector<std::string> caixas;
    sql::Query& mestre = consultas.mestre();
    for (mestre.first(); !mestre.eof(); mestre.next()) {
        int naLista = 0;
        for (bool enderecadas : {false, true}) {
            if (enderecadas && !enderecadasAParte)
                continue;
            sql::Query& lista = consultas.analitico(enderecadas);
            tracereport::R200Consultas::reabre(lista);
            for (lista.first(); !lista.eof(); lista.next()) {
                caixas.push_back(lista.fieldByName("NUMERO_CAIXA").asString());
                ++naLista;
            }
        }
        EXPECT_EQ(naLista, mestre.fieldByName("CAIXAS").asFloat())
            << "row of product " << mestre.fieldByName("CODIGO_PRODUTO").asString() << " produced "
            << mestre.fieldByName("DATA_PRODUCAO").asString() << " trace "
            << mestre.fieldByName("RASTREABILIDADE_ORIGINAL").asString() << " chamber "
            << mestre.fieldByName("CODIGO_CAMARA").asString();
    }
    return caixas;
}

report::Document R200Fixture::previa(tracereport::R200Filtro& filtro,
                                     const std::function<void(tracereport::R200Run::Servicos&)>& ajusta) {
    widgets::RecordingDialogs dialogs;
    tracereport::R200Execucao execucao;
    tracereport::R200Consultas consultas(filtro, execucao);
    // The run writes defaults into the panel; the tests that read its pages take nothing back.
    testsupport::R200PanelStandIn painel;
    report::Document documento;
    tracereport::R200Run::Servicos servicos;
    servicos.visualiza = [&](report::Report& relatorio) {
        report::Generator generator(relatorio);
        generator.setPrintMoment(testsupport::TestDatabase::now());
        documento = generator.generate();
    };
    if (ajusta)
        ajusta(servicos);
    tracereport::R200Run(filtro, execucao, painel, consultas, servicos).executa(true);
    EXPECT_TRUE(dialogs.messages().empty());
    return documento;
}

R200Demo::R200Demo(const std::string& nome, int etiquetas)
    : pasta_(std::filesystem::temp_directory_path() / ("kirvo-r200-" + nome + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
    const std::string arquivo = (pasta_ / "demo.db").string();
    host::DemoOptions opcoes;
    opcoes.labels = etiquetas;
    const host::DemoSettings logon = host::buildDemo(arquivo, opcoes);
    sessao_ = sql::engine::Session::open(arquivo, logon.user, logon.password);
    conexao_ = std::make_unique<sql::Database>(tracereport::DBXConnection);
    conexao_->adoptHandle(sessao_->handle());
}

R200Demo::~R200Demo() {
    conexao_.reset();
    sessao_.reset();
    std::filesystem::remove_all(pasta_);
}

}  // namespace r200test
