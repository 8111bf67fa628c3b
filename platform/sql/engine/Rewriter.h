#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sql::engine {

// Oracle's types of an expression; Unknown for NULL, conditions and what the type pass cannot tell.
enum class SqlType { Unknown, Number, Date, Text };

// The engine's own bind markers. '@' is no character of the host's dialect, so no statement can write them,
// and a caller's :SYSDATE stays the caller's.
struct HiddenBinds {
    static constexpr std::string_view sysdate = "@SYSDATE";
    static constexpr std::string_view user = "@USER";
    static constexpr std::string_view dateFormat = "@NLS_DATE_FORMAT";                // the session's, or the default
    static constexpr std::string_view numericCharacters = "@NLS_NUMERIC_CHARACTERS";  // decimal and group character
};

// A column a statement reads without SQLite telling the authorizer: one a join compares through USING or
// NATURAL. Upper case; "*" for every column of a table whose columns are not known.
struct JoinedColumn {
    std::string database;  // as written before the table ("MAIN", "TEMP"), "" when not written
    std::string table;     // the stored table or view, e.g. "SCHEMA.TABLE"
    std::string column;
};

// One statement of the host dialect translated into SQLite's.
struct RewrittenStatement {
    std::string sql;                      // SQLite text; caller's bind markers as :NAME (upper case)
    std::vector<std::string> parameters;  // the caller's distinct :NAME markers in order of first appearance,
                                          // upper case, without the colon
    std::vector<std::string> slots;       // the marker of each SQLite parameter index (from 1): ":NAME" or hidden
    std::set<std::string> quotedNames;    // identifiers written in double quotes (kept as written)
    // Per column of a query's result, where the SQLite text would not give Oracle's answer ("" otherwise):
    std::vector<std::string> columnNames;     // an unaliased expression is named after its text as written
    std::vector<std::string> columnTypes;     // the type pass's "DATE", "NUMBER" or "VARCHAR2" of an expression;
                                              // "" for a plain column (its declared type) or an unknown type
    std::vector<JoinedColumn> joinedColumns;  // to be checked as reads before the statement runs
};

// A translated request: a plain statement, an anonymous block, or a role switch.
struct Rewritten {
    enum class Kind { Statement, Block, SetRole };
    struct Step {
        bool isCall = false;                   // a procedure call
        std::string routine;                   // call: upper-case qualified name, e.g. "SCHEMA.PACKAGE.ROUTINE"
        std::vector<RewrittenStatement> args;  // call: each argument as "SELECT <expr>" rewritten
        RewrittenStatement statement;          // not a call: the statement
    };
    Kind kind = Kind::Statement;
    RewrittenStatement statement;  // Kind::Statement
    std::vector<Step> steps;       // Kind::Block
    std::string role;              // Kind::SetRole: upper-case role name
    std::string password;          // Kind::SetRole: the password as written (never echoed in an error)
};

// The columns of a table or view as declared: (upper-case name, declared type such as "NUMBER(10,2)").
using TableColumns = std::vector<std::pair<std::string, std::string>>;
// Given a stored table name ("SCHEMA.TABLE", "DUAL"), its columns, or null when there is none.
using ColumnLookup = std::function<const TableColumns*(const std::string&)>;
// The types of the caller's bound values, by upper-case name without colon.
using BindTypes = std::map<std::string, SqlType, std::less<>>;

// Given an upper-case name, whether the catalog holds such a thing.
using NameCheck = std::function<bool(const std::string&)>;

// Translates statements of the host's Oracle dialect. Stateless but for its lookups.
// Errors raise core::EDatabaseError with a message that names the problem.
class Rewriter {
public:
    // isSchema: given an upper-case name, true when it is one of the database's schemas (SCHEMA.OBJECT
    // names a stored object only where SCHEMA is one).
    // isRoutine: given an upper-case qualified name ("SCHEMA.ROUTINE"), true when the catalog holds such a routine.
    // columns: the declared columns of the tables; without it columns have no known type.
    // binaryCollations: true while no table or view declares a collation, so every value compares by its
    // bytes; only then may a GROUP BY of several terms become one key. Without it, it never does.
    Rewriter(NameCheck isSchema, NameCheck isRoutine, ColumnLookup columns = {},
             std::function<bool()> binaryCollations = {});

    // The translation depends on the types of the bound values (conversions, result types); a value
    // bound without a type in `binds` counts as unknown.
    Rewritten rewrite(std::string_view oracleSql, const BindTypes& binds = {}) const;

    // The SQLite function name under which a routine is registered: dots become "__".
    static std::string functionName(const std::string& qualifiedName);

private:
    NameCheck isSchema_;
    NameCheck isRoutine_;
    ColumnLookup columns_;
    std::function<bool()> binaryCollations_;
};

}  // namespace sql::engine
