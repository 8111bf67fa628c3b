/*
 * Builds one box list as a sub-report inside a detail band, bound to the given dataset pipeline,
 * with its column lefts at multiples of kColumn. listEntry chooses the two captions, fields,
 * formats and alignments for each kind. build then lays out a title band, a caption row and a
 * detail row whose boxes line up under those captions. Every element name is prefixed with the
 * list's name, so two lists in one band stay distinct.
 */
#include "stockreport/Est03BoxList.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "platform/report/SubReport.h"
#include "stockreport/Est03Elements.h"
#include "stockreport/Est03Style.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

constexpr double kColumn = 49.325;  // four columns from the left margin: 6.35, 55.67, 105.0 and 154.32 mm
constexpr double kRowHeight = 3.0;
constexpr double kSheetGap = 1.2;  // under a product sheet's list

struct ListEntry {
    const char* caption1;
    const char* field1;
    const char* format1;
    Alignment alignment1;
    const char* caption2;
    const char* field2;
    const char* format2;
    Alignment alignment2;
};

// ProductSheet leaves the switch and takes the default: its first caption is "N." in an addressed
// list and "Etiqueta" otherwise, and its weight aligns left where NumberWeight's aligns right.
ListEntry listEntry(Est03BoxList::Kind kind, bool addressed) {
    switch (kind) {
    case Est03BoxList::Kind::ProductionLabel:
        return {"Produção", "DATA_PRODUCAO", style::kDateFormat, Alignment::Left, "Etiqueta", "NUMERO_CAIXA",
                "",         Alignment::Left};
    case Est03BoxList::Kind::NumberWeight:
        return {"N.", "NUMERO_CAIXA", "", Alignment::Left, "Peso", "PESO", style::kWeight, Alignment::Right};
    case Est03BoxList::Kind::ProductSheet:
        break;
    }
    return {addressed ? "N." : "Etiqueta",
            "NUMERO_CAIXA",
            "",
            Alignment::Left,
            "Peso",
            "PESO",
            style::kWeight,
            Alignment::Left};
}

}  // namespace

report::SubReport& Est03BoxList::build(report::Band& detail, const std::string& name, Kind kind, bool addressed,
                                       double top, const report::Pipeline& dataset) {
    auto& list = detail.add<report::SubReport>(name, 0, top, 4 * kColumn, 0.1);
    list.setShiftWithStretch(addressed);
    report::ChildReport& child = list.report();
    child.setPipeline(dataset);
    child.setColumnLefts({0, kColumn, 2 * kColumn, 3 * kColumn});
    const std::string prefix = name + "_";

    // Every list gets a title except the unaddressed product-sheet list, whose title band is kept
    // but hidden and given no height.
    const bool titled = addressed || kind != Kind::ProductSheet;
    report::Band& title = child.title();
    if (titled) {
        title.setHeight(3.4);
        label(title, addressed ? elements::kAddressedListTitle : elements::kListTitle,
              addressed ? "Endereçadas" : "Etiquetas", {0, 0, 40, 3.2}, font(7, Bold));
    }
    title.setVisible(titled);

    const ListEntry v = listEntry(kind, addressed);
    report::Band& captions = child.columnHeader();
    captions.setHeight(kRowHeight);
    // Captions and values share the same boxes, 0–15 mm and 18–34 mm, so each caption sits over
    // its column's values, with the dash at 15.5–17.5 mm between them.
    label(captions, prefix + "caption1", v.caption1, {0, 0, 15, kRowHeight}, font(7), v.alignment1);
    label(captions, prefix + "caption2", v.caption2, {18, 0, 16, kRowHeight}, font(7), v.alignment2);

    report::Band& line = child.detail();
    line.setHeight(kRowHeight);
    dataText(line, prefix + "value1", v.field1, {0, 0, 15, kRowHeight}, font(7), v.alignment1, {v.format1, false});
    label(line, prefix + "dash", "-", {15.5, 0, 2, kRowHeight}, font(7), Alignment::Center);
    dataText(line, prefix + "value2", v.field2, {18, 0, 16, kRowHeight}, font(7), v.alignment2, {v.format2, false});
    // A product sheet's rows carry no coloured block: room under a list keeps the next row, and the rule over the
    // group's total, off its last line.
    if (kind == Kind::ProductSheet)
        child.columnFooter().setHeight(kSheetGap);
    return list;
}

}  // namespace stockreport
