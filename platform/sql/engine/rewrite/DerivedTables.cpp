#include "platform/sql/engine/rewrite/DerivedTables.h"

#include <set>
#include <string>

namespace sql::engine::rewrite {

namespace {

using Names = std::set<std::string>;

// The aliases (or own names) of the tables of every FROM clause of a level and the levels inside it.
void collectTableNames(const Nodes& v, Names& names) {
    for (const Node& n : v)
        if (n.type != Node::Type::Leaf)
            collectTableNames(n.kids, names);
    for (const Span& block : queryBlocks(v, 0, v.size())) {
        const Clauses c = findClauses(v, block.b, block.e);
        if (c.from == npos)
            continue;
        // A table item ends at a comma, a join word or the end of the clause; its last name is its alias.
        std::size_t last = npos;
        bool inCondition = false;
        for (std::size_t i = c.from + 1; i <= c.fromEnd; ++i) {
            const bool itemEnd = i == c.fromEnd || isPunct(v[i], ',') || isJoinWord(v[i]);
            if (!itemEnd) {
                if (!isTrivia(v[i]) && !inCondition)
                    last = i;
                continue;
            }
            if (last != npos && isName(v[last]))
                names.insert(nameOf(v[last]));
            last = npos;
            inCondition = i < c.fromEnd && (isWord(v[i], "ON") || isWord(v[i], "USING"));
        }
    }
}

// A sub-select naming a table it does not read itself reads a row of the query around it.
bool isCorrelated(const Node& subSelect) {
    Names tables;
    Names qualifiers;
    collectTableNames(subSelect.kids, tables);
    collectQualifiers(subSelect.kids, 0, subSelect.kids.size(), qualifiers);
    for (const std::string& q : qualifiers)
        if (!tables.contains(q))
            return true;
    return false;
}

bool holdsCorrelatedSubSelect(const Nodes& v, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) {
        if (isSubSelect(v[i])) {
            if (isCorrelated(v[i]))
                return true;
        } else if (v[i].type != Node::Type::Leaf && holdsCorrelatedSubSelect(v[i].kids, 0, v[i].kids.size())) {
            return true;
        }
    }
    return false;
}

bool mentions(const Nodes& v, std::size_t b, std::size_t e, std::string_view name) {
    for (std::size_t i = b; i < e; ++i) {
        if (v[i].type != Node::Type::Leaf) {
            if (mentions(v[i].kids, 0, v[i].kids.size(), name))
                return true;
        } else if (isName(v[i]) && nameOf(v[i]) == name) {
            return true;
        }
    }
    return false;
}

bool isAggregateBlock(const Nodes& v, Span block, const Clauses& c) {
    for (std::size_t i = c.fromEnd; i < block.e; ++i)
        if (isWord(v[i], "GROUP"))
            return true;
    return hasAggregate(v, {block.b, c.from});
}

// The derived table a block reads alone, without a WHERE of its own, or npos.
std::size_t soleDerivedTable(const Nodes& v, const Clauses& c) {
    if (c.from == npos || c.where != npos)
        return npos;
    const std::size_t table = nextSig(v, c.from + 1, c.fromEnd);
    if (table == c.fromEnd || !isSubSelect(v[table]))
        return npos;
    for (std::size_t i = table + 1; i < c.fromEnd; ++i)
        if (isPunct(v[i], ',') || isJoinWord(v[i]))
            return npos;
    return table;
}

// One query block, no LIMIT yet, and a select list item that holds a correlated sub-select and whose
// name the block around reads.
bool needsLimit(const Nodes& v, Span outer, std::size_t table) {
    const Nodes& inner = v[table].kids;
    if (queryBlocks(inner, 0, inner.size()).size() != 1)
        return false;
    std::size_t select = npos;
    std::size_t from = inner.size();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (isWord(inner[i], "LIMIT"))
            return false;
        if (select == npos && isWord(inner[i], "SELECT"))
            select = i;
        else if (select != npos && from == inner.size() && isWord(inner[i], "FROM"))
            from = i;
    }
    if (select == npos)
        return false;
    for (const Span& item : splitAtCommas(inner, select + 1, from)) {
        const std::size_t last = prevSig(inner, item.e, item.b);
        if (last == npos || !isName(inner[last]) || !holdsCorrelatedSubSelect(inner, item.b, item.e))
            continue;
        const std::string name = nameOf(inner[last]);
        if (mentions(v, outer.b, table, name) || mentions(v, table + 1, outer.e, name))
            return true;
    }
    return false;
}

}  // namespace

void keepCorrelatedDerivedTables(Nodes& v) {
    for (Node& n : v)
        if (n.type != Node::Type::Leaf)
            keepCorrelatedDerivedTables(n.kids);
    for (const Span& block : queryBlocks(v, 0, v.size())) {
        const Clauses c = findClauses(v, block.b, block.e);
        const std::size_t table = soleDerivedTable(v, c);
        if (table == npos || !isAggregateBlock(v, block, c) || !needsLimit(v, block, table))
            continue;
        Nodes& inner = v[table].kids;
        inner.push_back(leafNode(AtomKind::Space, " "));
        inner.push_back(leafNode(AtomKind::Word, "LIMIT"));
        inner.push_back(leafNode(AtomKind::Space, " "));
        inner.push_back(leafNode(AtomKind::Number, "-1"));
    }
}

}  // namespace sql::engine::rewrite
