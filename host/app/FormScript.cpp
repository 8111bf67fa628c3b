/*
 * Lets a script fill a form's controls by objectName, acting through the focus and through
 * synthetic mouse and key events, so the form's own focus and exit handling runs. set finds the
 * named control, checks that it is shown and enabled, and dispatches on its type to a setter. Text
 * and combo boxes are entered with the focus, text boxes are left with Tab, and check boxes and
 * radio buttons are clicked. Every setter reads the control back and raises ScriptError when it
 * holds something other than what was asked.
 */
#include "host/app/FormScript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <utility>

#include "host/app/ScriptError.h"
#include "platform/core/Text.h"

namespace host {

namespace {

// For example, count 3 accepts "0" to "2", while "3" or "x" raises "takes an item index from 0 to
// 2".
int itemIndex(const std::string& name, const std::string& value, int count) {
    bool ok = false;
    const int index = QString::fromStdString(value).toInt(&ok);
    if (!ok || index < 0 || index >= count)
        throw ScriptError("'" + name + "' takes an item index from 0 to " + std::to_string(count - 1) + ", not '" +
                          value + "'");
    return index;
}

// The control holds something else than the value the script gave it (an exit check put the old value back,
// a click missed the box).
ScriptError notTaken(const std::string& name, const std::string& value, const QString& reads) {
    return ScriptError("'" + name + "' did not take '" + core::MessagePrefix(value) + "': it reads '" +
                       core::MessagePrefix(reads.toStdString()) + "'");
}

// A mouse click in the middle of the widget, through the application as a real one goes (the focus
// follows the widget's focus policy).
void click(QWidget& widget) {
    // The click lands on the centre in widget coordinates, with its screen position computed to
    // match; a press followed by a release is sent, as a real click delivers them.
    const QPointF local = QRectF(widget.rect()).center();
    const QPointF global = widget.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void key(QWidget& widget, int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Gives the control the focus, its window first made active again (a closed drop-down list may leave
// none active), so that the form sees the focus arrive and later leave.
void enter(QWidget& control, const std::string& name) {
    QWidget* window = control.window();
    // activateWindow does not take effect at once, so events are pumped in 20 ms slices for up to
    // 2 seconds until the window is active. If it never becomes active, the focus check below
    // decides.
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        const QDeadlineTimer deadline(2000);
        while (QApplication::activeWindow() != window && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    control.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    // A child of the control holding the focus is also accepted, for example an editor widget
    // inside a composite control.
    if (focused != &control && !control.isAncestorOf(focused))
        throw ScriptError("'" + name + "' cannot take the focus");
}

// Leaves the focused control with Tab, so its exit check runs.
void leave(QWidget& control) {
    QWidget* focused = QApplication::focusWidget();
    // Tab goes to whichever widget has the focus, falling back to the control itself when none has
    // it.
    key(focused ? *focused : control, Qt::Key_Tab);
    QApplication::processEvents();
}

bool validDate(const QString& text, bool withTime) {
    // Only the shape is checked, not whether the day or month exists, so "31/02/2024" passes here.
    static const QRegularExpression date(R"(^\d{2}/\d{2}/\d{4}$)");
    static const QRegularExpression dateTime(R"(^\d{2}/\d{2}/\d{4} \d{2}:\d{2}(:\d{2})?$)");
    return date.match(text).hasMatch() || (withTime && dateTime.match(text).hasMatch());
}

void setEdit(QLineEdit& edit, const std::string& name, const std::string& value) {
    if (edit.isReadOnly())
        throw ScriptError("'" + name + "' is read-only");
    QString text = QString::fromStdString(value);
    if (!edit.inputMask().isEmpty()) {
        // A mask containing ':' is taken as a date with a time.
        const bool withTime = edit.inputMask().contains(':');
        if (!text.isEmpty() && !validDate(text, withTime))
            throw ScriptError("'" + name + "' takes a date dd/mm/yyyy" + (withTime ? " [hh:mm[:ss]]" : "") +
                              " or an empty value, not '" + value + "'");
        // Missing time parts are padded to the full mask so the read-back comparison can match.
        // For example, "05/03/2024" becomes "05/03/2024 00:00:00" and "05/03/2024 10:30" becomes
        // "05/03/2024 10:30:00".
        if (withTime && text.size() == 10)
            text += " 00:00:00";
        else if (withTime && text.size() == 16)
            text += ":00";
    }
    enter(edit, name);
    // An unmasked box has all its text selected and replaced through insert; a masked box gets
    // setText, which lays the text into the mask.
    if (edit.inputMask().isEmpty()) {
        edit.selectAll();
        edit.insert(text);
    } else {
        edit.setText(text);
    }
    leave(edit);
    // A masked box reads its separators alone when empty.
    static const QRegularExpression anyDigit(R"(\d)");
    const bool empty = edit.inputMask().isEmpty() ? edit.text().isEmpty() : !edit.text().contains(anyDigit);
    // An empty value succeeds when the box reads empty; any other value must come back exactly, so
    // an exit check that rewrote or reformatted the text fails here.
    if (text.isEmpty() ? !empty : edit.text() != text)
        throw notTaken(name, value, edit.text());
}

void setMemo(QPlainTextEdit& memo, const std::string& name, const std::string& value) {
    if (memo.isReadOnly())
        throw ScriptError("'" + name + "' is read-only");
    enter(memo, name);
    // The script writes a line break as a backslash followed by n; the read-back in the error
    // turns real breaks back into that form.
    const QString text = QString::fromStdString(value).replace("\\n", "\n");
    memo.setPlainText(text);
    leave(memo);
    if (memo.toPlainText() != text)
        throw notTaken(name, value, memo.toPlainText().replace("\n", "\\n"));
}

void setCheckBox(QCheckBox& check, const std::string& name, const std::string& value) {
    if (value != "0" && value != "1")
        throw ScriptError("'" + name + "' takes 1 or 0, not '" + value + "'");
    // A click is sent only when the state differs, because a click toggles the box.
    if (check.isChecked() != (value == "1"))
        click(check);
    QApplication::processEvents();
    // What counts is the box's state, wherever on the row the click landed.
    if (check.isChecked() != (value == "1"))
        throw notTaken(name, value, check.isChecked() ? "1" : "0");
}

void setRadioGroup(QGroupBox& group, const std::string& name, const std::string& value) {
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    const int index = itemIndex(name, value, static_cast<int>(buttons.size()));
    for (QRadioButton* button : buttons) {
        // A button's id in its QButtonGroup is taken as the item number; without a group, its
        // position among the group box's radio buttons is used.
        const int id = button->group() ? button->group()->id(button) : static_cast<int>(buttons.indexOf(button));
        if (id == index) {
            if (!button->isEnabled())
                throw ScriptError("item " + value + " of '" + name + "' is disabled");
            click(*button);
            QApplication::processEvents();
            if (!button->isChecked())
                throw ScriptError("'" + name + "' did not take item " + value);
            return;
        }
    }
    // Reached when no button's id equals the index, for example when the group's ids start at 1.
    throw ScriptError("'" + name + "' has no item " + value);
}

void setComboBox(QComboBox& combo, const std::string& name, const std::string& value) {
    const int index = itemIndex(name, value, combo.count());
    enter(combo, name);
    // The item is picked in the opened pop-up list and confirmed with Return, so the choice goes
    // through the list the way a user's pick does.
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    list->setCurrentIndex(combo.model()->index(index, combo.modelColumn(), combo.rootModelIndex()));
    key(*list, Qt::Key_Return);
    QApplication::processEvents();
    if (combo.currentIndex() != index)
        throw ScriptError("'" + name + "' did not take item " + value);
}

}  // namespace

std::pair<std::string, std::string> FormScript::parseSetting(const std::string& setting) {
    // A missing '=' or an empty name is refused. The value may be empty or hold further '=' signs:
    // "A=B=C" gives name "A" and value "B=C".
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0)
        throw ScriptError("a setting is NAME=VALUE, not '" + setting + "'");
    return {setting.substr(0, equals), setting.substr(equals + 1)};
}

void FormScript::set(const std::string& name, const std::string& value) {
    QWidget* control = form_.findChild<QWidget*>(QString::fromStdString(name));
    if (!control)
        throw ScriptError("the form has no control named '" + name + "'");
    // isVisible is false for a control on a hidden page or inside a hidden parent, and such a
    // control can take neither the focus nor a click.
    if (!control->isVisible())
        throw ScriptError("'" + name + "' is not shown");
    if (!control->isEnabled())
        throw ScriptError("'" + name + "' is disabled");
    // A group box counts only when it holds radio buttons; any other control, such as a label or a
    // push button, takes no value.
    if (auto* check = qobject_cast<QCheckBox*>(control))
        setCheckBox(*check, name, value);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        setComboBox(*combo, name, value);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        setMemo(*memo, name, value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        setEdit(*edit, name, value);
    else if (auto* group = qobject_cast<QGroupBox*>(control); group && !group->findChildren<QRadioButton*>().isEmpty())
        setRadioGroup(*group, name, value);
    else
        throw ScriptError("'" + name + "' takes no value");
}

}  // namespace host
