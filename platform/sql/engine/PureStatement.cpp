#include "platform/sql/engine/PureStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "platform/sql/engine/Functions.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

namespace {

// SQLite's own functions that give the same result for the same arguments (its date and time functions
// are left out: they read the clock for 'now').
const std::set<std::string, std::less<>> kSqliteDeterministic = {
    "abs",   "char",   "coalesce", "count",     "format", "glob",  "hex",    "ifnull", "iif",     "instr",    "length",
    "like",  "likely", "lower",    "ltrim",     "max",    "min",   "nullif", "printf", "quote",   "replace",  "round",
    "rtrim", "sign",   "substr",   "substring", "sum",    "total", "trim",   "typeof", "unicode", "unlikely", "upper",
};

bool dependsOnArgumentsAlone(std::string name) {
    if (Functions::dependsOnArgumentsAlone(name))
        return true;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return kSqliteDeterministic.count(name) > 0;
}

// One instruction of a statement's bytecode, as EXPLAIN lists it.
struct Instruction {
    std::string opcode;
    int p2 = 0;
    int p3 = 0;
    std::string p4;
};

template <class Visit>
void forEachInstruction(sqlite3* db, std::string_view sql, Visit visit) {
    SqliteStatement explain(db, "EXPLAIN " + std::string(sql));
    while (explain.step()) {
        Instruction i;
        i.opcode = explain.textAt(1);
        i.p2 = static_cast<int>(explain.int64At(3));
        i.p3 = static_cast<int>(explain.int64At(4));
        i.p4 = explain.isNull(5) ? std::string() : explain.textAt(5);
        visit(i);
    }
}

// The root page of DUAL in the main database, the one table such a statement may read.
std::optional<int> dualRootPage(sqlite3* db) {
    std::optional<int> root;
    forEachInstruction(db, "SELECT 1 FROM DUAL", [&](const Instruction& i) {
        if (i.opcode == "OpenRead")
            root = i.p2;
    });
    return root;
}

}  // namespace

bool dependsOnBindingsOnly(sqlite3* db, std::string_view sql) {
    const std::optional<int> dual = dualRootPage(db);
    bool pure = true;
    forEachInstruction(db, sql, [&](const Instruction& i) {
        if (i.opcode == "OpenRead" || i.opcode == "ReopenIdx") {
            pure = pure && dual && i.p3 == 0 && i.p2 == *dual;
        } else if (i.opcode == "OpenWrite" || i.opcode == "VOpen" || i.opcode == "VFilter" || i.opcode == "VUpdate") {
            pure = false;
        } else if (i.opcode.starts_with("Function") || i.opcode.starts_with("PureFunc") ||
                   i.opcode.starts_with("Agg")) {
            pure = pure && dependsOnArgumentsAlone(i.p4.substr(0, i.p4.find('(')));
        }
    });
    return pure;
}

}  // namespace sql::engine
