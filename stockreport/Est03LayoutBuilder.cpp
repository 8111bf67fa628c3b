/*
 * Builds the in-memory report for one EST03 layout row, taking its names from Est03Layout and its
 * datasets from Est03LayoutData. build sets the margins, the output options and the summary
 * pipeline, then picks one of three paths. The product and separation-lot sheets are chosen by
 * report name, the chamber-and-address layouts by header kind, and every other row through a table
 * of three-block rows keyed by report name. Each path fills the page header and footer, adds its
 * groups outermost first, then builds the detail band and the summary band. A missing dataset or
 * an unknown report name raises core::Exception instead of returning a report.
 */
#include "stockreport/Est03LayoutBuilder.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formkit/PageFooter.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Build.h"
#include "platform/report/DataText.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "stockreport/Est03PageHeader.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03Elements.h"
#include "stockreport/Est03Style.h"
#include "stockreport/Est03BoxList.h"
#include "stockreport/Est03ThreeBlocks.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;
using Kind = Est03BoxList::Kind;

// A piece of a group header: a caption (text) or a column's value (field), font 10.
struct HeaderPiece {
    // Set for a fixed caption; when it is null, the piece prints the column named in field
    // instead.
    const char* text;
    const char* field;
    double left;
    double width;
    bool bold;
    Alignment alignment = Alignment::Left;
    // Read only when text is null: it prints field as a data memo instead of a one-line data text,
    // as the contract's reference number does.
    bool memo = false;
};

// One report group of a three-block row. Groups are added in vector order, so the first one is the
// outermost.
struct GroupSpec {
    const char* breakField;           // the column it breaks on
    // When set, the group gets no break field. Instead, the header data piece whose field equals
    // breakField (compared with strcmp) becomes its break element, so such a piece has to be
    // present among the header pieces.
    bool breakOnText = false;         // breaks on the printed text of its header's value of that column instead
    // Even with no header, the group is still created and still restarts the product's suppressed
    // repeats, as the traceability row's product group does.
    std::vector<HeaderPiece> header;  // empty: the group prints no header and no footer
    // Fills a 5.2 mm rectangle behind the header; footerBackground reuses this same colour in the
    // footer.
    std::optional<report::Color> background{};
    bool footerBackground = false;
    bool keepTogether = false;
    // Also makes the group reprint its header on every new page.
    bool restartsPageNumbers = false;
};

// An extra column of a three-block row: its caption goes on the page header's second caption line
// and its field's value goes in the detail band, both at left with width. The first extra's left
// edge also ends the product description.
struct Extra {
    const char* caption;
    const char* field;
    double left;
    double width;
    Alignment alignment;
};

// A three-block layout as a row: what differs from ppReport_Linha.
struct ThreeBlockLayout {
    const char* layout;
    std::vector<GroupSpec> groups;
    std::vector<Extra> extras{};
    Est03ThreeBlocks::Options columns;
    // Font of the detail values; it also sets the row height through rowHeight and the size of the
    // bold totals font.
    double fontSize = 6;
    double codeFontSize = 0;         // 0: the detail font
    double descriptionFontSize = 0;  // 0: the detail font
    // The product code and description print once per run of equal values and again after each
    // group break.
    bool suppressRepeatedProduct = false;
    Kind listKind = Kind::ProductionLabel;
    // The box lists are still built and fed with data, but they are not shown.
    bool hiddenLists = false;
    // Adds a bold TOTAL caption at the left of the summary totals.
    bool totalInSummary = false;
    // These three flags only pass through: the first two to the page header options and
    // issuedWithColon to the page footer.
    bool daysWithoutColon = false;
    bool availableTwoBlanks = false;
    bool issuedWithColon = false;
    // Only turns the page; the printed width still comes from columns.width, so a landscape row
    // must also give a landscape width in its columns.
    bool landscape = false;
};

// The product-line group that several rows share: it breaks on SEQUENCIAL_LINHA and shows the
// line's description in bold after a plain-width caption.
GroupSpec lineGroup() {
    return {"SEQUENCIAL_LINHA", false, {{"Linha", nullptr, 0, 15, true}, {nullptr, "DESCRICAO_LINHA", 16, 150, true}}};
}

// Fills in only the block positions and the width; every other option keeps the Options defaults
// until a row overrides it.
Est03ThreeBlocks::Options columns(std::array<double, 3> blockLefts, double averageLeftEdge,
                                  double width = style::kPortraitWidth) {
    Est03ThreeBlocks::Options options;
    options.blockLefts = blockLefts;
    options.averageLeftEdge = averageLeftEdge;
    options.width = width;
    return options;
}

// The block positions of ppReport_Linha, reused by every row that keeps the same columns.
const Est03ThreeBlocks::Options kLineColumns = columns({85.3, 120.1, 155.3}, 190.8);

// Holds only the three-block rows. The two product sheets and the two address layouts have their
// own builders and are never looked up here.
std::vector<ThreeBlockLayout> threeBlockLayouts() {
    std::vector<ThreeBlockLayout> layouts;
    layouts.push_back(
        {.layout = "ppReport_Linha", .groups = {lineGroup()}, .columns = kLineColumns, .daysWithoutColon = true});

    ThreeBlockLayout contract{.layout = "ppReport_Contrato",
                              .groups = {{"ID_ORDEM_VENDA",
                                          false,
                                          // The contract's name takes up to 34 capitals in bold.
                                          {{"Contrato", nullptr, 0, 18, false},
                                           {nullptr, "ORDEM_VENDA", 19, 88, true},
                                           {"Ordem venda", nullptr, 108.5, 22, false},
                                           {nullptr, "ID_ORDEM_VENDA", 131, 15, true},
                                           {"Numero ref.", nullptr, 147.5, 20, false},
                                           {nullptr, "ORDEM_VENDA_NUMERO", 168, 29.3, false, Alignment::Left, true}}}},
                              .columns = kLineColumns,
                              .fontSize = 7,
                              .availableTwoBlanks = true};
    // Only the third block's piece column reads a different field from the defaults.
    contract.columns.pieceFields[2] = "QUANTIDADE_PECAS";
    layouts.push_back(contract);

    // The production date is an extra column, so the description ends at 64 mm, and repeated
    // products are left blank.
    ThreeBlockLayout byDate{.layout = "ppReport_Data",
                            .groups = {lineGroup()},
                            .extras = {{"Data Produção", "DATA_PRODUCAO", 64, 20, Alignment::Right}},
                            .columns = kLineColumns,
                            .suppressRepeatedProduct = true,
                            .listKind = Kind::NumberWeight};
    // Averages print with one decimal in this row.
    byDate.columns.averageFormat = style::kAverageOneDecimal;
    layouts.push_back(byDate);

    ThreeBlockLayout packing{.layout = "ppReport_DataEmbalagem",
                             .groups = {lineGroup()},
                             // Narrow date columns next to the first block leave the description its room.
                             .extras = {{"Embalagem", "DATA_ETIQUETA", 53.5, 15.5, Alignment::Right},
                                        {"Produção", "DATA_PRODUCAO", 70.5, 13.5, Alignment::Right}},
                             .columns = kLineColumns,
                             .codeFontSize = 7,
                             .suppressRepeatedProduct = true,
                             .listKind = Kind::NumberWeight};
    packing.columns.averageFormat = style::kAverageOneDecimal;
    layouts.push_back(packing);

    layouts.push_back({.layout = "ppReport_Camara",
                       .groups = {{"ID_CAMARA",
                                   false,
                                   {{"Câmara", nullptr, 0, 15, false}, {nullptr, "DESCRICAO_CAMARA", 16, 150, true}}}},
                       .columns = kLineColumns,
                       .daysWithoutColon = true});

    // The second group breaks on the product but prints nothing, which restarts the repeat
    // suppression at each product as well as at each line.
    ThreeBlockLayout traceability{.layout = "ppReport_Rastreabilidade",
                                  .groups = {lineGroup(), {"CODIGO_PRODUTO", false, {}}},
                                  .extras = {{"Rastreabilidade", "RASTREABILIDADE", 72, 40, Alignment::Center}},
                                  .columns = columns({113.5, 167.0, 219.9}, 272.5, style::kLandscapeWidth),
                                  .fontSize = 8,
                                  .codeFontSize = 7,
                                  .descriptionFontSize = 7,
                                  .suppressRepeatedProduct = true,
                                  .landscape = true};
    // All three blocks read their own piece fields under the caption Pc. Averages print even when
    // zero, and the captions use font 9.
    traceability.columns.pieceFields = {"QTD_PC_NAO_END", "QTD_PC_END", "QTD_PC"};
    traceability.columns.piecesCaption = "Pc";
    traceability.columns.averageFormat = style::kAverageOneDecimal;
    traceability.columns.averageWhenZero = true;
    traceability.columns.captionFontSize = 9;
    layouts.push_back(traceability);

    // Family is the outer group, with a light grey band; the group below is the inner one and has
    // no background.
    GroupSpec family{"CODIGO_FAMILIA",
                     false,
                     {{"Família:", nullptr, 0, 16, true},
                      {nullptr, "CODIGO_FAMILIA", 16, 12, true, Alignment::Right},
                      {nullptr, "NOME_FAMILIA", 30, 150, true}},
                     style::kLightGrey};
    GroupSpec group{"CODIGO_GRUPO",
                    false,
                    {{"Grupo:", nullptr, 0, 16, true},
                     {nullptr, "CODIGO_GRUPO", 16, 12, true, Alignment::Right},
                     {nullptr, "NOME_GRUPO", 30, 150, true}}};
    // Asks the report to keep each product group's rows together.
    group.keepTogether = true;
    layouts.push_back(
        {.layout = "ppReport_Grupo", .groups = {family, group}, .columns = kLineColumns, .daysWithoutColon = true});

    layouts.push_back({.layout = "ppReport_TipoConservacao",
                       .groups = {{"ID_TIPO_CONSERVACAO",
                                   false,
                                   {{"Tipo Conservação:", nullptr, 0, 32, true},
                                    {nullptr, "ID_TIPO_CONSERVACAO", 32, 10, true, Alignment::Right},
                                    {nullptr, "DESC_TIPO_CONSERVACAO", 44, 140, true}},
                                   style::kLightGrey}},
                       .columns = columns({74.9, 114.8, 150.0}, 185.5),
                       .fontSize = 7,
                       .daysWithoutColon = true,
                       .issuedWithColon = true});

    // Breaks on the printed description text through breakOnText instead of on a column break
    // field; its box lists are hidden.
    layouts.push_back({.layout = "ppReport_LinhaAbate",
                       .groups = {{"DESCRICAO_LINHA",
                                   true,
                                   {{"Classificação Abate", nullptr, 0, 36, true, Alignment::Right},
                                    {nullptr, "DESCRICAO_LINHA", 38, 150, true}}}},
                       .columns = kLineColumns,
                       .hiddenLists = true,
                       .daysWithoutColon = true});

    GroupSpec nomenclature{"NOMENCLATURA",
                           false,
                           {{"Nomenclatura:", nullptr, 0, 26, true}, {nullptr, "NOMENCLATURA", 27, 150, true}},
                           style::kGrey};
    // The nomenclature footer takes the same grey as its header. Each nomenclature restarts the
    // page numbers and reprints its header on new pages.
    nomenclature.footerBackground = true;
    nomenclature.restartsPageNumbers = true;
    layouts.push_back({.layout = "ppReport_Nomenclatura",
                       .groups = {nomenclature, lineGroup()},
                       .columns = kLineColumns,
                       .totalInSummary = true,
                       .daysWithoutColon = true});

    layouts.push_back(
        {.layout = "ppReportAlmoxarifado",
         .groups = {{"CODIGO_ALMOXARIFADO",
                     false,
                     {{"Almoxarifado", nullptr, 0, 22, false}, {nullptr, "NOME_ALMOXARIFADO", 23, 150, true}}}},
         .columns = kLineColumns,
         .daysWithoutColon = true});
    return layouts;
}

// Row height in mm for a detail font: 6 or less gives 2.9, up to 7 gives 3.3, and anything larger
// gives 3.7, so the traceability row's font 8 gives 3.7.
double rowHeight(double fontSize) { return fontSize <= 6 ? 2.9 : fontSize <= 7 ? 3.3 : 3.7; }

// Output options that every layout shares: screen preview, printing to file allowed, and the
// design title as the document name.
void standardPage(report::Report& layout, const Est03Layout& definition) {
    layout.output().setDevice(report::OutputSettings::Device::Screen);
    layout.output().setAllowPrintToFile(true);
    layout.output().setDocumentName(definition.designTitle);
}

// Refuses a null dataset with an exception that names the query, before any band can refer to it.
report::Pipeline pipeline(const char* query, sql::Dataset* dataset) {
    if (!dataset)
        throw core::Exception(std::string("EST03 layout: no dataset for ") + query);
    return report::Pipeline(query, *dataset);
}

// The two box lists under the row's values; the addressed list only where the layout has one.
void addBoxLists(report::Band& detail, const Est03Layout& definition, const Est03LayoutData& dataset, Kind kind,
                 double headerBand, bool hidden) {
    // The first list sits right under the row's values. The headerBand argument is a vertical
    // position, here the row height, not a band.
    auto& first = Est03BoxList::build(detail, definition.boxListSubReport, kind, false, headerBand,
                                      pipeline(definition.boxListQuery, dataset.boxList));
    first.setVisible(!hidden);
    if (definition.addressedSubReport) {
        // The addressed list starts 0.1 mm below the first list's top position.
        auto& second = Est03BoxList::build(detail, definition.addressedSubReport, kind, true, headerBand + 0.1,
                                           pipeline(definition.addressedListQuery, dataset.addressed));
        second.setVisible(!hidden);
    }
    // Auto height lets the detail band grow to fit the lists, whatever they hold.
    detail.setAutoHeight(true);
}

// Builds one three-block row in order: page header with column captions, page footer, groups with
// their footer totals, the detail row with its lists, and the summary totals.
void buildThreeBlockLayout(report::Report& layout, const Est03Layout& definition, const ThreeBlockLayout& tableRow,
                           const Est03LayoutData& dataset) {
    const double width = tableRow.columns.width;
    if (tableRow.landscape)
        layout.pageSetup().setOrientation(report::PageSetup::Orientation::Landscape);

    Est03PageHeader::Options header;
    header.title = definition.designTitle;
    header.width = width;
    header.daysWithoutColon = tableRow.daysWithoutColon;
    header.availableTwoBlanks = tableRow.availableTwoBlanks;
    report::Band& headerBand = layout.pageHeader();
    // The header build returns the top at which the column captions begin. The blocks add their
    // caption height below it, which gives the band height, and everything from that top down
    // (within 0.01 mm) is set to shift when the filter memos stretch.
    const double captions = Est03PageHeader::build(headerBand, header);
    const Est03ThreeBlocks blocks(tableRow.columns);
    const double end = captions + blocks.captions(headerBand, captions);
    headerBand.setHeight(end);
    // The column captions follow the filter block down when its memos stretch.
    for (const auto& element : headerBand.elements())
        if (element->top() >= captions - 0.01)
            element->setShiftWithStretch(true);
    // Extra captions go on the second caption line, 3.8 mm below the captions top, and shift with
    // stretch like the block captions do.
    for (size_t i = 0; i < tableRow.extras.size(); ++i) {
        const Extra& extra = tableRow.extras[i];
        label(headerBand, "extraCaption" + std::to_string(i + 1), extra.caption,
              {extra.left, captions + 3.8, extra.width, 3.8}, font(tableRow.columns.captionFontSize), extra.alignment)
            .setShiftWithStretch(true);
    }

    // The row's width is passed on, so the footer spans the same width in portrait or landscape.
    formkit::PageFooter::build(layout.pageFooter(), {width, false, tableRow.issuedWithColon});

    // Groups, outermost first, each with its header and the nine sums in its footer.
    std::vector<report::Group*> groups;
    // Group footers and the summary share one bold totals font and the row height of the detail
    // font.
    const report::FontSpec totalsFont = font(tableRow.fontSize, Bold);
    const double height = rowHeight(tableRow.fontSize);
    // Each group is pushed into groups before the empty-header check, so a header-less group still
    // takes part in the product's repeat reprint further down.
    for (size_t g = 0; g < tableRow.groups.size(); ++g) {
        const GroupSpec& groupSpec = tableRow.groups[g];
        report::Group& group = layout.addGroup("ppGroup" + std::to_string(g + 1));
        groups.push_back(&group);
        group.setKeepTogether(groupSpec.keepTogether);
        group.setResetPageNumber(groupSpec.restartsPageNumbers);
        group.setReprintHeaderOnNewPage(groupSpec.restartsPageNumbers);
        // Groups that break on text get their break element from the header pieces below instead.
        if (!groupSpec.breakOnText)
            group.setBreakField(groupSpec.breakField);
        if (groupSpec.header.empty())
            continue;
        const std::string prefix = "group" + std::to_string(g + 1);
        report::Band& groupHeader = group.header();
        // The header is a 5.6 mm band with an optional 5.2 mm background, pieces 4.4 mm high at
        // 0.6 mm, and a rule at 5.3 mm.
        groupHeader.setHeight(5.6);
        if (groupSpec.background)
            rectangle(groupHeader, prefix + "Background", {0, 0, width, 5.2}, *groupSpec.background);
        int index = 0;
        for (const HeaderPiece& piece : groupSpec.header) {
            const std::string name = prefix + "Header" + std::to_string(++index);
            const report::Rect box{piece.left, 0.6, piece.width, 4.4};
            const report::FontSpec pieceFont = font(10, piece.bold ? Bold : Plain);
            if (piece.text)
                label(groupHeader, name, piece.text, box, pieceFont, piece.alignment);
            else if (piece.memo)
                dataMemo(groupHeader, name, piece.field, box, pieceFont);
            else {
                auto& value = dataText(groupHeader, name, piece.field, box, pieceFont, piece.alignment);
                // Only the data piece that prints the break column becomes the break element; in
                // the ppReport_LinhaAbate row this is its DESCRICAO_LINHA value.
                if (groupSpec.breakOnText && std::strcmp(piece.field, groupSpec.breakField) == 0)
                    group.setBreakElement(value);
            }
        }
        rule(groupHeader, prefix + "HeaderRule", 0, 5.3, width);

        report::Band& groupFooter = group.footer();
        // The footer is one totals row plus 1.2 mm; at font 6 that is 2.9 + 1.2 = 4.1 mm.
        groupFooter.setHeight(height + 1.2);
        if (groupSpec.footerBackground)
            rectangle(groupFooter, prefix + "FooterBackground", {0, 0, width, height + 1}, *groupSpec.background);
        rule(groupFooter, prefix + "FooterRule", 0, 0.2, width);
        // Passing the group makes these sums restart at each break of this group.
        blocks.totals(groupFooter, prefix + "Total", 0.5, height, totalsFont, &group);
    }

    // The detail: one summary row, then its box lists.
    report::Band& detail = layout.detail();
    detail.setHeight(height);
    const report::FontSpec rowFont = font(tableRow.fontSize);
    const report::FontSpec codeFont = font(tableRow.codeFontSize > 0 ? tableRow.codeFontSize : tableRow.fontSize);
    const report::FontSpec descriptionFont =
        font(tableRow.descriptionFontSize > 0 ? tableRow.descriptionFontSize : tableRow.fontSize);
    // The description runs from 13.5 mm up to 0.5 mm before the first extra or, when there are no
    // extras, before the first block. For ppReport_DataEmbalagem the first extra sits at 53.5, so
    // the description is 53.5 - 14 = 39.5 mm wide.
    const double descriptionEnd = tableRow.extras.empty() ? blocks.firstBlockLeft() : tableRow.extras.front().left;
    auto& code =
        dataText(detail, "value_CODIGO_PRODUTO", "CODIGO_PRODUTO", {0, 0, 12, height}, codeFont, Alignment::Right);
    auto& description = dataText(detail, "value_DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO",
                                 {13.5, 0, descriptionEnd - 14, height}, descriptionFont);
    // Reprinting on every group keeps a suppressed code and description visible on the first row
    // after any break, including breaks of header-less groups.
    if (tableRow.suppressRepeatedProduct)
        for (report::DataText* repeated : {&code, &description}) {
            repeated->setSuppressRepeated(true);
            for (const report::Group* group : groups)
                repeated->addReprintOnGroup(*group);
        }
    for (const Extra& extra : tableRow.extras)
        dataText(detail, std::string("value_") + extra.field, extra.field, {extra.left, 0, extra.width, height},
                 rowFont, extra.alignment);
    blocks.values(detail, 0, height, rowFont);
    // The lists start at the row height, just under the values.
    addBoxLists(detail, definition, dataset, tableRow.listKind, height, tableRow.hiddenLists);

    // The summary totals get no group, so they run over the whole report.
    report::Band& summary = layout.summary();
    summary.setHeight(height + 2);
    rule(summary, "summaryRuleTop", 0, 0.2, width);
    if (tableRow.totalInSummary)
        label(summary, "summaryCaption", "TOTAL", {0, 0.5, 30, height}, font(7, Bold));
    blocks.totals(summary, "summaryTotal", 0.5, height, totalsFont, nullptr);
    rule(summary, "summaryRuleBottom", 0, height + 1, width);
}

// The product sheets: a caption row per group instead of column captions in the page header.
void buildProductSheet(report::Report& layout, const Est03Layout& definition, const Est03LayoutData& dataset,
                       bool product) {
    namespace e = elements;
    // Both sheets are portrait. The page header's return value is ignored because the column
    // captions live in the group header, not the page header.
    const double width = style::kPortraitWidth;
    Est03PageHeader::Options header;
    header.title = definition.designTitle;
    header.smallLogo = true;
    Est03PageHeader::build(layout.pageHeader(), header);
    formkit::PageFooter::build(layout.pageFooter(), {width, false, false});

    report::Group& group = layout.addGroup("ppGroup1");
    // The product sheet breaks on N_CODIGO_PRODUTO and the separation-lot sheet on the lot label.
    group.setBreakField(product ? "N_CODIGO_PRODUTO" : "ETIQUETA_LOTE");
    // The sheet's captions live in the group header: a page that continues the group shows them again.
    group.setReprintHeaderOnNewPage(true);
    report::Band& headerBand = group.header();
    headerBand.setHeight(18.3);
    const report::FontSpec ten = font(10);
    // The product header shows code and description at 5 mm. The lot header shows lot, code and
    // description at 1 mm, with a rule under them at 7 mm.
    if (product) {
        dataText(headerBand, "groupCode", "CODIGO_PRODUTO", {0, 5, 20, 4.6}, ten, Alignment::Right);
        dataText(headerBand, "groupDescription", "DESCRICAO_PRODUTO", {22, 5, 170, 4.6}, ten);
    } else {
        label(headerBand, "groupLotCaption", "Lote:", {0, 1, 12, 4.6}, ten, Alignment::Right);
        dataText(headerBand, "groupLot", "ETIQUETA_LOTE", {13, 1, 50, 4.6}, ten);
        dataText(headerBand, "groupCode", "CODIGO_PRODUTO", {65, 1, 20, 4.6}, ten, Alignment::Right);
        dataText(headerBand, "groupDescription", "DESCRICAO_PRODUTO", {87, 1, 110, 4.6}, ten);
        rule(headerBand, "groupRule", 0, 7, width);
    }
    const report::FontSpec bold = font(8, Bold);
    // Both sheets put their column captions on one line at 12.5 mm. The product sheet names its
    // SIF, days and validity captions with constants from elements, while the lot sheet uses
    // literals.
    label(headerBand, "boxesCaption", "Qtde Caixas", {30.9, 12.5, 22, 3.8}, bold, Alignment::Right);
    label(headerBand, "kilosCaption", "Quilos", {58.2, 12.5, 22, 3.8}, bold, Alignment::Right);
    label(headerBand, "productionCaption", "Dt. Produção", {84.9, 12.5, 19, 3.8}, bold);
    if (product) {
        label(headerBand, e::kSifCaption, "SIF", {105.0, 12.5, 13.0, 3.8}, bold);
        label(headerBand, e::kProductionDaysCaption, "Dias Produção", {119.8, 12.5, 20.4, 3.8}, bold, Alignment::Right);
        label(headerBand, e::kValidityDaysCaption, "Dias Validade", {143.2, 12.5, 20.4, 3.8}, bold, Alignment::Right);
        label(headerBand, e::kValidityCaption, "Data Validade", {169.8, 12.5, 27.5, 3.8}, bold);
    } else {
        label(headerBand, "daysCaption", "Qtde Dias", {103.5, 12.5, 20, 3.8}, bold, Alignment::Right);
        label(headerBand, "lotSifCaption", "SIF", {130.7, 12.5, 15, 3.8}, bold);
        label(headerBand, "lotValidityCaption", "Data Validade", {148.4, 12.5, 27.5, 3.8}, bold);
    }
    rule(headerBand, "captionRule", 0, 17, width);

    report::Band& detail = layout.detail();
    // Rows have a fixed 3.3 mm height, the same as rowHeight gives for font 7.
    const double height = 3.3;
    detail.setHeight(height);
    const report::FontSpec seven = font(7);
    const ValueStyle count{style::kCount, true};
    dataText(detail, "value_CAIXAS", "CAIXAS", {36.9, 0, 16, height}, seven, Alignment::Right, count);
    dataText(detail, "value_PESO", "PESO", {60.1, 0, 20, height}, seven, Alignment::Right, {style::kWeight, true});
    dataText(detail, "value_DATA_PRODUCAO", "DATA_PRODUCAO", {84.9, 0, 19, height}, seven, Alignment::Left,
             {style::kDateFormat, false});
    if (product) {
        dataText(detail, e::kSifValue, "CODIGO_SIF", {105.0, 0, 13, height}, seven);
        dataText(detail, e::kProductionDaysValue, "QTDE_DIAS", {126.9, 0, 13.2, height}, seven, Alignment::Right,
                 count);
        dataText(detail, e::kValidityDaysValue, "DIAS_VALIDADE", {150.3, 0, 13.2, height}, seven, Alignment::Right,
                 {style::kCount, false});
        dataText(detail, e::kValidityValue, "DATA_VALIDADE", {169.8, 0, 27.5, height}, seven, Alignment::Left,
                 {style::kDateFormat, false});
    } else {
        dataText(detail, "value_QTDE_DIAS", "QTDE_DIAS", {110.3, 0, 13.2, height}, seven, Alignment::Right, count);
        dataText(detail, "value_CODIGO_SIF", "CODIGO_SIF", {130.7, 0, 15, height}, seven);
        dataText(detail, "value_DATA_VALIDADE", "DATA_VALIDADE", {148.4, 0, 27.5, height}, seven, Alignment::Left,
                 {style::kDateFormat, false});
    }
    addBoxLists(detail, definition, dataset, Kind::ProductSheet, height, false);

    // Prints a caption plus box and weight totals at top. restart is the group the sums reset on,
    // or null for the grand total.
    const auto sums = [&](report::Band& band, const std::string& prefix, const char* caption,
                          const report::Group* restart, double top) {
        label(band, prefix + "Caption", caption, {0, top, 34, 3.8}, bold, Alignment::Right);
        total(band, prefix + "_CAIXAS", "CAIXAS", {36.9, top, 16, 3.8}, bold, Alignment::Right, count, restart);
        total(band, prefix + "_PESO", "PESO", {60.1, top, 20, 3.8}, bold, Alignment::Right, {style::kWeight, true},
              restart);
    };
    report::Band& groupFooter = group.footer();
    groupFooter.setHeight(5.2);
    // The rule covers only the two total columns: it starts at 36.9 mm and runs 43.2 mm to 80.1
    // mm, where the weight column ends (60.1 + 20).
    rule(groupFooter, "groupFooterRule", 36.9, 0.4, 43.2);
    sums(groupFooter, "groupTotal", "Total", &group, 0.8);

    report::Band& summary = layout.summary();
    summary.setHeight(6);
    rule(summary, "summaryRuleTop", 0, 0.4, width);
    sums(summary, "summaryTotal", "Total Geral", nullptr, 0.9);
    rule(summary, "summaryRuleBottom", 0, 5.2, width);
}

// The chamber-and-address layouts: Letter paper, the header's company, address and user as texts.
void buildAddressLayout(report::Report& layout, const Est03Layout& definition, bool analytic) {
    // Both address modes use Letter paper and width. The page footer gets true as its second
    // option here, while the other layouts pass false.
    const double width = style::kLetterWidth;
    layout.pageSetup().setPaper(report::PageSetup::Paper::Letter);
    Est03PageHeader::Options header;
    header.title = definition.designTitle;
    header.width = width;
    header.address = true;
    report::Band& headerBand = layout.pageHeader();
    const double captions = Est03PageHeader::build(headerBand, header);
    formkit::PageFooter::build(layout.pageFooter(), {width, true, false});

    const report::FontSpec eight = font(8);
    const report::FontSpec bold = font(8, Bold);
    const report::FontSpec seven = font(7);
    const report::FontSpec sevenBold = font(7, Bold);
    // The column captions sit one 3.8 mm line below the captions top, which leaves room above them
    // for the synthetic mode's SALDO ESTOQUE caption.
    const double lineGroup = captions + 3.8;
    const auto caption = [&](const char* name, const char* text, const report::Rect& box, const report::FontSpec& f,
                             Alignment alignment) {
        // Every caption shifts with stretch, so it follows the filter block down when its memos
        // grow.
        label(headerBand, name, text, box, f, alignment).setShiftWithStretch(true);
    };

    if (!analytic) {
        caption("balanceCaption", "SALDO ESTOQUE", {126.4, captions, 76.3, 3.8}, bold, Alignment::Center);
        caption("codeCaption", "Produto", {0, lineGroup, 12, 3.8}, eight, Alignment::Right);
        caption("descriptionCaption", "Descrição", {13.5, lineGroup, 40, 3.8}, eight, Alignment::Left);
        caption("boxesCaption", "Cx", {126.4, lineGroup, 12, 3.8}, eight, Alignment::Right);
        caption("piecesCaption", "Pçs", {140, lineGroup, 14, 3.8}, eight, Alignment::Right);
        caption("kilosCaption", "Kg", {156, lineGroup, 25, 3.8}, eight, Alignment::Right);
        caption("averageCaption", "Média", {183, lineGroup, 19.7, 3.8}, eight, Alignment::Right);
    } else {
        caption("addressCaptionColumn", "Endereço", {0, lineGroup, 40, 3.8}, eight, Alignment::Left);
        caption("palletCaption", "Pallet", {42, lineGroup, 22, 3.8}, eight, Alignment::Right);
        caption("productionCaption", "Data Produção", {66, lineGroup, 22, 3.8}, eight, Alignment::Right);
        caption("validityCaption", "Data Validade", {90, lineGroup, 22, 3.8}, eight, Alignment::Right);
        caption("labelCaption", "Etiqueta", {114, lineGroup, 22, 3.8}, eight, Alignment::Right);
        caption("piecesCaption", "Pçs", {138, lineGroup, 20, 3.8}, eight, Alignment::Right);
        // Left-aligned, over the last digits of the weights that end at 182 mm.
        caption("weightCaption", "Peso", {175.3, lineGroup, 7, 3.8}, eight, Alignment::Left);
    }
    // The caption rule sits 4 mm under the column captions, and the band ends 0.6 mm below that
    // rule.
    rule(headerBand, "captionRule", 0, lineGroup + 4, width).setShiftWithStretch(true);
    headerBand.setHeight(lineGroup + 4.6);

    report::Band& detail = layout.detail();
    // Analytic rows are 2.9 mm high and synthetic rows 3.3 mm.
    const double height = analytic ? 2.9 : 3.3;
    detail.setHeight(height);
    // Counts and weights pass the synthetic flag into their style, while averages always pass
    // true.
    const ValueStyle count{style::kCount, !analytic};
    const ValueStyle weight{style::kWeight, !analytic};
    const ValueStyle average{style::kAverage, true};

    // The chamber group and its header are the same in both modes; only its break field and its
    // footer depend on the mode.
    report::Group& chamber = layout.addGroup("ppGroup1");
    report::Band& chamberHeader = chamber.header();
    chamberHeader.setHeight(5.6);
    rectangle(chamberHeader, "chamberBackground", {0, 0, width, 5.2}, style::kGrey);
    label(chamberHeader, "chamberCaption", "Câmara:", {0, 0.5, 18, 4.4}, font(10), Alignment::Right);
    dataText(chamberHeader, "chamberValue_DESCRICAO_CAMARA", "DESCRICAO_CAMARA", {19, 0.5, 170, 4.4}, font(10, Bold));
    report::Band& chamberFooter = chamber.footer();

    if (!analytic) {
        // Two chambers with one description keep their own totals: the break is the chamber's id.
        chamber.setBreakField("ID_CAMARA");
        // Synthetic mode prints one row per product with its boxes, quantity, weight and average.
        dataText(detail, "value_CODIGO_PRODUTO", "CODIGO_PRODUTO", {0, 0, 12, height}, seven, Alignment::Right);
        dataText(detail, "value_DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO", {13.5, 0, 110, height}, seven);
        dataText(detail, "value_CAIXAS", "CAIXAS", {126.4, 0, 12, height}, seven, Alignment::Right, count);
        dataText(detail, "value_QUANTIDADE", "QUANTIDADE", {140, 0, 14, height}, seven, Alignment::Right, count);
        dataText(detail, "value_PESO", "PESO", {156, 0, 25, height}, seven, Alignment::Right, weight);
        dataText(detail, "value_MEDIA", "MEDIA", {183, 0, 19.7, height}, seven, Alignment::Right, average);

        // The query repeats the chamber's and the report's totals on every row: the bands print the last row's.
        const auto totals = [&](report::Band& band, const std::string& prefix, const char* caption, const char* boxes,
                                const char* pieces, const char* totalWeight, const char* averageTotal) {
            label(band, prefix + "Caption", caption, {90, 0.6, 34, 3.3}, sevenBold, Alignment::Right);
            dataText(band, prefix + "_" + boxes, boxes, {126.4, 0.6, 12, 3.3}, sevenBold, Alignment::Right, count);
            dataText(band, prefix + "_" + pieces, pieces, {140, 0.6, 14, 3.3}, sevenBold, Alignment::Right, count);
            dataText(band, prefix + "_" + totalWeight, totalWeight, {156, 0.6, 25, 3.3}, sevenBold, Alignment::Right,
                     weight);
            dataText(band, prefix + "_" + averageTotal, averageTotal, {183, 0.6, 19.7, 3.3}, sevenBold,
                     Alignment::Right, average);
        };
        // The chamber footer's rule spans only the four value columns, from 126.4 mm across 76.3
        // mm.
        chamberFooter.setHeight(4.4);
        rule(chamberFooter, "chamberFooterRule", 126.4, 0.3, 76.3);
        totals(chamberFooter, "chamberTotal", "Total Câmara:", "TOTAL_CAIXA_CAMARA", "TOTAL_QUANTIDADE_CAMARA",
               "TOTAL_PESO_CAMARA", "TOTAL_MEDIA_CAMARA");
        report::Band& summary = layout.summary();
        summary.setHeight(5);
        rule(summary, "summaryRuleTop", 0, 0.2, width);
        totals(summary, "summaryTotal", "TOTAL:", "TOTAL_GERAL_CAIXA", "TOTAL_GERAL_QUANTIDADE", "TOTAL_GERAL_PESO",
               "TOTAL_GERAL_MEDIA");
        rule(summary, "summaryRuleBottom", 0, 4.4, width);
        // The synthetic layout ends here, with the chamber as its only group.
        return;
    }

    // Analytic mode breaks on the chamber description and nests product, address and pallet groups
    // inside the chamber, in that order of addition.
    chamber.setBreakField("DESCRICAO_CAMARA");
    rule(chamberHeader, "chamberRule", 0, 5.3, width);
    report::Group& product = layout.addGroup("ppGroup2");
    product.setBreakField("CODIGO_PRODUTO");
    report::Band& productHeader = product.header();
    productHeader.setHeight(5.2);
    rectangle(productHeader, "productBackground", {0, 0.2, width, 4.8}, style::kGrey);
    label(productHeader, "productCaption", "Produto:", {0, 0.5, 18, 4.4}, font(10), Alignment::Right);
    dataText(productHeader, "productValue_DESCRICAO_CODIGO_PRODUTO", "DESCRICAO_CODIGO_PRODUTO", {19, 0.5, 170, 4.4},
             font(10, Bold));
    report::Group& address = layout.addGroup("ppGroup3");
    address.setBreakField("DESCRICAO_ENDERECO");
    // The address and pallet groups have no header and only a thin footer that spaces their runs
    // apart.
    address.footer().setHeight(0.3);
    report::Group& pallet = layout.addGroup("ppGroup4");
    pallet.setBreakField("DESCRICAO_PALLET");
    pallet.footer().setHeight(0.5);

    auto& addressValue = dataText(detail, "value_DESCRICAO_ENDERECO", "DESCRICAO_ENDERECO", {0, 0, 40, height}, seven);
    auto& palletValue =
        dataText(detail, "value_DESCRICAO_PALLET", "DESCRICAO_PALLET", {42, 0, 22, height}, seven, Alignment::Right);
    // The address and pallet print once per run and again after each chamber or product break.
    for (report::DataText* repeated : {&addressValue, &palletValue}) {
        repeated->setSuppressRepeated(true);
        repeated->addReprintOnGroup(chamber);
        repeated->addReprintOnGroup(product);
    }
    dataText(detail, "value_DATA_PRODUCAO", "DATA_PRODUCAO", {66, 0, 22, height}, seven, Alignment::Right);
    dataText(detail, "value_DATA_VALIDADE", "DATA_VALIDADE", {90, 0, 22, height}, seven, Alignment::Right);
    dataText(detail, "value_NUMERO_CAIXA", "NUMERO_CAIXA", {114, 0, 22, height}, seven, Alignment::Right);
    dataText(detail, "value_QUANTIDADE", "QUANTIDADE", {138, 0, 20, height}, seven, Alignment::Right,
             {style::kCount, true});
    dataText(detail, "value_PESO", "PESO", {160, 0, 22, height}, seven, Alignment::Right, {style::kWeight, true});

    // Box counts, pieces and weight since the break; zero prints as zero here.
    const auto totals = [&](report::Band& band, const std::string& prefix, const char* caption,
                            const report::Group* restart, double top) {
        if (caption)
            label(band, prefix + "Caption", caption, {70, top, 42, 3.3}, sevenBold, Alignment::Right);
        // The box column counts NUMERO_CAIXA values with Total::Kind::Count instead of summing the
        // numbers.
        total(band, prefix + "_NUMERO_CAIXA", "NUMERO_CAIXA", {114, top, 22, 3.3}, sevenBold, Alignment::Right,
              {style::kCount, false}, restart, report::Total::Kind::Count);
        total(band, prefix + "_QUANTIDADE", "QUANTIDADE", {138, top, 20, 3.3}, sevenBold, Alignment::Right,
              {style::kCount, false}, restart);
        total(band, prefix + "_PESO", "PESO", {160, top, 22, 3.3}, sevenBold, Alignment::Right, {style::kWeight, false},
              restart);
    };
    report::Band& productFooter = product.footer();
    productFooter.setHeight(4.2);
    rule(productFooter, "productFooterRule", 114, 0.3, 68);
    // The product footer has no caption, only the sums since the last product break.
    totals(productFooter, "productTotal", nullptr, &product, 0.6);
    chamberFooter.setHeight(4.4);
    totals(chamberFooter, "chamberTotal", "Total Câmara:", &chamber, 0.6);

    report::Band& summary = layout.summary();
    summary.setHeight(5);
    rule(summary, "summaryRuleTop", 0, 0.2, width);
    // The grand totals restart on no group.
    totals(summary, "summaryTotal", "TOTAL:", nullptr, 0.6);
    rule(summary, "summaryRuleBottom", 0, 4.4, width);
}

}  // namespace

// Settings that every path shares are applied first, so the chosen builder only adds bands and
// groups.
std::unique_ptr<report::Report> Est03LayoutBuilder::build(const Est03Layout& definition,
                                                          const Est03LayoutData& dataset) {
    auto layout = std::make_unique<report::Report>(definition.layout);
    layout->pageSetup().setMargins(style::kMargin, style::kMargin, style::kMargin, style::kMargin);
    standardPage(*layout, definition);
    layout->setPipeline(pipeline(definition.query, dataset.summary));

    const std::string name = definition.layout;
    // The two sheets are chosen by name before the header kind is checked;
    // ppReport_LoteSeparacao's row has the Standard header kind but is built as a sheet.
    if (name == "ppReport_Produto" || name == "ppReport_LoteSeparacao") {
        buildProductSheet(*layout, definition, dataset, name == "ppReport_Produto");
        return layout;
    }
    // Both chamber-and-address rows share this builder, and the analytic one is told apart by its
    // name.
    if (definition.headerKind == Est03Layout::Header::Address) {
        buildAddressLayout(*layout, definition, name == "ppR_CamaraEnderecoAnalitico");
        return layout;
    }
    // The row table is built once, on the first call, and reused by every later call.
    static const std::vector<ThreeBlockLayout> table = threeBlockLayouts();
    for (const ThreeBlockLayout& tableRow : table)
        if (name == tableRow.layout) {
            buildThreeBlockLayout(*layout, definition, tableRow, dataset);
            return layout;
        }
    // A row that no path covers raises here instead of returning a report without bands.
    throw core::Exception("EST03 layout " + name + " is not in the table");
}

}  // namespace stockreport
