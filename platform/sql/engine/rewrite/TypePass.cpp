/*
 * Infers SQL types across a statement's node tree and records them in a shared Typing.
 * TypePass::run seeds the numeric binds and dispatches on the first significant node: queries go
 * through Typer::query, and INSERT, UPDATE and DELETE through their own methods. query splits set
 * operators into blocks. block finds its clauses at one level, builds a Scope from FROM, then
 * types the select items, ON conditions, WHERE, GROUP BY, HAVING and ORDER BY through
 * ExpressionTyper, which reaches nested queries through the callback given at construction. For
 * queries, run appends one type name per known output column.
 */
#include "platform/sql/engine/rewrite/TypePass.h"

#include "platform/sql/engine/rewrite/ExpressionTyper.h"
#include "platform/sql/engine/rewrite/GroupingCheck.h"
#include "platform/sql/engine/rewrite/Scope.h"

namespace sql::engine::rewrite {

namespace {

// Walks a statement's query blocks: builds each block's scope from its FROM list, types its clauses
// through the expression typer, checks its grouping, and tells its users its columns.
class Typer {
public:
    // The callback captures this, so the expression typer can type a nested query with query and
    // an outer scope.
    Typer(const ColumnLookup& columns, const BindTypes& binds, Typing& typing)
        : lookup_(columns),
          expressions_(binds, typing, [this](Nodes& v, std::size_t b, std::size_t e, const Scope* outer) {
              return query(v, b, e, outer);
          }) {}

    // A query: blocks joined by set operators; the first block names and types the columns.
    BlockInfo query(Nodes& v, std::size_t b, std::size_t e, const Scope* outer) {
        const std::size_t first = nextSig(v, b, e);
        // A WITH query yields an empty BlockInfo, so run appends no column types for it.
        if (first < e && isWord(v[first], "WITH"))
            return {};
        std::vector<Span> blocks = queryBlocks(v, b, e);
        BlockInfo result;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            std::size_t start = blocks[k].b;
            // A block after the first may begin with ALL or DISTINCT; the block is typed from just
            // past that word.
            if (k > 0) {  // UNION ALL
                const std::size_t next = nextSig(v, start, blocks[k].e);
                if (next < blocks[k].e && (isWord(v[next], "ALL") || isWord(v[next], "DISTINCT")))
                    start = next + 1;
            }
            BlockInfo info = block(v, start, blocks[k].e, outer);
            if (k == 0) {
                result = std::move(info);
                // Only a single-block query keeps the first block's scalarCheckable.
                result.scalarCheckable = result.scalarCheckable && blocks.size() == 1;
                continue;
            }
            // Later blocks only fill columns still Unknown, and only up to the shorter column
            // count. For example, Unknown in block one and Number in block two give Number.
            for (std::size_t c = 0; c < result.columns.size() && c < info.columns.size(); ++c)
                if (result.columns[c].type == SqlType::Unknown)
                    result.columns[c].type = info.columns[c].type;
        }
        return result;
    }

    // INSERT, UPDATE, DELETE: their expressions typed, values for DATE and NUMBER columns converted.
    void insert(Nodes& v) {
        std::size_t i = nextSig(v, 0, v.size());
        // The second significant node must be INTO, as in "INSERT INTO t ...". Anything else is
        // left untyped.
        i = nextSig(v, i + 1, v.size());  // INTO
        if (i == v.size() || !isWord(v[i], "INTO"))
            return;
        const std::size_t target = nextSig(v, i + 1, v.size());
        if (target == v.size() || !isName(v[target]))
            return;
        Entry entry = tableEntry(v[target], lookup_);
        std::vector<Column> targets;
        std::size_t next = nextSig(v, target + 1, v.size());
        // A non-keyword name right after the table is an alias and is skipped.
        if (next < v.size() && isName(v[next]) && !isKeywordNode(v[next]))
            next = nextSig(v, next + 1, v.size());
        // An explicit column list: each column takes its declared type by name, and a name absent
        // from the table keeps Column's default type.
        if (next < v.size() && v[next].type == Node::Type::Paren && !isSubSelect(v[next])) {
            const Nodes& names = v[next].kids;
            for (const Span& part : splitAtCommas(names, 0, names.size())) {
                const std::size_t n = nextSig(names, part.b, part.e);
                Column column;
                if (n < part.e)
                    column.name = nameOf(names[n]);
                for (const Column& declared : entry.columns)
                    if (declared.name == column.name)
                        column.type = declared.type;
                targets.push_back(column);
            }
            next = nextSig(v, next + 1, v.size());
        } else {
            // With no list, the values map onto the table's declared columns in order.
            targets = entry.columns;
        }
        if (next == v.size())
            return;
        if (isWord(v[next], "VALUES")) {
            const std::size_t values = nextSig(v, next + 1, v.size());
            if (values == v.size() || v[values].type != Node::Type::Paren)
                return;
            Nodes& kids = v[values].kids;
            // VALUES expressions are typed against an empty scope, so they see no columns.
            const Scope scope;
            const std::vector<Span> parts = splitAtCommas(kids, 0, kids.size());
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const Value value = expressions_.expression(kids, parts[k], scope);
                // Values beyond the target count are typed but not converted.
                if (k < targets.size())
                    expressions_.store(kids, value, targets[k].type);
            }
            return;
        }
        // INSERT ... SELECT is typed as a query with no outer scope.
        query(v, next, v.size(), nullptr);
    }

    void update(Nodes& v) {
        const std::size_t verb = nextSig(v, 0, v.size());
        const std::size_t target = nextSig(v, verb + 1, v.size());
        if (target == v.size() || !isName(v[target]))
            return;
        Scope scope;
        Entry entry = tableEntry(v[target], lookup_);
        std::size_t set = target + 1;
        // Each non-keyword name between the target and SET or WHERE overwrites the alias, so the
        // last one wins.
        while (set < v.size() && !isWord(v[set], "SET") && !isWord(v[set], "WHERE")) {
            if (isName(v[set]) && !isKeywordNode(v[set]))
                entry.alias = nameOf(v[set]);
            ++set;
        }
        scope.entries.push_back(entry);
        std::size_t where = set;
        while (where < v.size() && !isWord(v[where], "WHERE"))
            ++where;
        if (set < v.size() && isWord(v[set], "SET")) {
            for (const Span& part : splitAtCommas(v, set + 1, where)) {
                std::size_t eq = part.b;
                // The "=" must be at this level. In "(a, b) = (...)" the left side is a Paren
                // node, so the right side is typed but nothing is stored.
                while (eq < part.e && !isPunct(v[eq], '='))
                    ++eq;
                if (eq == part.e)
                    continue;
                const std::size_t name = prevSig(v, eq, part.b);
                // The right side is typed before the left is checked, so it is typed even when no
                // column can be resolved.
                const Value value = expressions_.expression(v, {eq + 1, part.e}, scope);
                if (name == npos || !isName(v[name]))
                    continue;
                // Resolved with an empty qualifier against the single-entry scope.
                const Resolved r = resolve(scope, "", nameOf(v[name]));
                if (r.column)
                    expressions_.store(v, value, r.column->type);
            }
        }
        if (where < v.size())
            expressions_.expression(v, {where + 1, v.size()}, scope);
    }

    void remove(Nodes& v) {
        std::size_t from = 0;
        // The table follows the first top-level FROM.
        while (from < v.size() && !isWord(v[from], "FROM"))
            ++from;
        const std::size_t target = nextSig(v, from + 1, v.size());
        if (target >= v.size() || !isName(v[target]))
            return;
        Scope scope;
        scope.entries.push_back(tableEntry(v[target], lookup_));
        std::size_t where = target;
        while (where < v.size() && !isWord(v[where], "WHERE")) {
            // Names between the target and WHERE set the alias, so "DELETE FROM t x WHERE" aliases
            // t as x.
            if (where > target && isName(v[where]) && !isKeywordNode(v[where]))
                scope.entries[0].alias = nameOf(v[where]);
            ++where;
        }
        if (where < v.size())
            expressions_.expression(v, {where + 1, v.size()}, scope);
    }

private:
    // ---- FROM lists --------------------------------------------------------------------------------

    // FROM a, b x, (SELECT ...) y, c JOIN d ON ...: the entries, and the ON conditions to type afterwards.
    void fromList(Nodes& v, std::size_t b, std::size_t e, const Scope* outer, Scope& scope,
                  std::vector<Span>& conditions) {
        std::size_t i = nextSig(v, b, e);
        while (i < e) {
            // Leading join words such as LEFT or JOIN are skipped, but ON and USING are kept for
            // the condition handling below.
            while (i < e && (isJoinWord(v[i]) && !isWord(v[i], "ON") && !isWord(v[i], "USING")))
                i = nextSig(v, i + 1, e);
            if (i >= e)
                break;
            Entry entry;
            // A subquery entry takes the query's columns, and counts as known only when at least
            // one column came back.
            if (v[i].type == Node::Type::Paren && isSubSelect(v[i])) {
                const BlockInfo info = query(v[i].kids, 0, v[i].kids.size(), outer);
                entry.columns = info.columns;
                entry.known = !info.columns.empty();
            } else if (isName(v[i])) {
                entry = tableEntry(v[i], lookup_);
                // The entry comes from the first name only, and i moves past each ". name" pair so
                // the whole dotted name is consumed.
                std::size_t last = i;  // SCHEMA.TABLE written as two names of a temp table
                while (nextSig(v, last + 1, e) < e && isPunct(v[nextSig(v, last + 1, e)], '.'))
                    last = nextSig(v, nextSig(v, last + 1, e) + 1, e);
                i = last;
            }
            std::size_t k = nextSig(v, i + 1, e);
            if (k < e && isWord(v[k], "AS"))
                k = nextSig(v, k + 1, e);
            // AS is optional; keywords and join words are excluded so "a JOIN b" does not alias a
            // as JOIN.
            if (k < e && isName(v[k]) && !isKeywordNode(v[k]) && !isJoinWord(v[k])) {
                entry.alias = nameOf(v[k]);
                k = nextSig(v, k + 1, e);
            }
            scope.entries.push_back(std::move(entry));
            // Up to the next entry: a comma, a join, or an ON / USING condition.
            while (k < e && !isPunct(v[k], ',') && !(isJoinWord(v[k]) && !isWord(v[k], "OUTER")))
                k = nextSig(v, k + 1, e);
            if (k < e && isWord(v[k], "ON")) {
                // The ON span runs to the next comma or join word. It is saved rather than typed
                // now, and block types it once the whole FROM list is in scope.
                std::size_t end = k + 1;
                while (end < e && !isPunct(v[end], ',') && !isJoinWord(v[end]))
                    ++end;
                conditions.push_back({k + 1, end});
                k = end;
            } else if (k < e && isWord(v[k], "USING")) {
                // USING skips the word and the node after it, the parenthesised column list.
                k = nextSig(v, k + 1, e);
                if (k < e)
                    k = nextSig(v, k + 1, e);
            }
            if (k < e && isPunct(v[k], ','))
                k = nextSig(v, k + 1, e);
            i = k;
        }
    }

    // ---- Query blocks ------------------------------------------------------------------------------

    struct Item {
        Span expression;
        std::string alias;
        Value value;
    };

    BlockInfo block(Nodes& v, std::size_t b, std::size_t e, const Scope* outer) {
        const std::size_t first = nextSig(v, b, e);
        // A block written as "(SELECT ...)" inside a set query is typed as a query of its own.
        if (first < e && v[first].type == Node::Type::Paren && isSubSelect(v[first]))
            return query(v[first].kids, 0, v[first].kids.size(), outer);
        std::size_t select = b;
        while (select < e && !isWord(v[select], "SELECT"))
            ++select;
        if (select == e)
            return {};
        // The clauses at this level.
        std::size_t from = npos, where = npos, group = npos, having = npos, order = npos, limit = npos;
        // Only the first occurrence of each keyword at this level counts; keywords in subqueries
        // sit inside child nodes and are never seen here.
        for (std::size_t i = select + 1; i < e; ++i) {
            if (isWord(v[i], "FROM") && from == npos)
                from = i;
            else if (isWord(v[i], "WHERE") && where == npos)
                where = i;
            else if (isWord(v[i], "GROUP") && group == npos)
                group = i;
            else if (isWord(v[i], "HAVING") && having == npos)
                having = i;
            else if (isWord(v[i], "ORDER") && order == npos)
                order = i;
            else if (isWord(v[i], "LIMIT") && limit == npos)  // SQLite's LIMIT ... OFFSET ends the block
                limit = i;
        }
        const std::vector<std::size_t> marks = {from, where, group, having, order, limit, e};
        // A clause ends at the nearest later mark. With FROM at 5, WHERE at 9 and ORDER at 14,
        // endOf(5) is 9.
        auto endOf = [&](std::size_t start) {
            std::size_t end = e;
            for (std::size_t m : marks)
                if (m != npos && m > start && m < end)
                    end = m;
            return end;
        };
        Scope scope;
        scope.outer = outer;
        std::vector<Span> conditions;
        if (from != npos)
            fromList(v, from + 1, endOf(from), outer, scope, conditions);

        BlockInfo info;
        std::size_t listStart = nextSig(v, select + 1, e);
        bool distinct = false;
        // DISTINCT and UNIQUE set distinct, while ALL is only skipped.
        if (listStart < e &&
            (isWord(v[listStart], "DISTINCT") || isWord(v[listStart], "UNIQUE") || isWord(v[listStart], "ALL"))) {
            distinct = !isWord(v[listStart], "ALL");
            ++listStart;
        }
        std::vector<Item> items;
        std::vector<std::string> aliases;
        bool columnsComplete = true;
        for (const Span& part : splitAtCommas(v, listStart, endOf(select))) {
            Item item = selectItem(v, part, scope);
            // An empty expression span is selectItem's marker for * or x.*. A qualifier restricts
            // expansion to the entries aliased by that name.
            if (item.expression.b == item.expression.e) {  // a star
                const std::size_t star = prevSig(v, part.e, part.b);
                const std::size_t dot = star == npos ? npos : prevSig(v, star, part.b);
                const std::string qualifier = dot != npos && isPunct(v[dot], '.') && prevSig(v, dot, part.b) != npos
                                                  ? nameOf(v[prevSig(v, dot, part.b)])
                                                  : "";
                for (const Entry& entry : scope.entries) {
                    if (!qualifier.empty() && entry.alias != qualifier)
                        continue;
                    // Once an expanded entry has unknown columns, no further columns are added,
                    // even for later named items, because positions would no longer line up.
                    if (!entry.known)
                        columnsComplete = false;
                    if (!columnsComplete)
                        break;
                    for (const Column& column : entry.columns) {
                        info.columns.push_back(column);
                        info.plainColumns.push_back(true);
                    }
                }
                continue;
            }
            if (columnsComplete) {
                info.columns.push_back({item.alias.empty() ? item.value.columnName : item.alias, item.value.type});
                info.plainColumns.push_back(item.value.column);
            }
            // Every item adds an alias, empty when it has none, so the GROUP BY key check sees
            // aliases in item order.
            aliases.push_back(item.alias);
            items.push_back(std::move(item));
        }
        // ON conditions are typed only now, after the whole FROM list is in the scope.
        for (const Span& condition : conditions)
            expressions_.expression(v, condition, scope);
        if (where != npos)
            expressions_.expression(v, {where + 1, endOf(where)}, scope);
        std::vector<Span> keys;
        if (group != npos) {
            // The list starts after the node following GROUP, which is expected to be BY.
            const std::size_t by = nextSig(v, group + 1, e);
            for (const Span& part : splitAtCommas(v, by + 1, endOf(group))) {
                keys.push_back(trimmed(v, part));
                checkGroupKey(v, keys.back(), scope, aliases);
                expressions_.expression(v, part, scope);
            }
        }
        if (having != npos)
            expressions_.expression(v, {having + 1, endOf(having)}, scope);
        if (order != npos) {
            const std::size_t by = nextSig(v, order + 1, e);
            for (const Span& part : splitAtCommas(v, by + 1, endOf(order)))
                orderTerm(v, part, scope);
        }
        bool aggregates = false;
        // An aggregate in any item triggers the grouping check even without GROUP BY; the last
        // argument says whether GROUP BY exists.
        for (const Item& item : items)
            aggregates = aggregates || hasAggregate(v, item.expression);
        if (group != npos || aggregates)
            for (const Item& item : items)
                checkGrouped(v, item.expression, keys, scope, group != npos);
        // True only for exactly one item and one column, with no DISTINCT, GROUP BY or aggregate.
        info.scalarCheckable =
            items.size() == 1 && !distinct && group == npos && !aggregates && info.columns.size() == 1;
        if (!items.empty())
            info.firstItem = items[0].expression;
        return info;
    }

    // Strips non-significant nodes from both ends. A span holding only trivia becomes empty at b,
    // e.g. [3,8) with spaces at 3 and 7 gives [4,7).
    static Span trimmed(const Nodes& v, Span s) {
        const std::size_t b = nextSig(v, s.b, s.e);
        const std::size_t last = prevSig(v, s.e, b);
        return last == npos || b >= s.e ? Span{b, b} : Span{b, last + 1};
    }

    Item selectItem(Nodes& v, Span part, const Scope& scope) {
        Item item;
        const std::size_t last = prevSig(v, part.e, part.b);
        const std::size_t before = last == npos ? npos : prevSig(v, last, part.b);
        // "*" alone or after "." is a star item.
        if (last != npos && isPunct(v[last], '*') && (before == npos || isPunct(v[before], '.'))) {
            item.expression = {part.b, part.b};
            return item;
        }
        std::size_t exprEnd = part.e;
        // The last name is an alias unless it follows a dot, an operator or arithmetic. "a + b
        // total" gives alias total, "t.col" gives none, and in "a AS x" the expression ends before
        // AS.
        if (before != npos && isName(v[last]) && !isKeywordNode(v[last]) && !isPunct(v[before], '.') &&
            v[before].atom.kind != AtomKind::Operator && !isArithmetic(v[before])) {
            item.alias = nameOf(v[last]);
            exprEnd = isWord(v[before], "AS") ? before : last;
        }
        item.expression = trimmed(v, {part.b, exprEnd});
        item.value = expressions_.expression(v, item.expression, scope);
        return item;
    }

    void orderTerm(Nodes& v, Span part, const Scope& scope) {
        Span s = trimmed(v, part);
        // Trailing modifiers are peeled repeatedly, so "x DESC NULLS LAST" is typed as "x".
        for (;;) {
            const std::size_t last = prevSig(v, s.e, s.b);
            if (last == npos)
                return;
            static constexpr std::string_view modifiers[] = {"ASC", "DESC", "NULLS", "FIRST", "LAST"};
            if (!isWordOf(v[last], modifiers))
                break;
            s.e = last;
        }
        expressions_.expression(v, s, scope);
    }

    const ColumnLookup& lookup_;
    ExpressionTyper expressions_;
};

}  // namespace

Typing TypePass::run(Nodes& root, std::vector<std::string>& columnTypes) {
    Typing typing;
    // Numeric binds are keyed as ":NAME", the same text the token pass gives bind atoms.
    for (const auto& [name, type] : binds_)
        if (type == SqlType::Number)
            typing.numericBinds.insert(":" + name);
    const std::size_t verb = nextSig(root, 0, root.size());
    if (verb == root.size())
        return typing;
    Typer typer(columns_, binds_, typing);
    // A leading Paren covers a parenthesised query such as "(SELECT ...) UNION ...".
    if (isWord(root[verb], "SELECT") || isWord(root[verb], "WITH") || root[verb].type == Node::Type::Paren) {
        const BlockInfo info = typer.query(root, 0, root.size(), nullptr);
        // One type name is appended per known output column; none are appended when the columns
        // could not be determined.
        for (const Column& column : info.columns)
            columnTypes.emplace_back(typeName(column.type));
    } else if (isWord(root[verb], "INSERT")) {
        typer.insert(root);
    } else if (isWord(root[verb], "UPDATE")) {
        typer.update(root);
    } else if (isWord(root[verb], "DELETE")) {
        typer.remove(root);
    }
    return typing;
}

}  // namespace sql::engine::rewrite
