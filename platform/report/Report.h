#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportTexts.h"

namespace sql {
class Dataset;
}

namespace report {

// A banded report layout. Per page: the page header at the top, the page footer at the bottom. In between, for
// every row of the pipeline: the headers of the groups that break at that row (outermost first), the detail, and
// the footers of the groups that end with it (innermost first); after the last row the summary. A report
// without a pipeline prints its detail once. The layout holds no generated state: every preview or print
// generates afresh (see Generator).
class Report {
public:
    explicit Report(std::string name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const std::string& name() const { return name_; }

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }
    OutputSettings& output() { return output_; }
    const OutputSettings& output() const { return output_; }

    const Pipeline& pipeline() const { return pipeline_; }
    void setPipeline(const Pipeline& pipeline) { pipeline_ = pipeline; }

    // One row of what every row of the pipeline's dataset repeats for the whole run, such as its company and
    // its user, with the same column names. While that dataset is open without a row, the page header and
    // footer read their fields here, so that an empty report still names them. Someone else owns and opens it.
    sql::Dataset* runValues() const { return runValues_; }
    void setRunValues(sql::Dataset& values) { runValues_ = &values; }

    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& pageFooter() { return pageFooter_; }
    Band& summary() { return summary_; }

    // Groups, outermost first. Names are unique.
    Group& addGroup(std::string name);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group* findGroup(const std::string& name) const;

    // The words of the page-number texts: "Página 3", "Página 3 de 7".
    const std::string& pageWord() const { return pageWord_; }
    const std::string& ofWord() const { return ofWord_; }
    void setPageWords(std::string page, std::string of);

    // Runs once at the start of each generation, before anything is measured.
    std::function<void(Report&)> beforePrint;

    // Every band of the report itself (not of its sub-reports).
    std::vector<Band*> bands();

    // Looks an element up by name in every band, sub-reports included; element<T> raises when it is missing or
    // of another kind.
    Element* find(const std::string& name);
    template <class T>
    T& element(const std::string& name) {
        Element* found = find(name);
        if (!found)
            throw core::Exception("Report '" + name_ + "' has no element named '" + name + "'");
        T* typed = dynamic_cast<T*>(found);
        if (!typed)
            throw core::Exception("Element '" + name + "' of report '" + name_ + "' is of another kind");
        return *typed;
    }

private:
    std::string name_;
    PageSetup pageSetup_;
    OutputSettings output_;
    Pipeline pipeline_;
    sql::Dataset* runValues_ = nullptr;
    Band pageHeader_{BandKind::PageHeader};
    Band detail_{BandKind::Detail};
    Band pageFooter_{BandKind::PageFooter};
    Band summary_{BandKind::Summary};
    std::vector<std::unique_ptr<Group>> groups_;
    std::string pageWord_ = reportText(ReportText::Page);
    std::string ofWord_ = reportText(ReportText::Of);
};

}  // namespace report
