#include "formkit/FormBorder.h"

#include <QEvent>

#include "platform/widgets/Form.h"

namespace formkit {

FormBorder::FormBorder(widgets::Form& form, Style style, unsigned icons)
    : QObject(&form), form_(form), style_(style), icons_(icons) {
    form_.installEventFilter(this);
    set(style, icons);
}

void FormBorder::set(Style style, unsigned icons) {
    style_ = style;
    icons_ = icons;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (style == Style::Single)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    form_.setWindowFlags(flags);
    if (style == Style::Sizeable) {
        form_.setMinimumSize(0, 0);
        form_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// The size is fixed as the form is shown, after Qt has given it its first size and before the form's
// show handler runs (which may still set a height of its own).
bool FormBorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Show && style_ == Style::Single)
        form_.setFixedSize(form_.size());
    return false;
}

}  // namespace formkit
