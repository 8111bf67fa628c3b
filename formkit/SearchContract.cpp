/*
 * Keeps search queries in one fixed shape. build wraps the caller's SELECT as a subquery, followed
 * by a WHERE marker line and an ORDER BY marker line; filter and sort rewrite only the lines from
 * those markers on. Search values reach the SQL only through the one search parameter. Field names
 * reach it only after checkField matches them against the result's columns and quoted doubles any
 * quotes. The rules table maps each operator to its display text, its SQL operator and the
 * wildcards placed around the value.
 */
#include "formkit/SearchContract.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/Query.h"

namespace formkit {

namespace {

struct Rule {
    Operator op;
    const char* text;
    const char* sql;
    const char* prefix;  // added in front of the value
    const char* suffix;  // added after it
};

// The fixed table of operators: the only source of the SQL operator written into a WHERE line.
constexpr Rule rules[] = {
    {Operator::StartsWith, "Iniciado", "LIKE", "", "%"},
    {Operator::EndsWith, "Finalizado", "LIKE", "%", ""},
    {Operator::Contains, "Contendo", "LIKE", "%", "%"},
    {Operator::Igual, "=", "=", "", ""},
    {Operator::Less, "<", "<", "", ""},
    {Operator::LessOrEqual, "<=", "<=", "", ""},
    {Operator::Greater, ">", ">", "", ""},
    {Operator::GreaterOrEqual, ">=", ">=", "", ""},
    {Operator::NotEqual, "<>", "<>", "", ""},
};

// A value missing from the table, such as an integer cast to Operator, raises instead of producing
// SQL.
const Rule& ruleOf(Operator op) {
    for (const Rule& rule : rules)
        if (rule.op == op)
            return rule;
    throw core::Exception("Unknown search operator " + std::to_string(static_cast<int>(op)));
}

// Index of the last line holding the marker (substring, exact case), -1 when none.
int lastLineOf(const core::StringList& lines, const char* mark) {
    // The search runs from the end because the caller's SELECT sits above the markers and could
    // contain the marker text itself; the last match is the line that build added.
    for (int i = lines.count() - 1; i >= 0; --i)
        if (lines[i].find(mark) != std::string::npos)
            return i;
    return -1;
}

}  // namespace

const std::vector<Operator>& SearchContract::operators() {
    static const std::vector<Operator> list = {
        Operator::StartsWith,  Operator::EndsWith, Operator::Contains,       Operator::Igual,    Operator::Less,
        Operator::LessOrEqual, Operator::Greater,  Operator::GreaterOrEqual, Operator::NotEqual,
    };
    return list;
}

std::string SearchContract::text(Operator op) { return ruleOf(op).text; }

std::vector<std::string> SearchContract::texts(const std::vector<Operator>& list) {
    std::vector<std::string> output;
    output.reserve(list.size());
    for (Operator op : list)
        output.push_back(text(op));
    return output;
}

Operator SearchContract::atPosition(const std::vector<Operator>& list, int position) {
    // position is 0-based but the message counts from 1, so position 9 on a list of 9 reports
    // "position 10 (the list has 9)".
    if (position < 0 || position >= static_cast<int>(list.size()))
        throw core::Exception("No search operator at position " + std::to_string(position + 1) + " (the list has " +
                              std::to_string(list.size()) + ")");
    return list[position];
}

void SearchContract::build(sql::Query& query, const std::string& select, const std::string& orderField) {
    core::StringList lines;
    lines.add("SELECT * FROM (");
    lines.add(select);
    lines.add(")");
    lines.add(whereMarker);
    lines.add(orderByMarker);
    // A blank orderField gives only the two marker lines and no ORDER BY clause.
    const std::string order = core::Trim(orderField);
    if (!order.empty())
        lines.add("ORDER BY " + quoted(order));
    query.setSql(lines);
}

std::string SearchContract::quoted(const std::string& name) {
    std::string output = "\"";
    for (char c : name) {
        // Doubling embedded quotes keeps the name a single identifier: a"b becomes "a""b".
        if (c == '"')
            output += '"';
        output += c;
    }
    return output + '"';
}

void SearchContract::checkField(const std::vector<std::string>& columns, const std::string& name) {
    for (const std::string& column : columns)
        if (column == name)
            return;
    throw core::Exception("The field '" + name + "' is not a column of the search result");
}

std::vector<std::string> SearchContract::columnsOf(sql::Dataset& result) {
    std::vector<std::string> columns;
    for (int i = 0; i < result.fieldCount(); ++i)
        columns.push_back(result.field(i).fieldName());
    return columns;
}

Predicado SearchContract::predicate(Operator op, const std::string& text) {
    const Rule& rule = ruleOf(op);
    const std::string value = core::Trim(text);
    // Counts UTF-8 characters rather than bytes by skipping continuation bytes (10xxxxxx). For
    // example, "ação" is 6 bytes but counts as 4 characters.
    const size_t characters = static_cast<size_t>(std::count_if(
        value.begin(), value.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (characters > maxTextLength)
        throw core::Exception("O texto da pesquisa é longo demais: use no máximo " + std::to_string(maxTextLength) +
                              " caracteres.");
    // The value is bound, never spliced into the SQL. For example, Contains with " abc " gives
    // "LIKE :" plus the parameter name, with the value "%abc%".
    return {std::string(rule.sql) + " :" + searchParameter, rule.prefix + value + rule.suffix};
}

void SearchContract::filter(sql::Query& query, const std::vector<std::string>& columns, const std::string& field,
                            Operator op, CaseMode mode, const std::string& text) {
    checkField(columns, field);
    core::StringList lines = query.sql();
    const int w = lastLineOf(lines, whereMarker);
    const int o = lastLineOf(lines, orderByMarker);
    // Both markers must exist, with the ORDER BY marker after the WHERE marker.
    if (w < 0 || o < w)
        throw core::Exception("The search query has no \"" + std::string(whereMarker) + "\" line before its \"" +
                              orderByMarker + "\" line");
    // This removes o−w lines at index w: the WHERE marker and any earlier WHERE clause, up to but
    // not including the ORDER BY marker. As a result, repeated filters replace each other instead
    // of stacking.
    for (int i = w; i < o; ++i)
        lines.remove(w);

    std::string expression = quoted(field);
    std::string value = text;
    switch (mode) {
    case CaseMode::Upper:
        expression = "Upper(" + expression + ")";
        // Both the column and the value are folded to one case, which makes the match
        // case-insensitive for ASCII letters only.
        value = core::UpperCaseAscii(value);
        break;
    case CaseMode::Lower:
        expression = "Lower(" + expression + ")";
        value = core::LowerCaseAscii(value);
        break;
    case CaseMode::Exact:
        break;
    }
    const Predicado comparison = predicate(op, value);
    // The marker is put back above the new WHERE line, so the next filter finds the same shape.
    lines.insert(w, whereMarker);
    lines.insert(w + 1, "WHERE " + expression + " " + comparison.comparison);
    query.setSql(lines);
    query.paramByName(searchParameter).setAsString(comparison.valor);
}

void SearchContract::sort(sql::Query& query, const std::vector<std::string>& columns, const std::string& field) {
    checkField(columns, field);
    core::StringList lines = query.sql();
    const int o = lastLineOf(lines, orderByMarker);
    // When an ORDER BY marker exists, the marker and everything after it are dropped, which
    // removes the previous sort. Without one, a WHERE marker is added first, so a later filter
    // still finds both markers in order.
    if (o >= 0) {
        while (lines.count() > o)
            lines.remove(o);
    } else {
        lines.add(whereMarker);
    }
    lines.add(orderByMarker);
    lines.add("ORDER BY " + quoted(field));
    query.setSql(lines);
}

void SearchContract::bind(sql::Query& query, const ParametrosSql& parameters) {
    for (const SqlParameter& parameter : parameters) {
        // The reserved name is compared case-insensitively, so any spelling of the search
        // parameter's name is refused.
        if (core::SameText(parameter.name, searchParameter))
            throw core::Exception("The statement parameter name '" + parameter.name +
                                  "' is reserved for the search text");
        query.paramByName(parameter.name).setValue(parameter.value);
    }
}

}  // namespace formkit
