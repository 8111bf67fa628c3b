/*
 * Wraps QCheckBox so that onClick fires once per state change; a flag set around the base call
 * tells a user toggle from one made by code.
 */
#include "platform/widgets/CheckBox.h"

#include "platform/widgets/Guard.h"

namespace widgets {

CheckBox::CheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : QCheckBox(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setCaption(caption);
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (!settingFromCode_ && onClick)
            guard([this] { onClick(*this); });
    });
}

void CheckBox::setChecked(bool checked) {
    if (checked == isChecked())
        return;
    // While the flag is set, the toggled slot skips onClick, so onClick is called once below,
    // unguarded.
    settingFromCode_ = true;
    QCheckBox::setChecked(checked);
    settingFromCode_ = false;
    if (onClick)
        onClick(*this);
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return togglesOnWholeRow_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

}  // namespace widgets
