/*
 * Tests the Viewer widget that previews a Report: generating on renderReport, page navigation with
 * its pageChanged signal, zoom and scroll-bar arithmetic, painting, showing a Document loaded from
 * an archive, and printing to a PDF. The fixture builds a 120-row report of 5 mm lines that fills
 * three pages and counts generations through the report's beforePrint event. ProgressiveViewerTest
 * adds a page-number footer and a zero progressive delay. It also hooks the detail band's
 * beforePrint, so a test can act on the viewer in the middle of a generation.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/report/ArchiveFile.h"
#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemValue.h"
#include "platform/report/Units.h"
#include "platform/report/viewer/Viewer.h"
#include "tests/report/support/DocumentDump.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

// Counts the emissions of a signal while it lives.
class SignalCount {
public:
    // The connection uses context_ as its Qt context object, so it is dropped when the SignalCount
    // is destroyed and the lambda never touches a destroyed value_.
    template <class Signal>
    SignalCount(Viewer& viewer, Signal signal) {
        QObject::connect(&viewer, signal, &context_, [this] { ++value_; });
    }
    int count() const { return value_; }

private:
    QObject context_;
    int value_ = 0;
};

// 120 rows of 5 mm under a 20 mm header and over a 10 mm footer: three pages.
class ViewerTest : public ::testing::Test {
protected:
    // A 20 mm header, a 10 mm footer and 5 mm rows give 50 rows a page, as in the pagination
    // tests, so 120 rows make three pages. The viewer is sized to 800 × 600 and shown before each
    // test, so its client sizes and viewport grabs have a definite size.
    ViewerTest() : data_({{"NAME", sql::FieldType::String}}, rows()) {
        data_.open();
        report_.setPipeline(Pipeline("p", data_));
        report_.pageHeader().setHeight(20);
        auto& title = report_.pageHeader().add<Label>("title", 0, 0, 197.3, 10);
        title.setText("RELATÓRIO DE TESTE");
        title.setFont({"Arial", 24, true});
        report_.pageFooter().setHeight(10);
        report_.detail().setHeight(5);
        report_.detail().add<DataText>("name", 0, 0, 80, 5).setField("NAME");
        // beforePrint runs once per generation, so generations_ tells whether the viewer generated
        // the report afresh.
        report_.beforePrint = [this](Report&) { ++generations_; };
        viewer_.resize(800, 600);
        viewer_.setReport(&report_);
        viewer_.show();
    }

    static Rows rows() {
        Rows rows;
        for (int i = 1; i <= 120; ++i)
            rows.push_back({core::Variant("Linha " + std::to_string(i))});
        return rows;
    }

    TableDataset data_;
    Report report_;
    Viewer viewer_;
    int generations_ = 0;
};

// absolutePageNo is 0 while nothing is rendered and one-based afterwards. A second renderReport
// runs the whole generation again.
TEST_F(ViewerTest, RenderingShowsTheFirstPageAndSignals) {
    SignalCount pageChanged(viewer_, &Viewer::pageChanged);
    SignalCount statusChanged(viewer_, &Viewer::statusChanged);
    EXPECT_EQ(viewer_.absolutePageNo(), 0);

    viewer_.renderReport();

    EXPECT_EQ(generations_, 1);
    EXPECT_EQ(viewer_.pageCount(), 3);
    EXPECT_EQ(viewer_.absolutePageNo(), 1);
    EXPECT_EQ(pageChanged.count(), 1);
    EXPECT_GE(statusChanged.count(), 1);
    EXPECT_EQ(viewer_.statusText(), "Página 1 de 3");

    viewer_.renderReport();
    EXPECT_EQ(generations_, 2) << "each preview generates afresh";
}

// nextPage at the last page and priorPage at the first leave the page as it is, and gotoPage
// clamps 99 to 3 and 0 to 1. changes counts only the steps whose page differs from the previous
// step's. For example, "next past the end" stays on 3, so no new pageChanged signal may follow it.
TEST_F(ViewerTest, NavigatesBetweenPagesWithinTheDocument) {
    viewer_.renderReport();
    SignalCount pageChanged(viewer_, &Viewer::pageChanged);
    struct Step {
        const char* name;
        void (*action)(Viewer&);
        int expected;
    };
    const Step steps[] = {
        {"next", [](Viewer& v) { v.nextPage(); }, 2},
        {"last", [](Viewer& v) { v.lastPage(); }, 3},
        {"next past the end", [](Viewer& v) { v.nextPage(); }, 3},
        {"prior", [](Viewer& v) { v.priorPage(); }, 2},
        {"first", [](Viewer& v) { v.firstPage(); }, 1},
        {"prior before the start", [](Viewer& v) { v.priorPage(); }, 1},
        {"go to 3", [](Viewer& v) { v.gotoPage(3); }, 3},
        {"go to 99", [](Viewer& v) { v.gotoPage(99); }, 3},
        {"go to 0", [](Viewer& v) { v.gotoPage(0); }, 1},
    };
    int changes = 0;
    int previous = 1;
    for (const Step& step : steps) {
        step.action(viewer_);
        EXPECT_EQ(viewer_.absolutePageNo(), step.expected) << step.name;
        if (step.expected != previous)
            ++changes;
        previous = step.expected;
        EXPECT_EQ(pageChanged.count(), changes) << step.name << ": a signal only when the page changes";
    }
    viewer_.gotoPage(2);
    EXPECT_EQ(viewer_.statusText(), "Página 2 de 3");
    EXPECT_EQ(viewer_.pageNo(), 2);
}

// Page width leaves 30 px of grey on each side: pixelsPerMm = (clientWidth - 60) / 210. Whole page
// does the same over the 297 mm height. At 100 % one millimetre takes logicalDpiX /
// kMillimetresPerInch pixels, 150 % takes 1.5 times that, and 0 % throws.
TEST_F(ViewerTest, ZoomSettingsScaleThePage) {
    viewer_.renderReport();
    EXPECT_EQ(viewer_.zoomSetting(), Viewer::ZoomSetting::PageWidth);
    EXPECT_NEAR(viewer_.pixelsPerMm(), (viewer_.clientWidth() - 60) / 210.0, 1e-9);
    EXPECT_EQ(viewer_.horizontalRange(), viewer_.clientWidth()) << "page width leaves nothing to scroll sideways";

    viewer_.setZoomSetting(Viewer::ZoomSetting::WholePage);
    EXPECT_NEAR(viewer_.pixelsPerMm(), (viewer_.clientHeight() - 60) / 297.0, 1e-9);
    EXPECT_LE(viewer_.verticalRange(), viewer_.clientHeight() + 1);

    viewer_.setZoomPercentage(100);
    EXPECT_EQ(viewer_.zoomSetting(), Viewer::ZoomSetting::Percentage);
    const double real = viewer_.logicalDpiX() / kMillimetresPerInch;
    EXPECT_NEAR(viewer_.pixelsPerMm(), real, 1e-9);
    viewer_.setZoomPercentage(150);
    EXPECT_NEAR(viewer_.pixelsPerMm(), 1.5 * real, 1e-9);
    EXPECT_THROW(viewer_.setZoomPercentage(0), core::Exception);
}

// The vertical range is the page height in pixels rounded, 297 × pixelsPerMm + 0.5 truncated, plus
// 60 px of dead space. Positions clamp to 0 at the top and to range - clientHeight at the bottom.
// Ten increments of 20 px give 200.
TEST_F(ViewerTest, ScrollBarsExposePositionRangeIncrementAndClient) {
    viewer_.renderReport();
    viewer_.setZoomPercentage(100);
    const int range = viewer_.verticalRange();
    EXPECT_EQ(range, static_cast<int>(297 * viewer_.pixelsPerMm() + 0.5) + 60) << "the page and its dead space";
    EXPECT_EQ(viewer_.verticalIncrement(), 20);
    EXPECT_EQ(viewer_.verticalPosition(), 0);

    viewer_.setVerticalPosition(10 * viewer_.verticalIncrement());
    EXPECT_EQ(viewer_.verticalPosition(), 200);
    viewer_.setVerticalPosition(range);
    EXPECT_EQ(viewer_.verticalPosition(), range - viewer_.clientHeight()) << "the bottom";
    viewer_.setVerticalPosition(-5);
    EXPECT_EQ(viewer_.verticalPosition(), 0);

    // Moving to another page resets the vertical position to 0, whatever it was before.
    viewer_.setVerticalPosition(300);
    viewer_.nextPage();
    EXPECT_EQ(viewer_.verticalPosition(), 0) << "a new page shows its top";

    viewer_.setZoomPercentage(150);
    viewer_.setHorizontalPosition(viewer_.horizontalIncrement());
    EXPECT_EQ(viewer_.horizontalPosition(), 20);
    EXPECT_GT(viewer_.horizontalRange(), viewer_.clientWidth());
}

// The grab at (5, 5) falls in the grey dead space, and the page is drawn 30 px in from the
// viewport's corner.
TEST_F(ViewerTest, PaintsAWhitePageWithTextOnGrey) {
    viewer_.renderReport();
    const QImage shot = viewer_.viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(160, 160, 160)) << "dead space";
    const double scale = viewer_.pixelsPerMm();
    // Inside the page's top margin: white paper.
    EXPECT_EQ(QColor(shot.pixel(30 + static_cast<int>(100 * scale), 30 + static_cast<int>(2 * scale))),
              QColor(Qt::white));
    // The 24 pt bold title leaves dark pixels in its box.
    int dark = 0;
    // The scan covers the title's box, 6.35 to 16 mm down (margin plus the 10 mm label) and 6.35
    // to 100 mm across, counting pixels darker than gray level 100.
    for (int y = 30 + static_cast<int>(6.35 * scale); y < 30 + static_cast<int>(16 * scale); ++y)
        for (int x = 30 + static_cast<int>(6.35 * scale); x < 30 + static_cast<int>(100 * scale); ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 200);
}

// The document is generated once, saved and loaded back. With the report detached, renderReport
// has nothing to generate and throws, while the loaded pages still show.
TEST_F(ViewerTest, ShowsADocumentReadBackFromAnArchive) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("ReportArchive.raf").toStdString();
    ArchiveFile::save(Generator(report_).generate(), file);
    viewer_.setReport(nullptr);
    viewer_.setDocument(std::make_shared<const Document>(ArchiveFile::load(file)));
    EXPECT_EQ(viewer_.pageCount(), 3);
    EXPECT_EQ(viewer_.statusText(), "Página 1 de 3");
    EXPECT_THROW(viewer_.renderReport(), core::Exception);
}

// print generates the report again, so the count reaches 2 after the preview's generation. With no
// printers installed it writes Report.pdf into documentsFolder and calls notify once, with a
// message naming the file.
TEST_F(ViewerTest, PrintsTheReportGeneratedAfresh) {
    QTemporaryDir dir;
    std::vector<std::string> messages;
    OutputServices services;
    services.documentsFolder = dir.path().toStdString();
    services.printersInstalled = [] { return false; };
    services.notify = [&](const std::string& message) { messages.push_back(message); };
    viewer_.setOutputServices(services);
    viewer_.renderReport();

    EXPECT_TRUE(viewer_.print());

    EXPECT_EQ(generations_, 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("Report.pdf")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(dir.filePath("Report.pdf").toStdString()), std::string::npos);
}

// A long generation, made so by a delay of zero, shows its pages as they become final. What the user sees
// meanwhile is recorded from the detail band's event, which runs inside the generation.
class ProgressiveViewerTest : public ViewerTest {
protected:
    // The footer gains a page set description, and the zero delay makes the viewer show pages as
    // soon as they are final. The detail event counts rows and hands each one to onRow_ while the
    // generation is still running.
    ProgressiveViewerTest() {
        auto& page = report_.pageFooter().add<SystemValue>("page", 0, 0, 80, 5);
        page.setKind(SystemValue::Kind::PageSetDescription);
        viewer_.setProgressiveDelay(std::chrono::milliseconds(0));
        report_.detail().beforePrint = [this](Band&) {
            ++rowsPrinted_;
            if (onRow_)
                onRow_(rowsPrinted_);
        };
    }

    int rowsPrinted_ = 0;
    std::function<void(int)> onRow_;
};

TEST_F(ProgressiveViewerTest, ShowsFinalPagesAndTheCountOnlyWhenTheLastPageIsKnown) {
    struct Seen {
        int row, pages, shown;
        std::string status, footer;
    };
    std::vector<Seen> seen;
    // Nothing is recorded until the viewer holds a document. Row 110 falls on page 3 (rows
    // 101–120), so the user turns to page 2 while page 3 is still being laid out.
    onRow_ = [&](int row) {
        if (!viewer_.document())
            return;
        std::string footer;
        for (const std::string& text : reporttest::texts(viewer_.document()->page(viewer_.absolutePageNo() - 1)))
            if (text.rfind("Página", 0) == 0)
                footer = text;
        seen.push_back({row, viewer_.pageCount(), viewer_.absolutePageNo(), viewer_.statusText(), footer});
        if (row == 110)
            viewer_.nextPage();  // the user turns to page 2 while page 3 is laid out
    };
    viewer_.renderReport();

    ASSERT_FALSE(seen.empty());
    // 50 rows a page: page 1 is final when page 2 starts.
    EXPECT_LE(seen.front().row, 55) << "page 1 shows once it is final, long before the end";
    // While generating, the page count stays below 3, the status reads "Página n - Gerando o
    // relatório..." and the footer shows no "de m".
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.row);
        EXPECT_GE(s.pages, 1);
        EXPECT_LT(s.pages, 3);
        EXPECT_EQ(s.status, "Página " + std::to_string(s.shown) + " - Gerando o relatório...");
        EXPECT_EQ(s.footer, "Página " + std::to_string(s.shown)) << "no count before the last page is known";
    }
    EXPECT_FALSE(viewer_.generating());
    EXPECT_EQ(viewer_.pageCount(), 3);
    EXPECT_EQ(viewer_.absolutePageNo(), 2) << "the page the user turned to stays";
    EXPECT_EQ(viewer_.statusText(), "Página 2 de 3");
    EXPECT_EQ(reporttest::countText(*viewer_.document(), "Página 2 de 3"), 1);

    // The pages are the ones a generation without a viewer makes.
    onRow_ = nullptr;
    // dump compares the viewer's final pages with those of a plain Generator run over the same
    // report, with the row hook removed.
    Generator generator(report_);
    const Document plain = generator.generate();
    EXPECT_EQ(reporttest::dump(*viewer_.document()), reporttest::dump(plain));
}

TEST_F(ProgressiveViewerTest, AShortGenerationAppearsWhole) {
    // An hour's delay outlasts the whole generation, so no document shows while rows print, and
    // the finished one appears with its full count.
    viewer_.setProgressiveDelay(std::chrono::hours(1));
    bool shownEarly = false;
    onRow_ = [&](int) { shownEarly = shownEarly || viewer_.document(); };
    viewer_.renderReport();
    EXPECT_FALSE(shownEarly);
    EXPECT_EQ(viewer_.statusText(), "Página 1 de 3");
}

TEST_F(ProgressiveViewerTest, ClosingTheViewerStopsTheGeneration) {
    // Hiding the viewer at row 60 ends the generation early without an exception, leaving no
    // document and a page count of 0.
    onRow_ = [&](int row) {
        if (row == 60)
            viewer_.hide();
    };
    EXPECT_NO_THROW(viewer_.renderReport());
    EXPECT_LT(rowsPrinted_, 120);
    EXPECT_FALSE(viewer_.generating());
    EXPECT_EQ(viewer_.document(), nullptr);
    EXPECT_EQ(viewer_.pageCount(), 0);
}

TEST_F(ProgressiveViewerTest, APrintAskedForMeanwhileFollowsTheEnd) {
    QTemporaryDir dir;
    OutputServices services;
    services.documentsFolder = dir.path().toStdString();
    services.printersInstalled = [] { return false; };
    services.notify = [](const std::string&) {};
    viewer_.setOutputServices(services);
    bool printed = true;
    // A print asked for at row 60 of the first generation returns false. Once the preview's
    // generation ends, a second generation writes Report.pdf, and the preview's status stays
    // "Página 1 de 3".
    onRow_ = [&](int row) {
        if (row == 60 && generations_ == 1)
            printed = viewer_.print();
    };
    viewer_.renderReport();
    EXPECT_FALSE(printed) << "nothing prints while the pages come in";
    EXPECT_EQ(generations_, 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("Report.pdf")));
    EXPECT_EQ(viewer_.statusText(), "Página 1 de 3");
}

TEST_F(ProgressiveViewerTest, AGenerationErrorLeavesNothingShown) {
    // The exception thrown at row 70 leaves renderReport, and the viewer is left with no document,
    // not generating, and the status "Nenhuma página".
    onRow_ = [&](int row) {
        if (row == 70)
            throw core::Exception("row 70 failed");
    };
    EXPECT_THROW(viewer_.renderReport(), core::Exception);
    EXPECT_FALSE(viewer_.generating());
    EXPECT_EQ(viewer_.document(), nullptr);
    EXPECT_EQ(viewer_.statusText(), "Nenhuma página");
}

}  // namespace
