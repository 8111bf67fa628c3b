#pragma once

#include <string>

namespace host {

// A small valid 24-bit Windows bitmap (32 x 16 pixels) for the demo companies' logo: the file's bytes.
std::string demoLogoBitmap();

}  // namespace host
