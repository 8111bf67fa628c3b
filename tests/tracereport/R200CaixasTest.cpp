// The box lists the report prints are fetched one product at a time and handed out by the master row's keys:
// for every master row they hold exactly the rows, in the order and with the columns, that the list's own
// query finds on that row, on the demo and on the hand-worked stock, under several filters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Caixas.h"
#include "tracereport/R200Consultas.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Consultas;
using tracereport::R200Execucao;
using tracereport::R200Filtro;

// A named case whose prepara runs after the comparison has set its defaults, so a case can
// override them. The slaughter-sequence case, for example, replaces opcaoRelatorio 0 with 2.
struct Caso {
    const char* nome;
    std::function<void(R200Filtro&, R200Execucao&)> prepara;
};

// Every master row of the filter, both lists whether the report shows them or not: the walked list against
// the list's own query (the first linhasProprias rows take that query themselves). Returns how many boxes the
// lists held.
int comparaComAConsultaDaLinha(const Caso& caso, int linhasProprias = 0) {
    // Analytic option 0 with blocked-production boxes included; both are set before prepara, which
    // may change them.
    R200Filtro filtro = R200Fixture::filtroAberto();
    filtro.opcaoRelatorio = 0;
    filtro.caixasProducaoBloqueada = true;
    R200Execucao execucao;
    caso.prepara(filtro, execucao);
    R200Consultas consultas(filtro, execucao);
    // With the default 0, every master row is walked. With kLinhasProprias, the first rows use
    // their own query and the rest are walked.
    consultas.setLinhasProprias(linhasProprias);
    sql::Query& mestre = consultas.abreMestre();
    int caixas = 0;
    for (mestre.first(); !mestre.eof(); mestre.next()) {
        // Both lists are checked on every row, even when agruparEnderecadas is false, so neither
        // list can drift unseen.
        for (bool enderecadas : {false, true}) {
            SCOPED_TRACE(std::string(enderecadas ? "addressed" : "first") + " list of the row of product " +
                         mestre.fieldByName("CODIGO_PRODUTO").asString() + " produced " +
                         mestre.fieldByName("DATA_PRODUCAO").asString() + " chamber " +
                         mestre.fieldByName("CODIGO_CAMARA").asString() + " trace " +
                         mestre.fieldByName("RASTREABILIDADE_ORIGINAL").asString());
            // The own query is reopened on the current master row first, and only then is the
            // walked list shown, so both describe the same row.
            sql::Query& propria = consultas.analitico(enderecadas);
            R200Consultas::reabre(propria);
            consultas.mostraCaixas(enderecadas);
            sql::Dataset& lista = consultas.lista(enderecadas);
            EXPECT_TRUE(lista.active());
            // The walked list must also leave its cursor where the query leaves it.
            EXPECT_EQ(lista.recNo(), propria.recNo());
            // When the counts differ, the row is not compared further, because indexing by the
            // query's count would overrun or misalign the shorter list.
            if (lista.recordCount() != propria.recordCount()) {
                ADD_FAILURE() << lista.recordCount() << " boxes walked, " << propria.recordCount() << " by the query";
                continue;
            }
            // A pair of empty lists counts as a match and adds no boxes.
            if (propria.isEmpty())
                continue;
            EXPECT_EQ(lista.fieldCount(), propria.fieldCount());
            // Bounded by both field counts, so a field-count mismatch reported above does not
            // index past the shorter list.
            for (int c = 0; c < propria.fieldCount() && c < lista.fieldCount(); ++c) {
                EXPECT_EQ(lista.field(c).fieldName(), propria.field(c).fieldName());
                EXPECT_EQ(lista.field(c).dataType(), propria.field(c).dataType()) << propria.field(c).fieldName();
                // Values are compared cell by cell at the same position, so the rows' order must
                // match as well as their contents.
                for (int r = 0; r < propria.recordCount(); ++r)
                    EXPECT_TRUE(lista.valueAt(r, c) == propria.valueAt(r, c))
                        << propria.field(c).fieldName() << " of box " << r << ": " << lista.valueAt(r, c).toString()
                        << " walked, " << propria.valueAt(r, c).toString() << " by the query";
            }
            // Only matched lists add to the total that the tests require to be above a minimum.
            caixas += propria.recordCount();
        }
    }
    return caixas;
}

// The filter's flag and value and the run state's vUtilizaFiltroDataBase are set together; a
// base-date case needs all three.
void baseDate(R200Filtro& f, R200Execucao& e, double quando) {
    f.dataBase = true;
    f.dataBaseValor = quando;
    e.vUtilizaFiltroDataBase = 1;
}

TEST(R200Caixas, OnTheHandWorkedStockTheWalkedListsAreTheRowsQueries) {
    R200Fixture base;
    // Midnight of the test clock's day. "Yesterday" is then hoje − 1 + 0.5, noon yesterday, the
    // same instant as box 8's exit in the fixture.
    const double hoje = std::floor(testsupport::TestDatabase::now());
    const Caso casos[] = {
        {"first list alone", [](R200Filtro&, R200Execucao&) {}},
        {"addressed apart", [](R200Filtro& f, R200Execucao&) { f.agruparEnderecadas = true; }},
        {"SIF of the raw material, apart",
         [](R200Filtro& f, R200Execucao&) {
             f.listarSif = 1;
             f.agruparEnderecadas = true;
         }},
        {"base date yesterday", [hoje](R200Filtro& f, R200Execucao& e) { baseDate(f, e, hoje - 1 + 0.5); }},
        {"slaughter sequence (no chamber on the rows)", [](R200Filtro& f, R200Execucao&) { f.opcaoRelatorio = 2; }},
        {"production period, apart",
         [hoje](R200Filtro& f, R200Execucao&) {
             f.agruparEnderecadas = true;
             f.dataProducao = true;
             // The period runs from yesterday's midnight to today's midnight.
             f.dataProducaoIni = hoje - 1;
             f.dataProducaoFim = hoje;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case must list at least one box, so no case passes only because its lists are
        // empty.
        EXPECT_GT(comparaComAConsultaDaLinha(caso), 0);
    }
}

TEST(R200Caixas, OnTheDemoTheWalkedListsAreTheRowsQueries) {
    // The demo has 1000 labels. The name "caixas" keeps its folder apart from the count test's
    // "contagem".
    const r200test::R200Demo demo("caixas", 1000);
    // Not floored, unlike the hand-worked case: the base date is exactly seven days before the
    // current moment.
    const double agora = core::Now();
    const Caso casos[] = {
        {"first list alone", [](R200Filtro&, R200Execucao&) {}},
        {"addressed apart", [](R200Filtro& f, R200Execucao&) { f.agruparEnderecadas = true; }},
        {"SIF of the raw material", [](R200Filtro& f, R200Execucao&) { f.listarSif = 1; }},
        {"SIF of the raw material, apart",
         [](R200Filtro& f, R200Execucao&) {
             f.listarSif = 1;
             f.agruparEnderecadas = true;
         }},
        {"base date a week ago, apart",
         [agora](R200Filtro& f, R200Execucao& e) {
             f.agruparEnderecadas = true;
             baseDate(f, e, agora - 7);
         }},
        {"slaughter sequence", [](R200Filtro& f, R200Execucao&) { f.opcaoRelatorio = 2; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_GT(comparaComAConsultaDaLinha(caso), 100);
    }
    SCOPED_TRACE("the first rows by their own queries, the others walked");
    // Repeats the addressed-apart case with the first kLinhasProprias rows taking their own
    // queries, so the switch from own queries to walking is compared too.
    EXPECT_GT(comparaComAConsultaDaLinha(casos[1], R200Consultas::kLinhasProprias), 100);
}

// A master row without a product line has no line condition in its list's own query, which the keys do not
// model: the walk hands it back to that query.
TEST(R200Caixas, ARowWithoutLineIsLeftToTheListsOwnQuery) {
    // Builds a one-row master whose key columns are all Float 1.0 and whose SEQUENCIAL_LINHA is
    // the given value. It returns true only when mostra succeeds and leaves the list active and
    // empty; R200Caixas holds no boxes, so empty is the only correct result.
    const auto linha = [](core::Variant sequencialLinha) {
        tracereport::R200Lista mestre;
        tracereport::R200Lista::Colunas colunas;
        std::vector<core::Variant> valores;
        for (const char* campo :
             {"SEQUENCIAL_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ETIQUETA", "CODIGO_SIF", "HABILITACAO",
              "CODIGO_CAMARA", "RASTREABILIDADE_ORIGINAL", "CODIGO_PAIS", "DATA_ABATE"}) {
            colunas.emplace_back(campo, sql::FieldType::Float);
            valores.emplace_back(1.0);
        }
        colunas.emplace_back("SEQUENCIAL_LINHA", sql::FieldType::Float);
        valores.push_back(std::move(sequencialLinha));
        mestre.mostra(colunas, {valores});
        tracereport::R200Caixas caixas;
        tracereport::R200Lista lista;
        return caixas.mostra(mestre, lista) && lista.active() && lista.isEmpty();
    };
    EXPECT_TRUE(linha(core::Variant(1.0)));
    EXPECT_FALSE(linha(core::Variant::null()));
}

}  // namespace
