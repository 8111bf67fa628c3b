#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <string>

#include "platform/widgets/Events.h"
#include "platform/widgets/ModalResult.h"

class QEventLoop;

namespace widgets {

class PopupMenu;

// A window of the system: its own modal loop, modal result, key preview with the key-down / key-press
// chain, popup-menu shortcuts dispatched by the form, enter/exit handling of its controls and the
// form events. QDialog's own Esc and default-button handling is switched off: the forms decide.
//
// Create forms through makeForm() or Application::createForm(), which run the creation handlers once
// the whole form, descendant included, is built; free them with free() or release(), which run the
// destroy handler first.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    std::string name() const;
    void setName(const std::string& name);
    std::string caption() const;
    void setCaption(const std::string& caption);
    // The class key that translation tables use for the form's own entries.
    const std::string& formClass() const { return formClass_; }
    void setFormClass(std::string key) { formClass_ = std::move(key); }

    int64_t tag = 0;
    bool keyPreview = false;         // the form sees keys before the focused control
    PopupMenu* popupMenu = nullptr;  // its item shortcuts work anywhere in the form

    NotifyEvent onCreate;
    NotifyEvent onShow;
    NotifyEvent onDestroy;
    CloseQueryEvent onCloseQuery;
    CloseEvent onClose;
    KeyEvent onKeyDown;        // with keyPreview
    KeyPressEvent onKeyPress;  // with keyPreview

    // Runs the translation tables and the creation handler; the factories call it once.
    void runCreate();
    bool created() const { return created_; }

    ModalResult modalResult() const { return modalResult_; }
    // While the form runs modally, a result other than None ends the modal loop (after the close query).
    void setModalResult(ModalResult result);
    // Shows the form modally in a loop of its own and returns its modal result. A result set while the
    // form is being shown (in its show handler) ends it at once.
    ModalResult showModal();
    bool inModalLoop() const { return modal_; }

    // Closing: a modal form gets the result Cancel; a modeless one asks onCloseQuery, then onClose
    // decides (hide by default, free, minimise or nothing).
    void close();
    // Frees the form once control returns to the event loop (safe from the form's own handlers).
    void release();
    // Runs the destroy handler and deletes the form now.
    void free();

    // The control with the focus, or null. Setting it moves the focus; clearing it runs the exit
    // handlers of the focused control (and its containers) now, and their exceptions reach the caller.
    QWidget* activeControl() const;
    void setActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void selectNext(QWidget* current = nullptr, bool forward = true);

    QWidget* findControl(const std::string& name) const;  // null when absent
    template <class T>
    T* find(const std::string& name) const {
        return findChild<T*>(QString::fromStdString(name));
    }

    // Entry points of the application's event filter.
    bool dispatchKeyPress(QWidget* receiver, QKeyEvent& event);
    void focusMovedTo(QWidget* widget, Qt::FocusReason reason);
    bool dispatchContextMenu(QWidget* receiver, const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool runKeyChain(QWidget* receiver, QKeyEvent& event);
    bool closeQuery();
    void closeModal();
    void moveFocusTo(QWidget* target, Qt::FocusReason reason);
    void runDestroy();

    std::string formClass_;
    ModalResult modalResult_ = ModalResult::None;
    bool created_ = false;
    bool modal_ = false;
    bool destroyed_ = false;
    bool suppressFocus_ = false;
    unsigned focusSerial_ = 0;
    QEventLoop* loop_ = nullptr;
    QPointer<QWidget> focused_;  // the control whose enter handler ran last, as the focus chain sees it
};

// Builds a form and runs its creation handlers. The caller owns it (or its Qt parent does).
template <class T, class... Args>
T* makeForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    form->runCreate();
    return form;
}

}  // namespace widgets
