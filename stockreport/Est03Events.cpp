/*
 * Drives the EST03 layouts while they print, through beforePrint callbacks that bind installs.
 * Each page header receives filter values and the run's header texts in named elements. Before
 * each row, the detail band toggles the box-list subreports and reopens their queries. The header
 * handlers share a sequence of logo, filter values and periods, and all but the address handler
 * end with the title. The product-sheet handler also repositions columns, and the address handler
 * also fills company, address and the footer user. A missing or wrongly typed element throws
 * core::Exception while printing.
 */
#include "stockreport/Est03Events.h"

#include <QImage>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/sql/Dataset.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03Elements.h"
#include "stockreport/Est03Filter.h"

namespace stockreport {

namespace {

namespace e = elements;

// Casts the band's element to T. An absent name and a mismatched type end in one exception naming
// the element, so a renamed layout element stops the first page instead of printing blanks.
template <class T>
T& bandElement(report::Band& band, const char* name) {
    auto* found = dynamic_cast<T*>(band.find(name));
    if (!found)
        throw core::Exception(std::string("EST03 header: no element ") + name);
    return *found;
}

// Used where only visibility changes, so the element's concrete type does not matter.
report::Element& anyElement(report::Band& band, const char* name) { return bandElement<report::Element>(band, name); }

// Tries a memo first, then requires a label; an element of any other type throws.
void setText(report::Band& band, const char* name, const std::string& value) {
    if (auto* memo = dynamic_cast<report::Memo*>(band.find(name))) {
        memo->setText(value);
        return;
    }
    bandElement<report::Label>(band, name).setText(value);
}

// Both halves of a caption/value pair must exist, even when they are being hidden.
void setPairVisible(report::Band& band, const char* caption, const char* value, bool show) {
    anyElement(band, caption).setVisible(show);
    anyElement(band, value).setVisible(show);
}

// "12" and "Norte" become "12 - Norte"; empty inputs still produce " - ".
std::string codeAndDescription(const std::string& code, const std::string& description) {
    return code + " - " + description;
}

// An unset date becomes an empty string, so a period missing its start prints as " a " plus the
// end date.
std::string dateText(const std::optional<core::TDateTime>& value) {
    return value ? core::FormatDateTime("dd/mm/yyyy", *value) : std::string();
}

// An empty address part prints as its placeholder, a blank on either side.
std::string addressPart(const std::string& typed, const char* empty) {
    // Trim only decides emptiness: a non-blank part is kept exactly as typed, spaces included.
    return core::Trim(typed).empty() ? std::string(empty) : typed;
}

}  // namespace

// Filter and run state are held by reference and read again on every page.
Est03Events::Est03Events(const Est03Filter& filter, const Est03RunState& runState, Services services)
    : filter_(filter), runState_(runState), services_(std::move(services)) {}

void Est03Events::bind(report::Report& layout, const Est03Layout& definition, sql::Dataset* list,
                       sql::Dataset* addressed) const {
    // Captured by pointer in the callbacks, so this object, the layout and the definition must
    // outlive report generation.
    report::Report* reportLayout = &layout;
    const Est03Layout* def = &definition;
    // No default branch: a header kind outside the three leaves the page header callback
    // unchanged.
    switch (definition.headerKind) {
    case Est03Layout::Header::Standard:
        layout.pageHeader().beforePrint = [this, def](report::Band& band) { standardHeader(band, *def); };
        break;
    case Est03Layout::Header::ProductSheet:
        // The whole report is captured because the product-sheet columns are fetched with
        // layout.element rather than from the band.
        layout.pageHeader().beforePrint = [this, reportLayout](report::Band& band) {
            productSheetHeader(band, *reportLayout);
        };
        break;
    case Est03Layout::Header::Address:
        // The footer band is handed over because the user label is there.
        layout.pageHeader().beforePrint = [this, reportLayout](report::Band& band) {
            addressHeader(band, reportLayout->pageFooter());
        };
        break;
    }
    // Layouts without detailEvent keep whatever detail callback they already had.
    if (definition.detailEvent)
        layout.detail().beforePrint = [this, reportLayout, def, list, addressed](report::Band&) {
            detail(*reportLayout, *def, list, addressed);
        };
}

void Est03Events::logo(report::Band& header) const {
    auto& image = bandElement<report::Image>(header, e::kLogo);
    // Both a missing service and a null image clear the picture, so an earlier page's image never
    // lingers.
    std::unique_ptr<QImage> bitmap = services_.logo ? services_.logo() : nullptr;
    if (bitmap)
        image.setImage(*bitmap);
    else
        image.clear();
}

void Est03Events::filterValues(report::Band& header) const {
    setText(header, e::kChamber, codeAndDescription(filter_.chamber.text, filter_.chamber.description));
    setText(header, e::kContract, codeAndDescription(filter_.contract.text, filter_.contract.description));
    setText(header, e::kConservation, codeAndDescription(filter_.conservation.text, filter_.conservation.description));
    setText(header, e::kProduct, codeAndDescription(filter_.product, filter_.productDescription));
    setText(header, e::kLine, codeAndDescription(filter_.line, filter_.lineDescription));
    setText(header, e::kWarehouse, codeAndDescription(filter_.warehouse.text, filter_.warehouse.description));
    // Day limits are plain text: "0" and "30" print as "0 à 30".
    setText(header, e::kDays, filter_.stockDaysFrom + " à " + filter_.stockDaysTo);
    setText(header, e::kSif, runState_.cabecalhoSIF);
    setText(header, e::kMovementKind, runState_.cabecalhoEspecieMovimento);
    setPairVisible(header, e::kMixCaption, e::kMix, filter_.productMix);
    // The mix text is set even when its pair is hidden.
    setText(header, e::kMix, runState_.cabecalhoMixProduto);
    setPairVisible(header, e::kBaseDateCaption, e::kBaseDateValue, filter_.baseDate);
    // The base date alone is shown with seconds; when absent the value becomes an empty string
    // regardless of visibility.
    setText(header, e::kBaseDateValue,
            filter_.baseDateValue ? core::FormatDateTime("dd/mm/yyyy hh:nn:ss", *filter_.baseDateValue) : "");
    bandElement<report::CheckBox>(header, e::kAvailableBox).setChecked(filter_.onlyAvailableBoxes);
    // Runs last so the blocked-production box and legend follow blockedProduction.
    ConfiguraLegendaProducaoBloqueada(bandElement<report::CheckBox>(header, e::kBlockedBox),
                                      bandElement<report::Label>(header, e::kBlockedLegend));
}

// Production period, base date and packing period. "Estoque em:" shows only when neither a production
// period (unless the layout keeps it then) nor a base date is in use.
void Est03Events::periods(report::Band& header, bool stockDateWithPeriod) const {
    const bool period = filter_.productionPeriod;
    setPairVisible(header, e::kPeriodCaption, e::kPeriod, period);
    if (period)
        setText(header, e::kPeriod, dateText(filter_.startDate) + " a " + dateText(filter_.endDate));
    // With no base date, a production period hides the stock date unless stockDateWithPeriod is
    // set. Without a period it shows. Any base date hides it.
    const bool stock = (!period || stockDateWithPeriod) && !filter_.baseDate;
    setPairVisible(header, e::kStockDateCaption, e::kStockDate, stock);
    const bool packing = filter_.packingPeriod;
    setPairVisible(header, e::kPackingCaption, e::kPacking, packing);
    if (packing)
        setText(header, e::kPacking, dateText(filter_.packingStartDate) + " a " + dateText(filter_.packingEndDate));
}

void Est03Events::title(report::Band& header, const std::string& words) const {
    // The analytic or synthetic suffix is added to the caller's words.
    setText(header, e::kTitle, words + (filter_.analytic() ? " (Analítico)" : " (Sintético)"));
}

void Est03Events::standardHeader(report::Band& header, const Est03Layout& definition) const {
    logo(header);
    filterValues(header);
    periods(header, definition.stockDateWithPeriod);
    title(header, definition.titleWords);
}

void Est03Events::productSheetHeader(report::Band& header, report::Report& layout) const {
    logo(header);
    filterValues(header);
    // The product sheet always hides the stock date while a production period is in use.
    periods(header, false);

    // Left edges from the left margin, by grouping item: SIF and validity date shown or hidden, the two day
    // columns moved (caption / value).
    struct SheetArrangement {
        bool sif;
        double sifLeft;
        bool validity;
        double validityLeft;
        double productionDays[2];
        double validityDays[2];
        const char* words;
    };
    // Here validity sits at 105.30, close to where kSif places SIF at 105.04, and the day columns
    // move right to make room.
    static constexpr SheetArrangement kValidity{false,
                                                105.0,
                                                true,
                                                105.30,
                                                {126.56, 133.70},
                                                {149.91, 157.07},
                                                "Estoque Físico Produto, Data Produção e Validade"};
    static constexpr SheetArrangement kSif{
        true, 105.04, false, 169.8, {119.78, 126.93}, {143.15, 150.30}, "Estoque Físico Produto, Data Produção e SIF"};
    static constexpr SheetArrangement kProduct{false,
                                               105.0,
                                               false,
                                               169.8,
                                               {104.87, 112.08},
                                               {126.94, 134.08},
                                               "Estoque Físico por Produto e Data de Produção"};
    // grouping 7 selects kValidity, 8 selects kSif, and every other value selects kProduct.
    const SheetArrangement& arrangement = filter_.grouping == 7 ? kValidity : filter_.grouping == 8 ? kSif : kProduct;
    // Hidden columns are repositioned as well, so each arrangement sets every edge it controls.
    for (const char* name : {e::kSifCaption, e::kSifValue}) {
        layout.element<report::Element>(name).setVisible(arrangement.sif);
        layout.element<report::Element>(name).setLeft(arrangement.sifLeft);
    }
    for (const char* name : {e::kValidityCaption, e::kValidityValue}) {
        layout.element<report::Element>(name).setVisible(arrangement.validity);
        layout.element<report::Element>(name).setLeft(arrangement.validityLeft);
    }
    layout.element<report::Element>(e::kProductionDaysCaption).setLeft(arrangement.productionDays[0]);
    layout.element<report::Element>(e::kProductionDaysValue).setLeft(arrangement.productionDays[1]);
    layout.element<report::Element>(e::kValidityDaysCaption).setLeft(arrangement.validityDays[0]);
    layout.element<report::Element>(e::kValidityDaysValue).setLeft(arrangement.validityDays[1]);
    title(header, arrangement.words);
}

void Est03Events::addressHeader(report::Band& header, report::Band& footer) const {
    logo(header);
    // An empty company text still prints "(  ) - " ahead of the description.
    setText(header, e::kCompany, "( " + filter_.company.text + " )" + " - " + filter_.company.description);
    filterValues(header);
    std::string address;
    if (filter_.addressStructure)
        address = "Rua: " + addressPart(filter_.chamberAisle, " <Todas> ") + " " +
                  "Coluna: " + addressPart(filter_.chamberColumn, " <Todas> ") + " " +
                  "Nível: " + addressPart(filter_.chamberLevel, " <Todos> ") + " " +
                  "Apto: " + addressPart(filter_.chamberSlot, " <Todos> ");
    else
        address = codeAndDescription(filter_.address.text, filter_.address.description);
    setText(header, e::kAddress, address);
    // Without the databaseUser service the footer label is set to empty.
    bandElement<report::Label>(footer, e::kUser).setText(services_.databaseUser ? services_.databaseUser() : "");
    periods(header, false);
}

// Called before each detail row: it shows the box lists for the current mode and reopens their
// queries so they read for that row.
void Est03Events::detail(report::Report& layout, const Est03Layout& definition, sql::Dataset* list,
                         sql::Dataset* addressed) const {
    const bool analytic = filter_.analytic();
    layout.element<report::SubReport>(definition.boxListSubReport).setVisible(analytic);
    // Synthetic mode leaves the list closed; a null list only skips the reopen.
    if (analytic && list) {
        list->close();
        list->open();
    }
    // Layouts with no second subreport return here, leaving the list title alone.
    if (!definition.addressedSubReport)
        return;
    // Analytic with groupAddressed shows both lists and titles the first "Não Endereçadas".
    // Analytic alone titles it "Etiquetas". Synthetic hides both lists and also writes
    // "Etiquetas".
    const bool apart = analytic && filter_.groupAddressed;
    layout.element<report::SubReport>(definition.addressedSubReport).setVisible(apart);
    if (apart && addressed) {
        addressed->close();
        addressed->open();
    }
    if (definition.titlesFirstList)
        layout.element<report::Label>(e::kListTitle).setText(apart ? "Não Endereçadas" : "Etiquetas");
}

void Est03Events::ConfiguraLegendaProducaoBloqueada(report::CheckBox& box, report::Label& legend) const {
    // Mode 0 shows a checked box with the "com" legend, 1 hides and unchecks both with an empty
    // legend, and 2 uses the "somente" legend. Any other value leaves them as last set.
    switch (filter_.blockedProduction) {
    case 0:
        box.setVisible(true);
        legend.setVisible(true);
        box.setChecked(true);
        legend.setText("Listar Caixas com produção \"Bloqueada\"");
        break;
    case 1:
        box.setVisible(false);
        legend.setVisible(false);
        box.setChecked(false);
        legend.setText("");
        break;
    case 2:
        box.setVisible(true);
        legend.setVisible(true);
        box.setChecked(true);
        legend.setText("Listar Caixas somente com produção \"Bloqueada\"");
        break;
    default:
        break;
    }
}

}  // namespace stockreport
