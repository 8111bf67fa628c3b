#pragma once

#include <memory>

#include "platform/sql/Query.h"
#include "tracereport/R200Boxes.h"
#include "tracereport/R200Filter.h"

namespace hostdb {
class BlockPlan;
}

namespace tracereport {

// The three queries of the R200 report on the plug-in's connection, with their before-open handlers
// bound: Q_Rastreabilidade (one row per stock group) and the box lists of its current row,
// Q_RastreabilidadeAna and Q_RastreabilidadeAnaEnderecadas. Each handler plans the blocks of the filters in
// use and the parameters that live in them, and applies the plan in one switch of its query, so a statement
// depends only on the filter value, the run's flags and (box lists) the master's current row.
//
//   R200Queries queries(filter, runState);
//   sql::Query& master = queries.openMaster();          // the run's parameters, then its handler
//   for (master.first(); !master.eof(); master.next()) {
//       queries.reopen(queries.analytic(false));     // the row's boxes by the list's own query
//       queries.showBoxes(false);                    // the same rows in queries.list(false)
//   }
//
// filter and runState are kept by reference: the run fills them before it opens anything.
class R200Queries {
public:
    R200Queries(const R200Filter& filter, const R200RunState& runState);
    ~R200Queries();
    R200Queries(const R200Queries&) = delete;
    R200Queries& operator=(const R200Queries&) = delete;

    sql::Query& master() { return *master_; }
    sql::Query& analytic(bool addressed) { return addressed ? *addressed_ : *analytic_; }

    // Closes the master, sets the parameters the run binds and opens it.
    sql::Query& openMaster();
    // Closes a box list and opens it again on the master's current row.
    static void reopen(sql::Query& list);

    // What the report's box lists print: list(addressed) holds, after showBoxes, the rows the list's own
    // query finds on the master's current row. The boxes are fetched per product and destination, so a report
    // reads its boxes in about one statement per product and destination instead of one per row.
    // The first master rows (ownRows, kOwnRows unless set) take their list's own query instead:
    // they fill the first pages, which then show without waiting for a whole fetch.
    sql::Dataset& list(bool addressed) { return lists_[addressed ? 1 : 0]; }
    void showBoxes(bool addressed);
    static constexpr int kOwnRows = 64;
    void setOwnRows(int lines) { ownRows_ = lines; }

    // Q_RastreabilidadeBeforeOpen, Q_RastreabilidadeAnaBeforeOpen, Q_RastreabilidadeAnaEnderecadasBeforeOpen.
    void Q_RastreabilidadeBeforeOpen(sql::Query& query) const;
    void Q_RastreabilidadeAnaBeforeOpen(sql::Query& query, bool addressed) const;

private:
    void runParameters(sql::Query& query) const;
    void analyticFilter(hostdb::BlockPlan& plan, bool addressed) const;
    void analyticPerProductBeforeOpen(sql::Query& query, bool addressed) const;

    const R200Filter& filter_;
    const R200RunState& runState_;
    std::unique_ptr<sql::Query> master_;
    std::unique_ptr<sql::Query> analytic_;
    std::unique_ptr<sql::Query> addressed_;
    // By addressed (0, 1): each list's fetch of a product and destination, its boxes by key, the rows shown.
    std::unique_ptr<sql::Query> perProduct_[2];
    R200Boxes boxes_[2];
    R200BoxListRows lists_[2];
    int ownRows_ = kOwnRows;
};

}  // namespace tracereport
