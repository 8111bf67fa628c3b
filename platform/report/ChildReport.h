#pragma once

#include <string>
#include <vector>

#include "platform/report/Band.h"
#include "platform/report/Pipeline.h"

namespace report {

// The layout inside a sub-report: a title printed once, a column header printed in every column at the start
// and again at the top of each page the list continues on, the detail once per row of the pipeline, and a
// column footer in every column at the end. Rows fill the columns across, then down: with four columns, rows
// 1 to 4 share the first line. An empty or closed pipeline prints nothing.
class ChildReport {
public:
    ChildReport();

    const Pipeline& pipeline() const { return pipeline_; }
    void setPipeline(const Pipeline& pipeline) { pipeline_ = pipeline; }

    Band& title() { return title_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& columnFooter() { return columnFooter_; }

    // Left edges of the columns in millimetres from the sub-report's left edge; one column at 0 by default.
    const std::vector<double>& columnLefts() const { return columnLefts_; }
    void setColumnLefts(std::vector<double> lefts);
    int columnCount() const { return static_cast<int>(columnLefts_.size()); }

    std::vector<Band*> bands();
    Element* find(const std::string& name);

private:
    Pipeline pipeline_;
    Band title_{BandKind::Title};
    Band columnHeader_{BandKind::ColumnHeader};
    Band detail_{BandKind::Detail};
    Band columnFooter_{BandKind::ColumnFooter};
    std::vector<double> columnLefts_{0.0};
};

}  // namespace report
