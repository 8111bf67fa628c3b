#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "tracereport/R200Filter.h"

class QImage;

namespace report {
class Band;
class Report;
}  // namespace report

namespace tracereport {

class R200Queries;
class SifHeaderText;

// The band events of the R200 layout: the page header (ppHeaderBand5BeforePrint) copies the filter value
// and the run's header texts into its elements on every page; the detail band (ppDetailBand5BeforePrint)
// shows the box lists by option and fills them with the boxes of the row about to print. Every call sets
// again each element it owns; the company logo is read once per run. A long SIF list prints whole from the
// first page on and shortened after it, so that the header always leaves room for the rows.
class R200Events {
public:
    using Logo = std::function<std::unique_ptr<QImage>()>;

    // All read while the report generates and must outlive it.
    R200Events(const R200Filter& filter, const R200RunState& runState, R200Queries& queries, Logo logo);
    ~R200Events();
    R200Events(const R200Events&) = delete;
    R200Events& operator=(const R200Events&) = delete;

    void bind(report::Report& layout) const;

    void ppHeaderBand5BeforePrint(report::Band& header) const;
    void ppDetailBand5BeforePrint(report::Report& layout) const;

private:
    const R200Filter& filter_;
    const R200RunState& runState_;
    R200Queries& queries_;
    Logo logo_;
    // The page the header prints on (counted from the report's start) and the SIF list split for the pages.
    mutable int page_ = 0;
    mutable std::unique_ptr<SifHeaderText> sif_;
    // Read on the first page: every page shows the same picture, which the Document and the PDF then hold once.
    mutable std::optional<std::unique_ptr<QImage>> loadedLogo_;
};

}  // namespace tracereport
