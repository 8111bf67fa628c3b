/*
 * Lays out the shared page footer on the given band, in report units, with every text in an
 * 8-point font.
 */
#include "formkit/PageFooter.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"

namespace formkit {

void PageFooter::build(report::Band& footer, const Options& options) {
    using namespace report::build;
    using report::Alignment;
    using Kind = report::SystemValue::Kind;
    const double width = options.width;
    // A height of 5.5 holds the rule at 0.5 and the texts from 1.5 down to 5.0.
    footer.setHeight(5.5);
    rule(footer, "footerRule", 0, 0.5, width);
    label(footer, "footerProduct", "KALUMBRA Software", {0, 1.5, 35, 3.5}, font(8));
    label(footer, "userCaption", "Usuário:", {40, 1.5, 13, 3.5}, font(8));
    if (options.userAsText)
        label(footer, kUserValue, "", {53, 1.5, 45, 3.5}, font(8));
    else
        dataText(footer, kUserValue, "USUARIO", {53, 1.5, 45, 3.5}, font(8));
    label(footer, "printCaption", options.printColon ? "Emissão:" : "Emissão", {100, 1.5, 14, 3.5}, font(8));
    systemValue(footer, "printDateTime", Kind::PrintDateTime, {114, 1.5, 30, 3.5}, font(8), Alignment::Left,
                "dd/mm/yyyy hh:nn");
    systemValue(footer, "pageNumber", options.pageCount ? Kind::PageSetDescription : Kind::PageDescription,
                {width - 40, 1.5, 40, 3.5}, font(8), Alignment::Right);
}

}  // namespace formkit
