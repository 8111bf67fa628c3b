// Every EST03 layout, in both modes where it has two, printed from the demo data through its queries, layout
// and band events: no two texts on a page collide, none is wider than its box, no page ends with a group header
// or a box list's title or caption row, no page holds only totals, and no summary row ends a page without its
// first line of boxes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/demo/DemoBuilder.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Database.h"
#include "platform/sql/engine/Session.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Events.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03LayoutBuilder.h"
#include "tests/report/support/PageChecks.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using namespace stockreport;

// Texts that must be followed on their page: group headers (the only texts of 10 pt under the page header), the
// box lists' titles and caption rows, and the caption rows of the product sheets' group headers.
bool held(const report::TextItem& text, const report::FontSpec& font) {
    static const std::set<std::string> titles{"Etiquetas", "Não Endereçadas", "Endereçadas"};
    static const std::set<std::string> listCaptions{"Produção", "Etiqueta", "N.", "Peso"};
    static const std::set<std::string> sheetCaptions{"Qtde Caixas",   "Quilos",        "Dt. Produção",  "SIF",
                                                     "Dias Produção", "Dias Validade", "Data Validade", "Qtde Dias"};
    if (font.size == 10)
        return true;
    if (font.size == 7)
        return titles.count(text.text) > 0 || listCaptions.count(text.text) > 0;
    return font.size == 8 && font.bold && sheetCaptions.count(text.text) > 0;
}

bool firstListTitle(const report::TextItem& text, const report::FontSpec& font) {
    return font.size == 7 && font.bold && (text.text == "Etiquetas" || text.text == "Não Endereçadas");
}

// Totals lines print bold and smaller than the group headers; a page of rows shows plain texts too.
bool totals(const report::TextItem&, const report::FontSpec& font) { return font.bold && font.size < 10; }

// The page header's last line: the column captions, or the filter block's last row on the product sheets.
std::string lastHeaderText(const report::Document& document, const Est03Layout& layout) {
    if (document.page(0).findText("Média"))
        return "Média";
    return std::string(layout.layout) == "ppR_CamaraEnderecoAnalitico" ? "Peso" : "EST03";
}

// A demo of 3,000 labels: enough rows and boxes for every layout to run over several pages.
// One test per grouping item, both modes, so that each runs in its own time.
class Est03PrintedPages : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        folder_ = (std::filesystem::temp_directory_path() / "kirvo-est03-pages-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder_.data()));
        host::DemoOptions options;
        options.today = std::floor(testsupport::TestDatabase::now());
        options.labels = 5000;
        logon_ = host::buildDemo(folder_ + "/demo.db", options);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    // The demo's user, with the role the host enables: "Todas" prints the companies that user may see.
    Est03PrintedPages()
        : session_(sql::engine::Session::open(folder_ + "/demo.db", logon_.user, logon_.password)),
          database_("Data_Base") {
        testsupport::enableRole(*session_, logon_.rolePassword);
        testsupport::TestDatabase::pinClock(*session_);
        database_.adoptHandle(session_->handle());
    }

    report::Document print(int grouping, bool analytic) {
        Est03Filter filter = est03test::Est03Fixture::openFilter();
        filter.grouping = grouping;
        filter.reportType = analytic ? 0 : 1;
        filter.groupAddressed = true;
        Est03RunState runState;
        Est03Queries queries(filter, runState);
        const Est03Layout& layout = *est03LayoutForGrouping(grouping, analytic);
        sql::Dataset& summary = queries.openSummary(grouping);
        sql::Dataset* list = layout.boxListQuery ? queries.boxList(grouping, false) : nullptr;
        sql::Dataset* addressed = layout.addressedListQuery ? queries.boxList(grouping, true) : nullptr;
        auto reportLayout = Est03LayoutBuilder::build(layout, {&summary, list, addressed});
        const Est03Events events(filter, runState, {[] { return std::unique_ptr<QImage>(); }, [] { return "DEMO"; }});
        events.bind(*reportLayout, layout, list, addressed);
        report::Generator generator(*reportLayout);
        generator.setPrintMoment(testsupport::TestDatabase::now());
        return generator.generate();
    }

    static std::string folder_;
    static host::DemoSettings logon_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

std::string Est03PrintedPages::folder_;
host::DemoSettings Est03PrintedPages::logon_;

TEST_P(Est03PrintedPages, ReadablePagesThatEndOnARow) {
    const int grouping = GetParam();
    for (bool analytic : {true, false}) {
        const Est03Layout& layout = *est03LayoutForGrouping(grouping, analytic);
        SCOPED_TRACE(std::string(layout.layout) + (analytic ? " analytic" : " synthetic"));
        const report::Document document = print(grouping, analytic);
        ASSERT_GE(document.pageCount(), 1);
        const auto crowded = reporttest::crowdedTexts(document);
        EXPECT_TRUE(crowded.empty()) << reporttest::summary(crowded);
        const auto clipped = reporttest::clippedTexts(document);
        EXPECT_TRUE(clipped.empty()) << reporttest::summary(clipped);
        const auto endings = reporttest::pagesEndingWithHeldText(document, "KALUMBRA Software", held);
        EXPECT_TRUE(endings.empty()) << reporttest::summary(endings);
        const auto lone =
            reporttest::pagesHoldingOnly(document, lastHeaderText(document, layout), "KALUMBRA Software", totals);
        EXPECT_TRUE(lone.empty()) << reporttest::summary(lone);
        // A product sheet's page that goes on with a product's or lot's rows shows its line and captions.
        if (layout.headerKind == Est03Layout::Header::ProductSheet ||
            std::string(layout.layout) == "ppReport_LoteSeparacao")
            for (int p = 0; p < document.pageCount(); ++p) {
                const auto& texts = document.page(p).texts();
                const bool rows = std::any_of(texts.begin(), texts.end(), [&](const report::TextItem* text) {
                    return document.fonts().at(text->font).size == 7;
                });
                EXPECT_TRUE(!rows || document.page(p).findText("Qtde Caixas")) << "page " << p + 1;
            }
        // Under the column captions of the three-block layouts, a page never opens with the first list of a
        // row left on the page before.
        if (document.page(0).findText("Média")) {
            const auto orphans = reporttest::pagesStartingWith(document, "Média", firstListTitle);
            EXPECT_TRUE(orphans.empty()) << reporttest::summary(orphans);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Est03, Est03PrintedPages, ::testing::Range(0, 16), [](const auto& info) {
    return "grouping" + std::to_string(info.param) + "_" + est03LayoutForGrouping(info.param, true)->layout;
});

}  // namespace
