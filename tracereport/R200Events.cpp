/*
 * Drives the R200 layout's band events under English names. bind hooks three handlers: the
 * report's before-print resets the page counter, the page header copies the filter and the run's
 * texts into named elements, and the detail band shows or hides the two box subreports and has
 * R200Queries fill them for the row about to print. Elements are looked up by name on every call,
 * and an absent or mistyped one raises. The logo is read once per object and the SIF text is split
 * again on each generation's first page.
 */
#include "tracereport/R200Events.h"

#include <QImage>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextMeasurer.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Layout.h"
#include "tracereport/SifHeaderText.h"

namespace tracereport {

namespace {

// Finds a band element by name and type; an absent name or an element of another type raises
// core::Exception.
template <class T>
T& bandElement(report::Band& band, const std::string& name) {
    auto* found = dynamic_cast<T*>(band.find(name));
    if (!found)
        throw core::Exception("R200 header: no element " + name);
    return *found;
}

// Each shown filter has a Caption and a Value element that are toggled together.
void show(report::Band& band, const std::string& name, bool setPairVisible) {
    bandElement<report::Element>(band, name + "Caption").setVisible(setPairVisible);
    bandElement<report::Element>(band, name + "Value").setVisible(setPairVisible);
}

// Text and description joined, e.g. "12" and "Norte" give "12 - Norte".
std::string code(const R200Filter::Code& c) { return c.text + " - " + c.description; }

// An absent date prints as empty text.
std::string dateText(const std::optional<core::TDateTime>& value) { return value ? core::DateToStr(*value) : ""; }

}  // namespace

R200Events::R200Events(const R200Filter& filter, const R200RunState& runState, R200Queries& queries, Logo logo)
    : filter_(filter), runState_(runState), queries_(queries), logo_(std::move(logo)) {}

R200Events::~R200Events() = default;

void R200Events::bind(report::Report& layout) const {
    // Resetting to 0 on each generation makes the header's first page count as 1 again. The layout
    // is captured by reference and must outlive the binding.
    layout.beforePrint = [this](report::Report&) { page_ = 0; };
    layout.pageHeader().beforePrint = [this](report::Band& band) { ppHeaderBand5BeforePrint(band); };
    layout.detail().beforePrint = [this, &layout](report::Band&) { ppDetailBand5BeforePrint(layout); };
}

void R200Events::ppHeaderBand5BeforePrint(report::Band& header) const {
    const R200Filter& f = filter_;
    auto& image = bandElement<report::Image>(header, R200Layout::kLogo);
    // The optional separates "not read yet" from "read, no picture": an empty logo_ or a null
    // result is kept as nullptr and never asked for again.
    if (!loadedLogo_)
        loadedLogo_ = logo_ ? logo_() : nullptr;
    if (const QImage* logo = loadedLogo_->get())
        image.setImage(*logo);
    else
        image.clear();

    const std::pair<const char*, const R200Filter::Code*> codes[] = {{"chamber", &f.chamber},
                                                                     {"contract", &f.contract},
                                                                     {"conservation", &f.conservation},
                                                                     {"product", &f.product},
                                                                     {"line", &f.productLine},
                                                                     {"warehouse", &f.warehouse},
                                                                     {"pallet", &f.pallet},
                                                                     {"label", &f.label},
                                                                     {"destination", &f.destination},
                                                                     {"salesOrder", &f.salesOrder},
                                                                     {"productionOrder", &f.productionOrder}};
    for (const auto& [name, c] : codes)
        bandElement<report::Label>(header, std::string(name) + "Value").setText(code(*c));
    bandElement<report::Label>(header, "daysValue").setText(f.stockDaysFromText + " à " + f.stockDaysToText);
    auto& memoSif = bandElement<report::Memo>(header, R200Layout::kMemoSif);
    // The counter is incremented here, so page_ is the page now printing; on page 1 of each
    // generation the SIF text is rebuilt from the memo's current font and width and the run's
    // cabecalhoSIF.
    if (++page_ == 1 || !sif_) {
        report::TextMeasurer measurer;
        sif_ = std::make_unique<SifHeaderText>(runState_.cabecalhoSIF, memoSif.font(), memoSif.width(),
                                               R200Layout::kSifLines, measurer);
    }
    // SifHeaderText gives each page its form of the list: whole first, shortened after.
    memoSif.setText(sif_->forPage(page_));

    show(header, "mix", f.productMix);
    bandElement<report::Label>(header, "mixValue").setText(runState_.cabecalhoMixProduto);
    show(header, "baseDate", f.baseDate);
    // As the editor shows it: the date, its time hidden.
    bandElement<report::Label>(header, "baseDateValue").setText(dateText(f.baseDateValue));
    bandElement<report::CheckBox>(header, R200Layout::kAvailable).setChecked(f.onlyAvailableBoxes);
    bandElement<report::CheckBox>(header, R200Layout::kBlocked).setChecked(f.blockedProductionBoxes);
    show(header, "productionDate", f.productionDate);
    bandElement<report::Label>(header, "productionDateValue")
        .setText(dateText(f.productionDateFrom) + " a " + dateText(f.productionDateTo));
    show(header, "slaughterDate", f.slaughterDate);
    bandElement<report::Label>(header, "slaughterDateValue")
        .setText(dateText(f.slaughterDateFrom) + " a " + dateText(f.slaughterDateTo));
    // The stock-on pair shows exactly when the base-date pair is hidden.
    show(header, "stockOn", !f.baseDate);

    static const char* titles[] = {"Rastreabilidade - Estoque Físico Produto (Analítico)",
                                   "Rastreabilidade - Estoque Físico Produto (Sintético)",
                                   "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"};
    // Options outside 0..2 leave the title as the layout holds it.
    if (f.reportOption >= 0 && f.reportOption <= 2)
        bandElement<report::Label>(header, R200Layout::kTitle).setText(titles[f.reportOption]);
}

// The addressed list prints apart only in the analytic option with groupAddressed on, and then the
// first list is titled "Não Endereçadas" instead of "Etiquetas". A list is filled only while it is
// visible, so a hidden list runs no query.
void R200Events::ppDetailBand5BeforePrint(report::Report& layout) const {
    const bool analytic = filter_.analytic();
    layout.element<report::SubReport>(R200Layout::kAnalyticList).setVisible(analytic);
    if (analytic)
        queries_.showBoxes(false);
    const bool apart = analytic && filter_.groupAddressed;
    layout.element<report::SubReport>(R200Layout::kAddressedList).setVisible(apart);
    if (apart)
        queries_.showBoxes(true);
    layout.element<report::Label>(R200Layout::kAnalyticTitle).setText(apart ? "Não Endereçadas" : "Etiquetas");
}

}  // namespace tracereport
