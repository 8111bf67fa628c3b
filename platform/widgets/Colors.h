#pragma once

#include <QColor>

namespace widgets {

// Colours the forms use by name. The system colours follow the desktop's palette.
QColor clWindow();   // background of edit boxes
QColor clBtnFace();  // background of buttons and read-only boxes
QColor clBtnShadow();
inline QColor clNavy() { return QColor(0, 0, 128); }
inline QColor clWhite() { return QColor(255, 255, 255); }
inline QColor clBlack() { return QColor(0, 0, 0); }
inline QColor clRed() { return QColor(255, 0, 0); }
// A colour number of the platform: $00BBGGRR.
QColor colorOfNumber(int bgr);

}  // namespace widgets
