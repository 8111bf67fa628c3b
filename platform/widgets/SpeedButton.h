#pragma once

#include <QToolButton>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A flat tool button with a glyph above its caption ("&" marks the accelerator) and a hint. It never
// takes the focus, so clicking it leaves the focused control (and its exit check) alone. A click by the
// user is dispatched (guarded); click() from code runs the handler even when the button is disabled,
// and its exceptions reach the caller.
class SpeedButton : public QToolButton, public Control {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr, const std::string& name = {}, const std::string& caption = {});

    std::string caption() const override { return text().toStdString(); }
    void setCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }
    void setGlyph(const QIcon& glyph);

    void click();
    NotifyEvent onClick;
};

}  // namespace widgets
