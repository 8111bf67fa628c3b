#pragma once

#include <cstdint>

namespace report {

// Horizontal alignment of a text inside its box; texts always sit at the top of the box.
enum class Alignment : uint8_t { Left, Center, Right };

}  // namespace report
