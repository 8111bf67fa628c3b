/*
 * Builds the R200 report layout in code and retunes its chamber column afterwards. The layout has
 * an A4 landscape page, a page header with the logo, title, filter captions, SIF memo, check boxes
 * and column captions, and three groups keyed on line, country and product. Under each row it adds
 * one detail field per column and two box-list subreports, with totals in the group footers and
 * the summary. One column table sets the geometry of the detail fields, the header captions and
 * the totals, so all three stay aligned. chamberColumn works on a built layout and finds its
 * elements by the names R200Layout exposes.
 */
#include "tracereport/R200Layout.h"

#include <string>
#include <vector>

#include "formkit/PageFooter.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Build.h"
#include "platform/report/ChildReport.h"
#include "platform/report/Memo.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

namespace tracereport {

namespace {

using namespace report::build;
using report::Alignment;

// The width is 297 − 2 × 6.35 = 284.3 mm. Every full-width rule and every element anchored to the
// right edge is measured from it.
constexpr double kWidth = 284.3;  // A4 landscape inside margins of 6.35 mm
constexpr double kMargin = 6.35;
// Display formats with a positive and a negative section: counts have no decimals and weights have
// three.
constexpr const char* kCount = "#,0;-#,0";
constexpr const char* kWeight = "#,0.000;-#,0.000";
constexpr const char* kDateFormat = "dd/mm/yyyy";
// This is the height of one master row. It is also the top of the box lists, which start right
// under the row.
constexpr double kDetailLineHeight = 3.3;

// The columns of a master row, their captions' left edges follow them.
struct Column {
    // The master dataset field shown in this column. It is also the key that column() searches by.
    const char* field;
    double left;
    double width;
    Alignment alignment;
    // An empty string means the field is printed unformatted.
    const char* format = "";
    // Only the three numeric columns set this. dataText receives it together with format.
    bool blankZero = false;
};

// Built once on first use. The order is the left-to-right order of the detail fields. The chamber
// width comes from R200Layout::kChamberWidth so that chamberColumn can set it back.
const std::vector<Column>& columns() {
    static const std::vector<Column> c{
        {"CODIGO_PRODUTO", 0, 12, Alignment::Right},
        {"DESCRICAO_PRODUTO", 13.5, 60, Alignment::Left},
        {"RASTREABILIDADE", 74, 33, Alignment::Center},
        {"DATA_PRODUCAO", 108, 17, Alignment::Center, kDateFormat},
        {"DATA_ETIQUETA", 126, 17, Alignment::Center, kDateFormat},
        {"DATA_VALIDADE", 144, 17, Alignment::Center, kDateFormat},
        {"CODIGO_SIF", 162, 12, Alignment::Center},
        {"HABILITACAO", 175, 16, Alignment::Center},
        {"DESCRICAO_CAMARA", 192.2, R200Layout::kChamberWidth, Alignment::Left},
        {"CAIXAS", 234, 14, Alignment::Right, kCount, true},
        {"QTD_PC", 249, 14, Alignment::Right, kCount, true},
        {"PESO", 264, 20.3, Alignment::Right, kWeight, true},
    };
    return c;
}

// A linear search by field name. An unknown field throws core::Exception naming it, so a mistyped
// field stops build() instead of misplacing an element.
const Column& column(const char* field) {
    for (const Column& c : columns())
        if (std::string(c.field) == field)
            return c;
    throw core::Exception(std::string("R200 layout: no column ") + field);
}

// A filter caption (italic, right-aligned) and its value label, on one row.
std::pair<report::Element*, report::TextElement*> filter(report::Band& band, const std::string& name,
                                                         const char* caption, double left, double captionWidth,
                                                         double valueWidth, double top) {
    // The caption ends where the value begins, less 1 mm. In the left column, caption 0–27 puts
    // the value at 28–118.
    auto& legend =
        label(band, name + "Caption", caption, {left, top, captionWidth, 3.5}, font(8, Italic), Alignment::Right);
    // The value starts empty, and its element name is name + "Value".
    auto& value = label(band, name + "Value", "", {left + captionWidth + 1, top, valueWidth, 3.5}, font(8));
    return {&legend, &value};
}

// Fills the page header and returns the height it needs, which the caller sets on the band.
double header(report::Band& band) {
    image(band, R200Layout::kLogo, {0, 0, 46.6, 14.6});
    label(band, R200Layout::kTitle, "Rastreabilidade - Estoque Físico Produto (Sintético)", {100, 4, kWidth - 100, 6},
          font(14, Bold), Alignment::Right);
    rule(band, "headerRuleTop", 0, 15.5, kWidth);

    // Each name becomes the prefix of its row's caption and value element names.
    const char* left[][2] = {
        {"company", "Empresa:"},          {"warehouse", "Almoxarifado:"}, {"line", "Linha:"},
        {"chamber", "Câmara:"},           {"contract", "Contrato:"},      {"conservation", "Tipo Conservação:"},
        {"product", "Produto:"},          {"pallet", "Pallet:"},          {"label", "Etiqueta:"},
        {"days", "Dias Estoque:"},        {"destination", "Destino:"},    {"productionOrder", "Ordem de Produção:"},
        {"salesOrder", "Ordem de Venda:"}};
    // A long value wraps within its column and moves the rows under it down.
    double top = 16.5;
    // Rows start at 16.5 mm and step 3.6 mm. The 13th row sits at 16.5 + 12 × 3.6 = 59.7 and ends
    // at 63.2, above the caption rule at 64.8.
    for (const auto& [name, caption] : left) {
        std::pair<report::Element*, report::TextElement*> line;
        // The company row prints P_EMPRESA from the master row instead of an empty label. Its
        // geometry matches filter(…, 0, 27, 90).
        if (std::string(name) == "company") {
            // The company's caption comes from the master row.
            line = {&label(band, "companyCaption", caption, {0, top, 27, 3.5}, font(8, Italic), Alignment::Right),
                    &dataText(band, "companyValue", "P_EMPRESA", {28, top, 90, 3.5}, font(8))};
        } else {
            line = filter(band, name, caption, 0, 27, 90, top);
        }
        // Both halves shift with stretch, so when a value above wraps and grows, the whole row
        // moves down with it.
        line.first->setShiftWithStretch(true);
        line.second->setShiftWithStretch(true);
        // Only the value wraps and stretches. The caption keeps its single line.
        line.second->setWordWrap(true);
        line.second->setStretch(true);
        top += 3.6;
    }
    // The middle column's rows sit at fixed tops 16.5, 20.1, …, 34.5 (3.6 mm apart). They do not
    // shift with stretch.
    const double middle = 120;
    label(band, "stockOnCaption", "Estoque em:", {middle, 16.5, 24, 3.5}, font(8, Italic), Alignment::Right);
    systemValue(band, "stockOnValue", report::SystemValue::Kind::PrintDateTime, {middle + 25, 16.5, 40, 3.5}, font(8),
                Alignment::Left, "dd/mm/yyyy hh:nn");
    filter(band, "mix", "Mix de Produto:", middle, 24, 50, 20.1);
    filter(band, "baseDate", "Data Base:", middle, 24, 50, 23.7);
    filter(band, "productionDate", "Data Produção:", middle, 24, 50, 27.3);
    filter(band, "slaughterDate", "Data Abate:", middle, 24, 50, 30.9);
    label(band, "sifCaption", "SIF:", {middle, 34.5, 24, 3.5}, font(8, Italic), Alignment::Right);
    // The SIF list takes the width up to the report's code box and the height down to the column captions:
    // it grows only past them, and never moves the filter rows of the left column.
    auto& sif = band.add<report::Memo>(R200Layout::kMemoSif, middle + 25, 34.5, kWidth - 24 - (middle + 25), 29.5);
    sif.setFont(font(10));
    sif.setStretch(true);

    // The right column holds two check boxes, each with its caption 4.5 mm to the right, running
    // to the right edge.
    const double right = 197;
    checkBox(band, R200Layout::kAvailable, {right, 16.5, 3.5, 3.5});
    label(band, "availableForSaleCaption", "Listar Somente Caixas em Câmaras Disponíveis para Venda",
          {right + 4.5, 16.5, kWidth - right - 4.5, 3.5}, font(8));
    checkBox(band, R200Layout::kBlocked, {right, 20.6, 3.5, 3.5});
    label(band, "blockedProductionCaption", "Listar Caixas com Produção \"Bloqueada\"",
          {right + 4.5, 20.6, kWidth - right - 4.5, 3.5}, font(8));
    // A white box at 262.3–284.3, 56–63 mm with a black frame. The R200 code is centred inside it.
    auto& frame = rectangle(band, "reportCodeFrame", {kWidth - 22, 56, 22, 7}, report::Color{255, 255, 255});
    frame.setFrame(report::Color{0, 0, 0});
    label(band, "reportCode", "R200", {kWidth - 22, 57.2, 22, 4.6}, font(10, Bold), Alignment::Center);

    // Column captions, moved down with the SIF memo when it grows.
    const double line1 = 65.5;
    // Captions with one line go on line2, so they line up with the bottom line of the two-line
    // captions.
    const double line2 = 69.4;
    // Everything from the caption rule down is collected here, so all of it can be set to shift
    // with the SIF memo.
    std::vector<report::Element*> below;
    below.push_back(&rule(band, "captionRuleTop", 0, 64.8, kWidth));
    // Left edge and width come from the column table, so each caption sits exactly over its data
    // field.
    const auto caption = [&](const std::string& name, const char* text, const char* field, double top,
                             Alignment alignment) {
        const Column& c = column(field);
        // The chamber caption keeps the kChamberColumn name so chamberColumn can find it. Every
        // other caption gets the "column_" prefix.
        const std::string single = name == R200Layout::kChamberColumn ? name : "column_" + name;
        below.push_back(&label(band, single, text, {c.left, top, c.width, 3.8}, font(9), alignment));
    };
    caption("productCaption", "Produto", "CODIGO_PRODUTO", line2, Alignment::Right);
    caption("descriptionCaption", "Descrição", "DESCRICAO_PRODUTO", line2, Alignment::Left);
    caption("traceCaption1", "Código de", "RASTREABILIDADE", line1, Alignment::Center);
    caption("traceCaption2", "Rastreabilidade", "RASTREABILIDADE", line2, Alignment::Center);
    caption("productionCaption1", "Data de", "DATA_PRODUCAO", line1, Alignment::Center);
    caption("productionCaption2", "Produção", "DATA_PRODUCAO", line2, Alignment::Center);
    caption("packingCaption1", "Data de", "DATA_ETIQUETA", line1, Alignment::Center);
    caption("packingCaption2", "Embalagem", "DATA_ETIQUETA", line2, Alignment::Center);
    caption("validityCaption1", "Data de", "DATA_VALIDADE", line1, Alignment::Center);
    caption("validityCaption2", "Validade", "DATA_VALIDADE", line2, Alignment::Center);
    caption("sifColumnCaption", "SIF", "CODIGO_SIF", line2, Alignment::Center);
    caption("habilitationCaption", "Habilitação", "HABILITACAO", line2, Alignment::Center);
    caption(R200Layout::kChamberColumn, "Câmara", "DESCRICAO_CAMARA", line2, Alignment::Left);
    caption("boxesCaption", "Cx", "CAIXAS", line2, Alignment::Right);
    caption("piecesCaption", "Pc", "QTD_PC", line2, Alignment::Right);
    caption("kilosCaption", "Kg", "PESO", line2, Alignment::Right);
    below.push_back(&rule(band, "captionRuleBottom", 0, 73.6, kWidth));
    // Without this, a growing SIF memo would overlap the captions instead of pushing them down.
    for (report::Element* e : below)
        e->setShiftWithStretch(true);
    // 74.2 mm is 0.6 mm below the bottom caption rule at 73.6.
    return 74.2;
}

// The sums of boxes, pieces and kilograms since the break of group (the report's without one).
void totals(report::Band& band, const std::string& prefix, double top, const report::Group* group) {
    // Each total sits under its column and uses that column's format, with true as the second
    // member. group sets where the sum restarts; nullptr sums over the whole report.
    for (const char* field : {"CAIXAS", "QTD_PC", "PESO"}) {
        const Column& c = column(field);
        total(band, prefix + "_" + field, field, {c.left, top, c.width, 3.5}, font(8, Bold), Alignment::Right,
              {c.format, true}, group);
    }
}

// A box list: three columns filled left to right at 6.35, 69.85 and 139.7 mm from the paper's edge.
report::SubReport& boxListReport(report::Band& detail, const std::string& name, const std::string& nameTitle,
                                 const char* title, double top, const report::Pipeline& dataset) {
    // The subreport starts 0.1 mm high. Its child report's title, column header and detail bands
    // supply the real height.
    auto& sub = detail.add<report::SubReport>(name, 0, top, kWidth, 0.1);
    report::ChildReport& child = sub.report();
    child.setPipeline(dataset);
    // Column lefts are measured from the margin: 69.85 − 6.35 = 63.5 and 139.7 − 6.35 = 133.35.
    child.setColumnLefts({0, 69.85 - kMargin, 139.7 - kMargin});
    report::Band& head = child.title();
    head.setHeight(3.4);
    label(head, nameTitle, title, {0, 0, 40, 3.2}, font(7, Bold));
    // Both lists build the same elements, so the subreport name prefixes each one to keep element
    // names unique.
    const std::string p = name + "_";
    report::Band& captions = child.columnHeader();
    captions.setHeight(3.0);
    label(captions, p + "caption1", "Produção", {0, 0, 15, 3}, font(7));
    label(captions, p + "caption2", "Etiqueta", {18, 0, 18, 3}, font(7));
    label(captions, p + "caption3", "Seq. Abate", {37, 0, 16, 3}, font(7), Alignment::Center);
    report::Band& line = child.detail();
    line.setHeight(3.0);
    dataText(line, p + "value1", "DATA_PRODUCAO", {0, 0, 15, 3}, font(7), Alignment::Left, {kDateFormat, false});
    label(line, p + "dash", "-", {15.5, 0, 2, 3}, font(7), Alignment::Center);
    dataText(line, p + "value2", "NUMERO_CAIXA", {18, 0, 18, 3}, font(7));
    dataText(line, p + "value3", "SEQUENCIA_ABATE", {37, 0, 16, 3}, font(7), Alignment::Center);
    return sub;
}

}  // namespace

// Sets page setup, output and pipeline first, then builds the bands in this order: header, footer,
// groups, detail, group footers, summary. The returned report holds pipelines over the three
// datasets.
std::unique_ptr<report::Report> R200Layout::build(sql::Dataset& master, sql::Dataset& analytic,
                                                  sql::Dataset& addressed) {
    auto layout = std::make_unique<report::Report>("ppReport_Rastreabilidade");
    layout->pageSetup().setPaper(report::PageSetup::Paper::A4);
    layout->pageSetup().setOrientation(report::PageSetup::Orientation::Landscape);
    layout->pageSetup().setMargins(kMargin, kMargin, kMargin, kMargin);
    layout->output().setDevice(report::OutputSettings::Device::Screen);
    layout->output().setAllowPrintToFile(true);
    layout->output().setDocumentName("Rastreabilidade - Estoque Físico Produto");
    // The pipeline is named after the query, like the two list pipelines below.
    layout->setPipeline(report::Pipeline("Q_Rastreabilidade", master));

    report::Band& top = layout->pageHeader();
    // The band height is whatever header() returns: 74.2 mm.
    top.setHeight(header(top));
    // The page number with the page count.
    formkit::PageFooter::build(layout->pageFooter(), {kWidth, false, false, true});

    // Groups are added in this order: line, then destination, then product.
    report::Group& line = layout->addGroup("ppGroup1");
    line.setBreakField("SEQUENCIAL_LINHA");
    line.setKeepTogether(true);
    report::Band& lineHeader = line.header();
    lineHeader.setHeight(5.6);
    label(lineHeader, "lineCaption", "Linha", {0, 0.6, 12, 4.4}, font(10));
    dataText(lineHeader, "lineValue", "DESCRICAO_LINHA", {13, 0.6, 150, 4.4}, font(10, Bold));
    rule(lineHeader, "lineRule", 0, 5.3, kWidth);

    report::Group& destination = layout->addGroup("ppGroup5");
    destination.setBreakField("CODIGO_PAIS");
    report::Band& destinationHeader = destination.header();
    destinationHeader.setHeight(5.0);
    label(destinationHeader, "destinationCaption", "Destino", {0, 0.4, 14, 4.4}, font(10));
    dataText(destinationHeader, "destinationValue", "DESCRICAO_PAIS", {15, 0.4, 150, 4.4}, font(10, Bold));

    report::Group& product = layout->addGroup("ppGroup6");
    product.setBreakField("CODIGO_PRODUTO");
    // The product group adds no visible band: its header and footer are both 0 mm high.
    product.header().setHeight(0);
    product.footer().setHeight(0);

    report::Band& detail = layout->detail();
    detail.setHeight(kDetailLineHeight);
    // One data field per column. The chamber field is named kChamberField so chamberColumn can
    // resize it; every other field is named "value_" + field.
    for (const Column& c : columns()) {
        const std::string name =
            std::string(c.field) == "DESCRICAO_CAMARA" ? kChamberField : "value_" + std::string(c.field);
        dataText(detail, name, c.field, {c.left, 0, c.width, kDetailLineHeight}, font(7), c.alignment,
                 {c.format, c.blankZero});
    }
    // The analytic list starts at 3.3 mm, right under the row's fields.
    boxListReport(detail, kAnalyticList, kAnalyticTitle, "Etiquetas", kDetailLineHeight,
                  report::Pipeline("Q_RastreabilidadeAna", analytic));
    // The addressed list starts 0.1 mm lower and shifts with stretch, so it moves down past the
    // analytic list when that list grows.
    boxListReport(detail, kAddressedList, "ppLblEnderecadas", "Endereçadas", kDetailLineHeight + 0.1,
                  report::Pipeline("Q_RastreabilidadeAnaEnderecadas", addressed))
        .setShiftWithStretch(true);
    // Auto height lets the detail band grow with its two lists instead of keeping 3.3 mm.
    detail.setAutoHeight(true);

    report::Band& destinationFooter = destination.footer();
    destinationFooter.setHeight(4.6);
    // The rule runs from the boxes column at 234 mm to the right edge: 284.3 − 234 = 50.3 mm,
    // covering the three totals.
    rule(destinationFooter, "destinationFooterRule", column("CAIXAS").left, 0.3, kWidth - column("CAIXAS").left);
    totals(destinationFooter, "destinationTotal", 0.7, &destination);

    report::Band& lineFooter = line.footer();
    lineFooter.setHeight(4.8);
    rule(lineFooter, "lineFooterRule", 0, 0.3, kWidth);
    totals(lineFooter, "lineTotal", 0.8, &line);

    report::Band& summary = layout->summary();
    summary.setHeight(5.6);
    rule(summary, "summaryRuleTop", 0, 0.3, kWidth);
    // nullptr means these sums cover every row of the report.
    totals(summary, "summaryTotal", 0.8, nullptr);
    rule(summary, "summaryRuleBottom", 0, 5.0, kWidth);
    return layout;
}

// Takes a layout made by build(), since it looks up both elements by name. Every call sets text,
// alignment and width on both, so calling it again with the other option fully switches back.
void R200Layout::chamberColumn(report::Report& layout, bool bySlaughterSequence) {
    auto& caption = layout.element<report::Label>(kChamberColumn);
    auto& field = layout.element<report::DataText>(kChamberField);
    if (bySlaughterSequence) {
        caption.setText("Seq. Abate");
        caption.setAlignment(Alignment::Center);
        // The field takes the caption's width, which the caption lambda set from the column table.
        field.setWidth(caption.width());
        field.setAlignment(Alignment::Center);
    } else {
        caption.setText("Câmara");
        caption.setAlignment(Alignment::Left);
        field.setWidth(kChamberWidth);
        field.setAlignment(Alignment::Left);
    }
}

}  // namespace tracereport
