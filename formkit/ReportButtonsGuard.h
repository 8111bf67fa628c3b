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
    void install(widgets::SpeedButton& view, widgets::SpeedButton& print);

    bool installed() const { return state_->installed; }
    // True while a guarded handler runs.
    bool BotaoClicado() const { return state_->BotaoClicado; }

private:
    struct State {
        bool installed = false;
        bool BotaoClicado = false;
        widgets::NotifyEvent EventoVisualizaFilho;
        widgets::NotifyEvent EventoImprimeFilho;
    };
    static void guarded(widgets::Form& form, const std::shared_ptr<State>& state, widgets::NotifyEvent State::*child,
                        QObject& sender);

    widgets::Form& form_;
    // Shared with the installed handlers, so that a handler that frees the form still clears a live flag.
    std::shared_ptr<State> state_;
};

}  // namespace formkit
