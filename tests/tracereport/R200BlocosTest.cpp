// The R200 queries' optional blocks on a hand-worked stock: which boxes each filter keeps, the master rows'
// keys, and the box lists under every row holding exactly the row's CAIXAS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Textos.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Consultas;
using tracereport::R200Execucao;
using tracereport::R200Filtro;

// Flooring TestDatabase::now() gives today's midnight, and each unit subtracted is one whole day
// back. For example, dia(1) + 10.0 / 24 is ten o'clock on the day before.
double dia(int diasAtras) { return std::floor(testsupport::TestDatabase::now()) - diasAtras; }

// Sorts a copy as text, so "0" leads and "1010" comes before "123"; the expected box lists follow
// that order.
std::vector<std::string> ordenadas(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A case pairs a trace name with a step that edits the filter, the run state or the fixture, and
// with the boxes that must be listed afterwards.
struct Caso {
    const char* nome;
    std::function<void(R200Filtro&, R200Execucao&, R200Fixture&)> prepara;
    std::vector<std::string> caixas;  // sorted as text
};

// These are the boxes the default filter lists. 1008 needs a base date and 1011 needs blocked
// production to be listed, so neither appears here.
const std::vector<std::string> kEmEstoque{"0", "1001", "1002", "1003", "1006", "1009", "1010", "123"};

// Every case is run grouped and then with addressed boxes apart, and both runs must give the same
// boxes.
TEST(R200Blocos, EachFilterKeepsTheBoxesWorkedOutByHand) {
    R200Fixture base;
    const std::vector<Caso> casos{
        {"nothing but the defaults: not cancelled, shipped or blocked", [](auto&, auto&, auto&) {}, kEmEstoque},
        {"chamber -1: boxes without chamber",
         [](R200Filtro& f, auto&, auto&) { f.camara = R200Fixture::codigo(-1); },
         {"1003", "123"}},
        {"chamber 1",
         [](R200Filtro& f, auto&, auto&) { f.camara = R200Fixture::codigo(1); },
         {"1001", "1002", "1006", "1009", "1010"}},
        {"another negative chamber switches nothing",
         [](R200Filtro& f, auto&, auto&) { f.camara = R200Fixture::codigo(-2); }, kEmEstoque},
        {"contract -1: boxes without order",
         [](R200Filtro& f, auto&, auto&) { f.contrato = R200Fixture::codigo(-1); },
         {"0", "123"}},
        {"contract 1001",
         [](R200Filtro& f, auto&, auto&) { f.contrato = R200Fixture::codigo(1001); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"another negative contract switches nothing",
         [](R200Filtro& f, auto&, auto&) { f.contrato = R200Fixture::codigo(-5); }, kEmEstoque},
        {"label \"0\" is no filter", [](R200Filtro& f, auto&, auto&) { f.etiqueta.texto = "0"; }, kEmEstoque},
        {"an empty label is no filter", [](R200Filtro& f, auto&, auto&) { f.etiqueta.texto = ""; }, kEmEstoque},
        {"label 123 as text", [](R200Filtro& f, auto&, auto&) { f.etiqueta.texto = "123"; }, {"123"}},
        {"label 0123 is another label", [](R200Filtro& f, auto&, auto&) { f.etiqueta.texto = "0123"; }, {}},
        {"base date T-1 10:00: labelled by then, not gone by then",
         [](R200Filtro& f, R200Execucao& e, auto&) {
             // This case turns on both the filter's base date and the run state's
             // vUtilizaFiltroDataBase.
             f.dataBase = true;
             f.dataBaseValor = dia(1) + 10.0 / 24;
             e.vUtilizaFiltroDataBase = 1;
         },
         {"0", "1008", "123"}},
        {"company 2", [](R200Filtro& f, auto&, auto&) { f.empresa = R200Fixture::codigo(2); }, {"1006"}},
        {"warehouse 2", [](R200Filtro& f, auto&, auto&) { f.almoxarifado = R200Fixture::codigo(2); }, {"1006"}},
        {"line 2 by its key",
         [](R200Filtro& f, auto&, auto&) {
             f.linhaProduto = R200Fixture::codigo(2);
             // The tag is set to 102 alongside the code, the key this case filters by in its name;
             // box 0 is the only box on that line.
             f.linhaProduto.tag = 102;
         },
         {"0"}},
        {"product 2001",
         [](R200Filtro& f, auto&, auto&) {
             f.produto = R200Fixture::codigo(2001);
             // The product goes in both as a code and as productCode, and box 0 is the only box of
             // that product.
             f.productCode = {"2001", "", 2001};
         },
         {"0"}},
        {"Desossa unticked", [](R200Filtro& f, auto&, auto&) { f.desossa = false; }, {"0"}},
        {"days in stock 1 to 2",
         [](R200Filtro& f, auto&, auto&) {
             // Keeping boxes one to two days in stock leaves box 0 only.
             f.diasEstoqueIni = 1;
             f.diasEstoqueFim = 2;
         },
         {"0"}},
        {"production period T-1 to T-1, whole days",
         [](R200Filtro& f, auto&, auto&) {
             // From and to are the same midnight, yet box 0 survives, so the end bound takes in
             // the whole day.
             f.dataProducao = true;
             f.dataProducaoIni = dia(1);
             f.dataProducaoFim = dia(1);
         },
         {"0"}},
        {"slaughter period T-3 to T-1",
         [](R200Filtro& f, auto&, auto&) {
             // The slaughter window from three days back to one day back keeps the six contract
             // boxes and leaves out 0 and 123.
             f.dataAbate = true;
             f.dataAbateIni = dia(3);
             f.dataAbateFim = dia(1);
         },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"destination 249",
         [](R200Filtro& f, auto&, auto&) { f.destino = R200Fixture::codigo(249); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"sales order 1001",
         [](R200Filtro& f, auto&, auto&) { f.ordemVenda = R200Fixture::codigo(1001); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"production order 1",
         [](R200Filtro& f, auto&, auto&) { f.ordemProducao = R200Fixture::codigo(1); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"pallet 7001", [](R200Filtro& f, auto&, auto&) { f.pallet = R200Fixture::codigo(7001); }, {"1009"}},
        {"conservation 2", [](R200Filtro& f, auto&, auto&) { f.conservacao = R200Fixture::codigo(2); }, {"1010"}},
        {"only chambers available for sale",
         [](R200Filtro& f, auto&, auto&) { f.somenteCaixasDisponiveis = true; },
         {"1001", "1002", "1003", "1006", "1009", "1010", "123"}},
        {"blocked production listed too",
         [](R200Filtro& f, auto&, auto&) { f.caixasProducaoBloqueada = true; },
         {"0", "1001", "1002", "1003", "1006", "1009", "1010", "1011", "123"}},
        {"staged product mix",
         [](R200Filtro&, R200Execucao& e, R200Fixture& fx) {
             // The staged entry sits in the fixture's list, and the run-state flag is what
             // switches that block on.
             fx.stage(4, 3);
             e.vUtilizaFiltroMixProduto = 1;
         },
         {"0"}},
        {"staged SIF list",
         [](R200Filtro&, R200Execucao& e, R200Fixture& fx) {
             fx.stage(2, 1751);
             e.vUtilizaFiltroSIF = 1;
         },
         {"0"}},
    };
    for (const Caso& caso : casos) {
        for (bool aParte : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (aParte ? ", addressed apart" : ""));
            // Lists staged by an earlier case are emptied first, so they never affect the next
            // case.
            base.clearLists();
            // Each pass starts from a new open filter, so no edit from an earlier pass remains.
            R200Filtro filtro = R200Fixture::filtroAberto();
            // Report option 0 is fixed for all passes, leaving the case's edit and the
            // addressed-apart switch as the only changes.
            filtro.opcaoRelatorio = 0;
            filtro.agruparEnderecadas = aParte;
            R200Execucao execucao;
            caso.prepara(filtro, execucao, base);
            // The queries are built only after prepara has run, so they use the edited filter and
            // run state. listados then collects the boxes under every master row.
            R200Consultas consultas(filtro, execucao);
            consultas.abreMestre();
            EXPECT_EQ(ordenadas(R200Fixture::listados(consultas, aParte)), caso.caixas);
        }
    }
}

// The master's rows: a row per key, the extra keys (label date, habilitation) apart.
TEST(R200Blocos, MasterRowsCarryTheirKeysAndTotals) {
    // The default filter gives seven master rows; ten fields of each are joined with "|".
    R200Fixture base;
    R200Filtro filtro = R200Fixture::filtroAberto();
    R200Execucao execucao;
    R200Consultas consultas(filtro, execucao);
    sql::Query& m = consultas.abreMestre();
    std::vector<std::string> linhas;
    for (m.first(); !m.eof(); m.next())
        linhas.push_back(m.fieldByName("DESCRICAO_LINHA").asString() + "|" +
                         m.fieldByName("DESCRICAO_PAIS").asString() + "|" + m.fieldByName("CODIGO_PRODUTO").asString() +
                         "|" + m.fieldByName("RASTREABILIDADE").asString() + "|" +
                         m.fieldByName("CODIGO_SIF").asString() + "|" + m.fieldByName("HABILITACAO").asString() + "|" +
                         m.fieldByName("DESCRICAO_CAMARA").asString() + "|" + m.fieldByName("CAIXAS").asString() + "|" +
                         m.fieldByName("PESO").asString() + "|" + m.fieldByName("P_EMPRESA").asString());
    // Both sides are sorted, so the row order of the query does not matter. Rows that differ only
    // in HABILITACAO (UE against CHN) or in chamber stay separate, and the CAIXAS 2 row adds up to
    // PESO 21.
    EXPECT_EQ(ordenadas(linhas),
              ordenadas({
                  "1 BOVINOS| Mercado Interno|0101|-|226|M.I.| |1|9|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE|1 RESFRIADOS|2|21|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE| |1|12|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|CHN|1 RESFRIADOS|1|13|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE|1 RESFRIADOS|1|14|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.099.999|226|UE|1 RESFRIADOS|1|8|(0) - Todas ",
                  "2 MIUDOS| Mercado Interno|2001|-|1751|M.I.|2 BLOQUEIO|1|5|(0) - Todas ",
              }));
}

// SIF by raw-material origin: the row shows the item's SIF and its list still holds its own box.
TEST(R200Blocos, SifByOriginListsTheRowsOwnBoxes) {
    R200Fixture base;
    R200Filtro filtro = R200Fixture::filtroAberto();
    filtro.opcaoRelatorio = 0;
    // listarSif 1 reads the SIF from the raw material's origin, and only one row then shows 4567.
    filtro.listarSif = 1;
    R200Execucao execucao;
    R200Consultas consultas(filtro, execucao);
    sql::Query& m = consultas.abreMestre();
    int comOrigem = 0;
    for (m.first(); !m.eof(); m.next())
        if (m.fieldByName("CODIGO_SIF").asString() == "4567") {
            ++comOrigem;
            // The analytic query is reopened while the master is on that row, and it has to return
            // box 1006 alone.
            R200Consultas::reabre(consultas.analitico(false));
            ASSERT_EQ(consultas.analitico(false).recordCount(), 1);
            EXPECT_EQ(consultas.analitico(false).fieldByName("NUMERO_CAIXA").asString(), "1006");
        }
    EXPECT_EQ(comOrigem, 1);
    // The full listing is still kEmEstoque: the origin SIF changes a row's key but neither adds
    // nor loses a box.
    EXPECT_EQ(ordenadas(R200Fixture::listados(consultas, false)), kEmEstoque);
}

// By slaughter sequence: the chamber gives way to the sequence, in the key and in the printed column.
TEST(R200Blocos, BySlaughterSequenceTheSequenceTakesTheChambersPlace) {
    R200Fixture base;
    R200Filtro filtro = R200Fixture::filtroAberto();
    // Option 2 with contract 1001 groups by slaughter sequence. The six boxes make five rows,
    // CODIGO_CAMARA is empty and DESCRICAO_CAMARA shows the sequence.
    filtro.opcaoRelatorio = 2;
    filtro.contrato = R200Fixture::codigo(1001);
    R200Execucao execucao;
    R200Consultas consultas(filtro, execucao);
    sql::Query& m = consultas.abreMestre();
    std::vector<std::string> linhas;
    for (m.first(); !m.eof(); m.next())
        linhas.push_back(m.fieldByName("DESCRICAO_CAMARA").asString() + "|" +
                         m.fieldByName("CODIGO_CAMARA").asString() + "|" + m.fieldByName("CAIXAS").asString());
    // 1001 and 1002 (sequence 15) make one row; 1003 (16), 1009 (other habilitation), 1010 (other label
    // day) and 1006 (other trace code) their own.
    EXPECT_EQ(ordenadas(linhas), ordenadas({"15||2", "16||1", "15||1", "15||1", "7||1"}));
}

// Every block of each query is switched off before the open: a second open with fewer filters forgets the
// first one's blocks.
TEST(R200Blocos, AnOpenDependsOnlyOnTheFilterOfThatOpen) {
    R200Fixture base;
    R200Filtro filtro = R200Fixture::filtroAberto();
    R200Execucao execucao;
    // The queries are made once and the filter is edited between the two opens; the counts prove
    // each open uses the filter as it is at that moment.
    R200Consultas consultas(filtro, execucao);
    filtro.etiqueta.texto = "123";
    filtro.camara = R200Fixture::codigo(-1);
    // Label 123 together with chamber -1 leaves a single row, since box 123 has no chamber.
    EXPECT_EQ(consultas.abreMestre().recordCount(), 1);
    filtro.etiqueta.texto = "0";
    filtro.camara = R200Fixture::codigo(0);
    // Label "0" and chamber 0 filter nothing, so the seven default rows come back.
    EXPECT_EQ(consultas.abreMestre().recordCount(), 7);
    const std::string texto = consultas.mestre().sqlText();
    for (const std::string& bloco : tracereport::R200Textos::blocosMestre()) {
        const bool ligado = texto.find("/*" + bloco + "(I)*/") != std::string::npos;
        const bool esperado = bloco == "P_CANCELADO" || bloco == "P_EXPEDIDO" || bloco == "P_BLOQUEADO";
        EXPECT_EQ(ligado, esperado) << bloco;
    }
}

}  // namespace
