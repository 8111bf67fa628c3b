/*
 * A plain colour with one byte each for red, green and blue; black by default and compared member
 * by member.
 */
#pragma once

#include <cstdint>

namespace report {

// An opaque RGB colour.
struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color white() { return {255, 255, 255}; }
    bool operator==(const Color&) const = default;
};

}  // namespace report
