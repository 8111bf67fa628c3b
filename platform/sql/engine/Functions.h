#pragma once

#include <string_view>
#include <vector>

struct sqlite3;

namespace sql::engine {

// The host database's built-in functions with its semantics, registered as SQLite functions on one
// connection (overriding SQLite's own functions of the same names): ORA_CONCAT, NVL, NVL2, ADD_MONTHS, TRUNC, TO_CHAR,
// TO_NUMBER, TO_DATE, SUBSTR, TRIM/LTRIM/RTRIM, LPAD/RPAD, UPPER/LOWER, REPLACE, INSTR, REGEXP_REPLACE,
// LEAST/GREATEST, MOD, ROUND, POWER, EXP, SQRT, LN, RAISE_APPLICATION_ERROR. NULL in gives NULL out, and an
// empty text result is NULL. A number past the database's range raises ORA-01426, an argument outside a
// function's domain ORA-01428, a call with a number of arguments the function does not take ORA-00909.
// ORA_IMPLICIT_NUMBER and ORA_IMPLICIT_DATE convert a text the way the database does when a text is
// stored in a number or date column: with the session's decimal character and date format.
// What the rewriter's type pass writes: ORA_TEXT_NUMBER and ORA_NUMBER_TEXT (Oracle's implicit conversions
// with the NLS numeric characters as second argument), ORA_TO_SECOND (a day count to the whole second),
// ORA_DIVISOR (ORA-01476 on zero), ORA_GROUP_KEY (the one sort key of a GROUP BY) and the aggregate ORA_SCALAR
// (ORA-01427 on a second row).
class Functions {
public:
    // A function of this list and the numbers of arguments it takes: fewest up to most (-1: no bound).
    struct Arity {
        std::string_view name;
        int fewest;
        int most;
    };
    static std::vector<Arity> arities();

    static void install(sqlite3* db);  // raises EDatabaseError when SQLite refuses a registration
    // Takes the registrations away again. SQLite keeps no way back to its own function of a name that
    // was overridden (SUBSTR, UPPER...): such a name stays unavailable on the connection afterwards.
    static void remove(sqlite3* db);
    // True for a function of this list whose result depends on its arguments alone, in every statement:
    // neither RAISE_APPLICATION_ERROR and ORA_SCALAR nor those that read the session's formats (TO_CHAR,
    // TO_DATE, ORA_IMPLICIT_NUMBER, ORA_IMPLICIT_DATE); the name in any letter case.
    static bool dependsOnArgumentsAlone(std::string_view name);
};

}  // namespace sql::engine
