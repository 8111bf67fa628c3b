#pragma once

#include <QGroupBox>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace widgets {

// A group of exclusive choices laid out in columns (filled column by column). OnClick fires whenever
// the item index changes: by the user (guarded) or by setItemIndex from code (exceptions reach the
// caller).
class RadioGroup : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr, const std::string& name = {}, const std::string& caption = {});

    std::string caption() const override { return title().toStdString(); }
    void setCaption(const std::string& caption) override { setTitle(QString::fromStdString(caption)); }

    void setItems(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const { return items_; }
    int columns() const { return columns_; }
    void setColumns(int columns);

    int itemIndex() const { return itemIndex_; }  // -1 when none is chosen
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

    NotifyEvent onClick;

private:
    void rebuild();
    void buttonToggled(int index, bool checked);

    std::vector<std::string> items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* layout_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool settingFromCode_ = false;
};

}  // namespace widgets
