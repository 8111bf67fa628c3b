/*
 * Shows a report form only after the server's clock has been read. A modal display first compares
 * that clock with the local one. FreeForm frees the form at the end of the modal path, however it
 * ends.
 */
#include "formkit/ExibeFormulario.h"

#include <QPointer>
#include <cmath>

#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"

namespace formkit {

namespace {

constexpr double millisecondsPerDay = 86400.0 * 1000.0;
// Three hours in milliseconds: 10,800,000.
constexpr double maximumDifferenceMs = 3 * 3600.0 * 1000.0;

// Frees the form when the modal display ends, however it ends.
class FreeForm {
public:
    explicit FreeForm(widgets::Form* form) : form_(form) {}
    ~FreeForm() {
        if (form_)
            form_->free();
    }
    FreeForm(const FreeForm&) = delete;
    FreeForm& operator=(const FreeForm&) = delete;

private:
    QPointer<widgets::Form> form_;
};

}  // namespace

bool ClocksDiffer(core::TDateTime server, core::TDateTime local) {
    // Rounding to whole milliseconds removes floating-point error in day fractions. Example:
    // server 0.125 day ahead gives 0.125 × 86,400,000 = 10,800,000, which is not above the limit,
    // so the result is false.
    const double difference = std::round((server - local) * millisecondsPerDay);
    // The test is written as a negated <= so that a NaN, which fails every comparison, counts as a
    // difference.
    return !(std::fabs(difference) <= maximumDifferenceMs);
}

void ExibeFormulario(widgets::Form* form, bool modal, const std::string& database) {
    if (!form)
        throw core::Exception("ExibeFormulario: no form to show");
    core::TDateTime server = 0;
    try {
        server = hostdb::DataHoraServidor(database);
    } catch (...) {
        // The FreeForm guard is not yet in place, so on a clock-read failure the form is freed
        // here before the error is rethrown.
        form->free();
        throw;
    }
    const core::TDateTime local = core::Now();

    if (!modal) {
        form->show();
        return;
    }
    const FreeForm freeing(form);
    if (ClocksDiffer(server, local))
        widgets::messageDlg("Data/hora do servidor é muito diferente do computador local.",
                            widgets::MessageKind::Warning, widgets::mbOK);
    else
        form->showModal();
}

}  // namespace formkit
