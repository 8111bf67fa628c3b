/*
 * Builds one report through the build helpers (label, rule, rectangle, check box, image, data
 * text, memo, totals and system values) over a two-row dataset. It generates the report at a fixed
 * print moment and compares the whole dumped document. One expectation thus covers positions,
 * fonts, alignment, display formats, blank-when-zero, memo wrapping and band growth.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/report/Build.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Report.h"
#include "tests/report/support/DocumentDump.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace report::build;
using namespace reporttest;

namespace {

// Every call of the vocabulary once, on a two-row report: what each element prints, where and how.
TEST(BuildTest, EachCallPlacesItsElementWithItsLook) {
    // The second row's weight is zero, so the weight field, whose format pair sets
    // blank-when-zero, prints nothing for it, while the sum still shows 1.234,500.
    TableDataset data(
        {{"NOME", sql::FieldType::String}, {"PESO", sql::FieldType::Float}},
        {{core::Variant("Caixa A"), core::Variant(1234.5)}, {core::Variant("Caixa B"), core::Variant(0.0)}});
    data.open();
    Report layout("ppReport");
    layout.setPipeline(Pipeline("ppDBPipeline", data));

    Band& header = layout.pageHeader();
    header.setHeight(20);
    label(header, "title", "Título", {0, 0, 100, 6}, font(14, Bold), Alignment::Right);
    // The rule at y 7 from x 0 over 197.3 mm is dumped from 6.35,13.35 to 203.65,13.35: every
    // position is shifted by the 6.35 mm page margin.
    rule(header, "line", 0, 7, 197.3);
    rectangle(header, "tag", {170, 8, 27.3, 5}, {215, 215, 215});
    checkBox(header, "box", {0, 9, 3, 3}, true);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    image(header, "logo", {120, 8, 40, 10}).setImage(logo);

    Band& detail = layout.detail();
    detail.setHeight(4);
    dataText(detail, "nome", "NOME", {0, 0, 30, 4}, font(7, Italic));
    dataText(detail, "peso", "PESO", {30, 0, 25, 4}, font(7), Alignment::Right, {"#,0.000;-#,0.000", true});
    dataMemo(detail, "memo", "NOME", {60, 0, 8, 3}, font(7));

    Band& summary = layout.summary();
    summary.setHeight(5);
    total(summary, "soma", "PESO", {30, 0, 25, 4}, font(8, Bold), Alignment::Right, {"#,0.000;-#,0.000", true});
    // A Count total counts the NOME values of both rows and prints "2"; its format pair is empty.
    total(summary, "conta", "NOME", {60, 0, 10, 4}, font(8), Alignment::Right, {}, nullptr, Total::Kind::Count);
    systemValue(summary, "emissao", SystemValue::Kind::PrintDateTime, {80, 0, 30, 4}, font(8, Underline),
                Alignment::Left, "dd/mm/yyyy hh:nn");
    systemValue(summary, "pagina", SystemValue::Kind::PageDescription, {150, 0, 47.3, 4}, font(8), Alignment::Right);

    Generator generator(layout);
    // A fixed print moment makes the printed "09/03/2026 14:05" repeatable.
    generator.setPrintMoment(core::EncodeDateTime(2026, 3, 9, 14, 5, 0));
    // Items come by their tops; the memo wraps its two words onto two lines of its font's height and its band
    // grows; the zero weight prints blank.
    EXPECT_EQ(dump(generator.generate()),
              "page 1 (number 1 of 1) 210.00 x 297.00\n"
              "  text [6.35 6.35 100.00 6.00] Arial 14 bold right \"Título\"\n"
              "  line 6.35,13.35 203.65,13.35 0.75pt\n"
              "  rect [176.35 14.35 27.30 5.00] fill 215,215,215\n"
              "  image [126.35 14.35 40.00 10.00] 20x10\n"
              "  check [6.35 15.35 3.00 3.00] ticked\n"
              "  text [6.35 26.35 30.00 4.00] Arial 7 italic left \"Caixa A\"\n"
              "  text [36.35 26.35 25.00 4.00] Arial 7 right \"1.234,500\"\n"
              "  text [66.35 26.35 8.00 2.77] Arial 7 left \"Caixa\"\n"
              "  text [66.35 29.12 8.00 2.77] Arial 7 left \"A\"\n"
              "  text [6.35 31.88 30.00 4.00] Arial 7 italic left \"Caixa B\"\n"
              "  text [66.35 31.88 8.00 2.77] Arial 7 left \"Caixa\"\n"
              "  text [66.35 34.65 8.00 2.77] Arial 7 left \"B\"\n"
              "  text [36.35 37.42 25.00 4.00] Arial 8 bold right \"1.234,500\"\n"
              "  text [66.35 37.42 10.00 4.00] Arial 8 right \"2\"\n"
              "  text [86.35 37.42 30.00 4.00] Arial 8 underline left \"09/03/2026 14:05\"\n"
              "  text [156.35 37.42 47.30 4.00] Arial 8 right \"Página 1\"\n");
}

}  // namespace
