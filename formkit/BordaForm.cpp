#include "formkit/BordaForm.h"

#include <QEvent>

#include "platform/widgets/Form.h"

namespace formkit {

BordaForm::BordaForm(widgets::Form& form, Estilo estilo, unsigned icones)
    : QObject(&form), form_(form), estilo_(estilo), icones_(icones) {
    form_.installEventFilter(this);
    definir(estilo, icones);
}

void BordaForm::definir(Estilo estilo, unsigned icones) {
    estilo_ = estilo;
    icones_ = icones;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icones & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icones & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icones & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (estilo == Estilo::Simples)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    form_.setWindowFlags(flags);
    if (estilo == Estilo::Redimensionavel) {
        form_.setMinimumSize(0, 0);
        form_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// The size is fixed as the form is shown, after Qt has given it its first size and before the form's
// show handler runs (which may still set a height of its own).
bool BordaForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Show && estilo_ == Estilo::Simples)
        form_.setFixedSize(form_.size());
    return false;
}

}  // namespace formkit
