// The R200 report, each option, printed from the demo data by its run: no two texts on a page collide, none is
// wider than its box, no page ends with a group header or a box list's title or caption row, no page holds only
// totals, and no master row ends a page without its first line of boxes.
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
#include "tracereport/Connection.h"

namespace {

using tracereport::R200Filter;

// Texts that must be followed on their page: the group headers (the only texts of 10 pt under the page header)
// and the box lists' titles and caption rows.
bool held(const report::TextItem& text, const report::FontSpec& font) {
    static const std::set<std::string> list{"Etiquetas", "Não Endereçadas", "Endereçadas",
                                            "Produção",  "Etiqueta",        "Seq. Abate"};
    return font.size == 10 || (font.size == 7 && list.count(text.text) > 0);
}

// Totals lines print bold 8 pt, rows 7 pt and group headers 10 pt.
bool totals(const report::TextItem&, const report::FontSpec& font) { return font.bold && font.size == 8; }

// A row's first list title opens a page only when the row was left at the foot of the page before.
bool firstListTitle(const report::TextItem& text, const report::FontSpec& font) {
    return font.size == 7 && font.bold && (text.text == "Etiquetas" || text.text == "Não Endereçadas");
}

TEST(R200PrintedPages, EveryOptionPrintsReadablePagesThatEndOnARow) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kirvo-r200-pages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    host::DemoOptions options;
    options.labels = 5000;
    const host::DemoSettings logon = host::buildDemo((folder / "demo.db").string(), options);
    {
        auto session = sql::engine::Session::open((folder / "demo.db").string(), logon.user, logon.password);
        testsupport::enableRole(*session, logon.rolePassword);
        sql::Database connection(tracereport::DBXConnection);
        connection.adoptHandle(session->handle());
        struct Case {
            const char* name;
            int option;
            bool separately;
        };
        const Case cases[] = {{"Analítico", 0, false},
                              {"Analítico, addressed apart", 0, true},
                              {"Sintético", 1, false},
                              {"Sintético por Seq. Abate", 2, false}};
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.name);
            R200Filter filter = r200test::R200Fixture::openFilter();
            filter.reportOption = testCase.option;
            filter.groupAddressed = testCase.separately;
            const report::Document document = r200test::R200Fixture::previewDocument(filter);
            ASSERT_GT(document.pageCount(), 1);
            const auto crowded = reporttest::crowdedTexts(document);
            EXPECT_TRUE(crowded.empty()) << reporttest::summary(crowded);
            const auto clipped = reporttest::clippedTexts(document);
            EXPECT_TRUE(clipped.empty()) << reporttest::summary(clipped);
            const auto endings = reporttest::pagesEndingWithHeldText(document, "KALUMBRA Software", held);
            EXPECT_TRUE(endings.empty()) << reporttest::summary(endings);
            const auto orphans = reporttest::pagesStartingWith(document, "Kg", firstListTitle);
            EXPECT_TRUE(orphans.empty()) << reporttest::summary(orphans);
            const auto lone = reporttest::pagesHoldingOnly(document, "Kg", "KALUMBRA Software", totals);
            EXPECT_TRUE(lone.empty()) << reporttest::summary(lone);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
