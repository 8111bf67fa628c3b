#include "platform/sql/engine/rewrite/GroupKeyPass.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sql::engine::rewrite {

namespace {

// The key's bytes go into every sorted row beside the columns the select list reads, so it pays only
// where comparing rows would walk many terms: measured on summaries of a million rows, three terms grouped
// a quarter slower as one key, five to nine about as fast (-10% to +6%), fourteen a third faster. The mask
// of descending terms is one 64-bit integer.
constexpr std::size_t minTerms = 10;
constexpr std::size_t maxTerms = 64;

bool endsGroupBy(const Node& n) {
    static constexpr std::string_view words[] = {"HAVING", "ORDER",  "UNION", "INTERSECT", "EXCEPT", "MINUS",
                                                 "LIMIT",  "OFFSET", "FETCH", "WINDOW",    "FOR"};
    return isWordOf(n, words) || isPunct(n, ';');
}

bool mentionsCollation(const Nodes& v, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i) {
        if (isWord(v[i], "COLLATE"))
            return true;
        if (v[i].type != Node::Type::Leaf && mentionsCollation(v[i].kids, 0, v[i].kids.size()))
            return true;
    }
    return false;
}

// A term that means the same as an argument of a call: not a number (a column position in GROUP BY),
// not a grouping construct, not a row of values.
bool isPlainTerm(const Nodes& v, Span s) {
    std::size_t first = nextSig(v, s.b, s.e);
    if (first == s.e)
        return false;
    static constexpr std::string_view grouping[] = {"ROLLUP", "CUBE", "GROUPING"};
    if (isWordOf(v[first], grouping))
        return false;
    if (isSign(v[first]))
        first = nextSig(v, first + 1, s.e);
    if (first < s.e && v[first].type == Node::Type::Leaf && v[first].atom.kind == AtomKind::Number &&
        nextSig(v, first + 1, s.e) == s.e)
        return false;
    if (first < s.e && v[first].type == Node::Type::Paren && nextSig(v, first + 1, s.e) == s.e &&
        !isSubSelect(v[first]) && splitAtCommas(v[first].kids, 0, v[first].kids.size()).size() > 1)
        return false;
    return true;
}

// An ORDER BY term sorts descending: "x DESC", "x DESC NULLS FIRST".
bool isDescending(const Nodes& v, Span s) {
    std::size_t last = prevSig(v, s.e, s.b);
    if (last != npos && (isWord(v[last], "FIRST") || isWord(v[last], "LAST"))) {
        const std::size_t nulls = prevSig(v, last, s.b);
        if (nulls != npos && isWord(v[nulls], "NULLS"))
            last = prevSig(v, nulls, s.b);
    }
    return last != npos && isWord(v[last], "DESC");
}

// SQLite gives the GROUP BY terms the directions of the ORDER BY terms when both lists are equally long,
// so that the groups may come out in the order asked for; ties of the ORDER BY then follow those
// directions. The key keeps that: its terms take the same directions, and it stands alone in GROUP BY
// only where a list of one ORDER BY term would not turn it around as a whole.
void keyTerms(const Nodes& v, std::size_t b, std::size_t e, const std::vector<Span>& order, Typing& typing) {
    const std::vector<Span> terms = splitAtCommas(v, b, e);
    if (terms.size() < minTerms || terms.size() > maxTerms)
        return;
    for (const Span& term : terms)
        if (!isPlainTerm(v, term))
            return;
    std::uint64_t descending = 0;
    if (order.size() == terms.size())
        for (std::size_t k = 0; k < order.size(); ++k)
            if (isDescending(v, order[k]))
                descending |= std::uint64_t{1} << k;
    const std::size_t first = nextSig(v, terms.front().b, terms.front().e);
    const std::size_t last = prevSig(v, terms.back().e, terms.back().b);
    typing.wrap(v, {first, last + 1}, "ORA_GROUP_KEY(" + std::to_string(descending) + ", ",
                order.size() == 1 ? "), NULL" : ")");
}

// The terms of the ORDER BY clause that follows position i of a query block, none when there is none.
std::vector<Span> orderTerms(const Nodes& v, std::size_t i, bool acrossBlocks = false) {
    while (i < v.size() && !isWord(v[i], "ORDER") && (acrossBlocks || !isSetOperator(v[i])) && !isPunct(v[i], ';'))
        ++i;
    if (i == v.size() || !isWord(v[i], "ORDER"))
        return {};
    const std::size_t by = nextSig(v, i + 1, v.size());
    if (by == v.size() || !isWord(v[by], "BY"))
        return {};
    std::size_t end = by + 1;
    while (end < v.size() && !endsOrderBy(v[end]))
        ++end;
    return splitAtCommas(v, by + 1, end);
}

void level(const Nodes& v, Typing& typing) {
    for (const Node& n : v)
        if (n.type != Node::Type::Leaf)
            level(n.kids, typing);
    // The ORDER BY of a compound query is the compound's: SQLite hands it to each branch in its own way.
    const bool orderedCompound = queryBlocks(v, 0, v.size()).size() > 1 && !orderTerms(v, 0, true).empty();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!isWord(v[i], "GROUP"))
            continue;
        const std::size_t by = nextSig(v, i + 1, v.size());
        if (by == v.size() || !isWord(v[by], "BY"))
            continue;
        std::size_t end = by + 1;
        while (end < v.size() && !endsGroupBy(v[end]))
            ++end;
        if (!orderedCompound)
            keyTerms(v, by + 1, end, orderTerms(v, end), typing);
        i = end - 1;
    }
}

}  // namespace

void keyGroupBy(const Nodes& root, Typing& typing) {
    // A collation named anywhere in the statement may reach a term through a derived table, a WITH query
    // or a view's column (K of "SELECT C COLLATE NOCASE K ..."), where the key would compare bytes.
    if (!mentionsCollation(root, 0, root.size()))
        level(root, typing);
}

}  // namespace sql::engine::rewrite
