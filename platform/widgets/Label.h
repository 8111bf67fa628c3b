/*
 * Declares Label, a QLabel that is also a Control; its caption is the label's own text, kept
 * nowhere else, so caption() reads back whatever setText last set.
 */
#pragma once

#include <QLabel>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A static text.
class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, const std::string& name = {}, const std::string& caption = {});

    std::string caption() const override { return text().toStdString(); }
    void setCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }
    void setBold(bool bold);
    void setFontColor(const QColor& color);
};

}  // namespace widgets
