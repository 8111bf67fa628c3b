/*
 * Background colour and focus handlers shared by all controls, plus the walk from a widget up to
 * its control.
 */
#include "platform/widgets/Control.h"

namespace widgets {

void Control::setColor(const QColor& color) {
    QPalette palette = self_.palette();
    palette.setColor(QPalette::Base, color);
    // Base colours edit fields and Window colours panels; the Window colour is painted only when
    // auto-fill is on.
    palette.setColor(QPalette::Window, color);
    self_.setPalette(palette);
    self_.setAutoFillBackground(true);
}

QColor Control::color() const { return self_.palette().color(QPalette::Base); }

void Control::doEnter(Qt::FocusReason) {
    if (onEnter)
        onEnter(self_);
}

void Control::doExit() {
    if (onExit)
        onExit(self_);
}

Control* controlOf(QWidget* widget, const QWidget* stop) {
    // Uses dynamic_cast because Control is a separate base, not a QObject; `stop` itself is never
    // tested.
    for (QWidget* w = widget; w && w != stop; w = w->parentWidget())
        if (auto* control = dynamic_cast<Control*>(w))
            return control;
    return nullptr;
}

}  // namespace widgets
