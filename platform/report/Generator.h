#pragma once

#include <functional>
#include <optional>

#include "platform/core/DateTime.h"
#include "platform/report/Document.h"

namespace report {

class Report;

// Turns a report layout and its open datasets into a Document, afresh on every call: page numbers start at 1,
// totals at zero, the print moment is read again.
//
// Order of events: the report's beforePrint; the page header's on every page, before it is measured; for each
// row (the generator moves the pipeline dataset's own cursor to it): the headers of the groups that break,
// outermost first, then the detail band's beforePrint, then the footers of the groups that end, innermost
// first; the page footer's at the end of every page; the summary's after the last row. Every band's beforePrint
// runs right before that band is measured.
//
// Pages never strand a group header or a totals line: a row whose headers would end a page, or whose group
// footers or summary would stand alone at the top of the next, starts that next page with them, and a
// keep-together group moves with the headers of outer groups printed just above it. The events of the bands
// moved run again for the rows moved.
class Generator {
public:
    explicit Generator(Report& report);

    // The moment the date-time values print; the clock's time when not set.
    void setPrintMoment(core::TDateTime moment) { printMoment_ = moment; }

    // Called as each page starts, with the document so far and how many of its first pages are final: no
    // keep-together retry takes them back. Those pages show their numbers; a text with the page count stays
    // without it until the last page is known ("Página 3" for "Página 3 de 12"). The callee may raise to stop
    // the generation.
    using Progress = std::function<void(const Document& partial, int finalPages)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    Document generate();

private:
    Report& report_;
    std::optional<core::TDateTime> printMoment_;
    Progress progress_;
};

}  // namespace report
