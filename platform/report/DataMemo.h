#pragma once

#include <string>

#include "platform/report/ElementVisitor.h"
#include "platform/report/FieldBinding.h"
#include "platform/report/TextElement.h"

namespace report {

// A text column of the current row printed over several lines, word-wrapped by default.
class DataMemo : public TextElement {
public:
    explicit DataMemo(std::string name) : TextElement(std::move(name)) { setWordWrap(true); }

    FieldBinding& binding() { return binding_; }
    const FieldBinding& binding() const { return binding_; }
    const std::string& field() const { return binding_.field(); }
    void setField(std::string field) { binding_.setField(std::move(field)); }
    void setPipeline(const Pipeline& pipeline) { binding_.setPipeline(pipeline); }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    FieldBinding binding_;
};

}  // namespace report
