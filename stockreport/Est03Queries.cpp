/*
 * Owns one sql::Query per EST03 query name, all on the same database. Each query is loaded with
 * its designed SQL text and, for the stock queries, given a beforeOpen handler that passes its
 * optional block names on to Est03Handlers. Static lookups resolve a name to its text and blocks
 * through the summary table and Est03SqlComposer. They also resolve a grouping number to its
 * summary or box-list name, with 14 mapped to Q_CamaraEndereco. Each box-list handler keeps a
 * pointer to its summary's query so it can read that query's current row.
 */
#include "stockreport/Est03Queries.h"

#include "platform/core/Exceptions.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03SqlComposer.h"
#include "stockreport/Est03Summaries.h"

namespace stockreport {

namespace {

// The first summary whose grouping list contains the number wins; the result is nullptr when no
// summary has it.
const Est03Summary* summaryOfGrouping(int grouping) {
    for (const Est03Summary& d : est03Summaries())
        for (int q : d.groupings)
            if (q == grouping)
                return &d;
    return nullptr;
}

// The summary whose box list this is, and whether it is the addressed one.
const Est03Summary* summaryOfList(const std::string& name, bool& addressed) {
    // addressed is written only on a match and stays as the caller set it otherwise.
    for (const Est03Summary& d : est03Summaries()) {
        if (d.boxList == name || d.addressedList == name) {
            addressed = d.addressedList == name;
            return &d;
        }
    }
    return nullptr;
}

}  // namespace

// The constructor depends on this order: every summary name is listed before any box list that
// looks it up. Empty list names are skipped.
std::vector<std::string> Est03Queries::names() {
    std::vector<std::string> n;
    for (const Est03Summary& d : est03Summaries())
        n.push_back(d.name);
    n.push_back("Q_CamaraEndereco");
    for (const Est03Summary& d : est03Summaries()) {
        if (!d.boxList.empty())
            n.push_back(d.boxList);
        if (!d.addressedList.empty())
            n.push_back(d.addressedList);
    }
    n.push_back("Q_Parametros");
    return n;
}

// The two special names are checked before the table lookups, and any other name throws.
std::string Est03Queries::originalText(const std::string& name) {
    if (name == "Q_CamaraEndereco")
        return chamberAddressQueryText();
    if (name == "Q_Parametros")
        return parametersQueryText();
    if (const Est03Summary* d = est03Summary(name))
        return Est03SqlComposer::summary(*d);
    bool addressed = false;
    if (const Est03Summary* d = summaryOfList(name, addressed))
        return Est03SqlComposer::boxList(*d, addressed);
    throw core::Exception("Consulta desconhecida: " + name);
}

// Q_Parametros has no optional blocks, so its handler switches nothing.
std::vector<std::string> Est03Queries::blocks(const std::string& name) {
    if (name == "Q_CamaraEndereco")
        return chamberAddressBlocks();
    if (name == "Q_Parametros")
        return {};
    if (const Est03Summary* d = est03Summary(name))
        return Est03SqlComposer::summaryBlocks(*d);
    bool addressed = false;
    if (const Est03Summary* d = summaryOfList(name, addressed))
        return Est03SqlComposer::listBlocks(*d, addressed);
    throw core::Exception("Consulta desconhecida: " + name);
}

// handlers_ is declared before queries_, so it is built first and exists by the time the lambdas
// that capture this are stored.
Est03Queries::Est03Queries(const Est03Filter& filter, const Est03RunState& runState, const std::string& databaseName)
    : handlers_(filter, runState) {
    for (const std::string& name : names()) {
        auto query = std::make_unique<sql::Query>(databaseName);
        query->setSqlText(originalText(name));
        bool addressed = false;
        if (const Est03Summary* d = est03Summary(name)) {
            // The block names are computed once, at construction, and kept inside the lambda.
            query->beforeOpen = [this, d, blocks = blocks(name)](sql::Dataset& q) {
                handlers_.beforeOpenSummary(static_cast<sql::Query&>(q), blocks, *d);
            };
        } else if (const Est03Summary* d = summaryOfList(name, addressed)) {
            // at() throws if the summary is absent. The pointer stays valid because the map owns
            // the query through a unique_ptr.
            sql::Query* summary = queries_.at(d->name).get();  // summaries come first in names()
            query->beforeOpen = [this, d, summary, blocks = blocks(name)](sql::Dataset& q) {
                handlers_.beforeOpenBoxList(static_cast<sql::Query&>(q), blocks, *d, *summary);
            };
        } else if (name == "Q_CamaraEndereco") {
            query->beforeOpen = [this, blocks = blocks(name)](sql::Dataset& q) {
                handlers_.beforeOpenChamberAddress(static_cast<sql::Query&>(q), blocks);
            };
        }
        // Q_Parametros gets no beforeOpen handler.
        queries_.emplace(name, std::move(query));
    }
}

Est03Queries::~Est03Queries() = default;

sql::Query& Est03Queries::query(const std::string& name) {
    const auto it = queries_.find(name);
    if (it == queries_.end())
        throw core::Exception("Consulta desconhecida: " + name);
    return *it->second;
}

// Grouping 14 is the only one answered without the table; a number found in no summary gives an
// empty name.
std::string Est03Queries::summaryName(int grouping) {
    if (grouping == 14)
        return "Q_CamaraEndereco";
    const Est03Summary* d = summaryOfGrouping(grouping);
    return d ? d->name : std::string();
}

std::string Est03Queries::boxListName(int grouping, bool addressed) {
    const Est03Summary* d = summaryOfGrouping(grouping);
    if (!d)
        return {};
    return addressed ? d->addressedList : d->boxList;
}

// The query is closed before its parameters are set so that they take effect on open. Grouping 14
// skips runParameters, and Q_Nomenclatura is flagged to it.
sql::Query& Est03Queries::openSummary(int grouping) {
    const std::string name = summaryName(grouping);
    if (name.empty())
        throw core::Exception("Quebra inválida: " + std::to_string(grouping));
    sql::Query& q = query(name);
    q.close();
    if (grouping != 14)
        handlers_.runParameters(q, name == "Q_Nomenclatura");
    q.open();
    return q;
}

sql::Query* Est03Queries::boxList(int grouping, bool addressed) {
    const std::string name = boxListName(grouping, addressed);
    return name.empty() ? nullptr : &query(name);
}

// Reopening runs the list's handler again, against whatever row its summary query is on at that
// moment.
sql::Query* Est03Queries::openBoxList(int grouping, bool addressed) {
    sql::Query* q = boxList(grouping, addressed);
    if (!q)
        return nullptr;
    q->close();
    q->open();
    return q;
}

}  // namespace stockreport
