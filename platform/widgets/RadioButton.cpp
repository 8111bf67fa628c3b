/*
 * A radio button runs onClick each time it becomes checked: a user's toggle goes through guard,
 * while setChecked raises settingFromCode_ to silence that path and calls onClick directly, so its
 * exceptions reach the caller.
 */
#include "platform/widgets/RadioButton.h"

#include "platform/widgets/Guard.h"

namespace widgets {

RadioButton::RadioButton(QWidget* parent, const std::string& name, const std::string& caption)
    : QRadioButton(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setCaption(caption);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on && !settingFromCode_ && onClick)
            guard([this] { onClick(*this); });
    });
}

void RadioButton::setChecked(bool checked) {
    // An unchanged state fires nothing.
    if (checked == isChecked())
        return;
    settingFromCode_ = true;
    QRadioButton::setChecked(checked);
    settingFromCode_ = false;
    if (checked && onClick)
        onClick(*this);
}

}  // namespace widgets
