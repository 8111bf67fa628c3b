#pragma once

#include <QCheckBox>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A check box whose OnClick fires whenever its state changes: by the user (dispatched: guarded) or by
// setChecked from code (called directly: exceptions reach the caller).
class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr, const std::string& name = {}, const std::string& caption = {});

    std::string caption() const override { return text().toStdString(); }
    void setCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }

    void setChecked(bool checked);
    NotifyEvent onClick;

    // A click anywhere inside the box's bounds toggles it, not only on its caption: for a box as wide as its
    // row.
    void setTogglesOnWholeRow(bool whole) { togglesOnWholeRow_ = whole; }

protected:
    bool hitButton(const QPoint& pos) const override;

private:
    bool settingFromCode_ = false;
    bool togglesOnWholeRow_ = false;
};

}  // namespace widgets
