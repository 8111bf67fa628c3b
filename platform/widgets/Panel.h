#pragma once

#include <QFrame>
#include <string>

#include "platform/widgets/Control.h"

namespace widgets {

// A container, optionally with a centred caption and a bevel. Layouts place its children.
class Panel : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const std::string& name = {});

    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    void setBevel(bool raised);  // false: no bevel

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};

}  // namespace widgets
