/*
 * Types Oracle-dialect expressions by recursive descent over a flat run of nodes, from OR down to
 * single operands, and writes Oracle's implicit conversions into the tree as it goes. expression
 * builds a Cursor over the significant nodes of one level and hands it to disjunction. Each
 * grammar level returns a Value with its type and node span, which callers pass to compare,
 * convert, unify or store to wrap that span through typing_. Sub-selects go to query_ with the
 * current scope as their outer scope. Parenthesized and CASE nodes are typed by calling expression
 * again on their kids, so each conversion is written at the level that holds its nodes. Type
 * errors Oracle would raise are reported through fail with Oracle's messages.
 */
#include "platform/sql/engine/rewrite/ExpressionTyper.h"

#include <algorithm>

namespace sql::engine::rewrite {

namespace {

// Result type of a built-in whose type does not depend on its arguments; any other name, a user
// function included, is Unknown. call receives names already upper-cased by primary.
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

}  // namespace

// Used for ORA-00932 messages; convert returns before it could pass Unknown, so the empty result
// never reaches a message.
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

// Position over one level: sig holds the indexes into v of its non-trivia nodes, and p indexes
// sig. span(from) runs from the node at sig[from] through the last consumed node, so at least one
// node must have been consumed since from.
struct ExpressionTyper::Cursor {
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

// An empty or all-trivia span gives a default Value (Unknown, empty span), which convert and store
// leave alone.
Value ExpressionTyper::expression(Nodes& v, Span s, const Scope& scope) {
    Cursor c{v, {}, 0, scope};
    for (std::size_t i = s.b; i < s.e; ++i)
        if (!isTrivia(v[i]))
            c.sig.push_back(i);
    if (c.sig.empty())
        return {};
    Value value = disjunction(c);
    // What the parser does not follow is typed where it can be, never refused.
    while (!c.done()) {
        // Leftovers the grammar stopped at are still walked for nested sub-selects and other
        // non-leaf groups, so conversions inside them are written; leaves are skipped.
        if (c.at().type != Node::Type::Leaf) {
            Node& n = c.at();
            if (n.type == Node::Type::Paren && isSubSelect(n))
                query_(n.kids, 0, n.kids.size(), &scope);
            else
                expression(n.kids, {0, n.kids.size()}, scope);
        }
        ++c.p;
        // Once anything is left over, the span is no single expression, so its type is dropped.
        value = {};
    }
    return value;
}

// An OR or AND chain is Unknown over its whole span; its operands are typed only for the
// conversions inside them.
Value ExpressionTyper::disjunction(Cursor& c) {
    const std::size_t start = c.p;
    Value value = conjunction(c);
    while (c.word("OR")) {
        ++c.p;
        conjunction(c);
        value = {SqlType::Unknown, c.span(start)};
    }
    return value;
}

Value ExpressionTyper::conjunction(Cursor& c) {
    const std::size_t start = c.p;
    Value value = negation(c);
    while (c.word("AND")) {
        ++c.p;
        negation(c);
        value = {SqlType::Unknown, c.span(start)};
    }
    return value;
}

Value ExpressionTyper::negation(Cursor& c) {
    if (c.word("NOT")) {
        const std::size_t start = c.p++;
        negation(c);
        return {SqlType::Unknown, c.span(start)};
    }
    return comparison(c);
}

bool ExpressionTyper::isComparisonOperator(const Node& n) {
    if (n.type != Node::Type::Leaf)
        return false;
    if (n.atom.kind == AtomKind::Operator)
        return n.atom.text != "||" && n.atom.text != "=>";
    return isPunct(n, '=') || isPunct(n, '<') || isPunct(n, '>');
}

Value ExpressionTyper::comparison(Cursor& c) {
    const std::size_t start = c.p;
    Value left = sum(c);
    for (;;) {
        if (c.done())
            return left;
        if (isComparisonOperator(c.at())) {
            ++c.p;
            // A comparison with ANY, ALL or SOME over a sub-select makes no compare; the walker
            // types the rows. Without a sub-select it falls through, and sum types the list.
            if (c.word("ANY") || c.word("ALL") || c.word("SOME")) {
                ++c.p;
                if (!c.done() && c.at().type == Node::Type::Paren && isSubSelect(c.at())) {  // many rows allowed
                    query_(c.at().kids, 0, c.at().kids.size(), &c.scope);
                    ++c.p;
                    left = {SqlType::Unknown, c.span(start)};
                    continue;
                }
            }
            const Value right = sum(c);
            // Both sides sit at the cursor's level; only IN items live one level down.
            compare(left, c.v, c.v, right);
        } else if (c.word("IS")) {
            ++c.p;
            if (c.word("NOT"))
                ++c.p;
            if (c.word("NULL"))
                ++c.p;
        } else if (c.word("NOT") && c.peek(1) &&
                   (isWord(*c.peek(1), "LIKE") || isWord(*c.peek(1), "IN") || isWord(*c.peek(1), "BETWEEN"))) {
            // NOT before LIKE, IN or BETWEEN is skipped without resetting left, so the predicate
            // that follows still compares with the left operand's type.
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
            // BETWEEN consumes its own AND here, before conjunction could take it for a logical
            // AND; both bounds are compared with the left operand.
            if (c.word("AND")) {
                ++c.p;
                const Value high = sum(c);
                compare(left, c.v, c.v, high);
            }
        } else if (c.word("IN")) {
            ++c.p;
            // IN without a parenthesized list leaves the whole predicate untyped.
            if (c.done() || c.at().type != Node::Type::Paren)
                return {};
            Node& list = c.at();
            ++c.p;
            if (isSubSelect(list)) {
                query_(list.kids, 0, list.kids.size(), &c.scope);
            } else {
                for (const Span& part : splitAtCommas(list.kids, 0, list.kids.size())) {
                    const Value item = expression(list.kids, part, c.scope);
                    // Items are converted within list.kids while left is converted at the outer
                    // level. Example: num_col IN ('1', 2) wraps '1' in ORA_TEXT_NUMBER inside the
                    // list.
                    compare(left, c.v, list.kids, item);
                }
            }
        } else {
            return left;
        }
        // After a predicate the result is a truth value, Unknown over the whole span, so a
        // following operator has nothing typed to compare.
        left = {SqlType::Unknown, c.span(start)};
    }
}

// Oracle compares a DATE with a text by reading the text as a date, and a NUMBER with a text by
// reading the text as a number (ORA-01722 when it is none). A text column against a number keeps
// the engine's numeric comparison, so its index still serves.
void ExpressionTyper::compare(const Value& left, Nodes& leftLevel, Nodes& rightLevel, const Value& right) {
    // Example: num_col = '7' wraps '7' in ORA_TEXT_NUMBER, while text_col = 7 stays as written
    // because text_col is a bare column. A DATE against any text, column or not, converts the
    // text.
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
void ExpressionTyper::convert(Nodes& level, const Value& value, SqlType to) {
    // Nothing is done when the types already match, either is Unknown, or the value has no nodes,
    // so NULL and untyped binds pass unchanged.
    if (value.type == to || value.type == SqlType::Unknown || to == SqlType::Unknown || value.span.b >= value.span.e)
        return;
    // The message carries the value's own source text, e.g. "expected DATE got NUMBER: 5".
    if ((to == SqlType::Date && value.type == SqlType::Number) ||
        (to == SqlType::Number && value.type == SqlType::Date))
        fail(std::string("ORA-00932: inconsistent datatypes: expected ") + typeName(to) + " got " +
             typeName(value.type) + ": " + trimmedSource(level, value.span.b, value.span.e));
    // Each wrap passes the session setting as a hidden bind after the value. The final branch is
    // NUMBER to text, because every other pair has returned or failed above.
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
void ExpressionTyper::store(Nodes& level, const Value& value, SqlType to) {
    // A NUMBER or untyped value stored into a DATE column is rounded to the second, not refused as
    // convert would refuse it. A lone NULL or an empty span stays unwrapped. A text goes on to
    // convert and becomes TO_DATE; a DATE needs nothing.
    if (to == SqlType::Date && value.type != SqlType::Date && value.type != SqlType::Text) {
        if (value.span.b < value.span.e && !(value.span.e == value.span.b + 1 && isWord(level[value.span.b], "NULL")))
            typing_.wrap(level, value.span, "ORA_TO_SECOND(", ")");
        return;
    }
    if (to == SqlType::Number && value.type == SqlType::Date)
        return;  // the engine's own day counts
    convert(level, value, to);
}

bool ExpressionTyper::isAdditive(const Node& n) {
    return isSign(n) || (n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Operator && n.atom.text == "||");
}

Value ExpressionTyper::sum(Cursor& c) {
    const std::size_t start = c.p;
    Value left = product(c);
    bool chain = false;
    // Left-associative chain of +, - and ||. Each step's result spans from start through the right
    // operand, so a wrap covers the whole chain so far.
    while (!c.done() && isAdditive(c.at())) {
        const bool concat = !isSign(c.at());
        const bool minus = isPunct(c.at(), '-');
        ++c.p;
        const Value right = product(c);
        const Span whole = c.span(start);
        if (concat) {
            // Only the first || of a run converts the left side, since after it left is already
            // text. An arithmetic step resets chain, so its numeric result is converted. Example:
            // 'a' || 1.5 wraps 1.5, while 'a' || 2 leaves 2.
            if (!chain)
                toText(c.v, left);
            toText(c.v, right);
            chain = true;
            left = {SqlType::Text, whole};
            continue;
        }
        chain = false;
        // Date minus date is a day count. Date plus or minus a number, or date plus untyped, is a
        // date. Date minus untyped could be either, so it is Unknown. Number or untyped plus date
        // is a date. Every other pair, untyped ones included, is a number.
        SqlType type = SqlType::Number;
        const SqlType l = arithmeticOperand(c.v, left), r = arithmeticOperand(c.v, right);
        if (l == SqlType::Date && r == SqlType::Date && !minus)
            fail("ORA-00975: date + date not allowed");
        // Example: TRUNC(a) - TRUNC(b) stays unwrapped, being whole days already, while a -
        // TRUNC(b) is rounded to the second.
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
SqlType ExpressionTyper::arithmeticOperand(Nodes& level, const Value& value) {
    if (value.type != SqlType::Text)
        return value.type;
    convert(level, value, SqlType::Number);
    return SqlType::Number;
}

// An operand of ||: a DATE in the session's date format, a NUMBER with its decimal character (a whole
// number as written needs none).
void ExpressionTyper::toText(Nodes& level, const Value& value) {
    if (value.type == SqlType::Date || (value.type == SqlType::Number && !wholeLiteral(level, value.span, false)))
        convert(level, value, SqlType::Text);
}

// A whole number written as such (with a sign): never zero when nonZero is asked for.
bool ExpressionTyper::wholeLiteral(const Nodes& level, Span s, bool nonZero) {
    // Accepts an optional sign and exactly one Number atom with nothing after it. '-3' passes,
    // while '1.0', '1e3' and '(3)' do not.
    std::size_t i = nextSig(level, s.b, s.e);
    if (i < s.e && isSign(level[i]))
        i = nextSig(level, i + 1, s.e);
    if (i >= s.e || level[i].type != Node::Type::Leaf || level[i].atom.kind != AtomKind::Number ||
        nextSig(level, i + 1, s.e) != s.e)
        return false;
    const std::string_view digits = level[i].atom.text;
    if (digits.find_first_of(".eE") != std::string_view::npos)
        return false;
    // With nonZero, a literal of zeros only, such as 0 or 000, is rejected.
    return !nonZero || digits.find_first_not_of('0') != std::string_view::npos;
}

Value ExpressionTyper::product(Cursor& c) {
    const std::size_t start = c.p;
    Value left = unary(c);
    while (!c.done() && (isPunct(c.at(), '*') || isPunct(c.at(), '/'))) {
        const bool division = isPunct(c.at(), '/');
        ++c.p;
        // Text operands of * and / are converted to numbers. A DATE operand is left alone, and the
        // product still counts as NUMBER.
        arithmeticOperand(c.v, left);
        const Value right = unary(c);
        arithmeticOperand(c.v, right);
        // Every divisor but a nonzero whole literal is wrapped: x / 2 stays, while x / 0, x / 2.5
        // and x / :n get ORA_DIVISOR.
        if (division && right.span.b < right.span.e && !wholeLiteral(c.v, right.span, true))
            typing_.wrap(c.v, right.span, "ORA_DIVISOR(", ")");
        left = {SqlType::Number, c.span(start)};
    }
    return left;
}

Value ExpressionTyper::unary(Cursor& c) {
    if (!c.done() && (isSign(c.at()) || c.word("PRIOR"))) {
        const bool sign = isSign(c.at());
        const std::size_t start = c.p++;
        const Value operand = unary(c);
        // A sign converts a text operand to a number. PRIOR keeps the operand's type for that
        // step, yet any known type is reported as NUMBER; only Unknown stays Unknown.
        const SqlType type = sign ? arithmeticOperand(c.v, operand) : operand.type;
        return {type == SqlType::Unknown ? SqlType::Unknown : SqlType::Number, c.span(start)};
    }
    return primary(c);
}

SqlType ExpressionTyper::bindType(std::string_view marker) const {
    if (marker == HiddenBinds::sysdate)
        return SqlType::Date;
    if (marker == HiddenBinds::user)
        return SqlType::Text;
    // Named binds are looked up without their colon in the caller's bind types; positional or
    // unlisted markers are Unknown.
    if (marker.size() < 2 || marker[0] != ':')
        return SqlType::Unknown;
    const auto it = binds_.find(marker.substr(1));
    return it == binds_.end() ? SqlType::Unknown : it->second;
}

Value ExpressionTyper::primary(Cursor& c) {
    if (c.done())
        return {};
    const std::size_t start = c.p;
    Node& n = c.at();
    if (n.type == Node::Type::Paren) {
        ++c.p;
        if (isSubSelect(n)) {
            // The walker gets this scope as the outer scope, so correlated columns resolve.
            const BlockInfo info = query_(n.kids, 0, n.kids.size(), &c.scope);
            // SQLite takes the first row of a scalar sub-select; Oracle refuses a second one.
            if (info.scalarCheckable)
                typing_.wrap(n.kids, info.firstItem, "ORA_SCALAR(", ")");
            // The sub-select's type is that of its first select item, or Unknown when it reports
            // no columns.
            return {info.columns.empty() ? SqlType::Unknown : info.columns[0].type, c.span(start)};
        }
        const std::vector<Span> parts = splitAtCommas(n.kids, 0, n.kids.size());
        Value inner;
        for (const Span& part : parts)
            inner = expression(n.kids, part, c.scope);
        // A single parenthesized expression keeps its type. A row of several values, such as (a,
        // b), is Unknown, though each part is still typed.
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
    // Other leaves, such as operators and punctuation, are consumed and give an empty Value.
    default:
        return {};
    }
    // NULL has a span but no type, so conversions skip it and unify takes the type from another
    // result.
    if (isWord(n, "NULL"))
        return {SqlType::Unknown, c.span(start)};
    if (isWord(n, "EXISTS")) {
        if (!c.done() && c.at().type == Node::Type::Paren && isSubSelect(c.at())) {
            query_(c.at().kids, 0, c.at().kids.size(), &c.scope);
            ++c.p;
        }
        return {SqlType::Unknown, c.span(start)};
    }
    // Any other keyword is consumed untyped.
    if (isKeywordNode(n))
        return {};
    // Only a bare word before parentheses is a call; a quoted name is read as a column.
    if (!c.done() && c.at().type == Node::Type::Paren && n.atom.kind == AtomKind::Word) {
        Node& args = c.at();
        ++c.p;
        const std::string name = upper(n.atom.text);
        const SqlType type = call(name, args.kids, c.scope);
        // TRUNC of a date with no format is a whole number of days. sum uses this to skip rounding
        // the difference of two such values.
        const bool wholeDays =
            type == SqlType::Date && name == "TRUNC" && splitAtCommas(args.kids, 0, args.kids.size()).size() == 1;
        // The window clause of OVER (...) is typed for the conversions inside it; the call's type
        // stands.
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
    // Dotted names keep their last two parts: for S.T.C the qualifier is T and the name C.
    while (c.peek() && isPunct(*c.peek(), '.') && c.peek(1) && isName(*c.peek(1))) {
        qualifier = name;
        name = nameOf(*c.peek(1));
        c.p += 2;
    }
    // Unqualified ROWNUM is a NUMBER; a qualified one is looked up as a column.
    if (isWord(n, "ROWNUM") && qualifier.empty())
        return {SqlType::Number, c.span(start)};
    const Resolved r = resolve(c.scope, qualifier, name);
    // Marked as a bare column whether or not the scope resolves it; the name serves the result
    // column.
    Value value{r.column ? r.column->type : SqlType::Unknown, c.span(start), true, name};
    return value;
}

// CASE: the type of its first result that is not NULL; the other results converted to it.
SqlType ExpressionTyper::caseExpression(Nodes& k, const Scope& scope) {
    std::vector<std::size_t> marks;  // WHEN, THEN, ELSE at this level
    for (std::size_t i = 0; i < k.size(); ++i)
        if (isWord(k[i], "WHEN") || isWord(k[i], "THEN") || isWord(k[i], "ELSE"))
            marks.push_back(i);
    marks.push_back(k.size());
    if (marks.front() > 0)
        expression(k, {0, marks.front()}, scope);  // the subject of a simple CASE
    std::vector<Value> results;
    // Segments run from one mark to the next. WHEN conditions are typed only for their
    // conversions; THEN and ELSE results feed unify.
    for (std::size_t m = 0; m + 1 < marks.size(); ++m) {
        const Span s{marks[m] + 1, marks[m + 1]};
        const Value value = expression(k, s, scope);
        if (!isWord(k[marks[m]], "WHEN"))
            results.push_back(value);
    }
    return unify(k, results);
}

SqlType ExpressionTyper::unify(Nodes& level, const std::vector<Value>& results) {
    SqlType type = SqlType::Unknown;
    // The first result with a known type sets the type, and every result is then converted to it.
    // Example: NVL(num_col, '0') wraps '0' in ORA_TEXT_NUMBER, and a DATE beside a NUMBER fails
    // with ORA-00932. If all results are Unknown, nothing is converted.
    for (const Value& result : results)
        if (type == SqlType::Unknown)
            type = result.type;
    for (const Value& result : results)
        convert(level, result, type);
    return type;
}

// CAST(x AS type): a text cast to a number is read whole, with the session's decimal character, or not
// at all (ORA-01722), where SQLite would take its leading digits.
SqlType ExpressionTyper::cast(Nodes& k, const Scope& scope) {
    std::size_t as = 0;
    while (as < k.size() && !isWord(k[as], "AS"))
        ++as;
    const Value value = expression(k, {0, as}, scope);
    // The target is the first significant node after AS. With no AS, or nothing after it, the cast
    // is Unknown, though its operand is still typed.
    const std::size_t target = as < k.size() ? nextSig(k, as + 1, k.size()) : k.size();
    if (target == k.size())
        return SqlType::Unknown;
    static constexpr std::string_view numbers[] = {"NUMBER", "NUMERIC", "INTEGER", "INT",     "DECIMAL",
                                                   "FLOAT",  "REAL",    "DOUBLE",  "SMALLINT"};
    // Only numeric targets are typed, so CAST(x AS VARCHAR2(10)) gives Unknown.
    if (!isOneOf(upper(nameOf(k[target])), numbers))
        return SqlType::Unknown;
    if (value.type == SqlType::Text)  // a date keeps SQLite's cast to its day count
        convert(k, value, SqlType::Number);
    return SqlType::Number;
}

SqlType ExpressionTyper::call(const std::string& name, Nodes& k, const Scope& scope) {
    if (name == "CAST")
        return cast(k, scope);
    std::vector<Value> args;
    // Each comma-separated argument is typed. A leading DISTINCT or ALL, as in COUNT(DISTINCT x),
    // is stepped over so the argument itself is typed.
    for (const Span& part : splitAtCommas(k, 0, k.size())) {
        Span s = part;
        const std::size_t first = nextSig(k, s.b, s.e);
        if (first < s.e && (isWord(k[first], "DISTINCT") || isWord(k[first], "ALL")))
            s.b = first + 1;
        args.push_back(expression(k, s, scope));
    }
    // argType reads Unknown past the last argument, so the checks below hold for calls with no
    // arguments.
    const auto argType = [&](std::size_t i) { return i < args.size() ? args[i].type : SqlType::Unknown; };
    // A date gets the format appended as a second argument, giving TO_CHAR(d, format). A TO_CHAR
    // that already has a format falls through to fixedType's TEXT.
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
    if ((name == "SUM" || name == "AVG") && argType(0) == SqlType::Text) {  // as a number, whole or not at all
        convert(k, args[0], SqlType::Number);
        return SqlType::Number;
    }
    if (name == "TRUNC" || name == "ROUND")  // of a NULL bound without a type: no type either
        return argType(0) == SqlType::Date || argType(0) == SqlType::Unknown ? argType(0) : SqlType::Number;
    if (name == "MIN" || name == "MAX")
        return argType(0);
    if (name == "NVL" || name == "COALESCE" || name == "GREATEST" || name == "LEAST")
        return unify(k, args);
    // NVL2's first argument is only tested, so its results start at the second; std::min keeps the
    // range valid when there are no arguments.
    if (name == "NVL2")
        return unify(k, std::vector<Value>(args.begin() + std::min<std::size_t>(1, args.size()), args.end()));
    if (name == "DECODE") {
        std::vector<Value> results;
        // In DECODE(x, s1, r1, s2, r2, d), results sit at even positions from 2, and an even count
        // of four or more adds the default. Example: six arguments give positions 2, 4 and 5,
        // while three give 2 only.
        for (std::size_t i = 2; i < args.size(); i += 2)
            results.push_back(args[i]);
        if (args.size() >= 4 && args.size() % 2 == 0)
            results.push_back(args.back());
        return unify(k, results);
    }
    return fixedType(name);
}

}  // namespace sql::engine::rewrite
