/*
 * Builds one radio button per item in a grid of columns and keeps itemIndex_ as the only record of
 * the choice. setItems and setColumns both rebuild the buttons, and each button's toggled signal
 * reaches buttonToggled with its index. settingFromCode_ marks the toggles that setItemIndex
 * causes, so they neither set the index nor fire onClick; setItemIndex then fires onClick itself,
 * unguarded.
 */
#include "platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Guard.h"

namespace widgets {

RadioGroup::RadioGroup(QWidget* parent, const std::string& name, const std::string& caption)
    : QGroupBox(parent), Control(static_cast<QWidget&>(*this)), group_(new QButtonGroup(this)),
      layout_(new QGridLayout(this)) {
    setName(name);
    setCaption(caption);
    group_->setExclusive(true);
}

void RadioGroup::setItems(const std::vector<std::string>& items) {
    items_ = items;
    // A new item list starts with no choice, so every rebuilt button comes up unchecked;
    // setColumns keeps the index, so a re-layout keeps the choice.
    itemIndex_ = -1;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    if (columns < 1)
        throw core::Exception("A radio group needs at least one column");
    columns_ = columns;
    rebuild();
}

void RadioGroup::rebuild() {
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    const int count = static_cast<int>(items_.size());
    // Rows per column, rounded up: 7 items in 3 columns give 3 rows, and items 0-2 fill the first
    // column, 3-5 the second and 6 the third.
    const int perColumn = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto* b = new QRadioButton(QString::fromStdString(items_[i]), this);
        group_->addButton(b, i);
        // The row is i % perColumn and the column i / perColumn: item 4 with 3 per column lands in
        // row 1, column 1.
        layout_->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
        connect(b, &QAbstractButton::toggled, this, [this, i](bool checked) { buttonToggled(i, checked); });
        // The connection is already made, but the toggle this causes for the current item is
        // ignored by buttonToggled because i equals itemIndex_.
        b->setChecked(i == itemIndex_);
        buttons_.push_back(b);
    }
}

void RadioGroup::buttonToggled(int index, bool checked) {
    // Ignores unchecks (the exclusive group unchecks the previous button), toggles made by
    // setItemIndex, and re-checks of the current item.
    if (!checked || settingFromCode_ || index == itemIndex_)
        return;
    itemIndex_ = index;
    if (onClick)
        guard([this] { onClick(*this); });
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        throw core::Exception("Radio group '" + name() + "': item index " + std::to_string(index) + " out of range");
    if (index == itemIndex_)
        return;
    settingFromCode_ = true;
    if (index < 0) {
        // An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity
        // is lifted while every button is cleared.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    settingFromCode_ = false;
    // Set after the flag is cleared; the toggles above were ignored, so this is the only place the
    // new index is stored.
    itemIndex_ = index;
    if (onClick)
        onClick(*this);
}

QRadioButton* RadioGroup::button(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size()))
        throw core::Exception("Radio group '" + name() + "': no item " + std::to_string(index));
    return buttons_[index];
}

}  // namespace widgets
