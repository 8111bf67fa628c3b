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

ReportButtonsGuard::ReportButtonsGuard(widgets::Form& form) : form_(form), estado_(std::make_shared<Estado>()) {}

void ReportButtonsGuard::instalar(widgets::SpeedButton& visualiza, widgets::SpeedButton& imprime) {
    if (estado_->instalado)
        throw core::Exception("The view and print guard of the form '" + form_.name() + "' is already installed");
    estado_->EventoVisualizaFilho = visualiza.onClick;
    estado_->EventoImprimeFilho = imprime.onClick;
    widgets::Form* form = &form_;
    const std::shared_ptr<Estado> estado = estado_;
    visualiza.onClick = [form, estado](QObject& sender) {
        protegido(*form, estado, &Estado::EventoVisualizaFilho, sender);
    };
    imprime.onClick = [form, estado](QObject& sender) {
        protegido(*form, estado, &Estado::EventoImprimeFilho, sender);
    };
    estado_->BotaoClicado = false;
    estado_->instalado = true;
}

void ReportButtonsGuard::protegido(widgets::Form& form, const std::shared_ptr<Estado>& estado,
                                   widgets::NotifyEvent Estado::*filho, QObject& sender) {
    // Copies: the handler may free the form, and with it the button holding this handler.
    const std::shared_ptr<Estado> vivo = estado;
    form.setActiveControl(nullptr);
    if (vivo->BotaoClicado)
        throw core::EAbort();
    const widgets::NotifyEvent handler = (*vivo).*filho;
    const FlagSet clicado(vivo->BotaoClicado);
    if (handler)
        handler(sender);
}

}  // namespace formkit
