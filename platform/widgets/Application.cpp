#include "platform/widgets/Application.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FormEventFilter.h"

namespace widgets {

namespace {

// A QApplication keeps references to its argument count and vector for its whole life.
int applicationArgc = 1;
char applicationName[] = "kirvo";
char* applicationArgv[] = {applicationName, nullptr};

}  // namespace

Application& Application::instance() {
    static Application application;
    return application;
}

Application::Application() = default;

Application::~Application() {
    // The unload freed what it could while Qt was whole; Qt objects still here go with the process.
    (void)ownQApplication_.release();
}

void Application::createHandle() {
    if (QApplication::instance())
        return;
    ownQApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    // Only the host decides when its program ends.
    QApplication::setQuitOnLastWindowClosed(false);
}

void Application::own(Form& form) { owned_.emplace_back(&form); }

std::vector<Form*> Application::ownedForms() const {
    std::vector<Form*> forms;
    for (const QPointer<Form>& form : owned_)
        if (form)
            forms.push_back(form.data());
    return forms;
}

void Application::freeForms() {
    // Latest first, as an owner frees its components in reverse order of creation.
    while (!owned_.empty()) {
        QPointer<Form> form = owned_.back();
        owned_.pop_back();
        if (form)
            form->free();
    }
}

void Application::shutdown() {
    freeForms();
    if (filter_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(filter_.get());
    filter_.reset();
    if (ownQApplication_) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ownQApplication_.reset();
    }
}

void Application::leaveToProcess() {
    if (filter_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(filter_.get());
    filter_.reset();
    owned_.clear();
    forms_.clear();
    (void)ownQApplication_.release();
}

void Application::handleException(const std::exception& e) noexcept {
    if (dynamic_cast<const core::EAbort*>(&e))
        return;
    try {
        if (onException)
            onException(e);
        else
            showException(e);
    } catch (const core::EAbort&) {
    } catch (const std::exception& inner) {
        // The handler itself failed: the plain box is the last resort.
        try {
            showException(inner);
        } catch (...) {
        }
    } catch (...) {
    }
}

void Application::showException(const std::exception& e) { messageBox(e.what(), title, MessageKind::Error, mbOK); }

void Application::processMessages() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::registerForm(Form& form) {
    forms_.insert(&form);
    if (!filter_) {
        filter_ = std::make_unique<FormEventFilter>(*this);
        QCoreApplication::instance()->installEventFilter(filter_.get());
    }
}

void Application::unregisterForm(Form& form) { forms_.erase(&form); }

// A window of its own parented to a form (a message box, a drop-down list) is not inside the form: its
// focus and keys must not run the form's exit handlers or key chain.
Form* Application::formOf(QObject* object) const {
    for (QObject* o = object; o; o = o->parent()) {
        if (!o->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(o);
        if (forms_.count(widget))
            return static_cast<Form*>(widget);
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

void Application::sendUnfiltered(QObject* receiver, QEvent* event) {
    if (filter_)
        filter_->sendUnfiltered(receiver, event);
    else
        QCoreApplication::instance()->notify(receiver, event);
}

}  // namespace widgets
