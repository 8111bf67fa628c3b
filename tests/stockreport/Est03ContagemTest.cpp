// For every grouping and both ways of listing addressed labels, on the hand-worked stock and on the
// demo data: every summary row's CAIXAS equals the labels its box lists hold, and the groupings that
// take every label count the stock total of grouping 0 and list the same labels.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/demo/DemoBuilder.h"
#include "stockreport/Est03Consultas.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Consultas;
using stockreport::Est03Execucao;
using stockreport::Est03Filtro;

const double kHoje = std::floor(testsupport::TestDatabase::now());

// Groupings that take a label only through a join of their own: the slaughter class (weighed,
// classified carcasses) and the separation lot (labels produced from a lot's pre-label).
bool parcial(int quebra) { return quebra == 11 || quebra == 13; }

int64_t total(Est03Consultas& consultas, int quebra) {
    sql::Query& q = consultas.abreResumo(quebra);
    int64_t soma = 0;
    for (q.first(); !q.eof(); q.next())
        soma += q.fieldByName("CAIXAS").asInteger();
    return soma;
}

struct Filtros {
    const char* nome;
    Est03Filtro filtro;
    Est03Execucao execucao;
};

std::vector<Filtros> filtros() {
    std::vector<Filtros> r;
    r.push_back({"every label", Est03Fixture::filtroAberto(), {}});
    Filtros base{"Data Base T-5 12:00", Est03Fixture::filtroAberto(), {}};
    base.filtro.dataBase = true;
    base.filtro.dataBaseValor = kHoje - 5 + 0.5;
    base.execucao.vUtilizaFiltroDataBase = 1;
    r.push_back(base);
    Filtros tendal{"Tendal alone, no blocked production", Est03Fixture::filtroAberto(), {}};
    tendal.filtro.desossa = tendal.filtro.miudos = tendal.filtro.subProduto = false;
    tendal.filtro.producaoBloqueada = 1;
    r.push_back(tendal);
    return r;
}

void confereTodasAsQuebras() {
    for (Filtros& f : filtros()) {
        for (bool aParte : {false, true}) {
            f.filtro.agruparEnderecadas = aParte;
            Est03Consultas consultas(f.filtro, f.execucao);
            f.filtro.quebra = 0;
            const std::set<int64_t> todos = Est03Fixture::idsListados(consultas, 0, aParte);
            const int64_t estoque = total(consultas, 0);
            ASSERT_EQ(static_cast<int64_t>(todos.size()), estoque) << f.nome;
            for (int quebra = 1; quebra <= 15; ++quebra) {
                if (quebra == 14)
                    continue;  // no box lists: its own detail layout
                SCOPED_TRACE(std::string(f.nome) + ", break " + std::to_string(quebra) +
                             (aParte ? ", addressed apart" : ""));
                f.filtro.quebra = quebra;
                const std::set<int64_t> ids = Est03Fixture::idsListados(consultas, quebra, aParte);
                const int64_t soma = total(consultas, quebra);
                if (parcial(quebra)) {
                    EXPECT_LE(soma, estoque);
                    EXPECT_TRUE(std::includes(todos.begin(), todos.end(), ids.begin(), ids.end()));
                    continue;
                }
                EXPECT_EQ(soma, estoque);
                // The family-and-group grouping's addressed list selects no label id.
                if (!(quebra == 9 && aParte)) {
                    EXPECT_EQ(ids, todos);
                }
            }
        }
    }
}

TEST(Est03Contagem, EveryRowCountsItsListsOnTheFixture) {
    Est03Fixture fixture;
    confereTodasAsQuebras();
}

// Labels of one product need not share their material or their line: one box of 0101 is made of a
// material of another group, and another, produced the day of a third, is booked on another line. Each
// row of the family-and-group, conservation-type and date groupings lists exactly its own boxes.
TEST(Est03Contagem, EveryRowCountsItsListsWhenAProductsLabelsDifferInMaterialAndLine) {
    Est03Fixture fixture;
    sql::engine::Session& owner = fixture.db().owner();
    owner.execute("UPDATE KIRVO.V_POSICAO_ETIQUETA SET CODIGO_MATERIAL = 3 WHERE ID = 1");
    owner.execute(
        "UPDATE KIRVO.V_POSICAO_ETIQUETA SET SEQUENCIAL_LINHA = 102, "
        "DATA_PRODUCAO = (SELECT E.DATA_PRODUCAO FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 2), "
        "DATA_ETIQUETA = (SELECT E.DATA_ETIQUETA FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 2) WHERE ID = 12");
    Est03Filtro filtro = Est03Fixture::filtroAberto();
    Est03Execucao execucao;
    Est03Consultas consultas(filtro, execucao);
    // Product 0101's rows: its five production days, the fourth two lines on one day; two groups.
    const std::pair<int, int> linhas[] = {{2, 5}, {3, 5}, {9, 2}};
    for (const auto& [quebra, esperadas] : linhas) {
        SCOPED_TRACE("break " + std::to_string(quebra));
        filtro.quebra = quebra;
        sql::Query& resumo = consultas.abreResumo(quebra);
        int linhasDoProduto = 0;
        for (resumo.first(); !resumo.eof(); resumo.next())
            if (resumo.fieldByName("SEQUENCIAL_PRODUTO").asInteger() == 1)
                ++linhasDoProduto;
        EXPECT_EQ(linhasDoProduto, esperadas);
    }
    confereTodasAsQuebras();
}

TEST(Est03Contagem, EveryRowCountsItsListsOnTheDemoData) {
    std::string pasta = (std::filesystem::temp_directory_path() / "kirvo-est03-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pasta.data()));
    {
        const std::string path = pasta + "/demo.db";
        host::DemoOptions options;
        options.today = kHoje;
        options.labels = 400;
        host::buildDemo(path, options);
        auto session = sql::engine::Session::openAsOwner(path);
        testsupport::TestDatabase::pinClock(*session);
        sql::Database database("Data_Base");
        database.adoptHandle(session->handle());
        confereTodasAsQuebras();
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
