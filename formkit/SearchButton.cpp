/*
 * Creates a SpeedButton with the given caption, a glyph taken from the application style's
 * standard icons, and a minimum size of 70 by 26.
 */
#include "formkit/SearchButton.h"

#include <QApplication>

#include "platform/widgets/SpeedButton.h"

namespace formkit {

widgets::SpeedButton* SearchButton(QWidget* parent, const char* name, const char* caption,
                                   QStyle::StandardPixmap glyph) {
    auto* b = new widgets::SpeedButton(parent, name, caption);
    b->setGlyph(QApplication::style()->standardIcon(glyph));
    b->setMinimumSize(70, 26);
    return b;
}

}  // namespace formkit
