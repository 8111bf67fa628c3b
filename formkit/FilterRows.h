#pragma once

#include <string>

class QRect;
class QWidget;

namespace widgets {
class CheckBox;
class Label;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// The pieces both report screens build their filter rows of; each screen keeps its own pixel grid and
// passes the rectangle a piece takes.

// A check box at the rectangle.
widgets::CheckBox* filterCheckBox(QWidget* parent, const std::string& name, const std::string& caption,
                                  const QRect& at);

// A code box's search button: the look-up glyph, at the rectangle.
widgets::SpeedButton* searchButton(QWidget* parent, const std::string& name, const QRect& at);

// A code box's description as the screens show it (bold, navy), placed at the rectangle.
void placeDescription(widgets::Label& label, const QRect& at);

}  // namespace formkit
