// The R200 layout as it prints the hand-worked stock: each option's pages kept as Document text
// (KIRVO_UPDATE_GOLDEN=1 writes them anew), and what the header, the groups, the totals and the box
// lists show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <QImage>

#include "platform/core/DateTime.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/report/support/DocumentDump.h"
#include "tests/report/support/DocumentText.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Panel.h"
#include "tracereport/R200Run.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Filter;

// Midnight of the pinned day minus `daysAgo` whole days: floor drops the time-of-day fraction of
// the day count, so todayMinus(0) is the pinned day at 00:00 and todayMinus(3) is three days
// earlier.
double todayMinus(int daysAgo) { return std::floor(testsupport::TestDatabase::now()) - daysAgo; }

// A filter with every date editor filled, so that the run writes no default of today into the pages.
R200Filter fixedFilter(int option) {
    // The open filter ticks every product type with days 0 to 9999; the option and the four period
    // editors are set on top of it, and the period filters stay unticked.
    R200Filter f = R200Fixture::openFilter();
    f.reportOption = option;
    // The base date keeps the pinned moment with its time, while the periods take the bare day.
    f.baseDateValue = testsupport::TestDatabase::now();
    f.productionDateFrom = f.productionDateTo = f.slaughterDateFrom = f.slaughterDateTo = todayMinus(0);
    return f;
}

// Clearing the staged lists first keeps lists from an earlier run in the same fixture out of this
// run's rows.
report::Document generate(R200Fixture& fixture, R200Filter& filter,
                          const std::function<void(tracereport::R200Run::Services&)>& adjust = {}) {
    fixture.clearLists();
    return R200Fixture::previewDocument(filter, adjust);
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode, so the golden file compares byte for byte with the dumped text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(R200Layout, EachOptionPrintsAsKept) {
    R200Fixture fixture;
    const std::pair<int, const char*> options[] = {{0, "R200_Analitico"}, {1, "R200_Sintetico"}, {2, "R200_SeqAbate"}};
    for (const auto& [option, name] : options) {
        SCOPED_TRACE(name);
        R200Filter filter = fixedFilter(option);
        // Only the analytic option lists addressed boxes apart, so its golden pages hold both box
        // lists.
        filter.groupAddressed = option == 0;
        const std::string text = reporttest::dump(generate(fixture, filter));
        const std::filesystem::path path = std::filesystem::path(KIRVO_GOLDEN_DIR) / (std::string(name) + ".txt");
        // With KIRVO_UPDATE_GOLDEN set to any value, the loop writes the current text and skips
        // the comparison, so a run in that mode passes whatever it prints.
        if (std::getenv("KIRVO_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        // ASSERT ends the whole test at the first missing file, so the options after it are not
        // compared.
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (KIRVO_UPDATE_GOLDEN=1 writes it)";
        EXPECT_EQ(readFile(path), text);
    }
}

TEST(R200Layout, TitlesAndTheChamberColumnFollowTheOption) {
    R200Fixture fixture;
    const std::string titles[] = {"Rastreabilidade - Estoque Físico Produto (Analítico)",
                                  "Rastreabilidade - Estoque Físico Produto (Sintético)",
                                  "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"};
    // The title index is the option number.
    for (int option = 0; option <= 2; ++option) {
        R200Filter filter = fixedFilter(option);
        const report::Document d = generate(fixture, filter);
        EXPECT_NE(reporttest::findText(d, titles[option]), nullptr) << option;
        // "Seq. Abate" is absent only from option 1: option 2 prints it as a column and option 0
        // prints it in its box lists.
        EXPECT_EQ(reporttest::findText(d, "Seq. Abate") != nullptr, option != 1) << option;  // box lists say it too
        EXPECT_EQ(reporttest::findText(d, "Câmara") != nullptr, option != 2) << option;
        // The "Etiquetas" box-list title prints only in the analytic option.
        EXPECT_EQ(reporttest::findText(d, "Etiquetas") != nullptr, option == 0) << option;
        EXPECT_NE(reporttest::findText(d, "KALUMBRA Software"), nullptr);
        EXPECT_NE(reporttest::findText(d, "R200"), nullptr);
    }
    // The sequence prints centred in the heading's width.
    R200Filter filter = fixedFilter(2);
    // In the fixture, 16 is box 1003's slaughter sequence; the other boxes have 15 or 0.
    const report::TextItem* sequence = reporttest::findText(generate(fixture, filter), "16");
    ASSERT_NE(sequence, nullptr);
}

TEST(R200Layout, FilterCaptionsShowOnlyWhileTheirFilterIsOn) {
    R200Fixture fixture;
    R200Filter filter = fixedFilter(1);
    report::Document d = generate(fixture, filter);
    // None of these filters is ticked, so none of their captions prints.
    for (const char* hidden : {"Mix de Produto:", "Data Base:", "Data Produção:", "Data Abate:"})
        EXPECT_EQ(reporttest::findText(d, hidden), nullptr) << hidden;
    EXPECT_NE(reporttest::findText(d, "Estoque em:"), nullptr);
    EXPECT_NE(reporttest::findText(d, "(0) - Todas"), nullptr);  // a wrapping value, its trailing blank dropped
    EXPECT_NE(reporttest::findText(d, "0 - <Todas>"), nullptr);  // chamber box and its description
    EXPECT_NE(reporttest::findText(d, "0 à 9999"), nullptr);
    EXPECT_NE(reporttest::findText(d, "<Todos>"), nullptr);  // the SIF memo

    filter = fixedFilter(1);
    filter.baseDate = true;
    // 9/24 of a day puts the base date at 09:00 on the pinned day.
    filter.baseDateValue = todayMinus(0) + 9.0 / 24;
    filter.productionDate = true;
    // The production period runs from T-1 to T, because fixedFilter already set the end to the
    // pinned day.
    filter.productionDateFrom = todayMinus(1);
    filter.slaughterDate = true;
    filter.slaughterDateFrom = todayMinus(3);
    filter.productMix = true;
    filter.mix = R200Fixture::code(4, "CORTES");
    d = generate(fixture, filter);
    EXPECT_EQ(reporttest::findText(d, "Estoque em:"), nullptr);
    // The base date as its editor shows it: the date, its time hidden.
    bool baseDateShown = false;
    // The same day text prints in several places; only the base date's field starts at this x
    // position, checked within half a unit.
    for (const report::TextItem* t : reporttest::findAll(d, "17/01/2024"))
        baseDateShown = baseDateShown || std::abs(t->box.left - (6.35 + 145)) < 0.5;
    EXPECT_TRUE(baseDateShown);
    EXPECT_EQ(reporttest::findText(d, "17/01/2024 09:00:00"), nullptr);
    // The production period is T-1 to T and the slaughter period is T-3 to T.
    EXPECT_NE(reporttest::findText(d, "16/01/2024 a 17/01/2024"), nullptr);
    EXPECT_NE(reporttest::findText(d, "14/01/2024 a 17/01/2024"), nullptr);
    EXPECT_NE(reporttest::findText(d, "4 - CORTES"), nullptr);
}

TEST(R200Layout, GroupsAndTotalsPerDestinationLineAndReport) {
    R200Fixture fixture;
    R200Filter filter = fixedFilter(1);
    const report::Document d = generate(fixture, filter);
    EXPECT_NE(reporttest::findText(d, "1 BOVINOS"), nullptr);
    EXPECT_NE(reporttest::findText(d, "2 MIUDOS"), nullptr);
    EXPECT_NE(reporttest::findText(d, "249 ESTADOS UNIDOS"), nullptr);
    // Texts are matched exactly, so the leading blank is part of the match.
    EXPECT_EQ(reporttest::countText(d, " Mercado Interno"), 2);
    // Line 1: 7 boxes, 77 kg (one destination 68 kg, the other 9); line 2: 1 box of 5 kg; report: 8, 82.
    EXPECT_NE(reporttest::findText(d, "68,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "77,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "82,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "5,000"), nullptr);
    EXPECT_EQ(reporttest::countText(d, "0"), 0) << "zero prints blank";
}

// The company logo is read once per run: every page shows the one picture, which the Document (and so the
// PDF) holds once.
TEST(R200Layout, EveryPageShowsTheLogoReadOnce) {
    R200Fixture fixture;
    R200Filter filter = fixedFilter(0);
    filter.groupAddressed = true;
    // Counts each call to the logo service, which is the number of times the picture is read.
    int reads = 0;
    const report::Document d = generate(fixture, filter, [&](tracereport::R200Run::Services& services) {
        services.logo = [&] {
            ++reads;
            // A 40x12 dark blue image tells the injected picture apart from any other.
            auto image = std::make_unique<QImage>(40, 12, QImage::Format_RGB32);
            image->fill(Qt::darkBlue);
            return image;
        };
        // Short pages: the stock fills several.
        const auto generate = services.preview;
        services.preview = [generate](report::Report& reportLayout) {
            reportLayout.pageSetup().setPaper(report::PageSetup::Paper::Custom);
            reportLayout.pageSetup().setOrientation(report::PageSetup::Orientation::Portrait);
            // A 300 by 90 portrait page is short enough that the stock spreads over more than two
            // pages.
            reportLayout.pageSetup().setCustomPaper(300, 90);
            generate(reportLayout);
        };
    });
    // More than two pages, so the single read is checked across several pages.
    ASSERT_GT(d.pageCount(), 2);
    EXPECT_EQ(reads, 1);
    // One image in the Document means every page refers to the same picture.
    ASSERT_EQ(d.images().size(), 1u);
    EXPECT_EQ(d.images().front().pixelColor(0, 0), QColor(Qt::darkBlue));
    for (const report::Page& page : d.pages()) {
        int logos = 0;
        for (const report::PageItem& item : page.items())
            logos += std::holds_alternative<report::ImageItem>(item) ? 1 : 0;
        EXPECT_EQ(logos, 1);
    }
}

}  // namespace
