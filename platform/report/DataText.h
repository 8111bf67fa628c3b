#pragma once

#include <string>
#include <vector>

#include "platform/report/ElementVisitor.h"
#include "platform/report/FieldBinding.h"
#include "platform/report/TextElement.h"

namespace report {

class Group;

// One column of the current row on one line. Numbers and dates take the display format when one is set
// (FormatFloat / FormatDateTime patterns), otherwise the column type's default text.
class DataText : public TextElement {
public:
    using TextElement::TextElement;

    FieldBinding& binding() { return binding_; }
    const FieldBinding& binding() const { return binding_; }
    const std::string& field() const { return binding_.field(); }
    void setField(std::string field) { binding_.setField(std::move(field)); }
    void setPipeline(const Pipeline& pipeline) { binding_.setPipeline(pipeline); }

    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

    // A numeric zero prints as nothing.
    bool blankWhenZero() const { return blankWhenZero_; }
    void setBlankWhenZero(bool blank) { blankWhenZero_ = blank; }

    // A text equal to the one this element produced for the row before is left out; it prints again on the
    // first row of a page (unless switched off) and on the first row after a break of one of the given groups.
    bool suppressRepeated() const { return suppressRepeated_; }
    void setSuppressRepeated(bool suppress) { suppressRepeated_ = suppress; }
    bool reprintOnNewPage() const { return reprintOnNewPage_; }
    void setReprintOnNewPage(bool reprint) { reprintOnNewPage_ = reprint; }
    const std::vector<const Group*>& reprintOnGroups() const { return reprintOnGroups_; }
    void addReprintOnGroup(const Group& group) { reprintOnGroups_.push_back(&group); }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    FieldBinding binding_;
    std::string displayFormat_;
    bool blankWhenZero_ = false;
    bool suppressRepeated_ = false;
    bool reprintOnNewPage_ = true;
    std::vector<const Group*> reprintOnGroups_;
};

}  // namespace report
