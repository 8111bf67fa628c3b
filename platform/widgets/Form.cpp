/*
 * A QDialog-based form with its own event model. Create, show, close and destroy handlers run
 * through guard. showModal runs nested event loops until modalResult is set and the close checks
 * allow it. A key chain of popup shortcuts, key down and key press, with form preview, may cancel
 * or replace a key. Focus is tracked in focused_ as it moves through nested controls, so each
 * control gets doExit and doEnter, and focusSerial_ lets a newer move cut short an older one.
 */
#include "platform/widgets/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QShowEvent>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/TranslationTable.h"

namespace widgets {

namespace {

// The character a key press types, as the key-press chain sees it; null for keys that type none.
QChar characterOf(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Enter, Esc and Backspace map first, whatever the modifiers.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QChar(keyEnter);
    if (key == Qt::Key_Escape)
        return QChar(keyEscape);
    if (key == Qt::Key_Backspace)
        return QChar(keyBackspace);
    // Alt combinations type no character.
    if (mods & Qt::AltModifier)
        return {};
    // Example: Ctrl+A gives 1 and Ctrl+Z gives 26.
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    const QString text = event.text();
    // Other control characters and DEL type nothing.
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127)
        return {};
    return text[0];
}

// The key code that goes with a replacement character.
int keyOf(QChar c) {
    switch (c.unicode()) {
    case keyEnter:
        return Qt::Key_Return;
    case keyEscape:
        return Qt::Key_Escape;
    case keyBackspace:
        return Qt::Key_Backspace;
    default:
        break;
    }
    // Letters map through upper case because Qt's key codes for A to Z equal 'A' to 'Z'; example:
    // 'b' gives Qt::Key_B. Anything outside printable ASCII is Key_unknown.
    const QChar upper = c.toUpper();
    if (upper.unicode() >= 0x20 && upper.unicode() < 0x7f)
        return upper.unicode();
    return Qt::Key_unknown;
}

bool containsOrIs(const QWidget* outer, const QWidget* inner) {
    // A null outer matches only a null inner.
    return outer == inner || (outer && outer->isAncestorOf(inner));
}

}  // namespace

Form::Form(QWidget* owner) : QDialog(owner) {
    // A form never counts for ending the host's event loop when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    // Every form is registered with the application when built and unregistered in the destructor.
    Application::instance().registerForm(*this);
}

Form::~Form() {
    // Forms owned by this one are freed first, each with its own destroy handler.
    for (Form* child : findChildren<Form*>(Qt::FindDirectChildrenOnly))
        child->free();
    // Ends a running modal loop; showModal then sees its QPointer become null and returns Cancel.
    if (loop_)
        loop_->exit();
    Application::instance().unregisterForm(*this);
}

std::string Form::name() const { return objectName().toStdString(); }

void Form::setName(const std::string& name) { setObjectName(QString::fromStdString(name)); }

std::string Form::caption() const { return windowTitle().toStdString(); }

void Form::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Form::runCreate() {
    // The create step runs once per form, however often it is called.
    if (created_)
        return;
    created_ = true;
    // Translation tables are told before onCreate runs.
    for (TranslationTable* table : findChildren<TranslationTable*>(Qt::FindDirectChildrenOnly))
        table->formCreated();
    if (onCreate)
        guard([this] { onCreate(*this); });
}

void Form::setModalResult(ModalResult result) {
    modalResult_ = result;
    // Setting None only records it; any other result ends the current modal loop.
    if (loop_ && result != ModalResult::None)
        loop_->exit();
}

ModalResult Form::showModal() {
    // A form that is visible, disabled or already modal cannot start a modal showing.
    if (isVisible() || !isEnabled() || modal_)
        throw core::Exception("Cannot make a visible window modal");
    modalResult_ = ModalResult::None;
    modal_ = true;
    // The form may be deleted inside the loop or a handler, so every step checks self.
    QPointer<Form> self(this);
    setWindowModality(Qt::ApplicationModal);
    try {
        show();
        bool announced = false;
        // Loops until a close is accepted: the event loop runs until a result is set, then
        // closeModal may veto it by resetting the result to None.
        while (self) {
            if (modalResult_ == ModalResult::None) {
                QEventLoop loop;
                loop_ = &loop;
                Application& application = Application::instance();
                // onModalLoop is announced once per showModal call, not once per loop pass.
                if (!announced && application.onModalLoop) {
                    announced = true;
                    application.onModalLoop(*this);
                }
                // The announcement handler may already have set a result or deleted the form.
                if (self && modalResult_ == ModalResult::None)
                    loop.exec(QEventLoop::DialogExec);
                if (self)
                    loop_ = nullptr;
            }
            if (!self)
                break;
            closeModal();
            if (modalResult_ != ModalResult::None)
                break;
        }
    } catch (...) {
        // An exception from show or a handler leaves the form hidden and non-modal before it
        // propagates.
        if (self) {
            loop_ = nullptr;
            modal_ = false;
            hide();
            setWindowModality(Qt::NonModal);
        }
        throw;
    }
    // A form deleted while modal reports Cancel.
    if (!self)
        return ModalResult::Cancel;
    modal_ = false;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

// The end of a modal showing: the close query and the close handler may keep the form open.
void Form::closeModal() {
    CloseAction action = CloseAction::None;
    guard([&] {
        // When the close query refuses, action stays None, which resets the result and keeps the
        // form open.
        if (closeQuery()) {
            action = CloseAction::Hide;
            if (onClose)
                onClose(*this, action);
        }
    });
    if (action == CloseAction::None)
        modalResult_ = ModalResult::None;
    else if (action == CloseAction::Free)
        release();
}

bool Form::closeQuery() {
    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(*this, canClose);
    return canClose;
}

void Form::close() {
    // A modal form closes by ending its loop; closeModal then runs the query and the handlers.
    if (modal_) {
        setModalResult(ModalResult::Cancel);
        return;
    }
    if (!closeQuery())
        return;
    // Hide is the default when onClose leaves the action untouched.
    CloseAction action = CloseAction::Hide;
    if (onClose)
        onClose(*this, action);
    switch (action) {
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Free:
        hide();
        release();
        break;
    case CloseAction::Minimize:
        showMinimized();
        break;
    case CloseAction::None:
        break;
    }
}

// Deferred; event() runs the destroy handler when the DeferredDelete arrives.
void Form::release() { deleteLater(); }

void Form::free() {
    // The destroy handler runs before immediate deletion; destroyed_ keeps it from running again
    // if a deferred delete is also pending.
    runDestroy();
    delete this;
}

void Form::runDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    if (onDestroy)
        guard([this] { onDestroy(*this); });
}

QWidget* Form::activeControl() const {
    QWidget* focus = focusWidget();
    // Focus on the form itself counts as no active control.
    return focus == this ? nullptr : focus;
}

void Form::setActiveControl(QWidget* control) {
    if (control) {
        if (!isAncestorOf(control))
            throw core::Exception("The control '" + control->objectName().toStdString() + "' is not on the form '" +
                                  name() + "'");
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // suppressFocus_ keeps focusMovedTo from reacting to this setFocus; the explicit move then
    // gives every control being left its exit handler.
    suppressFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    suppressFocus_ = false;
    moveFocusTo(this, Qt::OtherFocusReason);
}

void Form::selectNext(QWidget* current, bool forward) {
    // Without a current widget, the search starts from the focused widget, else from the form.
    QWidget* start = current ? current : focusWidget();
    if (!start)
        start = this;
    QWidget* w = start;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Skips the form itself and any widget outside it, disabled, hidden, with a focus proxy or
        // without tab focus.
        if (w != this && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w && w != start);
}

QWidget* Form::findControl(const std::string& name) const { return find<QWidget>(name); }

bool Form::dispatchKeyPress(QWidget* receiver, QKeyEvent& event) {
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;      // focus navigation stays Qt's
    bool consumed = true;  // a failing handler ends the key
    // When the chain throws, consumed stays true, so the key is dropped.
    guard([&] { consumed = runKeyChain(receiver, event); });
    return consumed;
}

// Popup-menu shortcuts from the focused control outwards, then key down (form first with key preview,
// then the control), then key press the same way; a handler cancels by setting the key to 0.
bool Form::runKeyChain(QWidget* receiver, QKeyEvent& event) {
    const QKeySequence shortcut = shortcutOf(event.key(), event.modifiers());
    // Walks from the receiver outwards and stops at the form, so menus outside the form are never
    // asked.
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        PopupMenu* menu = nullptr;
        if (w == this)
            menu = popupMenu;
        else if (auto* control = dynamic_cast<Control*>(w))
            menu = control->popupMenu;
        if (menu && menu->dispatchShortcut(shortcut))
            return true;
        if (w == this)
            break;
    }
    // Handlers may delete the receiver; a deleted target ends the key as consumed.
    QPointer<QWidget> target(receiver);
    Control* control = controlOf(receiver, this);
    const Qt::KeyboardModifiers shift = event.modifiers();
    int key = event.key();
    // With keyPreview, the form's handler sees the key before the control's.
    if (keyPreview && onKeyDown) {
        onKeyDown(*this, key, shift);
        if (key == 0)
            return true;
    }
    if (control && control->onKeyDown && target) {
        control->onKeyDown(control->widget(), key, shift);
        if (key == 0)
            return true;
    }
    if (!target)
        return true;
    const QChar typed = characterOf(event);
    // For a key that types nothing: an unchanged code goes back to Qt untouched, and a changed one
    // is re-sent as a new key event.
    if (typed.isNull()) {
        if (key == event.key())
            return false;
        QKeyEvent replacement(QEvent::KeyPress, key, event.modifiers());
        Application::instance().sendUnfiltered(target, &replacement);
        return true;
    }
    QChar c = typed;
    if (keyPreview && onKeyPress) {
        onKeyPress(*this, c);
        if (c.isNull())
            return true;
    }
    if (control && target) {
        if (control->onKeyPress) {
            control->onKeyPress(control->widget(), c);
            if (c.isNull())
                return true;
        }
        // filterKeyPress may cancel the character or replace it, like a handler.
        control->filterKeyPress(c);
        if (c.isNull())
            return true;
    }
    if (!target)
        return true;
    // Nothing changed, so Qt handles the original event.
    if (c == typed && key == event.key())
        return false;
    // When only the character changed, the key code comes from keyOf; example: 'a' replaced by
    // '\r' is sent as Key_Return with text "\r".
    QKeyEvent replacement(QEvent::KeyPress, c == typed ? key : keyOf(c), event.modifiers(), QString(c));
    Application::instance().sendUnfiltered(target, &replacement);
    return true;
}

void Form::focusMovedTo(QWidget* widget, Qt::FocusReason reason) {
    if (suppressFocus_)
        return;
    guard([&] { moveFocusTo(widget, reason); });
}

// As the focus moves, the controls it leaves get their exit handlers (innermost first) and the controls
// it enters their enter handlers (outermost first). A handler that moves the focus again starts a newer
// move, which ends this one.
void Form::moveFocusTo(QWidget* target, Qt::FocusReason reason) {
    // Each move takes a new serial; a handler that moves focus again bumps it, and this older move
    // then stops.
    const unsigned serial = ++focusSerial_;
    // With no tracked widget yet, the walk starts from the form.
    if (!focused_)
        focused_ = this;
    // Example: moving from an edit in panel P1 to an edit in panel P2 exits the edit and then P1,
    // stopping at the form, which contains the target.
    while (focused_ && focused_ != this && !containsOrIs(focused_, target)) {
        QWidget* leaving = focused_;
        if (auto* control = dynamic_cast<Control*>(leaving))
            control->doExit();
        if (serial != focusSerial_)
            return;
        focused_ = leaving->parentWidget();
    }
    if (!focused_)
        focused_ = this;
    while (focused_ != target) {
        QWidget* next = target;
        // Finds the child of focused_ that lies on the path to the target, so controls are entered
        // outermost first.
        while (next->parentWidget() && next->parentWidget() != focused_)
            next = next->parentWidget();
        if (next->parentWidget() != focused_)
            return;  // the target is not inside the form
        focused_ = next;
        if (auto* control = dynamic_cast<Control*>(next))
            control->doEnter(reason);
        if (serial != focusSerial_)
            return;
    }
}

bool Form::dispatchContextMenu(QWidget* receiver, const QPoint& globalPos) {
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        PopupMenu* menu = nullptr;
        if (w == this)
            menu = popupMenu;
        else if (auto* control = dynamic_cast<Control*>(w))
            menu = control->popupMenu;
        if (menu) {
            menu->popup(globalPos);
            return true;
        }
        // Text boxes without a menu of their own keep their editing menu.
        if (w == this || w->inherits("QLineEdit") || w->inherits("QPlainTextEdit") || w->inherits("QTextEdit"))
            break;
    }
    return false;
}

bool Form::event(QEvent* event) {
    // A deferred deletion from release runs the destroy handler before QDialog handles it.
    if (event->type() == QEvent::DeferredDelete)
        runDestroy();
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows from the window system do not run onShow.
    if (!event->spontaneous() && onShow)
        guard([this] { onShow(*this); });
}

void Form::closeEvent(QCloseEvent* event) {
    // Qt's own close is refused; close() decides through the close query and onClose.
    event->ignore();
    guard([this] { close(); });
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Not QDialog's: Esc and Enter do nothing unless the form's handlers or menus say so.
    QWidget::keyPressEvent(event);
}

}  // namespace widgets
