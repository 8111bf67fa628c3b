// The optional blocks of the stock queries, each switched by its handler from a filter value: which
// labels of the hand-worked fixture (Est03Fixture.h) the report then lists, and the summary texts
// and captions the blocks and keys produce.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Exceptions.h"
#include "stockreport/Est03Consultas.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Consultas;
using stockreport::Est03Execucao;
using stockreport::Est03Filtro;
using Ids = std::set<int64_t>;

// The current test-database time floored to whole days; kHoje - 2 is midnight two days back and
// adding 0.5 gives noon of that day.
const double kHoje = std::floor(testsupport::TestDatabase::now());

// One table row: a name printed on failure, a callback that fills in the filter, the run state or
// the fixture's staged lists, and the label ids grouping 0 must then list.
struct Caso {
    const char* nome;
    // A case that needs fewer than three objects takes the rest as auto& and leaves them alone.
    std::function<void(Est03Filtro&, Est03Execucao&, Est03Fixture&)> prepara;
    // A std::set, so the comparison ignores listing order.
    Ids esperados;
};

// Without filters grouping 0 lists every box in stock and the carcass released into it and not out:
// 4 is cancelled, 5 shipped, 10 released out, 11 not released in.
const Ids kTodos = {1, 2, 3, 6, 7, 8, 9, 12, 13};

// Each case runs twice on one shared fixture, addressed labels together and apart, and both runs
// must give the same ids.
TEST(Est03Blocos, EachCommonBlockKeepsTheLabelsOfItsFilter) {
    const Caso casos[] = {
        {"no filter", [](auto&, auto&, auto&) {}, kTodos},
        {"company 2",
         [](Est03Filtro& f, auto&, auto&) {
             // The typed text and the numeric code of company 2, which holds only label 3.
             f.empresa = "2";
             f.companyCode = 2;
         },
         {3}},
        {"line 2 (internal key 102)",
         [](Est03Filtro& f, Est03Execucao& e, auto&) {
             // Needs both the typed line and the internal key in the run state; label 6 alone is
             // on key 102.
             f.linha = "2";
             e.v_sequencialLinha = 102;
         },
         {6}},
        {"contract 1001",
         [](Est03Filtro& f, auto&, auto&) {
             f.contrato = "1001";
             f.contractCode = 1001;
         },
         {1}},
        {"contract -1: no sales order",
         [](Est03Filtro& f, auto&, auto&) {
             // Contract -1 keeps labels without a sales order: kTodos minus 1, 12 and 13.
             f.contrato = "-1";
             f.contractCode = -1;
         },
         {2, 3, 6, 7, 8, 9}},
        {"contract -2 switches neither block",
         [](Est03Filtro& f, auto&, auto&) {
             // Neither block is switched, so the list equals kTodos.
             f.contrato = "-2";
             f.contractCode = -2;
         },
         kTodos},
        {"room code 1 (id 11)",
         [](Est03Filtro& f, auto&, auto&) {
             // The room code 1, id 11 by the case name, holds labels 1, 9 and 13.
             f.camara = "1";
             f.roomCode = 1;
         },
         {1, 9, 13}},
        {"room -1: outside any room",
         [](Est03Filtro& f, auto&, auto&) {
             // kTodos minus room 1's labels leaves 2, 3, 6, 7, 8 and 12; label 3 also drops out,
             // being in another room.
             f.camara = "-1";
             f.roomCode = -1;
         },
         {2, 6, 7, 8, 12}},
        {"production period T-2 to T-1",
         [](Est03Filtro& f, auto&, auto&) {
             // Whole days at both ends: T-2 and T-1 keep 6, 7, 8 and 13.
             f.periodoProducao = true;
             f.dataInicial = kHoje - 2;
             f.dataFinal = kHoje - 1;
         },
         {6, 7, 8, 13}},
        {"production period today: the carcass of 14:00 counts",
         [](Est03Filtro& f, auto&, auto&) {
             // A one-day period; the end bound must reach past midnight for the 14:00 carcass to
             // count.
             f.periodoProducao = true;
             f.dataInicial = f.dataFinal = kHoje;
         },
         {1, 9}},
        {"packaging period today",
         [](Est03Filtro& f, auto&, auto&) {
             f.periodoEmbalagem = true;
             // The packaging window gives the same labels as production today.
             f.dataEmbalagemInicio = f.dataEmbalagemFim = kHoje;
         },
         {1, 9}},
        {"storage location 2",
         [](Est03Filtro& f, auto&, auto&) {
             f.almoxarifado = "2";
             f.warehouseCode = 2;
         },
         {3}},
        {"movement kind TRF",
         [](auto&, Est03Execucao& e, Est03Fixture& x) {
             // The flag turns the block on and the staged value is what it matches; only label 6
             // passes.
             e.vUtilizaFiltroEspecieMovimento = 1;
             x.stage(3, "TRF");
         },
         {6}},
        {"product mix of 2001 and 3001",
         [](auto&, Est03Execucao& e, Est03Fixture& x) {
             // The two staged values make one mix list; only label 6 matches.
             e.vUtilizaFiltroMixProduto = 1;
             x.stage(4, 3);
             x.stage(4, 4);
         },
         {6}},
        {"SIF list 1751",
         [](auto&, Est03Execucao& e, Est03Fixture& x) {
             e.vUtilizaFiltroSIF = 1;
             // The staged SIF value keeps label 6; the next case, with the flag and no staged
             // value, lists nothing.
             x.stage(2, 1751);
         },
         {6}},
        {"SIF filter with an empty list", [](auto&, Est03Execucao& e, auto&) { e.vUtilizaFiltroSIF = 1; }, {}},
        // In stock at T-2 12:00: labelled by then and not gone; cancelled and shipped count, carcasses
        // whatever their release flags.
        {"Data Base T-2 12:00",
         [](Est03Filtro& f, Est03Execucao& e, auto&) {
             // The tick needs the run-state flag as well for the date to apply.
             f.dataBase = true;
             f.dataBaseValor = kHoje - 2 + 0.5;
             // Without the flag, as the next case shows, the tick brings back cancelled 4 and
             // shipped 5 and cuts nothing by date.
             e.vUtilizaFiltroDataBase = 1;
         },
         {2, 3, 5, 6, 10, 11, 12}},
        {"Data Base ticked but not in use: cancelled and shipped come back",
         [](Est03Filtro& f, auto&, auto&) { f.dataBase = true; },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}},
        {"conservation type 2",
         [](Est03Filtro& f, auto&, auto&) {
             // Conservation type 2 keeps label 12 only.
             f.conservacao = "2";
             f.conservationCode = 2;
         },
         {12}},
        {"only rooms available for sale",
         [](Est03Filtro& f, auto&, auto&) { f.somenteCaixasDisponiveis = true; },
         {1, 2, 6, 7, 8, 9, 12, 13}},
        {"blocked production left out",
         [](Est03Filtro& f, auto&, auto&) { f.producaoBloqueada = 1; },
         {1, 2, 3, 7, 8, 9, 12, 13}},
        {"blocked production only", [](Est03Filtro& f, auto&, auto&) { f.producaoBloqueada = 2; }, {6}},
        {"product by its stored code 0101 (typed 101)",
         [](Est03Filtro& f, auto&, auto&) {
             // Typed 101, stored 0101: the value holds the typed text, the stored text and the
             // number.
             f.produto = "101";
             f.codigoProdutoArmazenado = {"101", "0101", 101};
         },
         {1, 2, 3, 12, 13}},
        {"product 9",
         [](Est03Filtro& f, auto&, auto&) {
             f.produto = "9";
             f.codigoProdutoArmazenado = {"9", "9", 9};
         },
         {7, 8}},
        {"days in stock 0 to 0",
         [](Est03Filtro& f, auto&, auto&) {
             // Only an upper bound of 0 days keeps today's labels 1 and 9.
             f.diasEstoqueFim = "0";
             f.maximumDays = 0;
         },
         {1, 9}},
        {"days in stock 1 to 2",
         [](Est03Filtro& f, auto&, auto&) {
             // The same labels as the production period T-2 to T-1.
             f.diasEstoqueIni = "1";
             f.diasEstoqueFim = "2";
             f.minimumDays = 1;
             f.maximumDays = 2;
         },
         {6, 7, 8, 13}},
        {"Tendal clear: no carcass", [](Est03Filtro& f, auto&, auto&) { f.tendal = false; }, {1, 2, 3, 6, 12, 13}},
        {"Desossa alone",
         [](Est03Filtro& f, auto&, auto&) { f.tendal = f.miudos = f.subProduto = false; },
         {1, 2, 3, 12, 13}},
    };
    // One fixture for all cases; clearLists before each run stops lists staged by one case
    // reaching the next.
    Est03Fixture fixture;
    for (const Caso& caso : casos) {
        for (bool aParte : {false, true}) {
            fixture.clearLists();
            // A fresh filter and run state per run, so no setting carries over between cases.
            Est03Filtro filtro = Est03Fixture::filtroAberto();
            filtro.agruparEnderecadas = aParte;
            Est03Execucao execucao;
            caso.prepara(filtro, execucao, fixture);
            Est03Consultas consultas(filtro, execucao);
            // Grouping 0's lists, read in the same addressed-apart mode the filter was given.
            EXPECT_EQ(Est03Fixture::idsListados(consultas, 0, aParte), caso.esperados)
                << caso.nome << (aParte ? ", addressed labels apart" : "");
        }
    }
}

// A filter value opened through grouping 0, the summary rows as "key|CAIXAS|PESO|MEDIA".
class Est03Resumos : public ::testing::Test {
protected:
    // filtro_ and execucao_ are built before consultas_ by declaration order; tests change filtro_
    // afterwards and read the change through consultas_.
    Est03Resumos() : filtro_(Est03Fixture::filtroAberto()), consultas_(filtro_, execucao_) {}

    // One string per summary row in query order, the named columns joined by "|", numbers printed
    // as the fields give them (60,5).
    std::vector<std::string> linhas(int quebra, const std::vector<std::string>& colunas) {
        sql::Query& q = consultas_.abreResumo(quebra);
        std::vector<std::string> r;
        for (q.first(); !q.eof(); q.next()) {
            std::string linha;
            for (size_t i = 0; i < colunas.size(); ++i)
                linha += (i ? "|" : "") + q.fieldByName(colunas[i]).asString();
            r.push_back(linha);
        }
        return r;
    }

    // Declared first, so the fixture exists before the filter and the queries.
    Est03Fixture fixture_;
    Est03Filtro filtro_;
    Est03Execucao execucao_;
    Est03Consultas consultas_;
};

// No company gives "(0) - Todas " on every row; 55 kg over 5 boxes averages 11, 121 kg over 2
// boxes 60,5.
TEST_F(Est03Resumos, CompanyCaptionAndFractionalAverage) {
    // 0101 in line 1: 10, 12, 11, 13 and 9 kg, integral weights with a fractional average.
    EXPECT_EQ(linhas(0, {"DESCRICAO_LINHA", "CODIGO_PRODUTO", "CAIXAS", "PESO", "MEDIA", "P_EMPRESA"}),
              (std::vector<std::string>{"1 BOVINOS|5|1|120|120|(0) - Todas ", "1 BOVINOS|9|2|121|60,5|(0) - Todas ",
                                        "1 BOVINOS|101|5|55|11|(0) - Todas ", "2 MIUDOS|3001|1|7|7|(0) - Todas "}));
    // The company code appears zero-padded to two digits in the caption.
    filtro_.empresa = "1";
    filtro_.companyCode = 1;
    EXPECT_EQ(linhas(0, {"CODIGO_PRODUTO", "CAIXAS", "P_EMPRESA"}).back(), "3001|1|( 01) - KIRVO ALIMENTOS");
    filtro_.empresa = "2";
    filtro_.companyCode = 2;
    // Company 2 in alphabetical order: one row, label 3's single 11 kg box.
    filtro_.ordenacao = 1;
    EXPECT_EQ(linhas(0, {"DESC_LINHA", "CAIXAS", "MEDIA", "P_EMPRESA"}),
              (std::vector<std::string>{"BOVINOS|1|11|( 02) - FILIAL"}));
}

TEST_F(Est03Resumos, SpecialRowsOfTheGroupings) {
    // Sales order 0, a missing order (12) and no order share no row: " SEM CONTRATO", the missing
    // order and labels without one form the empty-description row.
    EXPECT_EQ(linhas(1, {"ID_ORDEM_VENDA", "ORDEM_VENDA", "ORDEM_VENDA_NUMERO", "CODIGO_PRODUTO", "CAIXAS"}),
              (std::vector<std::string>{"0| SEM CONTRATO| |101|1", "1001|CONTRATO A|REF-1001|101|1", "|||5|1", "|||9|2",
                                        "|||101|3", "|||3001|1"}));
    // Boxes in a room count under CAIXAS_END, the rest under CAIXAS_NAO_END with " Sem Câmara"
    // rows last; 4 addressed plus 5 not addressed make the 9 labels of kTodos.
    EXPECT_EQ(linhas(5, {"DESCRICAO_CAMARA", "CODIGO_PRODUTO", "CAIXAS_END", "CAIXAS_NAO_END"}),
              (std::vector<std::string>{"1 RESFRIADOS|5|1|0", "1 RESFRIADOS|101|2|0", "2 BLOQUEIO|101|1|0",
                                        " Sem Câmara|9|0|2", " Sem Câmara|101|0|2", " Sem Câmara|3001|0|1"}));
}

}  // namespace
