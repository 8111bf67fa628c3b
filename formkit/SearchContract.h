#pragma once

#include <string>
#include <vector>

#include "formkit/ParametrosSql.h"

namespace sql {
class Dataset;
class Query;
}  // namespace sql

namespace formkit {

// The operators a search dialog offers. Each dialog lists them in its own order and maps the chosen
// position to one of these; the SQL comes from a fixed table, never from control text.
enum class Operator { StartsWith, EndsWith, Contains, Igual, Less, LessOrEqual, Greater, GreaterOrEqual, NotEqual };

// How the search text and the field are compared: both upper-cased, both lower-cased, or as they stand.
enum class CaseMode { Upper, Lower, Exact };

// The comparison of a WHERE line and the value bound to `WordSearch`.
struct Predicado {
    std::string comparison;  // e.g. "LIKE :WordSearch"
    std::string valor;
};

// The query-text contract of the search dialogs and of the consultation forms' sort by column title.
// The caller's SELECT is wrapped as a sub-query followed by two marker lines; the lines after the
// markers are rewritten to filter and to sort. A field name is always written in double quotes (inner
// quotes doubled) and must be one of the result's column names; the searched value is always bound as
// `WordSearch` and never becomes part of the text.
class SearchContract {
public:
    static constexpr const char* whereMarker = "/* Clausula WHERE */";
    static constexpr const char* orderByMarker = "/* Clausula ORDER BY */";
    static constexpr const char* searchParameter = "WordSearch";
    // The longest search text, in characters: far more than anyone types, far less than the database's
    // own limit on a LIKE pattern (whose error text would mean nothing to a user).
    static constexpr size_t maxTextLength = 200;

    // The operator list in its usual order: "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
    // ">=", "<>".
    static const std::vector<Operator>& operators();
    static std::string text(Operator op);
    static std::vector<std::string> texts(const std::vector<Operator>& list);
    // The operator at a 0-based position of a list; raises on a position outside it.
    static Operator atPosition(const std::vector<Operator>& list, int position);

    // Clears the query and writes "SELECT * FROM (", the SELECT as one entry, ")", the two markers and,
    // when `orderField` (trimmed) is not empty, its ORDER BY line (no result exists yet to check the name
    // against: quoted, a name that is no column of the SELECT makes the database refuse the text).
    static void build(sql::Query& query, const std::string& select, const std::string& orderField = {});

    // The name in double quotes, inner double quotes doubled.
    static std::string quoted(const std::string& name);
    // Raises when the name is not exactly one of the columns.
    static void checkField(const std::vector<std::string>& columns, const std::string& name);
    static std::vector<std::string> columnsOf(sql::Dataset& result);

    // The comparison of an operator and the value to bind: the text is trimmed of blanks and control
    // characters, and the LIKE forms add their "%" (the user's own % and _ keep their meaning). A text
    // longer than maxTextLength characters raises core::Exception with a message for the user.
    static Predicado predicate(Operator op, const std::string& text);

    // The filter rewrite: replaces the WHERE marker and the WHERE line of a previous search with the
    // marker and a new WHERE line, keeping the ORDER BY marker and all after it; binds `WordSearch`.
    static void filter(sql::Query& query, const std::vector<std::string>& columns, const std::string& field,
                       Operator op, CaseMode mode, const std::string& text);

    // The sort rewrite: drops the ORDER BY marker and every line after it (or, without that marker,
    // adds the WHERE marker), then appends the ORDER BY marker and "ORDER BY " with the quoted name.
    // A WHERE line survives; `WordSearch` and the other parameters keep their values.
    static void sort(sql::Query& query, const std::vector<std::string>& columns, const std::string& field);

    // Binds each statement parameter by name; raises on a name the text does not use and on
    // `WordSearch`, which belongs to the dialog.
    static void bind(sql::Query& query, const ParametrosSql& parameters);
};

}  // namespace formkit
