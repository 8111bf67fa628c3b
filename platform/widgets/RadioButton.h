#pragma once

#include <QRadioButton>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A radio button (exclusive among its siblings). OnClick fires when it becomes checked: by the user
// (guarded) or by setChecked(true) from code (exceptions reach the caller).
class RadioButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr, const std::string& name = {}, const std::string& caption = {});

    std::string caption() const override { return text().toStdString(); }
    void setCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }

    void setChecked(bool checked);
    NotifyEvent onClick;

private:
    bool settingFromCode_ = false;
};

}  // namespace widgets
