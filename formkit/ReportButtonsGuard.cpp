/*
 * Implements the click guard. install swaps each button's handler for a lambda that holds the form
 * pointer and a shared State. guarded then runs the saved handler while a busy flag is set.
 * FlagSet sets the flag in its constructor and clears it in its destructor, so the flag is cleared
 * even when the handler throws.
 */
#include "formkit/ReportButtonsGuard.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

// Clears the flag on every way out of the guarded handler.
class FlagSet {
public:
    explicit FlagSet(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagSet() { flag_ = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag_;
};

}  // namespace

ReportButtonsGuard::ReportButtonsGuard(widgets::Form& form) : form_(form), state_(std::make_shared<State>()) {}

void ReportButtonsGuard::install(widgets::SpeedButton& view, widgets::SpeedButton& print) {
    if (state_->installed)
        throw core::Exception("The view and print guard of the form '" + form_.name() + "' is already installed");
    // The current handlers are saved before they are replaced, so the descendant's code can still
    // be reached through State.
    state_->EventoVisualizaFilho = view.onClick;
    state_->EventoImprimeFilho = print.onClick;
    widgets::Form* form = &form_;
    const std::shared_ptr<State> state = state_;
    view.onClick = [form, state](QObject& sender) { guarded(*form, state, &State::EventoVisualizaFilho, sender); };
    print.onClick = [form, state](QObject& sender) { guarded(*form, state, &State::EventoImprimeFilho, sender); };
    // This resets the flag, in case it was left set.
    state_->BotaoClicado = false;
    state_->installed = true;
}

void ReportButtonsGuard::guarded(widgets::Form& form, const std::shared_ptr<State>& state,
                                 widgets::NotifyEvent State::*child, QObject& sender) {
    // Copies: the handler may free the form, and with it the button holding this handler.
    const std::shared_ptr<State> alive = state;
    form.setActiveControl(nullptr);
    // A nested click stops here, before its own FlagSet exists, so it cannot clear the flag that
    // the outer click still holds.
    if (alive->BotaoClicado)
        throw core::EAbort();
    // The handler is copied out of State, so it stays valid while it runs.
    const widgets::NotifyEvent handler = (*alive).*child;
    const FlagSet clicked(alive->BotaoClicado);
    if (handler)
        handler(sender);
}

}  // namespace formkit
