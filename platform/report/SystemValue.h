#pragma once

#include <string>

#include "platform/report/ElementVisitor.h"
#include "platform/report/TextElement.h"

namespace report {

// A value the engine knows: the moment the generation started, or the page number. Page numbers count within
// a numbering section (the whole report, or each group that restarts them).
class SystemValue : public TextElement {
public:
    enum class Kind {
        PrintDateTime,      // display format, default "dd/mm/yyyy hh:nn:ss"
        PrintDate,          // display format, default "dd/mm/yyyy"
        PageNumber,         // "3"
        PageCount,          // "7"
        PageDescription,    // "Página 3" (the report's page word)
        PageSetDescription  // "Página 3 de 7"
    };

    using TextElement::TextElement;

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

    bool dependsOnPage() const { return kind_ != Kind::PrintDateTime && kind_ != Kind::PrintDate; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    Kind kind_ = Kind::PrintDateTime;
    std::string displayFormat_;
};

}  // namespace report
