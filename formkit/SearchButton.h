#pragma once

#include <QStyle>

class QWidget;
namespace widgets {
class SpeedButton;
}

namespace formkit {

// A toolbar button of the search dialogs: flat, glyph above the caption, 70 x 26 at least.
widgets::SpeedButton* SearchButton(QWidget* parent, const char* name, const char* caption,
                                   QStyle::StandardPixmap glyph);

}  // namespace formkit
