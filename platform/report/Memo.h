#pragma once

#include <string>
#include <vector>

#include "platform/report/ElementVisitor.h"
#include "platform/report/TextElement.h"

namespace report {

// A fixed text of several lines, word-wrapped by default.
class Memo : public TextElement {
public:
    explicit Memo(std::string name) : TextElement(std::move(name)) { setWordWrap(true); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }  // lines separated by CR LF, LF or CR
    void setLines(const std::vector<std::string>& lines);

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    std::string text_;
};

}  // namespace report
