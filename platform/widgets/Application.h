#pragma once

#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QApplication;
class QEvent;
class QObject;
class QWidget;

namespace widgets {

class Form;
class FormEventFilter;

// The application object of one library copy: owner of forms, exception handler, message processing.
// Each plug-in carries its own copy, so two plug-ins in one host never share it.
class Application {
public:
    static Application& instance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Makes sure a QApplication exists: the host's when it has one, otherwise one of this library's own.
    void createHandle();
    bool ownsQApplication() const { return ownQApplication_ != nullptr; }

    // Creates a form owned by the application: `reference` is set before the form's creation handlers
    // run, so they may use it. When the construction fails the reference is left null.
    template <class T, class... Args>
    T* createForm(T*& reference, Args&&... args);
    // Creates a form owned by the application, without a reference (long-lived dialogs).
    template <class T, class... Args>
    T* createOwnedForm(Args&&... args);

    // Takes a form into the application's ownership: it is freed by shutdown() unless freed before.
    void own(Form& form);
    std::vector<Form*> ownedForms() const;

    // Frees the forms still owned, latest first, each with its destroy handler.
    void freeForms();
    // freeForms(), then this library's own QApplication, if any. Called at unload by dlclose, while Qt is
    // whole; safe to call twice.
    void shutdown();
    // At process exit, when Qt's own static objects may have gone: stops dispatching Qt's events to this
    // library and leaves the forms still owned and its own QApplication to the process, untouched.
    void leaveToProcess();

    // Exception handling for handlers that Qt dispatched. EAbort never reaches the handler.
    std::function<void(const std::exception& e)> onException;
    void handleException(const std::exception& e) noexcept;
    void showException(const std::exception& e);  // the plain error box, through the Dialogs interface

    // Caption of the plain error box.
    std::string title = "KIRVO";

    void processMessages();

    // Called with a form that is about to run its modal loop (test drivers use it).
    std::function<void(Form& form)> onModalLoop;

    // Bookkeeping of live forms, used by the key and focus dispatch.
    void registerForm(Form& form);
    void unregisterForm(Form& form);
    Form* formOf(QObject* object) const;                    // the nearest live form of this library holding the object
    void sendUnfiltered(QObject* receiver, QEvent* event);  // past the form key dispatch

private:
    Application();
    ~Application();

    std::unique_ptr<QApplication> ownQApplication_;
    std::unique_ptr<FormEventFilter> filter_;
    std::unordered_set<const QWidget*> forms_;
    std::vector<QPointer<Form>> owned_;
};

}  // namespace widgets

#include "platform/widgets/Form.h"

namespace widgets {

template <class T, class... Args>
T* Application::createForm(T*& reference, Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    own(*form);
    reference = form;
    form->runCreate();
    return form;
}

template <class T, class... Args>
T* Application::createOwnedForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    own(*form);
    form->runCreate();
    return form;
}

}  // namespace widgets
