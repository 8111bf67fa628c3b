/*
 * Enforces Oracle's grouping rules on a query block by walking select items and GROUP BY keys node
 * by node. Items and keys are compared by their source text after oracleColumnName, so an
 * expression that repeats a key as written is accepted whole. Column names are resolved through
 * the Scope chain, and only columns of the block's own FROM entries are refused, so references to
 * outer blocks pass. Both checks report through fail, which throws, so the first offending column
 * ends the statement.
 */
#include "platform/sql/engine/rewrite/GroupingCheck.h"

#include "platform/sql/engine/rewrite/ColumnNames.h"

namespace sql::engine::rewrite {

namespace {

std::string keyText(const Nodes& v, Span s) { return oracleColumnName(trimmedSource(v, s.b, s.e)); }

// A column reference at i (NAME or Q.NAME): its qualifier and name, and the position of its last node.
bool columnAt(const Nodes& v, std::size_t i, std::size_t e, std::string& qualifier, std::string& name,
              std::size_t& last) {
    // NULL and reserved words are words too, but they name no column.
    if (!isName(v[i]) || isKeywordNode(v[i]) || isWord(v[i], "NULL"))
        return false;
    qualifier.clear();
    name = nameOf(v[i]);
    last = i;
    // Each further .NAME moves the previous name into qualifier, so A.B.C yields qualifier B and
    // name C.
    for (;;) {
        const std::size_t dot = nextSig(v, last + 1, e);
        if (dot >= e || !isPunct(v[dot], '.'))
            break;
        const std::size_t next = nextSig(v, dot + 1, e);
        if (next >= e || !isName(v[next]))
            break;
        qualifier = name;
        name = nameOf(v[next]);
        last = next;
    }
    const std::size_t after = nextSig(v, last + 1, e);
    // A name followed by a parenthesis is a call, not a column.
    return after >= e || v[after].type != Node::Type::Paren;
}

bool isKey(const Nodes& v, Span s, const std::vector<Span>& keys, const Nodes& keyLevel) {
    const std::string text = keyText(v, s);
    for (const Span& key : keys)
        if (keyText(keyLevel, key) == text)
            return true;
    return false;
}

void checkGroupedIn(const Nodes& v, Span s, const std::vector<Span>& keys, const Nodes& keyLevel, const Scope& scope,
                    bool grouped, const std::string& item) {
    // A span whose whole text is a key needs no further look, whatever it contains.
    if (s.b >= s.e || isKey(v, s, keys, keyLevel))
        return;
    for (std::size_t i = s.b; i < s.e; ++i) {
        const Node& n = v[i];
        if (isTrivia(n))
            continue;
        if (n.type != Node::Type::Leaf) {
            if (n.type == Node::Type::Paren && isSubSelect(n))
                continue;
            // A parenthesis or CASE whose text is a key is accepted whole; otherwise its contents
            // are checked at their own level.
            if (!isKey(v, {i, i + 1}, keys, keyLevel))
                checkGroupedIn(n.kids, {0, n.kids.size()}, keys, keyLevel, scope, grouped, item);
            continue;
        }
        if (!isName(n) || isKeywordNode(n))
            continue;
        const std::size_t args = nextSig(v, i + 1, s.e);
        if (args < s.e && v[args].type == Node::Type::Paren) {  // a call
            const std::size_t over = nextSig(v, args + 1, s.e);
            const bool analytic = over < s.e && isWord(v[over], "OVER");
            // A plain aggregate's arguments may name any column. An analytic call is skipped
            // through its window only when the whole call is a key; otherwise its arguments are
            // checked like any other function's.
            if ((isAggregate(n.atom.text) && !analytic) || isKey(v, {i, args + 1}, keys, keyLevel)) {
                i = analytic ? nextSig(v, over + 1, s.e) : args;
                continue;
            }
            checkGroupedIn(v[args].kids, {0, v[args].kids.size()}, keys, keyLevel, scope, grouped, item);
            i = args;
            continue;
        }
        std::string qualifier, name;
        std::size_t last = i;
        if (!columnAt(v, i, s.e, qualifier, name, last))
            continue;
        const Resolved r = resolve(scope, qualifier, name);
        const Span ref{i, last + 1};
        i = last;
        // Unresolved names, columns of outer blocks and keys pass. With GROUP BY dept, the item
        // sal resolves to a column of the block's own table, matches no key and fails with
        // ORA-00979 naming sal.
        if (!r.column || !r.own || isKey(v, ref, keys, keyLevel))
            continue;
        bool matched = false;  // the same column written with or without its alias
        for (const Span& key : keys) {
            std::string keyQualifier, keyName;
            std::size_t keyLast = key.b;
            // Only a key that is a single column reference counts, and it must resolve to the very
            // same Column: key E.DEPT matches item DEPT when both land there.
            if (key.b < key.e && columnAt(keyLevel, key.b, key.e, keyQualifier, keyName, keyLast) &&
                keyLast + 1 == key.e && keyName == name && resolve(scope, keyQualifier, keyName).column == r.column)
                matched = true;
        }
        if (matched)
            continue;
        // grouped picks the message: set for a block with GROUP BY, clear for one grouped only by
        // its aggregates.
        fail(grouped ? "ORA-00979: not a GROUP BY expression: " + item
                     : "ORA-00937: not a single-group group function: " + item);
    }
}

}  // namespace

// Oracle's rule: a select item of a grouped block is built from GROUP BY expressions, aggregates and
// constants; a column of the block's own tables anywhere else is refused.
void checkGrouped(const Nodes& v, Span item, const std::vector<Span>& keys, const Scope& scope, bool grouped) {
    // The keys come from the same level as the item, so v serves as both; the item's own text
    // names it in the message.
    checkGroupedIn(v, item, keys, v, scope, grouped, keyText(v, item));
}

// An alias of the select list named in GROUP BY, where the tables have no such column.
void checkGroupKey(const Nodes& v, Span key, const Scope& scope, const std::vector<std::string>& aliases) {
    std::string qualifier, name;
    std::size_t last = key.b;
    // Only a single unqualified name can be a select alias.
    if (key.b >= key.e || !columnAt(v, key.b, key.e, qualifier, name, last) || last + 1 != key.e || !qualifier.empty())
        return;
    // If any entry's columns are not all known, here or in an outer scope, a table column of that
    // name cannot be ruled out, so nothing is refused.
    for (const Scope* s = &scope; s; s = s->outer)
        for (const Entry& entry : s->entries)
            if (!entry.known)
                return;
    if (resolve(scope, "", name).column)
        return;
    for (const std::string& alias : aliases)
        if (alias == name)
            fail("ORA-00904: \"" + name + "\": invalid identifier");
}

}  // namespace sql::engine::rewrite
