// On the demo database, in the analytic option, the box lists under every master row together hold exactly
// the row's CAIXAS, addressed labels apart or not, whichever SIF the rows show.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/sql/Field.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Consultas.h"

namespace {

using tracereport::R200Consultas;
using tracereport::R200Execucao;
using tracereport::R200Filtro;

TEST(R200Contagem, OnTheDemoEveryRowsListsHoldItsBoxes) {
    const r200test::R200Demo demo("contagem", 1000);
    for (int listarSif : {0, 1}) {
        for (bool aParte : {false, true}) {
            SCOPED_TRACE("SIF by " + std::string(listarSif ? "origin" : "packing") + (aParte ? ", apart" : ""));
            R200Filtro filtro = r200test::R200Fixture::filtroAberto();
            filtro.opcaoRelatorio = 0;
            filtro.listarSif = listarSif;
            filtro.agruparEnderecadas = aParte;
            filtro.caixasProducaoBloqueada = true;
            R200Execucao execucao;
            R200Consultas consultas(filtro, execucao);
            sql::Query& mestre = consultas.abreMestre();
            ASSERT_GT(mestre.recordCount(), 10);
            double caixas = 0;
            for (mestre.first(); !mestre.eof(); mestre.next())
                caixas += mestre.fieldByName("CAIXAS").asFloat();
            const auto listadas = r200test::R200Fixture::listados(consultas, aParte);
            EXPECT_EQ(static_cast<double>(listadas.size()), caixas);
            EXPECT_EQ(std::set<std::string>(listadas.begin(), listadas.end()).size(), listadas.size())
                << "a box listed under two rows";
        }
    }
}

}  // namespace
