/*
 * Sets up a flat, bold tool button with navy text that never takes the focus, and routes both
 * kinds of click to onClick: a user click through guard, click() from code directly. setGlyph
 * switches the layout between text only and text under the icon.
 */
#include "platform/widgets/SpeedButton.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/Guard.h"

namespace widgets {

SpeedButton::SpeedButton(QWidget* parent, const std::string& name, const std::string& caption)
    : QToolButton(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setCaption(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, clNavy());
    setPalette(p);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            guard([this] { onClick(*this); });
    });
}

void SpeedButton::setGlyph(const QIcon& glyph) {
    setIcon(glyph);
    // A null glyph falls back to text only; any other shows the caption under the icon.
    setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void SpeedButton::click() {
    // Calls the handler directly: no enabled check and no guard, unlike the clicked signal above.
    if (onClick)
        onClick(*this);
}

}  // namespace widgets
