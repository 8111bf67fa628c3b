/*
 * Routes key presses, focus-ins and context-menu requests of widgets that belong to a form, as
 * Application::formOf reports, through that form. Keys are always consumed here: when the form's
 * chain does not handle one, sendUnfiltered redelivers it through notify for its ordinary
 * handling. Focus-ins are only reported and still reach the widget; context menus stop here only
 * when the form handles them.
 */
#include "platform/widgets/FormEventFilter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"

namespace widgets {

FormEventFilter::FormEventFilter(Application& application) : application_(application) {}

bool FormEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::ContextMenu)
        return false;
    // The redelivery made by sendUnfiltered comes back through this filter; letting it pass keeps
    // the chain from running twice and recursing.
    if (event == delivering_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    Form* form = application_.formOf(widget);
    if (!form)
        return false;
    switch (type) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The chain runs once, for the widget that received the key; its normal handling (and the
        // propagation to its parents) happens inside, so the outer dispatch stops here.
        if (!form->dispatchKeyPress(widget, *key))
            sendUnfiltered(widget, key);
        key->accept();
        return true;
    }
    case QEvent::FocusIn:
        form->focusMovedTo(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::ContextMenu:
        return form->dispatchContextMenu(widget, static_cast<QContextMenuEvent*>(event)->globalPos());
    default:
        return false;
    }
}

void FormEventFilter::sendUnfiltered(QObject* receiver, QEvent* event) {
    // Restoring the outer value afterwards keeps nested redeliveries correct.
    QEvent* const outer = delivering_;
    delivering_ = event;
    QCoreApplication::instance()->notify(receiver, event);
    delivering_ = outer;
}

}  // namespace widgets
