#include "platform/sql/engine/rewrite/ColumnNames.h"

namespace sql::engine::rewrite {

std::string oracleColumnName(std::string_view source) {
    std::string name;
    char quote = 0;
    for (char c : source) {
        if (quote) {
            name += c;
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
            name += c;
        } else if (!isBlank(c)) {
            name += upperChar(c);
        }
    }
    return name;
}

// The select list of the statement's first query block.
void nameSelectList(const Nodes& root, RewrittenStatement& statement) {
    std::size_t select = 0;
    while (select < root.size() && !isWord(root[select], "SELECT"))
        ++select;
    if (select == root.size())
        return;
    std::size_t from = select + 1;
    while (from < root.size() && !isWord(root[from], "FROM") && !isSetOperator(root[from]))
        ++from;
    std::size_t first = nextSig(root, select + 1, from);
    if (first < from && (isWord(root[first], "DISTINCT") || isWord(root[first], "ALL")))
        ++first;
    for (const Span& item : splitAtCommas(root, first, from)) {
        const std::size_t last = prevSig(root, item.e, item.b);
        const std::size_t before = last == npos ? npos : prevSig(root, last, item.b);
        // A star (* or T.*) stands for any number of columns: the ones after it cannot be placed by
        // position, and the ones it brings keep the names SQLite gives them.
        if (last != npos && isPunct(root[last], '*') && (before == npos || isPunct(root[before], '.')))
            break;
        std::size_t exprEnd = item.e;
        bool aliased = false;
        if (before != npos && isName(root[last]) && !isKeywordNode(root[last]) && !isPunct(root[before], '.') &&
            root[before].atom.kind != AtomKind::Operator && !isArithmetic(root[before])) {
            aliased = true;
            exprEnd = isWord(root[before], "AS") ? before : last;
        }
        const std::string expression = oracleColumnName(trimmedSource(root, item.b, exprEnd));
        bool plainName = true;  // a column reference keeps the name SQLite gives it
        for (std::size_t i = item.b; i < exprEnd; ++i)
            if (!isTrivia(root[i]) && !isPunct(root[i], '.') &&
                !(isName(root[i]) && root[i].atom.text == root[i].atom.source))  // a routine call is renamed
                plainName = false;
        statement.columnNames.push_back(aliased || plainName ? std::string() : expression);
    }
}

}  // namespace sql::engine::rewrite
