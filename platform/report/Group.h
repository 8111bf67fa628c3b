#pragma once

#include <string>

#include "platform/report/Band.h"

namespace report {

class DataText;

// A run of consecutive rows of the report's pipeline that share a break value: the value of a column, or the
// text that a data element (normally one of the group's own header) prints for the row. A break of a group also
// breaks every group inside it.
class Group {
public:
    explicit Group(std::string name);

    const std::string& name() const { return name_; }

    const std::string& breakField() const { return breakField_; }
    void setBreakField(std::string field);
    const DataText* breakElement() const { return breakElement_; }
    void setBreakElement(const DataText& element);

    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

    // Moves the whole group to a new page when it does not fit in what is left of the page but fits on one page.
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool keep) { keepTogether_ = keep; }
    // Starts every group on a new page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool newPage) { newPage_ = newPage; }
    // Starts every group on a new page whose number is 1; "page N of M" counts the group's pages.
    bool resetPageNumber() const { return resetPageNumber_; }
    void setResetPageNumber(bool reset) { resetPageNumber_ = reset; }
    // Prints the header again at the top of a page that continues the group with its rows; a footer pushed
    // alone onto a new page prints without it.
    bool reprintHeaderOnNewPage() const { return reprintHeaderOnNewPage_; }
    void setReprintHeaderOnNewPage(bool reprint) { reprintHeaderOnNewPage_ = reprint; }

private:
    std::string name_;
    std::string breakField_;
    const DataText* breakElement_ = nullptr;
    Band header_{BandKind::GroupHeader};
    Band footer_{BandKind::GroupFooter};
    bool keepTogether_ = false;
    bool newPage_ = false;
    bool resetPageNumber_ = false;
    bool reprintHeaderOnNewPage_ = false;
};

}  // namespace report
