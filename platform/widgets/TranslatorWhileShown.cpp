/*
 * Tracks which of the library's forms are shown, through an event filter on the application
 * object, and keeps the translator installed exactly while that set is not empty. The
 * constructor's scan of visible forms and later Show events add to the set. Hide events and each
 * form's destroyed signal take forms out, so a form deleted while shown also counts as gone. The
 * installed_ flag keeps installTranslator and removeTranslator paired.
 */
#include "platform/widgets/TranslatorWhileShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"

namespace widgets {

TranslatorWhileShown::TranslatorWhileShown(std::unique_ptr<QTranslator> translator)
    : translator_(std::move(translator)) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        throw core::Exception("Qt's application object must exist before a translator is installed");
    // A filter on the application object sees the events of every object, so forms shown later are
    // caught without hooking each one.
    application->installEventFilter(this);
    for (Form* form : Application::instance().ownedForms())
        if (form->isVisible())
            formShown(form);
}

TranslatorWhileShown::~TranslatorWhileShown() {
    if (installed_)
        QCoreApplication::removeTranslator(translator_.get());
}

bool TranslatorWhileShown::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // formOf(watched) == watched keeps only the forms themselves; a Show or Hide of a child widget
    // inside a form is skipped.
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        Application::instance().formOf(watched) == watched) {
        if (type == QEvent::Show)
            formShown(watched);
        else
            formGone(watched);
    }
    return QObject::eventFilter(watched, event);
}

void TranslatorWhileShown::formShown(QObject* form) {
    // A form already in the set gets no second destroyed connection.
    if (!shown_.insert(form).second)
        return;
    connect(form, &QObject::destroyed, this, [this, form] { formGone(form); });
    if (!installed_) {
        QCoreApplication::installTranslator(translator_.get());
        installed_ = true;
    }
}

void TranslatorWhileShown::formGone(QObject* form) {
    if (shown_.erase(form) == 0)
        return;
    // Drops the destroyed connection, so that showing the form again connects only once.
    disconnect(form, &QObject::destroyed, this, nullptr);
    if (shown_.empty() && installed_) {
        QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
    }
}

}  // namespace widgets
