#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/Query.h"
#include "stockreport/Est03Filter.h"
#include "stockreport/Est03Sources.h"
#include "stockreport/Est03Handlers.h"
#include "stockreport/Connection.h"

namespace stockreport {

// The queries of the EST03 report, owned by name (the names the form gives them): fourteen summary
// queries (Q_Linha ... Q_Almoxarifado, qryLinhaAbate, Q_CamaraEndereco), twenty-five box lists
// (Q_LinhaAna, Q_LinhaAnaEnderecadas, ...) and Q_Parametros, all on one database name. Each stock
// query has its before-open handler bound, reading the filter value and the run's flags given here
// (kept by reference: the run fills them before it opens anything).
//
// Use from the run and the band events:
//   Est03Queries queries(filter, runState);
//   sql::Query& summary = queries.openSummary(filter.grouping);   // the break's main query, open
//   for (summary.first(); !summary.eof(); summary.next()) {
//       if (auto* boxList = queries.openBoxList(filter.grouping, false)) ...        // the row's boxes
//       if (filter.groupAddressed)
//           if (auto* addressed = queries.openBoxList(filter.grouping, true)) ...  // addressed ones
//   }
// A box list opens on the current row of its break's summary query: it holds exactly the labels
// that row counts (with chkAgruparEnderecadas ticked, the two lists share them out).
class Est03Queries : public Est03Sources {
public:
    Est03Queries(const Est03Filter& filter, const Est03RunState& runState, const std::string& databaseName = Data_Base);
    ~Est03Queries() override;
    Est03Queries(const Est03Queries&) = delete;
    Est03Queries& operator=(const Est03Queries&) = delete;

    // Every query name, summary queries first, then the box lists, then Q_Parametros.
    static std::vector<std::string> names();
    // The text as designed, every optional block live (raises for an unknown name).
    static std::string originalText(const std::string& name);
    // The names of that text's optional blocks, in the order of their first occurrence: what its
    // before-open handler switches.
    static std::vector<std::string> blocks(const std::string& name);

    sql::Query& query(const std::string& name);  // raises for an unknown name

    // The main query of a cmbQuebra item (0 to 15; breaks 4, 7 and 8 share Q_Produto); empty outside.
    static std::string summaryName(int grouping);
    // The box list (or, addressed, the addressed-box list) of a break; empty when it has none.
    static std::string boxListName(int grouping, bool addressed);

    // Closes the break's main query, sets the run's parameters and opens it (its handler runs).
    sql::Query& openSummary(int grouping) override;
    // The box list (or addressed-box list) of a break, not opened; nullptr when the break has none.
    sql::Query* boxList(int grouping, bool addressed) override;
    // Closes and reopens a box list of the break on the current row of the break's summary query;
    // nullptr when the break has no such list.
    sql::Query* openBoxList(int grouping, bool addressed);

private:
    Est03Handlers handlers_;
    std::map<std::string, std::unique_ptr<sql::Query>> queries_;
};

}  // namespace stockreport
