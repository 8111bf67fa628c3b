#pragma once

#include <string>
#include <vector>

#include "stockreport/Est03Summary.h"
#include "stockreport/Est03Filter.h"

namespace sql {
class Dataset;
class Query;
}  // namespace sql

namespace stockreport {

// The before-open handlers of the EST03 queries. Each one plans the blocks of the filters in use and the
// parameters that live in them, then switches every block of its query (blocks, the names its text
// carries) off and the planned ones on in one rewrite, and sets those parameters, so the
// statement depends only on the filter value, the run's flags and (box lists) the summary row, never
// on an earlier open. They read the filter value and the run's flags when the query opens.
//
// Panel codes are read as whole numbers (an empty box counts as 0, any other text that is not a
// number raises the conversion error and the open is abandoned).
class Est03Handlers {
public:
    Est03Handlers(const Est03Filter& filter, const Est03RunState& runState);

    // The model Q_LinhaBeforeOpen and the other summary queries of the table; Q_DataEmbalagem sets
    // FILTRA_PROD_BLOQ again, Q_Produto and Q_LoteSeparacao choose the validity orders under break 7.
    void beforeOpenSummary(sql::Query& query, const std::vector<std::string>& blocks,
                           const Est03Summary& definition) const;

    // Q_CamaraEnderecoBeforeOpen: the run sets none of that query's parameters, the handler sets all.
    void beforeOpenChamberAddress(sql::Query& query, const std::vector<std::string>& blocks) const;

    // The box lists (model Q_LinhaAnaBeforeOpen): the summary's filters, the product and the other
    // keys of the summary row the list is opened for.
    void beforeOpenBoxList(sql::Query& query, const std::vector<std::string>& blocks, const Est03Summary& definition,
                           sql::Dataset& line) const;

    // The parameters the run sets on a break's main query before it opens (the shared set, and the
    // grouping flags of the product and separation-lot queries); parameters the text lacks are skipped.
    // daysWithDefault: days in stock that are not numbers read as 0 and 9999 (grouping 12).
    void runParameters(sql::Query& query, bool daysWithDefault) const;

private:
    const Est03Filter& filter_;
    const Est03RunState& runState_;
};

}  // namespace stockreport
