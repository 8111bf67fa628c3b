#pragma once

#include <QFont>
#include <QString>

#include "platform/report/FontSpec.h"

namespace report {

// The installed family that serves a layout's family: Arial by Liberation Sans (same metrics), Times New Roman
// by Liberation Serif, Courier New by Liberation Mono; other names pass unchanged.
QString installedFamily(const std::string& family);

// The Qt font of a layout font at pointSize points (the layout font's size times a zoom), unhinted so that its widths
// scale linearly from measuring to any device.
QFont qtFont(const FontSpec& fontSpec, double pointSize);

}  // namespace report
