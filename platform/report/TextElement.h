#pragma once

#include "platform/report/Alignment.h"
#include "platform/report/Color.h"
#include "platform/report/Element.h"
#include "platform/report/FontSpec.h"

namespace report {

// Common look of every element that prints text. A single-line text prints at the top of its box and is clipped
// by it; with word wrap the text breaks at blanks (a word wider than the box is not split) and at line breaks;
// with stretch the element grows downwards to hold every line and its band grows with it.
class TextElement : public Element {
public:
    using Element::Element;

    const FontSpec& font() const { return font_; }
    FontSpec& font() { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }

    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    bool stretches() const override { return stretch_; }

private:
    FontSpec font_;
    Color color_ = Color::black();
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    bool stretch_ = false;
};

}  // namespace report
