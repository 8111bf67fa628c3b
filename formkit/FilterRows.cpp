/*
 * Builds the filter-row pieces of the report screens. Each helper creates or styles one widget and
 * places it at the rectangle its caller passes; created widgets are returned to the caller.
 */
#include "formkit/FilterRows.h"

#include <QRect>
#include <QStyle>

#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

widgets::CheckBox* filterCheckBox(QWidget* parent, const std::string& name, const std::string& caption,
                                  const QRect& at) {
    auto* check = new widgets::CheckBox(parent, name, caption);
    check->setGeometry(at);
    return check;
}

widgets::SpeedButton* searchButton(QWidget* parent, const std::string& name, const QRect& at) {
    auto* button = new widgets::SpeedButton(parent, name);
    // The glyph comes from the parent's style as its standard look-up icon, so it follows
    // whichever style is running.
    button->setGlyph(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setGeometry(at);
    return button;
}

void placeDescription(widgets::Label& label, const QRect& at) {
    label.setBold(true);
    label.setFontColor(widgets::clNavy());
    label.setGeometry(at);
}

}  // namespace formkit
