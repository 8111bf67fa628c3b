/*
 * Checks how single report elements turn into page primitives: images, shapes, rules and check
 * boxes, font substitution, text measurement and wrapping, and memos and labels. Each test adds
 * elements to the one static band of the fixture's report and calls generate(), which runs the
 * Generator and returns the first page. The helper only<T>() then picks out the single item of one
 * kind from that page. Coordinates are band positions in millimetres, and every printed position
 * is shifted by kMargin.
 */
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/report/CheckBox.h"
#include "platform/report/FontMapper.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"
#include "platform/report/TextMeasurer.h"
#include "tests/report/support/DocumentText.h"

using namespace report;
using namespace reporttest;

namespace {

// Offset the generated page adds to each element's band coordinates, so an element at (10, 5)
// prints at (kMargin + 10, kMargin + 5).
constexpr double kMargin = 6.35;

// One static band holding the elements under test; the document's first page.
class ElementsTest : public ::testing::Test {
protected:
    // A 60 mm band holds every element these tests place; the lowest is the label at 40 mm with a
    // height of 4 mm.
    ElementsTest() { report_.detail().setHeight(60); }

    // Each call replaces document_, so a Page reference from an earlier call must not be used
    // after the next call.
    const Page& generate() {
        document_ = Generator(report_).generate();
        return document_.page(0);
    }

    // Scans every item on the page and flags a test failure if more than one item is of kind T. It
    // throws if there is none, and gtest reports the throw as a failure of the test.
    template <class T>
    const T& only(const Page& page) {
        const T* found = nullptr;
        for (const PageItem& item : page.items())
            if (const auto* typed = std::get_if<T>(&item)) {
                EXPECT_EQ(found, nullptr) << "more than one";
                found = typed;
            }
        if (!found)
            throw std::runtime_error("no item of that kind");
        return *found;
    }

    Report report_;
    Document document_;
};

TEST_F(ElementsTest, ImagesFillTheirBoxOrKeepTheirShape) {
    QImage logo(200, 100, QImage::Format_RGB32);  // 2:1
    logo.fill(Qt::red);
    logo.setDotsPerMeterX(3937);  // 100 dpi: 50.8 x 25.4 mm
    logo.setDotsPerMeterY(3937);
    struct Case {
        const char* name;
        bool stretch;
        bool keepAspect;
        bool center;
        Rect expected;  // relative to the box at (10, 5), 46.6 x 14.6 mm
    };
    // With the aspect kept, the 2:1 image is limited by the box height: 14.6 mm tall gives 29.2 mm
    // wide. Centred, it is offset by (46.6 - 29.2) / 2 = 8.7 mm.
    const Case cases[] = {
        {"stretched over the box", true, false, true, {10, 5, 46.6, 14.6}},
        {"aspect kept and centred", true, true, true, {10 + (46.6 - 29.2) / 2, 5, 29.2, 14.6}},
        {"aspect kept at the corner", true, true, false, {10, 5, 29.2, 14.6}},
        // Not stretched: its own 50.8 x 25.4 mm do not fit, so it shrinks like a kept aspect.
        {"own size shrunk to fit", false, false, true, {10 + (46.6 - 29.2) / 2, 5, 29.2, 14.6}},
    };
    auto& image = report_.detail().add<Image>("logo", 10, 5, 46.6, 14.6);
    image.setImage(logo);
    // One Image element is reused across the cases, so each case sets all three flags before
    // generating again.
    for (const Case& c : cases) {
        image.setStretch(c.stretch);
        image.setKeepAspectRatio(c.keepAspect);
        image.setCenter(c.center);
        const ImageItem& item = only<ImageItem>(generate());
        EXPECT_NEAR(item.box.left, kMargin + c.expected.left, 1e-6) << c.name;
        EXPECT_NEAR(item.box.top, kMargin + c.expected.top, 1e-6) << c.name;
        EXPECT_NEAR(item.box.width, c.expected.width, 1e-6) << c.name;
        EXPECT_NEAR(item.box.height, c.expected.height, 1e-6) << c.name;
        // The document stores the source pixels unscaled in every case; only the printed box
        // changes.
        EXPECT_EQ(document_.images().at(item.image).size(), QSize(200, 100)) << c.name;
    }
    image.clear();
    EXPECT_TRUE(generate().items().empty()) << "an empty image prints nothing";
    // Bytes that are not a picture are rejected with core::Exception.
    EXPECT_THROW(image.setImageData("not a picture"), core::Exception);
}

TEST_F(ElementsTest, ShapesRulesAndCheckBoxesBecomePrimitives) {
    auto& block = report_.detail().add<Shape>("naoEnderecadas", 85, 0, 35, 4);
    block.setFill(Color{255, 255, 128});
    block.setFrame(std::nullopt);
    report_.detail().add<Rule>("sob", 0, 10, 197.3, 2);
    auto& side = report_.detail().add<Rule>("lado", 50, 20, 3, 8);
    side.setSide(Rule::Side::Right);
    report_.detail().add<CheckBox>("disponivel", 0, 30, 3.5, 5).setChecked(true);

    const Page& page = generate();
    // The shape with a fill and no frame becomes a single RectItem at the same box.
    const RectItem& rect = only<RectItem>(page);
    EXPECT_EQ(rect.fill, (Color{255, 255, 128}));
    EXPECT_FALSE(rect.frame.has_value());
    EXPECT_EQ(rect.box, (Rect{kMargin + 85, kMargin, 35, 4}));

    // Lines are gathered in page order; the horizontal rule is added first, so it comes first
    // here.
    std::vector<LineItem> lines;
    for (const PageItem& item : page.items())
        if (const auto* line = std::get_if<LineItem>(&item))
            lines.push_back(*line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].weight, 0.75);
    EXPECT_DOUBLE_EQ(lines[0].y1, kMargin + 10);
    EXPECT_DOUBLE_EQ(lines[0].y2, kMargin + 10);
    EXPECT_DOUBLE_EQ(lines[0].x2 - lines[0].x1, 197.3);
    // The vertical rule on the right side stands at left + width: 50 + 3 = 53.
    EXPECT_DOUBLE_EQ(lines[1].x1, kMargin + 53);
    EXPECT_DOUBLE_EQ(lines[1].x2, kMargin + 53);
    EXPECT_DOUBLE_EQ(lines[1].y2 - lines[1].y1, 8);

    const CheckBoxItem& box = only<CheckBoxItem>(page);
    EXPECT_TRUE(box.checked);
    // The 3.5 x 5 box becomes a 3.5 mm square at the element's top-left corner.
    EXPECT_EQ(box.box, (Rect{kMargin, kMargin + 30, 3.5, 3.5})) << "a square on the smaller side";
}

TEST_F(ElementsTest, ArialIsServedByLiberationSans) {
    // The lookup ignores case, and a family with no mapped substitute comes back unchanged.
    EXPECT_EQ(installedFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(installedFamily("arial"), "Liberation Sans");
    EXPECT_EQ(installedFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(installedFamily("DejaVu Sans"), "DejaVu Sans");
    const QFont font = qtFont({"Arial", 8, true, true}, 8);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans") << "the font is installed and chosen";
    EXPECT_TRUE(QFontInfo(font).bold());
    EXPECT_TRUE(QFontInfo(font).italic());
}

TEST_F(ElementsTest, WordWrapBreaksAtBlanksAndKeepsLongWordsWhole) {
    TextMeasurer measurer;
    const FontSpec font{"Arial", 8};
    // The extra 0.1 mm lets exactly one code with its comma fit. "SIF 1001, SIF" would be wider,
    // so each code gets its own line.
    const double widthOfTwoCodes = measurer.width(font, "SIF 1001,") + 0.1;
    struct Case {
        const char* name;
        const char* text;
        double width;
        bool wordWrap;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"wrapped", "SIF 1001, SIF 1002, SIF 1003", widthOfTwoCodes, true, {"SIF 1001,", "SIF 1002,", "SIF 1003"}},
        {"line breaks kept", "Linha 1\r\nLinha 2\nLinha 3", 100, true, {"Linha 1", "Linha 2", "Linha 3"}},
        {"no wrap", "SIF 1001, SIF 1002", 5, false, {"SIF 1001, SIF 1002"}},
        {"word wider than the box", "ABCDEFGHIJKLMNOPQRSTUVWXYZ fim", 10, true, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "fim"}},
        {"trailing break", "fim\n", 100, true, {"fim"}},
        {"empty", "", 100, true, {}},
    };
    // "\r\n" and "\n" both end a line. A trailing break adds no empty line, and empty text yields
    // no lines at all. With wrapping off, the width is ignored.
    for (const Case& c : cases)
        EXPECT_EQ(measurer.lines(font, c.text, c.width, c.wordWrap), c.expected) << c.name;
    // A line is the font's ascent plus descent: 1.117 bandElement for Arial and Liberation Sans alike.
    EXPECT_NEAR(measurer.lineHeight(font), 8 * 25.4 / 72 * 1.117, 0.01);
    EXPECT_GT(measurer.width({"Arial", 8, true}, "Estoque"), measurer.width(font, "Estoque"));
}

TEST_F(ElementsTest, MemoWithoutStretchShowsTheLinesThatFit) {
    auto& memo = report_.detail().add<Memo>("nota", 0, 0, 200, 7);
    memo.setFont({"Arial", 8});
    memo.setLines({"primeira", "segunda", "terceira", "quarta"});
    const Page& page = generate();
    // Two lines take about 6.3 mm; a third would reach about 9.5 mm, past the 7 mm box, so it is
    // dropped.
    EXPECT_EQ(texts(page), (std::vector<std::string>{"primeira", "segunda"})) << "two lines of about 3.3 mm in 7 mm";

    memo.setStretch(true);
    // With stretch on, the memo grows to fit all four lines.
    EXPECT_EQ(texts(generate()).size(), 4u);

    auto& label = report_.detail().add<Label>("legenda", 0, 40, 100, 4);
    label.setText("Listar Caixas com produção \"Bloqueada\"");
    label.setAlignment(Alignment::Center);
    const TextItem* legend = generate().findText("Listar Caixas com produção \"Bloqueada\"");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->alignment, Alignment::Center);
    // No font is set on the label, so it prints in Arial 10.
    EXPECT_EQ(document_.fonts().at(legend->font), (FontSpec{"Arial", 10}));
}

}  // namespace
