#pragma once

#include <string>

namespace formkit {

// The warning box of a report's checks: the text with one OK button.
void showWarning(const std::string& text);

}  // namespace formkit
