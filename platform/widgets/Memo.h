#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace widgets {

// A multi-line edit box holding lines of text. Tab moves to the next control. Without WantReturns,
// Enter types no line break (the key goes on to the form).
class Memo : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr, const std::string& name = {});

    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
    void addLine(const std::string& line);
    std::string text() const { return toPlainText().toStdString(); }
    void setText(const std::string& text) { setPlainText(QString::fromStdString(text)); }
    void clear() { QPlainTextEdit::clear(); }

    bool wantReturns = true;
    NotifyEvent onChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace widgets
