/*
 * Sets up a non-editable QComboBox with the library's handlers. The activated signal, which Qt
 * sends only for user picks, runs onChange. The popup overrides track whether a list was shown, so
 * onCloseUp runs once per closing.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Guard.h"

namespace widgets {

ComboBox::ComboBox(QWidget* parent, const std::string& name)
    : QComboBox(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

void ComboBox::setItems(const std::vector<std::string>& items) {
    clear();
    for (const std::string& item : items)
        addItem(QString::fromStdString(item));
    // No item is chosen after a refill, so itemIndex reads -1 until one is picked or set.
    setCurrentIndex(-1);
}

std::vector<std::string> ComboBox::items() const {
    std::vector<std::string> result;
    for (int i = 0; i < count(); ++i)
        result.push_back(itemText(i).toStdString());
    return result;
}

void ComboBox::setItemIndex(int index) {
    if (index < -1 || index >= count())
        throw core::Exception("Combo box '" + name() + "': item index " + std::to_string(index) + " out of range");
    setCurrentIndex(index);
}

void ComboBox::showPopup() {
    dropped_ = true;
    QComboBox::showPopup();
}

void ComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Only a hide that follows showPopup counts as a close-up; a hide with no list shown runs no
    // handler.
    if (!dropped_)
        return;
    dropped_ = false;
    if (onCloseUp)
        guard([this] { onCloseUp(*this); });
}

}  // namespace widgets
