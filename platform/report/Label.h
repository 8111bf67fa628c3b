#pragma once

#include <string>

#include "platform/report/ElementVisitor.h"
#include "platform/report/TextElement.h"

namespace report {

// A fixed text (a caption); events may change it.
class Label : public TextElement {
public:
    using TextElement::TextElement;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    std::string text_;
};

}  // namespace report
