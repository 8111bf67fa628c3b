#include "platform/widgets/Memo.h"

#include <QKeyEvent>

#include "platform/widgets/Guard.h"

namespace widgets {

Memo::Memo(QWidget* parent, const std::string& name) : QPlainTextEdit(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> result;
    const QString text = toPlainText();
    if (text.isEmpty())
        return result;
    for (const QString& line : text.split('\n'))
        result.push_back(line.toStdString());
    // A final line break ends the last line; it does not start another one.
    if (text.endsWith('\n'))
        result.pop_back();
    return result;
}

void Memo::setLines(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    setPlainText(list.join('\n'));
}

void Memo::addLine(const std::string& line) {
    // appendPlainText starts a new block, so an empty memo gets no leading empty line.
    appendPlainText(QString::fromStdString(line));
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (!wantReturns && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace widgets
