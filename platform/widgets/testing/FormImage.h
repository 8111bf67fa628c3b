#pragma once

#include <string>

class QWidget;

namespace widgets {

// Saves what a form (or any widget) shows as a PNG file, for a person to look at. Raises when the
// file cannot be written.
void saveWidgetImage(QWidget& widget, const std::string& path);

}  // namespace widgets
