#include "platform/sql/engine/rewrite/TableNames.h"

namespace sql::engine::rewrite {

// Oracle names a table without alias by its own name; SQLite names it "SCHEMA.OBJECT". Giving such a
// table its object name as alias lets T.ID find SCHEMA.T.
void addTableAliases(Nodes& v) {
    for (Node& n : v)
        if (n.type != Node::Type::Leaf)
            addTableAliases(n.kids);
    const std::vector<Span> blocks = queryBlocks(v, 0, v.size());
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const Clauses c = findClauses(v, block->b, block->e);
        if (c.from == npos)
            continue;
        std::vector<std::size_t> tables;
        for (std::size_t i = c.from + 1; i < c.fromEnd; ++i) {
            if (v[i].type != Node::Type::Leaf || v[i].atom.object.empty())
                continue;
            const std::size_t before = prevSig(v, i, c.from);
            if (before != c.from && !isPunct(v[before], ',') && !isWord(v[before], "JOIN"))
                continue;
            const std::size_t after = nextSig(v, i + 1, c.fromEnd);
            if (after == c.fromEnd || isPunct(v[after], ',') || isJoinWord(v[after]))
                tables.push_back(i);
        }
        for (auto t = tables.rbegin(); t != tables.rend(); ++t)
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(*t + 1),
                     {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, v[*t].atom.object)});
    }
}

// The target of DELETE and UPDATE in SQLite's form: DELETE x becomes DELETE FROM x, an alias needs AS,
// and a schema table gets its own name as alias so the statement can name it as Oracle allows.
void fixDmlTarget(Nodes& root) {
    const std::size_t verb = nextSig(root, 0, root.size());
    if (verb == root.size() || (!isWord(root[verb], "DELETE") && !isWord(root[verb], "UPDATE")))
        return;
    std::size_t target = nextSig(root, verb + 1, root.size());
    if (isWord(root[verb], "DELETE")) {
        if (target < root.size() && isWord(root[target], "FROM")) {
            target = nextSig(root, target + 1, root.size());
        } else {
            root.insert(root.begin() + static_cast<std::ptrdiff_t>(verb + 1),
                        {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, "FROM")});
            target += 2;
        }
    }
    if (target == root.size() || !isName(root[target]))
        return;
    const std::size_t next = nextSig(root, target + 1, root.size());
    static constexpr std::string_view clauses[] = {"WHERE", "SET", "AS", "RETURNING", "INDEXED", "NOT"};
    if (next < root.size() && isName(root[next]) && !isWordOf(root[next], clauses)) {
        root.insert(root.begin() + static_cast<std::ptrdiff_t>(next),
                    {leafNode(AtomKind::Word, "AS"), leafNode(AtomKind::Space, " ")});
    } else if (!root[target].atom.object.empty() && (next == root.size() || !isWord(root[next], "AS"))) {
        root.insert(root.begin() + static_cast<std::ptrdiff_t>(target + 1),
                    {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, "AS"), leafNode(AtomKind::Space, " "),
                     leafNode(AtomKind::Word, root[target].atom.object)});
    }
}

}  // namespace sql::engine::rewrite
