#pragma once

#include <memory>

#include "platform/widgets/Events.h"

namespace widgets {
class Form;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// The view and print guard of the report forms. Installed once the whole form, the descendant's part
// included, is built: it keeps the click handlers the buttons hold then (the descendant's own) and puts
// guarded ones in their place. A guarded click first clears the form's active control, so the focused
// control's exit check runs (its error ends the click); then, while a guarded handler of either button
// runs, any further click of either is dropped with a silent abort (a second click delivered by the
// message processing inside the first, a print while the preview is open). The flag is cleared however
// the handler ends; its exception goes on to the caller.
class ReportButtonsGuard {
public:
    explicit ReportButtonsGuard(widgets::Form& form);

    // Raises when called a second time: wrapping the guarded handlers again would drop every click.
    void instalar(widgets::SpeedButton& visualiza, widgets::SpeedButton& imprime);

    bool instalado() const { return estado_->instalado; }
    // True while a guarded handler runs.
    bool BotaoClicado() const { return estado_->BotaoClicado; }

private:
    struct Estado {
        bool instalado = false;
        bool BotaoClicado = false;
        widgets::NotifyEvent EventoVisualizaFilho;
        widgets::NotifyEvent EventoImprimeFilho;
    };
    static void protegido(widgets::Form& form, const std::shared_ptr<Estado>& estado,
                          widgets::NotifyEvent Estado::*filho, QObject& sender);

    widgets::Form& form_;
    // Shared with the installed handlers, so that a handler that frees the form still clears a live flag.
    std::shared_ptr<Estado> estado_;
};

}  // namespace formkit
