/*
 * Reads the system colours from the active group of the application palette.
 */
#include "platform/widgets/Colors.h"

#include <QApplication>
#include <QPalette>

namespace widgets {

QColor clWindow() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }

QColor clBtnFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

QColor clBtnShadow() { return QApplication::palette().color(QPalette::Active, QPalette::Dark); }

// The low byte is red, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
QColor colorOfNumber(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

}  // namespace widgets
