#include "host/demo/LabelDetails.h"

#include <cmath>

#include "host/demo/DemoLabel.h"
#include "host/demo/DemoMasters.h"

namespace host {

void completeLabel(DemoLabel& label, const DemoMasters& masters, bool withQuarter) {
    const DemoProduct& product = *label.product;
    const double day = std::floor(label.dataProducao);
    if (label.dataEtiqueta == 0)
        label.dataEtiqueta = label.dataProducao + 20.0 / (24 * 60);
    // A box is produced on a day (packed at its time of day); a carcass keeps the moment it was hung.
    if (!label.carcass)
        label.dataProducao = day;
    if (label.dataValidade == 0)
        label.dataValidade = day + product.shelfLifeDays;
    if (label.tabelaPcp && !label.itemTabelaPcp)
        label.itemTabelaPcp = masters.planItem(*label.tabelaPcp, product);
    if (label.carcass)
        return;

    const bool fromQuarter = product.tipoClassificacao == "CCO" || product.tipoClassificacao == "CSO";
    const int daysBack = static_cast<int>(masters.today() - day);
    if (fromQuarter && withQuarter && daysBack + 1 < DemoMasters::slaughterDays && daysBack >= 0) {
        // Cut from an animal slaughtered the day before production.
        DemoSlaughter s = masters.slaughter(daysBack + 1, static_cast<int>(label.id % DemoMasters::animalsPerDay));
        label.registroAbate = s.idRegistroAbate;
        label.banda = 1 + static_cast<int>(label.id / DemoMasters::animalsPerDay % 2);
        label.dataAbate = std::floor(s.dataAbate);
        label.sequenciaAbate = s.sequenciaAbate;
    } else if (!fromQuarter) {
        label.dataAbate = day;  // offal and by-products leave the slaughter floor the same day
    }
}

}  // namespace host
