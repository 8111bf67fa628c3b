#pragma once

#include <string>

#include "platform/report/ElementVisitor.h"
#include "platform/report/FieldBinding.h"
#include "platform/report/TextElement.h"

namespace report {

class Group;

// The sum of a numeric column, or the count of rows, over the rows of its report (or sub-report) traversed since
// the last break of the reset group, or since the start when no group is given.
class Total : public TextElement {
public:
    enum class Kind { Sum, Count };

    using TextElement::TextElement;

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    FieldBinding& binding() { return binding_; }
    const FieldBinding& binding() const { return binding_; }
    const std::string& field() const { return binding_.field(); }
    void setField(std::string field) { binding_.setField(std::move(field)); }
    void setPipeline(const Pipeline& pipeline) { binding_.setPipeline(pipeline); }

    const Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(const Group* group) { resetGroup_ = group; }

    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

    bool blankWhenZero() const { return blankWhenZero_; }
    void setBlankWhenZero(bool blank) { blankWhenZero_ = blank; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    Kind kind_ = Kind::Sum;
    FieldBinding binding_;
    const Group* resetGroup_ = nullptr;
    std::string displayFormat_;
    bool blankWhenZero_ = false;
};

}  // namespace report
