#include "platform/sql/engine/rewrite/TypePass.h"

#include <algorithm>
#include <optional>

#include "platform/sql/engine/rewrite/ColumnNames.h"

namespace sql::engine::rewrite {

namespace {

SqlType typeOfDeclared(std::string_view declared) {
    std::string name = upper(declared.substr(0, declared.find('(')));
    while (!name.empty() && isBlank(name.back()))
        name.pop_back();
    const auto startsWith = [&](std::string_view prefix) { return name.compare(0, prefix.size(), prefix) == 0; };
    if (name == "DATE" || name == "DATETIME" || startsWith("TIMESTAMP"))
        return SqlType::Date;
    if (name == "NUMBER" || name == "NUMERIC" || name == "DECIMAL" || name == "FLOAT" || name == "REAL" ||
        name == "INTEGER" || name == "INT" || name == "SMALLINT" || name == "BIGINT" || startsWith("DOUBLE") ||
        startsWith("BINARY_"))
        return SqlType::Number;
    if (startsWith("VARCHAR") || startsWith("NVARCHAR") || startsWith("CHAR") || name == "NCHAR" || name == "TEXT" ||
        name == "CLOB" || name == "NCLOB" || name == "LONG")
        return SqlType::Text;
    return SqlType::Unknown;
}

const char* typeName(SqlType type) {
    switch (type) {
    case SqlType::Number:
        return "NUMBER";
    case SqlType::Date:
        return "DATE";
    case SqlType::Text:
        return "VARCHAR2";
    case SqlType::Unknown:
        break;
    }
    return "";
}

// Functions whose type is fixed whatever their arguments.
SqlType fixedType(const std::string& name) {
    static constexpr std::string_view dates[] = {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"};
    static constexpr std::string_view numbers[] = {
        "COUNT", "SUM",  "AVG",    "STDDEV", "VARIANCE",       "ABS",       "MOD", "FLOOR", "CEIL", "SIGN",
        "POWER", "SQRT", "LENGTH", "INSTR",  "MONTHS_BETWEEN", "TO_NUMBER", "EXP", "LN"};
    static constexpr std::string_view texts[] = {"SUBSTR",  "TRIM",    "LTRIM", "RTRIM",   "LPAD",
                                                 "RPAD",    "UPPER",   "LOWER", "REPLACE", "REGEXP_REPLACE",
                                                 "TO_CHAR", "INITCAP", "CHR",   "CONCAT",  "REGEXP_SUBSTR"};
    if (isOneOf(name, dates))
        return SqlType::Date;
    if (isOneOf(name, numbers))
        return SqlType::Number;
    if (isOneOf(name, texts))
        return SqlType::Text;
    return SqlType::Unknown;
}

struct Column {
    std::string name;
    SqlType type = SqlType::Unknown;
};

// A table, view or inline view of a FROM list, with the name the block knows it by.
struct Entry {
    std::string alias;
    std::vector<Column> columns;
    bool known = false;  // the columns are all there are
};

struct Scope {
    std::vector<Entry> entries;
    const Scope* outer = nullptr;
};

struct Resolved {
    const Entry* entry = nullptr;
    const Column* column = nullptr;
    bool own = false;  // an entry of the innermost scope
};

Resolved resolve(const Scope& scope, const std::string& qualifier, const std::string& name) {
    bool own = true;
    for (const Scope* s = &scope; s; s = s->outer, own = false)
        for (const Entry& entry : s->entries) {
            if (!qualifier.empty() && entry.alias != qualifier)
                continue;
            for (const Column& column : entry.columns)
                if (column.name == name)
                    return {&entry, &column, own};
            if (!qualifier.empty())
                return {&entry, nullptr, own};
        }
    return {};
}

// A typed expression: its type and its run of nodes.
struct Value {
    SqlType type = SqlType::Unknown;
    Span span{0, 0};
    bool column = false;     // a bare column reference
    std::string columnName;  // its name, for the result column
    bool wholeDays = false;  // TRUNC of a date: a whole number, exact as it is
};

// What a query block tells its users.
struct BlockInfo {
    std::vector<Column> columns;
    std::vector<bool> plainColumns;  // per column: a bare column reference
    bool scalarCheckable = false;    // one item, no DISTINCT, no GROUP BY, no aggregate
    Span firstItem{0, 0};
};

class Typer {
public:
    Typer(const ColumnLookup& columns, const BindTypes& binds, Typing& typing)
        : lookup_(columns), binds_(binds), typing_(typing) {}

    // A query: blocks joined by set operators; the first block names and types the columns.
    BlockInfo query(Nodes& v, std::size_t b, std::size_t e, const Scope* outer) {
        const std::size_t first = nextSig(v, b, e);
        if (first < e && isWord(v[first], "WITH"))
            return {};
        std::vector<Span> blocks = queryBlocks(v, b, e);
        BlockInfo result;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            std::size_t start = blocks[k].b;
            if (k > 0) {  // UNION ALL
                const std::size_t next = nextSig(v, start, blocks[k].e);
                if (next < blocks[k].e && (isWord(v[next], "ALL") || isWord(v[next], "DISTINCT")))
                    start = next + 1;
            }
            BlockInfo info = block(v, start, blocks[k].e, outer);
            if (k == 0) {
                result = std::move(info);
                result.scalarCheckable = result.scalarCheckable && blocks.size() == 1;
                continue;
            }
            for (std::size_t c = 0; c < result.columns.size() && c < info.columns.size(); ++c)
                if (result.columns[c].type == SqlType::Unknown)
                    result.columns[c].type = info.columns[c].type;
        }
        return result;
    }

    // INSERT, UPDATE, DELETE: their expressions typed, values for DATE and NUMBER columns converted.
    void insert(Nodes& v) {
        std::size_t i = nextSig(v, 0, v.size());
        i = nextSig(v, i + 1, v.size());  // INTO
        if (i == v.size() || !isWord(v[i], "INTO"))
            return;
        const std::size_t target = nextSig(v, i + 1, v.size());
        if (target == v.size() || !isName(v[target]))
            return;
        Entry entry = tableEntry(v[target]);
        std::vector<Column> targets;
        std::size_t next = nextSig(v, target + 1, v.size());
        if (next < v.size() && isName(v[next]) && !isKeywordNode(v[next]))
            next = nextSig(v, next + 1, v.size());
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
            targets = entry.columns;
        }
        if (next == v.size())
            return;
        if (isWord(v[next], "VALUES")) {
            const std::size_t values = nextSig(v, next + 1, v.size());
            if (values == v.size() || v[values].type != Node::Type::Paren)
                return;
            Nodes& kids = v[values].kids;
            const Scope scope;
            const std::vector<Span> parts = splitAtCommas(kids, 0, kids.size());
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const Value value = expression(kids, parts[k], scope);
                if (k < targets.size())
                    store(kids, value, targets[k].type);
            }
            return;
        }
        query(v, next, v.size(), nullptr);
    }

    void update(Nodes& v) {
        const std::size_t verb = nextSig(v, 0, v.size());
        const std::size_t target = nextSig(v, verb + 1, v.size());
        if (target == v.size() || !isName(v[target]))
            return;
        Scope scope;
        Entry entry = tableEntry(v[target]);
        std::size_t set = target + 1;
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
                while (eq < part.e && !isPunct(v[eq], '='))
                    ++eq;
                if (eq == part.e)
                    continue;
                const std::size_t name = prevSig(v, eq, part.b);
                const Value value = expression(v, {eq + 1, part.e}, scope);
                if (name == npos || !isName(v[name]))
                    continue;
                const Resolved r = resolve(scope, "", nameOf(v[name]));
                if (r.column)
                    store(v, value, r.column->type);
            }
        }
        if (where < v.size())
            expression(v, {where + 1, v.size()}, scope);
    }

    void remove(Nodes& v) {
        std::size_t from = 0;
        while (from < v.size() && !isWord(v[from], "FROM"))
            ++from;
        const std::size_t target = nextSig(v, from + 1, v.size());
        if (target >= v.size() || !isName(v[target]))
            return;
        Scope scope;
        scope.entries.push_back(tableEntry(v[target]));
        std::size_t where = target;
        while (where < v.size() && !isWord(v[where], "WHERE")) {
            if (where > target && isName(v[where]) && !isKeywordNode(v[where]))
                scope.entries[0].alias = nameOf(v[where]);
            ++where;
        }
        if (where < v.size())
            expression(v, {where + 1, v.size()}, scope);
    }

private:
    // ---- FROM lists --------------------------------------------------------------------------------

    Entry tableEntry(const Node& n) {
        Entry entry;
        std::string stored;
        if (!n.atom.object.empty()) {
            stored = unquote(n.atom.text);
            entry.alias = std::string(n.atom.object);
        } else {
            stored = nameOf(n);
            entry.alias = stored;
        }
        if (!lookup_)
            return entry;
        if (const TableColumns* columns = lookup_(stored)) {
            entry.known = true;
            for (const auto& [name, declared] : *columns)
                entry.columns.push_back({upper(name), typeOfDeclared(declared)});
        }
        return entry;
    }

    // FROM a, b x, (SELECT ...) y, c JOIN d ON ...: the entries, and the ON conditions to type afterwards.
    void fromList(Nodes& v, std::size_t b, std::size_t e, const Scope* outer, Scope& scope,
                  std::vector<Span>& conditions) {
        std::size_t i = nextSig(v, b, e);
        while (i < e) {
            while (i < e && (isJoinWord(v[i]) && !isWord(v[i], "ON") && !isWord(v[i], "USING")))
                i = nextSig(v, i + 1, e);
            if (i >= e)
                break;
            Entry entry;
            if (v[i].type == Node::Type::Paren && isSubSelect(v[i])) {
                const BlockInfo info = query(v[i].kids, 0, v[i].kids.size(), outer);
                entry.columns = info.columns;
                entry.known = !info.columns.empty();
            } else if (isName(v[i])) {
                entry = tableEntry(v[i]);
                std::size_t last = i;  // SCHEMA.TABLE written as two names of a temp table
                while (nextSig(v, last + 1, e) < e && isPunct(v[nextSig(v, last + 1, e)], '.'))
                    last = nextSig(v, nextSig(v, last + 1, e) + 1, e);
                i = last;
            }
            std::size_t k = nextSig(v, i + 1, e);
            if (k < e && isWord(v[k], "AS"))
                k = nextSig(v, k + 1, e);
            if (k < e && isName(v[k]) && !isKeywordNode(v[k]) && !isJoinWord(v[k])) {
                entry.alias = nameOf(v[k]);
                k = nextSig(v, k + 1, e);
            }
            scope.entries.push_back(std::move(entry));
            // Up to the next entry: a comma, a join, or an ON / USING condition.
            while (k < e && !isPunct(v[k], ',') && !(isJoinWord(v[k]) && !isWord(v[k], "OUTER")))
                k = nextSig(v, k + 1, e);
            if (k < e && isWord(v[k], "ON")) {
                std::size_t end = k + 1;
                while (end < e && !isPunct(v[end], ',') && !isJoinWord(v[end]))
                    ++end;
                conditions.push_back({k + 1, end});
                k = end;
            } else if (k < e && isWord(v[k], "USING")) {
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
        if (first < e && v[first].type == Node::Type::Paren && isSubSelect(v[first]))
            return query(v[first].kids, 0, v[first].kids.size(), outer);
        std::size_t select = b;
        while (select < e && !isWord(v[select], "SELECT"))
            ++select;
        if (select == e)
            return {};
        // The clauses at this level.
        std::size_t from = npos, where = npos, group = npos, having = npos, order = npos;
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
        }
        const std::vector<std::size_t> marks = {from, where, group, having, order, e};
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
        if (listStart < e &&
            (isWord(v[listStart], "DISTINCT") || isWord(v[listStart], "UNIQUE") || isWord(v[listStart], "ALL"))) {
            distinct = !isWord(v[listStart], "ALL");
            ++listStart;
        }
        std::vector<Item> items;
        bool columnsComplete = true;
        for (const Span& part : splitAtCommas(v, listStart, endOf(select))) {
            Item item = selectItem(v, part, scope);
            if (item.expression.b == item.expression.e) {  // a star
                const std::size_t star = prevSig(v, part.e, part.b);
                const std::size_t dot = star == npos ? npos : prevSig(v, star, part.b);
                const std::string qualifier = dot != npos && isPunct(v[dot], '.') && prevSig(v, dot, part.b) != npos
                                                  ? nameOf(v[prevSig(v, dot, part.b)])
                                                  : "";
                for (const Entry& entry : scope.entries) {
                    if (!qualifier.empty() && entry.alias != qualifier)
                        continue;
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
            items.push_back(std::move(item));
        }
        for (const Span& condition : conditions)
            expression(v, condition, scope);
        if (where != npos)
            expression(v, {where + 1, endOf(where)}, scope);
        std::vector<Span> keys;
        if (group != npos) {
            const std::size_t by = nextSig(v, group + 1, e);
            for (const Span& part : splitAtCommas(v, by + 1, endOf(group))) {
                keys.push_back(trimmed(v, part));
                checkGroupKey(v, keys.back(), scope, items);
                expression(v, part, scope);
            }
        }
        if (having != npos)
            expression(v, {having + 1, endOf(having)}, scope);
        if (order != npos) {
            const std::size_t by = nextSig(v, order + 1, e);
            for (const Span& part : splitAtCommas(v, by + 1, endOf(order)))
                orderTerm(v, part, scope);
        }
        bool aggregates = false;
        for (const Item& item : items)
            aggregates = aggregates || hasAggregate(v, item.expression);
        if (group != npos || aggregates)
            for (const Item& item : items)
                checkGrouped(v, item.expression, keys, scope, group != npos);
        info.scalarCheckable =
            items.size() == 1 && !distinct && group == npos && !aggregates && info.columns.size() == 1;
        if (!items.empty())
            info.firstItem = items[0].expression;
        return info;
    }

    static Span trimmed(const Nodes& v, Span s) {
        const std::size_t b = nextSig(v, s.b, s.e);
        const std::size_t last = prevSig(v, s.e, b);
        return last == npos || b >= s.e ? Span{b, b} : Span{b, last + 1};
    }

    Item selectItem(Nodes& v, Span part, const Scope& scope) {
        Item item;
        const std::size_t last = prevSig(v, part.e, part.b);
        const std::size_t before = last == npos ? npos : prevSig(v, last, part.b);
        if (last != npos && isPunct(v[last], '*') && (before == npos || isPunct(v[before], '.'))) {
            item.expression = {part.b, part.b};
            return item;
        }
        std::size_t exprEnd = part.e;
        if (before != npos && isName(v[last]) && !isKeywordNode(v[last]) && !isPunct(v[before], '.') &&
            v[before].atom.kind != AtomKind::Operator && !isArithmetic(v[before])) {
            item.alias = nameOf(v[last]);
            exprEnd = isWord(v[before], "AS") ? before : last;
        }
        item.expression = trimmed(v, {part.b, exprEnd});
        item.value = expression(v, item.expression, scope);
        return item;
    }

    void orderTerm(Nodes& v, Span part, const Scope& scope) {
        Span s = trimmed(v, part);
        for (;;) {
            const std::size_t last = prevSig(v, s.e, s.b);
            if (last == npos)
                return;
            static constexpr std::string_view modifiers[] = {"ASC", "DESC", "NULLS", "FIRST", "LAST"};
            if (!isWordOf(v[last], modifiers))
                break;
            s.e = last;
        }
        expression(v, s, scope);
    }

    // ---- Grouping ----------------------------------------------------------------------------------

    static std::string keyText(const Nodes& v, Span s) { return oracleColumnName(trimmedSource(v, s.b, s.e)); }

    // A column reference at i (NAME or Q.NAME): its qualifier and name, and the position of its last node.
    static bool columnAt(const Nodes& v, std::size_t i, std::size_t e, std::string& qualifier, std::string& name,
                         std::size_t& last) {
        if (!isName(v[i]) || isKeywordNode(v[i]) || isWord(v[i], "NULL"))
            return false;
        qualifier.clear();
        name = nameOf(v[i]);
        last = i;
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
        return after >= e || v[after].type != Node::Type::Paren;
    }

    bool isKey(const Nodes& v, Span s, const std::vector<Span>& keys, const Nodes& keyLevel) const {
        const std::string text = keyText(v, s);
        for (const Span& key : keys)
            if (keyText(keyLevel, key) == text)
                return true;
        return false;
    }

    // Oracle's rule: a select item of a grouped block is built from GROUP BY expressions, aggregates and
    // constants; a column of the block's own tables anywhere else is refused.
    void checkGrouped(const Nodes& v, Span item, const std::vector<Span>& keys, const Scope& scope,
                      bool grouped) const {
        checkGroupedIn(v, item, keys, v, scope, grouped, keyText(v, item));
    }

    void checkGroupedIn(const Nodes& v, Span s, const std::vector<Span>& keys, const Nodes& keyLevel,
                        const Scope& scope, bool grouped, const std::string& item) const {
        if (s.b >= s.e || isKey(v, s, keys, keyLevel))
            return;
        for (std::size_t i = s.b; i < s.e; ++i) {
            const Node& n = v[i];
            if (isTrivia(n))
                continue;
            if (n.type != Node::Type::Leaf) {
                if (n.type == Node::Type::Paren && isSubSelect(n))
                    continue;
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
            if (!r.column || !r.own || isKey(v, ref, keys, keyLevel))
                continue;
            bool matched = false;  // the same column written with or without its alias
            for (const Span& key : keys) {
                std::string keyQualifier, keyName;
                std::size_t keyLast = key.b;
                if (key.b < key.e && columnAt(keyLevel, key.b, key.e, keyQualifier, keyName, keyLast) &&
                    keyLast + 1 == key.e && keyName == name && resolve(scope, keyQualifier, keyName).column == r.column)
                    matched = true;
            }
            if (matched)
                continue;
            fail(grouped ? "ORA-00979: not a GROUP BY expression: " + item
                         : "ORA-00937: not a single-group group function: " + item);
        }
    }

    // An alias of the select list named in GROUP BY, where the tables have no such column.
    static void checkGroupKey(const Nodes& v, Span key, const Scope& scope, const std::vector<Item>& items) {
        std::string qualifier, name;
        std::size_t last = key.b;
        if (key.b >= key.e || !columnAt(v, key.b, key.e, qualifier, name, last) || last + 1 != key.e ||
            !qualifier.empty())
            return;
        for (const Scope* s = &scope; s; s = s->outer)
            for (const Entry& entry : s->entries)
                if (!entry.known)
                    return;
        if (resolve(scope, "", name).column)
            return;
        for (const Item& item : items)
            if (item.alias == name)
                fail("ORA-00904: \"" + name + "\": invalid identifier");
    }

    // ---- Expressions -------------------------------------------------------------------------------

    struct Cursor {
        Nodes& v;
        std::vector<std::size_t> sig;
        std::size_t p = 0;
        const Scope& scope;

        bool done() const { return p >= sig.size(); }
        Node& at() const { return v[sig[p]]; }
        Node* peek(std::size_t ahead = 0) const { return p + ahead < sig.size() ? &v[sig[p + ahead]] : nullptr; }
        bool word(std::string_view w) const { return !done() && isWord(at(), w); }
        Span span(std::size_t from) const { return {sig[from], sig[p - 1] + 1}; }
    };

    Value expression(Nodes& v, Span s, const Scope& scope) {
        Cursor c{v, {}, 0, scope};
        for (std::size_t i = s.b; i < s.e; ++i)
            if (!isTrivia(v[i]))
                c.sig.push_back(i);
        if (c.sig.empty())
            return {};
        Value value = disjunction(c);
        // What the parser does not follow is typed where it can be, never refused.
        while (!c.done()) {
            if (c.at().type != Node::Type::Leaf) {
                Node& n = c.at();
                if (n.type == Node::Type::Paren && isSubSelect(n))
                    query(n.kids, 0, n.kids.size(), &scope);
                else
                    expression(n.kids, {0, n.kids.size()}, scope);
            }
            ++c.p;
            value = {};
        }
        return value;
    }

    Value disjunction(Cursor& c) {
        const std::size_t start = c.p;
        Value value = conjunction(c);
        while (c.word("OR")) {
            ++c.p;
            conjunction(c);
            value = {SqlType::Unknown, c.span(start)};
        }
        return value;
    }

    Value conjunction(Cursor& c) {
        const std::size_t start = c.p;
        Value value = negation(c);
        while (c.word("AND")) {
            ++c.p;
            negation(c);
            value = {SqlType::Unknown, c.span(start)};
        }
        return value;
    }

    Value negation(Cursor& c) {
        if (c.word("NOT")) {
            const std::size_t start = c.p++;
            negation(c);
            return {SqlType::Unknown, c.span(start)};
        }
        return comparison(c);
    }

    static bool isComparisonOperator(const Node& n) {
        if (n.type != Node::Type::Leaf)
            return false;
        if (n.atom.kind == AtomKind::Operator)
            return n.atom.text != "||" && n.atom.text != "=>";
        return isPunct(n, '=') || isPunct(n, '<') || isPunct(n, '>');
    }

    Value comparison(Cursor& c) {
        const std::size_t start = c.p;
        Value left = sum(c);
        for (;;) {
            if (c.done())
                return left;
            if (isComparisonOperator(c.at())) {
                ++c.p;
                if (c.word("ANY") || c.word("ALL") || c.word("SOME")) {
                    ++c.p;
                    if (!c.done() && c.at().type == Node::Type::Paren && isSubSelect(c.at())) {  // many rows allowed
                        query(c.at().kids, 0, c.at().kids.size(), &c.scope);
                        ++c.p;
                        left = {SqlType::Unknown, c.span(start)};
                        continue;
                    }
                }
                const Value right = sum(c);
                compare(left, c.v, c.v, right);
            } else if (c.word("IS")) {
                ++c.p;
                if (c.word("NOT"))
                    ++c.p;
                if (c.word("NULL"))
                    ++c.p;
            } else if (c.word("NOT") && c.peek(1) &&
                       (isWord(*c.peek(1), "LIKE") || isWord(*c.peek(1), "IN") || isWord(*c.peek(1), "BETWEEN"))) {
                ++c.p;
                continue;
            } else if (c.word("LIKE")) {
                ++c.p;
                sum(c);
                if (c.word("ESCAPE")) {
                    ++c.p;
                    sum(c);
                }
            } else if (c.word("BETWEEN")) {
                ++c.p;
                const Value low = sum(c);
                compare(left, c.v, c.v, low);
                if (c.word("AND")) {
                    ++c.p;
                    const Value high = sum(c);
                    compare(left, c.v, c.v, high);
                }
            } else if (c.word("IN")) {
                ++c.p;
                if (c.done() || c.at().type != Node::Type::Paren)
                    return {};
                Node& list = c.at();
                ++c.p;
                if (isSubSelect(list)) {
                    query(list.kids, 0, list.kids.size(), &c.scope);
                } else {
                    for (const Span& part : splitAtCommas(list.kids, 0, list.kids.size())) {
                        const Value item = expression(list.kids, part, c.scope);
                        compare(left, c.v, list.kids, item);
                    }
                }
            } else {
                return left;
            }
            left = {SqlType::Unknown, c.span(start)};
        }
    }

    // Oracle compares a DATE with a text by reading the text as a date, and a NUMBER with a text by
    // reading the text as a number (ORA-01722 when it is none). A text column against a number keeps
    // the engine's numeric comparison, so its index still serves.
    void compare(const Value& left, Nodes& leftLevel, Nodes& rightLevel, const Value& right) {
        if (left.type == SqlType::Date && right.type == SqlType::Text)
            convert(rightLevel, right, SqlType::Date);
        else if (left.type == SqlType::Text && right.type == SqlType::Date)
            convert(leftLevel, left, SqlType::Date);
        else if (left.type == SqlType::Number && right.type == SqlType::Text && !right.column)
            convert(rightLevel, right, SqlType::Number);
        else if (left.type == SqlType::Text && right.type == SqlType::Number && !left.column)
            convert(leftLevel, left, SqlType::Number);
    }

    // Oracle's implicit conversion of a value to a type, written out; DATE and NUMBER do not convert.
    void convert(Nodes& level, const Value& value, SqlType to) {
        if (value.type == to || value.type == SqlType::Unknown || to == SqlType::Unknown ||
            value.span.b >= value.span.e)
            return;
        if ((to == SqlType::Date && value.type == SqlType::Number) ||
            (to == SqlType::Number && value.type == SqlType::Date))
            fail(std::string("ORA-00932: inconsistent datatypes: expected ") + typeName(to) + " got " +
                 typeName(value.type) + ": " + trimmedSource(level, value.span.b, value.span.e));
        if (to == SqlType::Date)
            typing_.wrapWithBind(level, value.span, "TO_DATE(", ", ", HiddenBinds::dateFormat, ")");
        else if (to == SqlType::Number)
            typing_.wrapWithBind(level, value.span, "ORA_TEXT_NUMBER(", ", ", HiddenBinds::numericCharacters, ")");
        else if (value.type == SqlType::Date)
            typing_.wrapWithBind(level, value.span, "TO_CHAR(", ", ", HiddenBinds::dateFormat, ")");
        else
            typing_.wrapWithBind(level, value.span, "ORA_NUMBER_TEXT(", ", ", HiddenBinds::numericCharacters, ")");
    }

    // A value stored into a column: converted to the column's type; a date to the whole second.
    void store(Nodes& level, const Value& value, SqlType to) {
        if (to == SqlType::Date && value.type != SqlType::Date && value.type != SqlType::Text) {
            if (value.span.b < value.span.e &&
                !(value.span.e == value.span.b + 1 && isWord(level[value.span.b], "NULL")))
                typing_.wrap(level, value.span, "ORA_TO_SECOND(", ")");
            return;
        }
        if (to == SqlType::Number && value.type == SqlType::Date)
            return;  // the engine's own day counts
        convert(level, value, to);
    }

    static bool isAdditive(const Node& n) {
        return isSign(n) || (n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Operator && n.atom.text == "||");
    }

    Value sum(Cursor& c) {
        const std::size_t start = c.p;
        Value left = product(c);
        bool chain = false;
        while (!c.done() && isAdditive(c.at())) {
            const bool concat = !isSign(c.at());
            const bool minus = isPunct(c.at(), '-');
            ++c.p;
            const Value right = product(c);
            const Span whole = c.span(start);
            if (concat) {
                if (!chain)
                    toText(c.v, left);
                toText(c.v, right);
                chain = true;
                left = {SqlType::Text, whole};
                continue;
            }
            chain = false;
            SqlType type = SqlType::Number;
            const SqlType l = arithmeticOperand(c.v, left), r = arithmeticOperand(c.v, right);
            const bool daysBetween = l == SqlType::Date && r == SqlType::Date && minus;
            if (daysBetween)
                type = SqlType::Number;
            else if (l == SqlType::Date && (r == SqlType::Number || (r == SqlType::Unknown && !minus)))
                type = SqlType::Date;
            else if (l == SqlType::Date)
                type = SqlType::Unknown;
            else if (r == SqlType::Date && !minus && l != SqlType::Text)
                type = SqlType::Date;
            // A date, and the days between two dates, are whole seconds: one second apart times 86400 is 1.
            if (type == SqlType::Date || (daysBetween && !(left.wholeDays && right.wholeDays)))
                typing_.wrap(c.v, whole, "ORA_TO_SECOND(", ")");
            left = {type, whole};
        }
        return left;
    }

    // Oracle reads a text in arithmetic as a number, whole or not at all (ORA-01722), where SQLite would
    // take its leading digits. The operand's type as the arithmetic sees it.
    SqlType arithmeticOperand(Nodes& level, const Value& value) {
        if (value.type != SqlType::Text)
            return value.type;
        convert(level, value, SqlType::Number);
        return SqlType::Number;
    }

    // An operand of ||: a DATE in the session's date format, a NUMBER with its decimal character (a whole
    // number as written needs none).
    void toText(Nodes& level, const Value& value) {
        if (value.type == SqlType::Date || (value.type == SqlType::Number && !wholeLiteral(level, value.span, false)))
            convert(level, value, SqlType::Text);
    }

    // A whole number written as such (with a sign): never zero when nonZero is asked for.
    static bool wholeLiteral(const Nodes& level, Span s, bool nonZero) {
        std::size_t i = nextSig(level, s.b, s.e);
        if (i < s.e && isSign(level[i]))
            i = nextSig(level, i + 1, s.e);
        if (i >= s.e || level[i].type != Node::Type::Leaf || level[i].atom.kind != AtomKind::Number ||
            nextSig(level, i + 1, s.e) != s.e)
            return false;
        const std::string_view digits = level[i].atom.text;
        if (digits.find_first_of(".eE") != std::string_view::npos)
            return false;
        return !nonZero || digits.find_first_not_of('0') != std::string_view::npos;
    }

    Value product(Cursor& c) {
        const std::size_t start = c.p;
        Value left = unary(c);
        while (!c.done() && (isPunct(c.at(), '*') || isPunct(c.at(), '/'))) {
            const bool division = isPunct(c.at(), '/');
            ++c.p;
            arithmeticOperand(c.v, left);
            const Value right = unary(c);
            arithmeticOperand(c.v, right);
            if (division && right.span.b < right.span.e && !wholeLiteral(c.v, right.span, true))
                typing_.wrap(c.v, right.span, "ORA_DIVISOR(", ")");
            left = {SqlType::Number, c.span(start)};
        }
        return left;
    }

    Value unary(Cursor& c) {
        if (!c.done() && (isSign(c.at()) || c.word("PRIOR"))) {
            const bool sign = isSign(c.at());
            const std::size_t start = c.p++;
            const Value operand = unary(c);
            const SqlType type = sign ? arithmeticOperand(c.v, operand) : operand.type;
            return {type == SqlType::Unknown ? SqlType::Unknown : SqlType::Number, c.span(start)};
        }
        return primary(c);
    }

    SqlType bindType(std::string_view marker) const {
        if (marker == HiddenBinds::sysdate)
            return SqlType::Date;
        if (marker == HiddenBinds::user)
            return SqlType::Text;
        if (marker.size() < 2 || marker[0] != ':')
            return SqlType::Unknown;
        const auto it = binds_.find(marker.substr(1));
        return it == binds_.end() ? SqlType::Unknown : it->second;
    }

    Value primary(Cursor& c) {
        if (c.done())
            return {};
        const std::size_t start = c.p;
        Node& n = c.at();
        if (n.type == Node::Type::Paren) {
            ++c.p;
            if (isSubSelect(n)) {
                const BlockInfo info = query(n.kids, 0, n.kids.size(), &c.scope);
                // SQLite takes the first row of a scalar sub-select; Oracle refuses a second one.
                if (info.scalarCheckable)
                    typing_.wrap(n.kids, info.firstItem, "ORA_SCALAR(", ")");
                return {info.columns.empty() ? SqlType::Unknown : info.columns[0].type, c.span(start)};
            }
            const std::vector<Span> parts = splitAtCommas(n.kids, 0, n.kids.size());
            Value inner;
            for (const Span& part : parts)
                inner = expression(n.kids, part, c.scope);
            return {parts.size() == 1 ? inner.type : SqlType::Unknown, c.span(start)};
        }
        if (n.type == Node::Type::Case) {
            ++c.p;
            return {caseExpression(n.kids, c.scope), c.span(start)};
        }
        ++c.p;
        switch (n.atom.kind) {
        case AtomKind::Number:
            return {SqlType::Number, c.span(start)};
        case AtomKind::String:
            return {SqlType::Text, c.span(start)};
        case AtomKind::Bind:
            return {bindType(n.atom.text), c.span(start)};
        case AtomKind::Word:
        case AtomKind::Quoted:
            break;
        default:
            return {};
        }
        if (isWord(n, "NULL"))
            return {SqlType::Unknown, c.span(start)};
        if (isWord(n, "EXISTS")) {
            if (!c.done() && c.at().type == Node::Type::Paren && isSubSelect(c.at())) {
                query(c.at().kids, 0, c.at().kids.size(), &c.scope);
                ++c.p;
            }
            return {SqlType::Unknown, c.span(start)};
        }
        if (isKeywordNode(n))
            return {};
        if (!c.done() && c.at().type == Node::Type::Paren && n.atom.kind == AtomKind::Word) {
            Node& args = c.at();
            ++c.p;
            const std::string name = upper(n.atom.text);
            const SqlType type = call(name, args.kids, c.scope);
            const bool wholeDays =
                type == SqlType::Date && name == "TRUNC" && splitAtCommas(args.kids, 0, args.kids.size()).size() == 1;
            if (c.word("OVER") && c.peek(1) && c.peek(1)->type == Node::Type::Paren) {
                ++c.p;
                expression(c.at().kids, {0, c.at().kids.size()}, c.scope);
                ++c.p;
            }
            Value value{type, c.span(start)};
            value.wholeDays = wholeDays;
            return value;
        }
        // A column: NAME, ALIAS.NAME.
        std::string qualifier;
        std::string name = nameOf(n);
        while (c.peek() && isPunct(*c.peek(), '.') && c.peek(1) && isName(*c.peek(1))) {
            qualifier = name;
            name = nameOf(*c.peek(1));
            c.p += 2;
        }
        if (isWord(n, "ROWNUM") && qualifier.empty())
            return {SqlType::Number, c.span(start)};
        const Resolved r = resolve(c.scope, qualifier, name);
        Value value{r.column ? r.column->type : SqlType::Unknown, c.span(start), true, name};
        return value;
    }

    // CASE: the type of its first result that is not NULL; the other results converted to it.
    SqlType caseExpression(Nodes& k, const Scope& scope) {
        std::vector<std::size_t> marks;  // WHEN, THEN, ELSE at this level
        for (std::size_t i = 0; i < k.size(); ++i)
            if (isWord(k[i], "WHEN") || isWord(k[i], "THEN") || isWord(k[i], "ELSE"))
                marks.push_back(i);
        marks.push_back(k.size());
        if (marks.front() > 0)
            expression(k, {0, marks.front()}, scope);  // the subject of a simple CASE
        std::vector<Value> results;
        for (std::size_t m = 0; m + 1 < marks.size(); ++m) {
            const Span s{marks[m] + 1, marks[m + 1]};
            const Value value = expression(k, s, scope);
            if (!isWord(k[marks[m]], "WHEN"))
                results.push_back(value);
        }
        return unify(k, results);
    }

    SqlType unify(Nodes& level, const std::vector<Value>& results) {
        SqlType type = SqlType::Unknown;
        for (const Value& result : results)
            if (type == SqlType::Unknown)
                type = result.type;
        for (const Value& result : results)
            convert(level, result, type);
        return type;
    }

    SqlType call(const std::string& name, Nodes& k, const Scope& scope) {
        std::vector<Value> args;
        for (const Span& part : splitAtCommas(k, 0, k.size())) {
            Span s = part;
            const std::size_t first = nextSig(k, s.b, s.e);
            if (first < s.e && (isWord(k[first], "DISTINCT") || isWord(k[first], "ALL")))
                s.b = first + 1;
            args.push_back(expression(k, s, scope));
        }
        const auto argType = [&](std::size_t i) { return i < args.size() ? args[i].type : SqlType::Unknown; };
        if (name == "TO_CHAR" && args.size() == 1) {
            // Without a format Oracle writes a date in the session's format and a number with its decimal character.
            if (argType(0) == SqlType::Date)
                typing_.wrapWithBind(k, args[0].span, "", ", ", HiddenBinds::dateFormat, "");
            else if (argType(0) == SqlType::Number)
                convert(k, args[0], SqlType::Text);
            return SqlType::Text;
        }
        if (name == "TO_NUMBER" && args.size() == 1) {
            if (argType(0) == SqlType::Text)
                convert(k, args[0], SqlType::Number);
            return SqlType::Number;
        }
        if (name == "TRUNC" || name == "ROUND")  // of a NULL bound without a type: no type either
            return argType(0) == SqlType::Date || argType(0) == SqlType::Unknown ? argType(0) : SqlType::Number;
        if (name == "MIN" || name == "MAX")
            return argType(0);
        if (name == "NVL" || name == "COALESCE" || name == "GREATEST" || name == "LEAST")
            return unify(k, args);
        if (name == "NVL2")
            return unify(k, std::vector<Value>(args.begin() + std::min<std::size_t>(1, args.size()), args.end()));
        if (name == "DECODE") {
            std::vector<Value> results;
            for (std::size_t i = 2; i < args.size(); i += 2)
                results.push_back(args[i]);
            if (args.size() >= 4 && args.size() % 2 == 0)
                results.push_back(args.back());
            return unify(k, results);
        }
        return fixedType(name);
    }

    const ColumnLookup& lookup_;
    const BindTypes& binds_;
    Typing& typing_;
};

}  // namespace

Typing TypePass::run(Nodes& root, std::vector<std::string>& columnTypes) {
    Typing typing;
    for (const auto& [name, type] : binds_)
        if (type == SqlType::Number)
            typing.numericBinds.insert(":" + name);
    const std::size_t verb = nextSig(root, 0, root.size());
    if (verb == root.size())
        return typing;
    Typer typer(columns_, binds_, typing);
    if (isWord(root[verb], "SELECT") || isWord(root[verb], "WITH") || root[verb].type == Node::Type::Paren) {
        const BlockInfo info = typer.query(root, 0, root.size(), nullptr);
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
