#pragma once

#include <string>

namespace formkit {

// The warning box of a report's checks: the text with one OK button.
void aviso(const std::string& texto);

}  // namespace formkit
