#pragma once

#include <memory>

namespace report {
class Report;
}
namespace sql {
class Dataset;
}

namespace stockreport {

struct Est03Layout;

// The datasets a layout prints: its summary query and, for the layouts with box lists, the two detail
// queries (the addressed one may be missing). Owned by the caller; the layout reads them through pipelines
// named after the queries.
struct Est03LayoutData {
    sql::Dataset* summary = nullptr;
    sql::Dataset* boxList = nullptr;
    sql::Dataset* addressed = nullptr;
};

// Builds one of the fifteen EST03 layouts: page setup, bands, groups, fields, totals and box lists. The
// band events are bound separately (Est03Events).
class Est03LayoutBuilder {
public:
    static std::unique_ptr<report::Report> build(const Est03Layout& definition, const Est03LayoutData& dataset);
};

}  // namespace stockreport
