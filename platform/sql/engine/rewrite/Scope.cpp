/*
 * Builds FROM entries with named, typed columns and looks names up through nested scopes,
 * innermost first.
 */
#include "platform/sql/engine/rewrite/Scope.h"

namespace sql::engine::rewrite {

namespace {

SqlType typeOfDeclared(std::string_view declared) {
    // Drops any length or precision and trailing blanks before matching: VARCHAR2(20) becomes
    // VARCHAR2, which starts with VARCHAR, so Text. Any name not listed is Unknown.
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

}  // namespace

Resolved resolve(const Scope& scope, const std::string& qualifier, const std::string& name) {
    bool own = true;
    // own is true only for the innermost scope and turns false once the walk moves outward.
    for (const Scope* s = &scope; s; s = s->outer, own = false)
        for (const Entry& entry : s->entries) {
            if (!qualifier.empty() && entry.alias != qualifier)
                continue;
            for (const Column& column : entry.columns)
                if (column.name == name)
                    return {&entry, &column, own};
            // With a qualifier, the first entry of that alias ends the search whether or not it
            // has the column, so an outer entry of the same alias is never reached. An entry
            // without a column means the alias matched but the name did not.
            if (!qualifier.empty())
                return {&entry, nullptr, own};
        }
    return {};
}

Entry tableEntry(const Node& n, const ColumnLookup& lookup) {
    Entry entry;
    std::string stored;
    // An atom with an object name is a schema table: its text holds the quoted stored name, and
    // object holds the alias it is known by.
    if (!n.atom.object.empty()) {
        stored = unquote(n.atom.text);
        entry.alias = std::string(n.atom.object);
    } else {
        stored = nameOf(n);
        entry.alias = stored;
    }
    // Without a lookup, or for a name the lookup does not know, the entry has no columns and known
    // stays false.
    if (!lookup)
        return entry;
    if (const TableColumns* columns = lookup(stored)) {
        entry.known = true;
        for (const auto& [name, declared] : *columns)
            entry.columns.push_back({upper(name), typeOfDeclared(declared)});
    }
    return entry;
}

}  // namespace sql::engine::rewrite
