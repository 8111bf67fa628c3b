#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/report/Alignment.h"
#include "platform/report/Color.h"
#include "platform/report/Rect.h"

namespace report {

// The primitives of a generated page, in millimetres from the paper's top left corner. They are drawn in order.

// One line of text, at the top of its box, aligned in it and clipped by it. The font is an index into the
// document's font table.
struct TextItem {
    Rect box;
    std::string text;  // UTF-8
    uint16_t font = 0;
    Alignment alignment = Alignment::Left;
    Color color = Color::black();
};

struct LineItem {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double weight = 0.75;  // points
    Color color = Color::black();
};

struct RectItem {
    Rect box;
    std::optional<Color> fill;
    std::optional<Color> frame;
    double frameWidth = 0.75;  // points
};

// A picture stretched over its box; the picture is an index into the document's image table.
struct ImageItem {
    Rect box;
    uint32_t image = 0;
};

struct CheckBoxItem {
    Rect box;
    bool checked = false;
    Color color = Color::black();
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem, CheckBoxItem>;

}  // namespace report
