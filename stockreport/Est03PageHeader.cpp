/*
 * Lays out the page header shared by the EST03 layouts on one report band: the logo, the title and
 * a rule, then a two-column filter block of captions and values, the tag box and a closing rule.
 * FilterBlock turns a row number and a side into millimetre rectangles taken from the band width,
 * so the right column stays against the right edge and the left values fill the space up to it.
 * Once every element is placed, build marks each element below the SIF row to move down when the
 * stretching memos grow. It then sets the band height and returns that height.
 */
#include "stockreport/Est03PageHeader.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "stockreport/Est03Elements.h"
#include "stockreport/Est03Style.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

// Row 1 starts just under the header rule drawn at 15.3.
constexpr double kFirstRowTop = 16.6;
// Rows are stacked at this pitch: row 9 of a layout without address starts at 16.6 + 8 * 3.6 =
// 45.4.
constexpr double kRowHeight = 3.6;
constexpr double kTextHeight = 3.5;
constexpr double kLeftCaptionWidth = 25.0;
constexpr double kRightValueWidth = 72.8;  // the SIF and movement-kind memos wrap inside it
constexpr double kRightCaptionWidth = 26.0;

// Holds the band, its width and the address flag so that every caption and value of the filter
// block gets its position from the same rules.
class FilterBlock {
public:
    FilterBlock(report::Band& band, double width, bool address) : band_(band), width_(width), address_(address) {}

    double top(int line) const {
        // The address layouts put their "Endereço:" row under row 8.
        const int position = address_ && line >= 9 ? line + 1 : line;
        return kFirstRowTop + (position - 1) * kRowHeight;
    }
    // Leaves 1 mm between the two columns: with the default width of 197.3 the right caption
    // starts at 197.3 - 72.8 - 26 - 1 = 97.5.
    double rightCaptionLeft() const { return width_ - kRightValueWidth - kRightCaptionWidth - 1; }
    // The right value sits flush with the right edge, at 124.5 for the default width.
    double rightValueLeft() const { return width_ - kRightValueWidth; }

    // Captions are right-aligned italics, so each caption's text ends just before its value.
    report::Label& caption(const std::string& name, const std::string& text, int line, bool right) {
        const double left = right ? rightCaptionLeft() : 0;
        const double width = right ? kRightCaptionWidth : kLeftCaptionWidth;
        return label(band_, name, text, {left, top(line), width, kTextHeight}, font(8, Italic), Alignment::Right);
    }
    report::Label& value(const std::string& name, const std::string& text, int line, bool right) {
        return label(band_, name, text, valueRect(line, right), font(8));
    }
    // A left value runs from 26 to 1 mm before the right caption: 97.5 - 26 - 1 = 70.5 mm wide at
    // the default width.
    report::Rect valueRect(int line, bool right) const {
        const double left = right ? rightValueLeft() : kLeftCaptionWidth + 1;
        const double width = right ? kRightValueWidth : rightCaptionLeft() - left - 1;
        return {left, top(line), width, kTextHeight};
    }

private:
    // Held by reference, so the block must not outlive the band it adds to.
    report::Band& band_;
    double width_;
    bool address_;
};

// Stretching lets a long SIF or movement-kind list wrap over several lines and make the band
// taller.
report::Memo& memo(report::Band& band, const std::string& name, const report::Rect& box) {
    auto& element = band.add<report::Memo>(name, box.left, box.top, box.width, box.height);
    element.setFont(font(8));
    element.setStretch(true);
    return element;
}

}  // namespace

double Est03PageHeader::build(report::Band& header, const Options& options) {
    namespace e = elements;
    const double width = options.width;
    // The title's left edge at 48 clears both logo sizes.
    const report::Rect logo = options.smallLogo ? report::Rect{0, 0, 42.1, 12.4} : report::Rect{0, 0, 46.6, 14.6};
    image(header, e::kLogo, logo);
    label(header, e::kTitle, options.title, {48, 0, width - 48, 6.5}, font(14, Bold), Alignment::Right);
    rule(header, "headerRule", 0, 15.3, width);

    FilterBlock block(header, width, options.address);
    block.caption("filterCompanyCaption", "Empresa:", 1, false);
    // The address layouts show the company as a plain "<Todas>" text, and the other layouts bind
    // it to the P_EMPRESA field.
    if (options.address)
        block.value(e::kCompany, "<Todas>", 1, false);
    else
        dataText(header, e::kCompany, "P_EMPRESA", block.valueRect(1, false), font(8));
    // The stock date shown is the date and time the page is printed.
    block.caption(e::kStockDateCaption, "Estoque em:", 1, true);
    systemValue(header, e::kStockDate, report::SystemValue::Kind::PrintDateTime, block.valueRect(1, true), font(8),
                Alignment::Left, style::kIssueDateTime);

    block.caption("filterLineCaption", "Linha:", 2, false);
    block.value(e::kLine, "<Todas>", 2, false);
    block.caption(e::kMixCaption, "Mix de Produto:", 2, true);
    block.value(e::kMix, "<Todos>", 2, true);

    block.caption("filterChamberCaption", "Câmara:", 3, false);
    block.value(e::kChamber, "<Todas>", 3, false);
    block.caption(e::kBaseDateCaption, "Data Base:", 3, true);
    block.value(e::kBaseDateValue, "", 3, true);

    block.caption("filterContractCaption", "Contrato:", 4, false);
    block.value(e::kContract, "<Todos>", 4, false);
    block.caption("filterStorageCaption", "Almoxarifado:", 4, true);
    block.value(e::kWarehouse, "<Todos>", 4, true);

    block.caption("filterConservationCaption", "Tipo Conservação:", 5, false);
    block.value(e::kConservation, "<Todos>", 5, false);
    block.caption("filterSifCaption", "SIF:", 5, true);
    // SIF and movement kind use memos rather than labels because their lists can wrap.
    memo(header, e::kSif, block.valueRect(5, true)).setText("<Todos>");

    block.caption("filterProductCaption", "Produto:", 6, false);
    block.value(e::kProduct, "<Todos>", 6, false);
    block.caption("filterMovementKindCaption", "Espécie Movimento:", 6, true);
    memo(header, e::kMovementKind, block.valueRect(6, true)).setText("<Todos>");

    // On rows 7 and 8 the check boxes take the place of the right captions and start at their left
    // edge.
    const double leftBox = block.rightCaptionLeft();
    block.caption(e::kPeriodCaption, "Produção:", 7, false);
    block.value(e::kPeriod, "", 7, false);
    // The 0.3 offset centres the 2.8 mm box within the 3.5 mm text height.
    checkBox(header, e::kAvailableBox, {leftBox, block.top(7) + 0.3, 2.8, 2.8});
    label(header, "filterAvailableText",
          options.availableTwoBlanks ? "Listar Somente Caixas em Câmaras  Disponíveis para Venda"
                                     : "Listar Somente Caixas em Câmaras Disponíveis para Venda",
          {leftBox + 4, block.top(7), width - leftBox - 4, kTextHeight}, font(8));

    block.caption(e::kPackingCaption, "Embalagem:", 8, false);
    block.value(e::kPacking, "", 8, false);
    checkBox(header, e::kBlockedBox, {leftBox, block.top(8) + 0.3, 2.8, 2.8}, true);
    label(header, e::kBlockedLegend, "Listar Caixas com produção \"Bloqueada\"",
          {leftBox + 4, block.top(8), width - leftBox - 4, kTextHeight}, font(8));

    if (options.address) {
        const double top = block.top(8) + kRowHeight;
        label(header, "filterAddressCaption", "Endereço:", {0, top, kLeftCaptionWidth, kTextHeight}, font(8, Italic),
              Alignment::Right);
        // The width leftBox - 27 stops the value 1 mm before the right column: 26 + 70.5 = 96.5.
        label(header, e::kAddress, "<Todos>", {kLeftCaptionWidth + 1, top, leftBox - 27, kTextHeight}, font(8));
    }

    block.caption("filterDaysCaption", options.daysWithoutColon ? "Dias Estoque" : "Dias Estoque:", 9, false);
    block.value(e::kDays, "0 à 9999", 9, false);
    // The 20 mm grey tag box sits at the right edge on the days row. Its label sits 0.1 lower and
    // is 4 mm tall, so it stays inside the 4.2 mm box.
    rectangle(header, "tagBox", {width - 20, block.top(9), 20, 4.2}, style::kGrey);
    label(header, "tag", "EST03", {width - 20, block.top(9) + 0.1, 20, 4}, font(10, Bold), Alignment::Center);

    // Without address, end is 45.4 + 3.6 + 0.6 = 49.6; with address it is 53.2.
    const double end = block.top(9) + kRowHeight + 0.6;  // under the days, the last row in every layout
    rule(header, "filterRule", 0, end, width);

    // Under the SIF memo everything follows the memos' growth.
    const double sif = block.top(5);
    // The 0.01 margin keeps elements on the SIF row itself (top 16.6 + 4 * 3.6 = 31.0) fixed
    // despite rounding. Only the elements below that row shift.
    for (const auto& element : header.elements())
        if (element->top() > sif + 0.01)
            element->setShiftWithStretch(true);
    // The band is 0.8 mm taller than the rule, for example 50.4 by default. The same value is
    // returned so the column captions start there.
    header.setHeight(end + 0.8);
    return end + 0.8;
}

}  // namespace stockreport
