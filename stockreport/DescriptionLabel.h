#pragma once

#include <QString>

#include "platform/widgets/Label.h"

namespace stockreport {

// The description beside a code box: the caption stays whole (the report headers print it), while the
// label shows as many whole words as fit its width followed by "…", and the whole text as its tool tip.
class DescriptionLabel : public widgets::Label {
public:
    DescriptionLabel(QWidget* parent, const std::string& name, const std::string& caption);

    void setCaption(const std::string& caption) override;

    // What the label shows at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stockreport
