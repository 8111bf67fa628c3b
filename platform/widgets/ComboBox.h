#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace widgets {

// A drop-down list that cannot be typed into. OnChange fires when the user picks an item (not when
// code sets the index); OnCloseUp when the list closes. Both are dispatched (guarded).
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const std::string& name = {});

    void setItems(const std::vector<std::string>& items);
    std::vector<std::string> items() const;
    int itemIndex() const { return currentIndex(); }  // -1 when none
    void setItemIndex(int index);
    std::string text() const { return currentText().toStdString(); }

    NotifyEvent onChange;
    NotifyEvent onCloseUp;

    void showPopup() override;
    void hidePopup() override;

private:
    bool dropped_ = false;
};

}  // namespace widgets
