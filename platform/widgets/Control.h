#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/widgets/Events.h"

namespace widgets {

class PopupMenu;

// What every control of the library adds to its Qt widget: tag, enter/exit and key handlers, a popup
// menu whose shortcuts the form dispatches, a caption and a background colour. Controls inherit their
// Qt widget and this.
class Control {
public:
    explicit Control(QWidget& self) : self_(self) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget& widget() { return self_; }
    const QWidget& widget() const { return self_; }

    std::string name() const { return self_.objectName().toStdString(); }
    void setName(const std::string& name) { self_.setObjectName(QString::fromStdString(name)); }

    virtual std::string caption() const { return {}; }
    virtual void setCaption(const std::string&) {}
    std::string hint() const { return self_.toolTip().toStdString(); }
    void setHint(const std::string& hint) { self_.setToolTip(QString::fromStdString(hint)); }
    // Background colour (the window colour of edits, the face of panels).
    virtual void setColor(const QColor& color);
    QColor color() const;

    int64_t tag = 0;
    PopupMenu* popupMenu = nullptr;

    NotifyEvent onEnter;
    NotifyEvent onExit;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;

    // The focus reached or left this control (or a widget inside it). The defaults run onEnter/onExit;
    // a control may refuse to be left by taking the focus back instead of calling onExit.
    virtual void doEnter(Qt::FocusReason reason);
    virtual void doExit();
    // The control's own key filter, after onKeyPress (a control may change or cancel the character).
    virtual void filterKeyPress(QChar&) {}

private:
    QWidget& self_;
};

// The nearest control holding the widget (the widget itself included), not looking above `stop`.
Control* controlOf(QWidget* widget, const QWidget* stop);

}  // namespace widgets
