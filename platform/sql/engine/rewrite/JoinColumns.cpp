#include "platform/sql/engine/rewrite/JoinColumns.h"

#include <algorithm>
#include <string>

namespace sql::engine::rewrite {

namespace {

// One entry of a FROM list: a stored table or view, or something else (an inline view, a parenthesised
// join, a table-valued function) whose columns it reads itself.
struct Source {
    std::string database;  // as written before the name ("MAIN", "TEMP"), "" when not written
    std::string table;     // the stored name; "" for anything but a stored table or view
    std::vector<std::string> columns;
    bool known = false;  // columns holds all there are
};

bool has(const Source& s, const std::string& column) {
    return !s.known || std::find(s.columns.begin(), s.columns.end(), column) != s.columns.end();
}

bool endsFromList(const Node& n) {
    return isWord(n, "WHERE") || isSetOperator(n) || endsFromOrWhere(n) || isWord(n, "RETURNING");
}

class Collector {
public:
    Collector(const ColumnLookup& lookup, std::vector<JoinedColumn>& out) : lookup_(lookup), out_(out) {}

    // Returns whether the level, or a parenthesised join in it, holds a USING or NATURAL join.
    bool level(const Nodes& v) {
        bool joins = false;
        for (const Node& n : v) {
            if (n.type != Node::Type::Leaf && level(n.kids) && n.type == Node::Type::Paren && !isSubSelect(n))
                joins = true;
            joins = joins || isWord(n, "USING") || isWord(n, "NATURAL");
        }
        if (joins)
            for (std::size_t i = 0; i < v.size(); ++i)
                if (isWord(v[i], "FROM"))
                    fromList(v, i + 1, v.size());
        return joins;
    }

private:
    // The entries from b up to the end of the list; what the list's joins compare goes to out_.
    std::vector<Source> fromList(const Nodes& v, std::size_t b, std::size_t e) {
        std::vector<Source> entries;
        std::size_t i = nextSig(v, b, e);
        while (i < e && !endsFromList(v[i])) {
            bool natural = false;
            while (i < e && isJoinWord(v[i]) && !isWord(v[i], "ON") && !isWord(v[i], "USING")) {
                natural = natural || isWord(v[i], "NATURAL");
                i = nextSig(v, i + 1, e);
            }
            if (i >= e || endsFromList(v[i]))
                break;
            Source entry;
            i = source(v, i, e, entry);
            if (natural)
                compareNatural(entries, entry);
            entries.push_back(entry);
            // Up to the next entry: a comma, a join, or an ON / USING condition.
            while (i < e && !endsFromList(v[i]) && !isPunct(v[i], ',') && !isJoinWord(v[i]))
                i = nextSig(v, i + 1, e);
            if (i < e && isWord(v[i], "USING")) {
                const std::size_t names = nextSig(v, i + 1, e);
                if (names < e && v[names].type == Node::Type::Paren)
                    compareUsing(entries, v[names].kids);
                i = names < e ? nextSig(v, names + 1, e) : e;
            } else if (i < e && isWord(v[i], "ON")) {
                i = nextSig(v, i + 1, e);
                while (i < e && !endsFromList(v[i]) && !isPunct(v[i], ',') && !isJoinWord(v[i]))
                    i = nextSig(v, i + 1, e);
            }
            if (i < e && isPunct(v[i], ','))
                i = nextSig(v, i + 1, e);
        }
        return entries;
    }

    // The entry at i, its alias skipped; returns where it ends.
    std::size_t source(const Nodes& v, std::size_t i, std::size_t e, Source& entry) {
        if (v[i].type == Node::Type::Paren) {
            if (!isSubSelect(v[i])) {  // (a JOIN b USING (x)): a list of its own
                entry.known = true;
                for (const Source& inner : fromList(v[i].kids, 0, v[i].kids.size())) {
                    entry.known = entry.known && inner.known;
                    entry.columns.insert(entry.columns.end(), inner.columns.begin(), inner.columns.end());
                }
            }
        } else if (isName(v[i])) {
            std::size_t last = i;  // DATABASE.TABLE
            for (std::size_t dot = nextSig(v, last + 1, e); dot < e && isPunct(v[dot], '.');
                 dot = nextSig(v, last + 1, e)) {
                const std::size_t name = nextSig(v, dot + 1, e);
                if (name == e || !isName(v[name]))
                    break;
                entry.database = nameOf(v[last]);
                last = name;
            }
            i = last;
            const std::size_t after = nextSig(v, i + 1, e);
            if (after < e && v[after].type == Node::Type::Paren) {  // a table-valued function
                entry.database.clear();
                i = after;
            } else {
                entry.table = v[i].atom.object.empty() ? nameOf(v[i]) : unquote(v[i].atom.text);
                const TableColumns* columns = lookup_ ? lookup_(entry.table) : nullptr;
                entry.known = columns != nullptr;
                if (columns)
                    for (const auto& [name, declared] : *columns)
                        entry.columns.push_back(upper(name));
            }
        }
        std::size_t k = nextSig(v, i + 1, e);
        if (k < e && isWord(v[k], "AS"))
            k = nextSig(v, k + 1, e);
        if (k < e && isName(v[k]) && !isKeywordNode(v[k]) && !isJoinWord(v[k]) && !endsFromList(v[k]))
            k = nextSig(v, k + 1, e);
        return k;
    }

    void read(const Source& s, const std::string& column) {
        if (s.table.empty() || !has(s, column))
            return;
        out_.push_back({s.database, s.table, s.known ? column : "*"});
    }

    // USING (a, b): the right entry's columns and those of the entries before it.
    void compareUsing(const std::vector<Source>& entries, const Nodes& names) {
        for (const Node& n : names) {
            if (!isName(n))
                continue;
            for (const Source& s : entries)
                read(s, nameOf(n));
        }
    }

    // NATURAL JOIN: the columns the right entry and the entries before it have in common; where one side is
    // not known, every column of the other.
    void compareNatural(const std::vector<Source>& left, const Source& right) {
        bool leftKnown = true;
        std::vector<std::string> leftColumns;
        for (const Source& s : left) {
            leftKnown = leftKnown && s.known;
            leftColumns.insert(leftColumns.end(), s.columns.begin(), s.columns.end());
        }
        const Source leftSide{"", "", leftColumns, leftKnown};
        for (const std::string& column : right.columns)
            if (has(leftSide, column))
                read(right, column);
        if (!right.known)
            read(right, "*");
        for (const Source& s : left) {
            for (const std::string& column : s.columns)
                if (has(right, column))
                    read(s, column);
            if (!s.known)
                read(s, "*");
        }
    }

    const ColumnLookup& lookup_;
    std::vector<JoinedColumn>& out_;
};

}  // namespace

std::vector<JoinedColumn> joinedColumns(const Nodes& root, const ColumnLookup& lookup) {
    std::vector<JoinedColumn> out;
    Collector(lookup, out).level(root);
    return out;
}

}  // namespace sql::engine::rewrite
