#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sql::engine {

// One statement of the host dialect translated into SQLite's.
struct RewrittenStatement {
    std::string sql;                      // SQLite text; bind markers as :NAME (upper case)
    std::vector<std::string> parameters;  // the distinct :NAME markers in order of first appearance, upper case,
                                          // without the colon; hidden ones: "__SYSDATE", "__USER"
    std::set<std::string> quotedNames;    // identifiers written in double quotes (kept as written)
    // Per column of a query's result, where the SQLite text would not give Oracle's answer ("" otherwise):
    std::vector<std::string> columnNames;  // an unaliased expression is named after its text as written
    std::vector<std::string> columnTypes;  // "DATE" for an expression of the clock (SYSDATE, TRUNC(SYSDATE), TO_DATE)
};

// A translated request: a plain statement, an anonymous block, or a role switch.
struct Rewritten {
    enum class Kind { Statement, Block, SetRole };
    struct Step {
        bool isCall = false;                    // a procedure call
        std::string routine;                    // call: upper-case qualified name, e.g. "KIRVO.PKG_KIRVO.SET_EMPRESA"
        std::vector<RewrittenStatement> args;   // call: each argument as "SELECT <expr>" rewritten
        RewrittenStatement statement;           // not a call: the statement
    };
    Kind kind = Kind::Statement;
    RewrittenStatement statement;  // Kind::Statement
    std::vector<Step> steps;       // Kind::Block
    std::string role;              // Kind::SetRole: upper-case role name
    std::string password;          // Kind::SetRole: the password as written (never echoed in an error)
};

// Translates statements of the host's Oracle dialect. Stateless but for the routine predicate.
// Errors raise core::EDatabaseError with a message that names the problem.
class Rewriter {
public:
    // isRoutine: given an upper-case qualified name ("KIRVO.SO_NUMERO"), true when the catalog holds such a routine.
    explicit Rewriter(std::function<bool(const std::string&)> isRoutine);

    Rewritten rewrite(std::string_view oracleSql) const;

    // The SQLite function name under which a routine is registered: dots become "__".
    static std::string functionName(const std::string& qualifiedName);

private:
    std::function<bool(const std::string&)> isRoutine_;
};

}  // namespace sql::engine
