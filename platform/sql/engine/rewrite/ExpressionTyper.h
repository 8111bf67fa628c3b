#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/rewrite/Scope.h"
#include "platform/sql/engine/rewrite/Typing.h"

namespace sql::engine::rewrite {

// A typed expression: its type and its run of nodes.
struct Value {
    SqlType type = SqlType::Unknown;
    Span span{0, 0};
    bool column = false;       // a bare column reference
    std::string columnName{};  // its name, for the result column
    bool wholeDays = false;    // TRUNC of a date: a whole number, exact as it is
};

// What a query block tells its users.
struct BlockInfo {
    std::vector<Column> columns;
    std::vector<bool> plainColumns;  // per column: a bare column reference
    bool scalarCheckable = false;    // one item, no DISTINCT, no GROUP BY, no aggregate
    Span firstItem{0, 0};
};

// Oracle's name of a type: NUMBER, DATE, VARCHAR2 (empty when unknown).
const char* typeName(SqlType type);

// Types an expression from the columns its scope resolves and the bound values' types, writing Oracle's
// implicit conversions out (with the session's NLS formats, bound as hidden values), rounding DATE arithmetic
// to the second and checking divisors and scalar sub-selects.
class ExpressionTyper {
public:
    // A sub-select met in an expression: typed by the query walker, with the scope it sits in.
    using SubQuery = std::function<BlockInfo(Nodes& v, std::size_t b, std::size_t e, const Scope* outer)>;

    ExpressionTyper(const BindTypes& binds, Typing& typing, SubQuery query)
        : binds_(binds), typing_(typing), query_(std::move(query)) {}

    Value expression(Nodes& v, Span s, const Scope& scope);
    // A value stored into a column: converted to the column's type; a date to the whole second.
    void store(Nodes& level, const Value& value, SqlType to);

private:
    struct Cursor;

    Value disjunction(Cursor& c);
    Value conjunction(Cursor& c);
    Value negation(Cursor& c);
    static bool isComparisonOperator(const Node& n);
    Value comparison(Cursor& c);
    void compare(const Value& left, Nodes& leftLevel, Nodes& rightLevel, const Value& right);
    void convert(Nodes& level, const Value& value, SqlType to);
    static bool isAdditive(const Node& n);
    Value sum(Cursor& c);
    SqlType arithmeticOperand(Nodes& level, const Value& value);
    void toText(Nodes& level, const Value& value);
    static bool wholeLiteral(const Nodes& level, Span s, bool nonZero);
    Value product(Cursor& c);
    Value unary(Cursor& c);
    SqlType bindType(std::string_view marker) const;
    Value primary(Cursor& c);
    SqlType caseExpression(Nodes& k, const Scope& scope);
    SqlType unify(Nodes& level, const std::vector<Value>& results);
    SqlType cast(Nodes& k, const Scope& scope);
    SqlType call(const std::string& name, Nodes& k, const Scope& scope);

    const BindTypes& binds_;
    Typing& typing_;
    SubQuery query_;
};

}  // namespace sql::engine::rewrite
