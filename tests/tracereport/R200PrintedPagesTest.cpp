// The R200 report, each option, printed from the demo data by its run: no two texts on a page collide, none is
// wider than its box, no page ends with a group header or a box list's title or caption row, and no master row
// ends a page without its first line of boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/demo/DemoBuilder.h"
#include "platform/sql/Database.h"
#include "platform/sql/engine/Session.h"
#include "tests/report/support/PageChecks.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Conexao.h"

namespace {

using tracereport::R200Filtro;

// Texts that must be followed on their page: the group headers (the only texts of 10 pt under the page header)
// and the box lists' titles and caption rows.
bool held(const report::TextItem& text, const report::FontSpec& font) {
    static const std::set<std::string> list{"Etiquetas", "Não Endereçadas", "Endereçadas",
                                            "Produção",  "Etiqueta",        "Seq. Abate"};
    return font.size == 10 || (font.size == 7 && list.count(text.text) > 0);
}

// A row's first list title opens a page only when the row was left at the foot of the page before.
bool firstListTitle(const report::TextItem& text, const report::FontSpec& font) {
    return font.size == 7 && font.bold && (text.text == "Etiquetas" || text.text == "Não Endereçadas");
}

TEST(R200PrintedPages, EveryOptionPrintsReadablePagesThatEndOnARow) {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("kirvo-r200-pages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    host::DemoOptions opcoes;
    opcoes.labels = 3000;
    const host::DemoSettings logon = host::buildDemo((pasta / "demo.db").string(), opcoes);
    {
        auto sessao = sql::engine::Session::open((pasta / "demo.db").string(), logon.user, logon.password);
        sql::Database conexao(tracereport::DBXConnection);
        conexao.adoptHandle(sessao->handle());
        struct Caso {
            const char* nome;
            int opcao;
            bool aParte;
        };
        const Caso casos[] = {{"Analítico", 0, false},
                              {"Analítico, addressed apart", 0, true},
                              {"Sintético", 1, false},
                              {"Sintético por Seq. Abate", 2, false}};
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            R200Filtro filtro = r200test::R200Fixture::filtroAberto();
            filtro.opcaoRelatorio = caso.opcao;
            filtro.agruparEnderecadas = caso.aParte;
            const report::Document documento = r200test::R200Fixture::previa(filtro);
            ASSERT_GT(documento.pageCount(), 1);
            const auto crowded = reporttest::crowdedTexts(documento);
            EXPECT_TRUE(crowded.empty()) << reporttest::summary(crowded);
            const auto clipped = reporttest::clippedTexts(documento);
            EXPECT_TRUE(clipped.empty()) << reporttest::summary(clipped);
            const auto endings = reporttest::pagesEndingWithHeldText(documento, "KALUMBRA Software", held);
            EXPECT_TRUE(endings.empty()) << reporttest::summary(endings);
            const auto orphans = reporttest::pagesStartingWith(documento, "Kg", firstListTitle);
            EXPECT_TRUE(orphans.empty()) << reporttest::summary(orphans);
        }
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
