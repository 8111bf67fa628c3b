/*
 * Watches the whole application through an event filter for dialogs being shown, records their
 * text and answers them on a later event-loop turn. eventFilter never consumes an event, so every
 * dialog still shows normally. answer clicks a message box's escape or default button, or else
 * closes the dialog. textOf reads a message box's text, or the title and the visible label and
 * editor texts of another dialog.
 */
#include "host/app/DialogWatcher.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace host {

DialogWatcher::DialogWatcher(std::vector<std::string> keep) : keep_(std::move(keep)) { qApp->installEventFilter(this); }

DialogWatcher::~DialogWatcher() { qApp->removeEventFilter(this); }

bool DialogWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only top-level QDialog windows count; a dialog whose objectName is listed in keep_ passes
    // untouched and is neither recorded nor answered.
    if (!widget->isWindow() || !qobject_cast<QDialog*>(widget) ||
        std::find(keep_.begin(), keep_.end(), widget->objectName().toStdString()) != keep_.end())
        return false;
    messages_.push_back(textOf(*widget));
    // Answered once its own modal loop runs.
    QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(widget)] { answer(dialog); });
    return false;
}

void DialogWatcher::answer(QPointer<QWidget> dialog) {
    // By the time the zero timer fires, the dialog may have been destroyed (the QPointer is then
    // null) or already closed; in either case nothing is done.
    if (!dialog || !dialog->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog.data())) {
        QAbstractButton* button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (button) {
            button->click();
            return;
        }
    }
    dialog->close();
}

std::string DialogWatcher::textOf(QWidget& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        return box->text().toStdString();
    QStringList texts;
    if (!dialog.windowTitle().isEmpty())
        texts << dialog.windowTitle();
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&dialog))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(child))
            text = label->text();
        else if (auto* line = qobject_cast<QLineEdit*>(child))
            text = line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(child))
            text = plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(child))
            text = rich->toPlainText();
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    }
    // Parts are joined with ": ", so a title "Erro" and a label "Falhou" give "Erro: Falhou".
    return texts.join(": ").toStdString();
}

}  // namespace host
