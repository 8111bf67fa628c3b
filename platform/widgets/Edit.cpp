/*
 * A QLineEdit used as a Control: every text change reaches onChange through guard, a maximum
 * length of 0 or less becomes 32767, and entry other than by mouse selects all when autoSelect is
 * set.
 */
#include "platform/widgets/Edit.h"

#include "platform/widgets/Guard.h"

namespace widgets {

Edit::Edit(QWidget* parent, const std::string& name) : QLineEdit(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

// 32767 is QLineEdit's own default maximum length.
void Edit::setMaxLength(int length) { QLineEdit::setMaxLength(length > 0 ? length : 32767); }

void Edit::doEnter(Qt::FocusReason reason) {
    if (autoSelect && reason != Qt::MouseFocusReason)
        selectAll();
    Control::doEnter(reason);
}

}  // namespace widgets
