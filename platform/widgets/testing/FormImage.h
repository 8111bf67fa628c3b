#pragma once

#include <string>

class QWidget;

namespace widgets {

// Saves what a form (or any widget) shows as a PNG file, for a person to look at. Raises when the
// file cannot be written.
void saveWidgetImage(QWidget& widget, const std::string& path);

// Where a test leaves such a picture: the folder named by KIRVO_SCREENSHOT_DIR, else the build's
// "screenshots" folder; never the working folder. The folder is made when missing.
std::string screenshotPath(const std::string& fileName);

}  // namespace widgets
