#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/widgets/Control.h"

namespace widgets {

// A date box with masked entry ("__/__/____", or "__/__/____ __:__:__" with the time shown) and an
// empty state. The value is in days; an empty box reads 0, so `value() > 0` means a date was given.
// Leaving the box with an incomplete or impossible date raises the conversion error.
// A date box may keep a hidden time: a value given in code keeps its time of day while the box shows its
// date; once the person edits the date, the value is the typed day at midnight.
class DateEdit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr, const std::string& name = {}, bool withTime = false);

    bool withTime() const { return withTime_; }
    bool keepsHiddenTime() const { return keepsHiddenTime_; }
    void setKeepsHiddenTime(bool keeps) { keepsHiddenTime_ = keeps; }
    bool isEmpty() const;
    // 0 when empty; raises core::EConvertError naming the text when it is not a whole valid date.
    core::TDateTime value() const;
    void setValue(core::TDateTime value);  // a value <= 0 empties the box
    void clear();
    std::string text() const;       // the typed date ("" when empty)
    std::string shownText() const;  // what the box shows, mask placeholders included

    NotifyEvent onChange;

    void doExit() override;

private:
    bool withTime_;
    bool keepsHiddenTime_ = false;
    // The value setValue gave and the text it showed for it, while the box still shows that text.
    std::optional<core::TDateTime> hidden_;
    QString hiddenShown_;
};

}  // namespace widgets
