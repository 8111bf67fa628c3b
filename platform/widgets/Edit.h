#pragma once

#include <QLineEdit>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A one-line edit box. Its text is UTF-8 in the system's API; OnChange fires for every change of the
// text, typed or set by code (dispatched: guarded). AutoSelect selects the whole text when the box is
// entered other than by the mouse.
class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr, const std::string& name = {});

    std::string text() const { return QLineEdit::text().toStdString(); }
    void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }
    void setText(const char* text) { setText(std::string(text)); }
    using QLineEdit::setText;

    int maxLength() const { return QLineEdit::maxLength(); }
    void setMaxLength(int length);  // 0 = no limit

    bool autoSelect = true;
    NotifyEvent onChange;

    void doEnter(Qt::FocusReason reason) override;
};

}  // namespace widgets
