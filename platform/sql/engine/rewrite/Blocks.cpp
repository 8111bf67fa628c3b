/*
 * Parses two statement forms ahead of the engine. SET ROLE is read straight from the text by
 * skipBlanksAndComments, keywordAt and roleWord, giving the role upper-cased and the password as
 * written. An anonymous block is cut at its top-level semicolons into steps. parseCall decides for
 * each step whether it is a procedure call, whose arguments each go through the statement callback
 * as a SELECT, or a plain statement handed to that callback whole.
 */
#include "platform/sql/engine/rewrite/Blocks.h"

#include <optional>

namespace sql::engine::rewrite {

namespace {

// SET ROLE, read from the text itself so that no tokenizer or engine message can echo the password.

std::size_t skipBlanksAndComments(std::string_view sql, std::size_t i) {
    for (;;) {
        while (i < sql.size() && isBlank(sql[i]))
            ++i;
        // After each comment the loop starts over, so any mix of blanks and comments is skipped.
        if (sql.substr(i, 2) == "--") {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
        } else if (sql.substr(i, 2) == "/*") {
            const std::size_t end = sql.find("*/", i + 2);
            // An unclosed comment is left where it starts, so the keyword check that follows finds
            // no match there.
            if (end == std::string_view::npos)
                return i;
            i = end + 2;
        } else {
            return i;
        }
    }
}

// The keyword at i (any case, whole word): the position after it, or npos.
std::size_t keywordAt(std::string_view sql, std::size_t i, std::string_view keyword) {
    if (upper(sql.substr(i, keyword.size())) != keyword)
        return npos;
    const std::size_t end = i + keyword.size();
    // A following name character means a longer word, so SET does not match SETTINGS.
    return end < sql.size() && isNameChar(sql[end]) ? npos : end;
}

}  // namespace

bool isSetRole(std::string_view sql) {
    const std::size_t set = keywordAt(sql, skipBlanksAndComments(sql, 0), "SET");
    // Only the first two words are checked here; setRole validates the rest.
    return set != npos && keywordAt(sql, skipBlanksAndComments(sql, set), "ROLE") != npos;
}

// A name or password: "quoted" (returns the content) or a run of characters up to a blank or ';'.
namespace {

std::optional<std::string> roleWord(std::string_view sql, std::size_t& i) {
    if (i < sql.size() && sql[i] == '"') {
        const std::size_t end = sql.find('"', i + 1);
        // An empty "" or an unclosed quote gives no word.
        if (end == std::string_view::npos || end == i + 1)
            return std::nullopt;
        std::string word(sql.substr(i + 1, end - i - 1));
        i = end + 1;
        return word;
    }
    const std::size_t start = i;
    // A quote also ends an unquoted word; with no blank after it, setRole then rejects the
    // statement.
    while (i < sql.size() && !isBlank(sql[i]) && sql[i] != ';' && sql[i] != '"')
        ++i;
    if (i == start)
        return std::nullopt;
    return std::string(sql.substr(start, i - start));
}

}  // namespace

Rewritten setRole(std::string_view sql) {
    static const char* const malformed =
        "Malformed SET ROLE statement: expected SET ROLE <role> IDENTIFIED BY <password>";
    std::size_t i = keywordAt(sql, skipBlanksAndComments(sql, 0), "SET");
    i = keywordAt(sql, skipBlanksAndComments(sql, i), "ROLE");
    i = skipBlanksAndComments(sql, i);
    const std::optional<std::string> role = roleWord(sql, i);
    if (!role)
        fail(malformed);
    for (const char* keyword : {"IDENTIFIED", "BY"}) {
        const std::size_t at = skipBlanksAndComments(sql, i);
        // Each keyword must be separated from what precedes it by at least one blank or comment.
        if (at == i || (i = keywordAt(sql, at, keyword)) == npos)
            fail(malformed);
    }
    const std::size_t at = skipBlanksAndComments(sql, i);
    if (at == i)
        fail(malformed);
    i = at;
    const std::optional<std::string> password = roleWord(sql, i);
    if (!password)
        fail(malformed);
    i = skipBlanksAndComments(sql, i);
    // One trailing ';' is allowed, followed only by blanks and comments.
    if (i < sql.size() && sql[i] == ';')
        i = skipBlanksAndComments(sql, i + 1);
    if (i != sql.size())
        fail(malformed);
    Rewritten r;
    r.kind = Rewritten::Kind::SetRole;
    // The role is upper-cased even when it was quoted; the password keeps its case.
    r.role = upper(*role);
    r.password = *password;
    return r;
}

// Anonymous blocks.

bool isTriviaToken(const Token& t) {
    return t.kind == Token::Kind::Space || t.kind == Token::Kind::LineComment || t.kind == Token::Kind::BlockComment;
}

bool isPunctToken(const Token& t, char c) { return t.kind == Token::Kind::Punct && t.text[0] == c; }

bool isWordToken(const Token& t, std::string_view word) { return t.kind == Token::Kind::Word && upper(t.text) == word; }

namespace {

std::size_t nextSignificantToken(const std::vector<Token>& tokens, std::size_t i, std::size_t e) {
    while (i < e && isTriviaToken(tokens[i]))
        ++i;
    return i;
}

std::string_view textBetween(std::string_view sql, const std::vector<Token>& tokens, std::size_t b, std::size_t e) {
    while (b < e && isTriviaToken(tokens[b]))
        ++b;
    while (e > b && isTriviaToken(tokens[e - 1]))
        --e;
    if (b == e)
        return {};
    // The view runs from the first to the last significant token, so comments between them stay in
    // the text.
    return sql.substr(tokens[b].offset, tokens[e - 1].offset + tokens[e - 1].text.size() - tokens[b].offset);
}

// Token ranges between top-level separators.
std::vector<Span> splitTokens(const std::vector<Token>& tokens, std::size_t b, std::size_t e, char separator) {
    std::vector<Span> parts;
    std::size_t start = b;
    int depth = 0;
    for (std::size_t i = b; i < e; ++i) {
        // Separators inside parentheses are skipped, so splitting f(a, b), c at ',' gives f(a, b)
        // and c.
        if (isPunctToken(tokens[i], '('))
            ++depth;
        if (isPunctToken(tokens[i], ')'))
            --depth;
        if (depth == 0 && isPunctToken(tokens[i], separator)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    // The last part is always added, so n separators give n + 1 parts, any of which may be empty.
    parts.push_back({start, e});
    return parts;
}

struct Call {
    std::string routine;
    std::vector<std::string_view> arguments;
};

// NAME, NAME(args), SCHEMA.PACKAGE.NAME(args): a procedure call; anything else is a statement.
std::optional<Call> parseCall(std::string_view sql, const std::vector<Token>& tokens, Span s) {
    std::vector<std::size_t> sig;
    for (std::size_t i = s.b; i < s.e; ++i)
        if (!isTriviaToken(tokens[i]))
            sig.push_back(i);
    if (sig.empty() || tokens[sig[0]].kind != Token::Kind::Word)
        return std::nullopt;
    Call call;
    call.routine = upper(tokens[sig[0]].text);
    std::size_t j = 0;
    // Collects dotted names: pkg.proc gives routine PKG.PROC, with j ending on the last name's
    // position in sig.
    while (j + 2 < sig.size() && isPunctToken(tokens[sig[j + 1]], '.') &&
           tokens[sig[j + 2]].kind == Token::Kind::Word) {
        call.routine += "." + upper(tokens[sig[j + 2]].text);
        j += 2;
    }
    if (j + 1 == sig.size()) {
        // A bare COMMIT or ROLLBACK is treated as a statement, not a call.
        if (j == 0 && (call.routine == "COMMIT" || call.routine == "ROLLBACK"))
            return std::nullopt;
        return call;
    }
    if (!isPunctToken(tokens[sig[j + 1]], '(') || !isPunctToken(tokens[sig.back()], ')'))
        return std::nullopt;
    const std::size_t open = sig[j + 1];
    const std::size_t close = sig.back();
    int depth = 0;
    // Checks that the '(' after the name is closed by the final ')': in f(a)(b) depth reaches zero
    // early and the text is no call.
    for (std::size_t i = open; i < close; ++i) {
        if (isPunctToken(tokens[i], '('))
            ++depth;
        if (isPunctToken(tokens[i], ')') && --depth == 0)
            return std::nullopt;  // closes before the end
    }
    // f() is a call without arguments.
    if (textBetween(sql, tokens, open + 1, close).empty())
        return call;
    for (const Span& arg : splitTokens(tokens, open + 1, close, ',')) {
        const std::string_view text = textBetween(sql, tokens, arg.b, arg.e);
        if (text.empty())
            fail("Empty argument in the call of " + call.routine);
        call.arguments.push_back(text);
    }
    return call;
}

}  // namespace

Rewritten rewriteBlock(std::string_view sql, const std::vector<Token>& tokens, std::size_t begin,
                       const std::function<RewrittenStatement(std::string_view)>& statement) {
    std::size_t end = tokens.size();
    // Trailing blanks, comments and one ';' are dropped before END is looked for.
    while (end > begin && isTriviaToken(tokens[end - 1]))
        --end;
    if (end > begin && isPunctToken(tokens[end - 1], ';'))
        while (--end > begin && isTriviaToken(tokens[end - 1])) {
        }
    // The body is the tokens after the one at begin and before END.
    if (end <= begin + 1 || !isWordToken(tokens[end - 1], "END"))
        fail("Anonymous block without END");
    Rewritten r;
    r.kind = Rewritten::Kind::Block;
    for (const Span& part : splitTokens(tokens, begin + 1, end - 1, ';')) {
        const std::string_view text = textBetween(sql, tokens, part.b, part.e);
        // Empty parts and NULL; statements are skipped and add no step.
        if (text.empty() || upper(text) == "NULL")
            continue;
        const std::size_t first = nextSignificantToken(tokens, part.b, part.e);
        // first is in range because a non-empty text means the part holds a significant token;
        // nested BEGIN or DECLARE blocks are refused.
        if (isWordToken(tokens[first], "BEGIN") || isWordToken(tokens[first], "DECLARE"))
            fail("Nested block in an anonymous block: " + std::string(text));
        Rewritten::Step step;
        if (std::optional<Call> call = parseCall(sql, tokens, part)) {
            step.isCall = true;
            step.routine = call->routine;
            for (std::string_view argument : call->arguments)
                step.args.push_back(statement("SELECT " + std::string(argument)));
        } else {
            step.statement = statement(text);
        }
        r.steps.push_back(std::move(step));
    }
    return r;
}

}  // namespace sql::engine::rewrite
