#include <gtest/gtest.h>

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "stockreport/Est03Consultas.h"
#include "stockreport/Est03Run.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/Est03Fixture.h"
#include "tests/support/Est03PanelStandIn.h"

using namespace stockreport;

namespace {

// Box entries of the box lists: the short dash between a box's two values.
int entradas(const report::Document& document) {
    int count = 0;
    for (const report::Page& page : document.pages())
        for (const report::TextItem* item : page.texts())
            if (item->text == "-" && item->box.width == 2.0)
                ++count;
    return count;
}

// Every grouping previewed in the analytic mode through the report's own queries: the layout prints, and the
// box lists under the rows hold as many boxes as the rows count, addressed labels apart or not.
TEST(Est03RunQueries, AnalyticListsHoldEveryBoxTheRowsCount) {
    // Each run starts from nothing (flags, value lists, query texts): one database serves them all.
    est03test::Est03Fixture base;
    for (int quebra = 0; quebra <= 15; ++quebra) {
        for (bool agrupar : {false, true}) {
            SCOPED_TRACE("grouping " + std::to_string(quebra) + (agrupar ? " addressed apart" : ""));
            widgets::RecordingDialogs dialogs;
            Est03Filtro filtro = est03test::Est03Fixture::filtroAberto();
            if (quebra == 11)
                filtro.desossa = filtro.miudos = filtro.subProduto = false;
            filtro.quebra = quebra;
            filtro.tipoRelatorio = 0;
            filtro.agruparEnderecadas = agrupar;
            Est03Execucao execucao;
            Est03Consultas consultas(filtro, execucao);
            testsupport::Est03PanelStandIn painel;
            report::Document documento;
            std::string impresso;
            Est03Run::Servicos servicos;
            servicos.visualiza = [&](report::Report& relatorio) {
                impresso = relatorio.name();
                documento = report::Generator(relatorio).generate();
            };
            Est03Run(filtro, execucao, painel, consultas, servicos).executa(true);
            ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text;
            ASSERT_FALSE(impresso.empty());
            EXPECT_NE(reporttest::findText(documento, "EST03"), nullptr);
            EXPECT_NE(reporttest::findText(documento, "KALUMBRA Software"), nullptr);

            sql::Query& resumo = consultas.consulta(Est03Consultas::nomeResumo(quebra));
            int caixas = 0;
            for (int row = 0; row < resumo.recordCount(); ++row)
                caixas += static_cast<int>(resumo.valueAt(row, resumo.fieldByName("CAIXAS").index()).toDouble());
            ASSERT_GT(resumo.recordCount(), 0);
            if (quebra != 14) {
                EXPECT_EQ(entradas(documento), caixas) << impresso;
            }
        }
    }
}

}  // namespace
