#pragma once

// What the rewriter's passes share: atoms (translated tokens), the tree of nesting levels, the
// predicates that read one level, and the writer of the SQLite text.

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"

namespace sql::engine::rewrite {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

inline char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperChar(c);
    return out;
}

// text, in any case, equals a word given in upper case.
inline bool equalsUpper(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperChar(text[i]) != word[i])
            return false;
    return true;
}

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

inline bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

[[noreturn]] inline void fail(const std::string& message) { throw core::EDatabaseError(message); }

// "name" -> name, with "" read as one quote.
inline std::string unquote(std::string_view quoted) {
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        out += quoted[i];
        if (quoted[i] == '"' && quoted[i + 1] == '"')
            ++i;
    }
    return out;
}

// text, in any case, is one of the words, given in upper case.
template <std::size_t N>
inline bool isOneOf(std::string_view text, const std::string_view (&words)[N]) {
    for (std::string_view word : words)
        if (equalsUpper(text, word))
            return true;
    return false;
}

// Reserved words that can stand before an operand: a parenthesis after one of them is no function call,
// and a sign after one of them is unary.
inline bool isKeyword(std::string_view word) {
    static constexpr std::string_view words[] = {
        "SELECT", "FROM",   "WHERE",  "AND",      "OR",    "NOT",    "IN",        "EXISTS",  "WHEN",
        "THEN",   "ELSE",   "ON",     "BY",       "AS",    "IS",     "LIKE",      "BETWEEN", "VALUES",
        "SET",    "RETURN", "HAVING", "DISTINCT", "ALL",   "UNION",  "INTERSECT", "EXCEPT",  "CASE",
        "USING",  "INTO",   "ANY",    "SOME",     "PRIOR", "ESCAPE", "GROUP",     "ORDER"};
    return isOneOf(word, words);
}

// ---------------------------------------------------------------------------------------------------------
// Atoms: tokens after the passes that need no structure (names, binds, SYSDATE, USER, '', MINUS).

enum class AtomKind { Space, Comment, LineComment, String, Quoted, Number, Word, Bind, Operator, OuterMark, Punct };

// The texts are views into the statement or into the texts a rewrite makes (Arena), so atoms copy cheaply.
struct Atom {
    AtomKind kind = AtomKind::Space;
    std::string_view text;    // SQLite text
    std::string_view source;  // as written, for messages
    std::string_view object;  // a schema table or view: its object name, the alias Oracle gives it
};

inline Atom makeAtom(AtomKind kind, std::string_view text, std::string_view source) {
    Atom atom;
    atom.kind = kind;
    atom.text = text;
    atom.source = source;
    return atom;
}

// Owns the texts a rewrite makes; they stay in place while more are added.
class Arena {
public:
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }

private:
    std::deque<std::string> texts_;
};
// ---------------------------------------------------------------------------------------------------------
// Tree: parentheses and CASE ... END become nodes, so every pass sees one nesting level at a time.

struct Node {
    enum class Type { Leaf, Paren, Case };
    Type type = Type::Leaf;
    Atom atom;   // the leaf; "(" of a parenthesis; CASE of a CASE expression
    Atom close;  // ")" or END
    std::vector<Node> kids;
};
using Nodes = std::vector<Node>;

inline bool isTrivia(const Node& n) {
    return n.type == Node::Type::Leaf &&
           (n.atom.kind == AtomKind::Space || n.atom.kind == AtomKind::Comment || n.atom.kind == AtomKind::LineComment);
}

inline bool isWord(const Node& n, std::string_view word) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && equalsUpper(n.atom.text, word);
}

inline bool isPunct(const Node& n, char c) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Punct && n.atom.text.size() == 1 &&
           n.atom.text[0] == c;
}

inline bool isOuterMark(const Node& n) { return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::OuterMark; }

inline bool isName(const Node& n) {
    return n.type == Node::Type::Leaf && (n.atom.kind == AtomKind::Word || n.atom.kind == AtomKind::Quoted);
}

inline bool isSign(const Node& n) { return isPunct(n, '-') || isPunct(n, '+'); }

inline bool isArithmetic(const Node& n) { return isSign(n) || isPunct(n, '*') || isPunct(n, '/'); }

inline bool isKeywordNode(const Node& n) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && isKeyword(n.atom.text);
}

// An alias or table name as compared: upper case, quotes removed.
inline std::string nameOf(const Node& n) {
    return upper(n.atom.kind == AtomKind::Quoted ? unquote(n.atom.text) : n.atom.text);
}

inline std::size_t nextSig(const Nodes& v, std::size_t i, std::size_t e) {
    while (i < e && isTrivia(v[i]))
        ++i;
    return i;
}

// The last significant index below i and not below b, or npos.
inline std::size_t prevSig(const Nodes& v, std::size_t i, std::size_t b) {
    while (i > b) {
        --i;
        if (!isTrivia(v[i]))
            return i;
    }
    return npos;
}

inline bool isSubSelect(const Node& n) {
    if (n.type != Node::Type::Paren)
        return false;
    const std::size_t first = nextSig(n.kids, 0, n.kids.size());
    return first < n.kids.size() && (isWord(n.kids[first], "SELECT") || isWord(n.kids[first], "WITH"));
}

inline std::string sourceOf(const Nodes& v, std::size_t b, std::size_t e) {
    std::string text;
    for (std::size_t i = b; i < e; ++i) {
        text += v[i].atom.source;
        if (v[i].type != Node::Type::Leaf) {
            text += sourceOf(v[i].kids, 0, v[i].kids.size());
            text += v[i].close.source;
        }
    }
    return text;
}

inline std::string trimmedSource(const Nodes& v, std::size_t b, std::size_t e) {
    std::string text = sourceOf(v, b, e);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// ---------------------------------------------------------------------------------------------------------
// Structure of one level.

struct Span {
    std::size_t b;
    std::size_t e;
};

inline Span trimSpaces(const Nodes& v, Span s) {
    while (s.b < s.e && v[s.b].type == Node::Type::Leaf && v[s.b].atom.kind == AtomKind::Space)
        ++s.b;
    while (s.e > s.b && v[s.e - 1].type == Node::Type::Leaf && v[s.e - 1].atom.kind == AtomKind::Space)
        --s.e;
    return s;
}

inline std::vector<Span> splitAtCommas(const Nodes& v, std::size_t b, std::size_t e) {
    std::vector<Span> parts;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
        if (!isPunct(v[i], ','))
            continue;
        parts.push_back({start, i});
        start = i + 1;
    }
    parts.push_back({start, e});
    return parts;
}

inline bool isSetOperator(const Node& n) { return isWord(n, "UNION") || isWord(n, "INTERSECT") || isWord(n, "EXCEPT"); }

// The query blocks of a level, between set operators.
inline std::vector<Span> queryBlocks(const Nodes& v, std::size_t b, std::size_t e) {
    std::vector<Span> blocks;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
        if (!isSetOperator(v[i]))
            continue;
        blocks.push_back({start, i});
        start = i + 1;
    }
    blocks.push_back({start, e});
    return blocks;
}

inline bool isWordOf(const Node& n, const auto& words) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && isOneOf(n.atom.text, words);
}

inline bool endsFromOrWhere(const Node& n) {
    static constexpr std::string_view words[] = {"GROUP", "HAVING", "ORDER", "CONNECT",
                                                 "START", "WINDOW", "FOR",   "LIMIT"};
    return isWordOf(n, words) || isPunct(n, ';');
}

inline bool endsOrderBy(const Node& n) {
    static constexpr std::string_view words[] = {"UNION",  "INTERSECT", "EXCEPT", "ROWS",  "RANGE",
                                                 "GROUPS", "FOR",       "OFFSET", "FETCH", "LIMIT"};
    return isWordOf(n, words) || isPunct(n, ';');
}

// Positions of the FROM and WHERE clauses of a query block; npos where there is none.
struct Clauses {
    std::size_t from = npos;
    std::size_t fromEnd = npos;
    std::size_t where = npos;
    std::size_t whereEnd = npos;
};

inline Clauses findClauses(const Nodes& v, std::size_t b, std::size_t e) {
    Clauses c;
    std::size_t i = b;
    while (i < e && !isWord(v[i], "SELECT"))
        ++i;
    while (i < e && !isWord(v[i], "FROM"))
        ++i;
    if (i == e)
        return c;
    c.from = i;
    while (++i < e && !isWord(v[i], "WHERE") && !endsFromOrWhere(v[i])) {
    }
    c.fromEnd = i;
    if (i == e || !isWord(v[i], "WHERE"))
        return c;
    c.where = i;
    while (++i < e && !endsFromOrWhere(v[i])) {
    }
    c.whereEnd = i;
    return c;
}

inline bool isAnsiFromList(const Nodes& v, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i)
        if (isWord(v[i], "JOIN"))
            return true;
    return false;
}

inline bool isJoinWord(const Node& n) {
    static constexpr std::string_view words[] = {"ON",    "USING", "JOIN",  "INNER",   "LEFT",
                                                 "RIGHT", "FULL",  "CROSS", "NATURAL", "OUTER"};
    return isWordOf(n, words);
}

// The names that qualify a column (T in T.COLUMN) in the span and the levels inside it.
inline void collectQualifiers(const Nodes& v, std::size_t b, std::size_t e, std::set<std::string>& names) {
    for (std::size_t i = b; i < e; ++i) {
        const Node& n = v[i];
        if (n.type != Node::Type::Leaf) {
            collectQualifiers(n.kids, 0, n.kids.size(), names);
            continue;
        }
        const std::size_t next = nextSig(v, i + 1, e);
        if (isName(n) && next < e && isPunct(v[next], '.'))
            names.insert(nameOf(n));
    }
}

inline bool isAggregate(std::string_view name) {
    static constexpr std::string_view words[] = {"COUNT", "SUM", "MIN", "MAX", "AVG", "STDDEV", "VARIANCE", "LISTAGG"};
    return isOneOf(name, words);
}

// An aggregate call in the span, outside sub-selects and analytic calls (an aggregate with OVER).
inline bool hasAggregate(const Nodes& v, Span s) {
    for (std::size_t i = s.b; i < s.e; ++i) {
        const Node& n = v[i];
        if (n.type == Node::Type::Case || (n.type == Node::Type::Paren && !isSubSelect(n))) {
            if (hasAggregate(n.kids, {0, n.kids.size()}))
                return true;
            continue;
        }
        if (n.type != Node::Type::Leaf || n.atom.kind != AtomKind::Word || !isAggregate(n.atom.text))
            continue;
        const std::size_t args = nextSig(v, i + 1, s.e);
        if (args == s.e || v[args].type != Node::Type::Paren)
            continue;
        const std::size_t over = nextSig(v, args + 1, s.e);
        if (over < s.e && isWord(v[over], "OVER"))
            continue;
        return true;
    }
    return false;
}

inline Node leafNode(AtomKind kind, std::string_view text) {
    Node n;
    n.atom = makeAtom(kind, text, "");
    return n;
}

// The SQLite text being written. A line comment must be followed by a line end before anything else is
// written. Bind markers are noted in the order of their first appearance, which is the order of SQLite's
// parameter indexes, so executing binds by position without reading the text again.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::size_t capacity) { out_.reserve(capacity); }

    void text(std::string_view s) {
        if (s.empty())
            return;
        if (lineCommentOpen_ && s.front() != '\n' && s.front() != '\r')
            out_ += '\n';
        // A replacement must not merge with a neighbour: ''AND becomes NULL AND, not NULLAND.
        if (!out_.empty() && isNameChar(out_.back()) && isNameChar(s.front()))
            out_ += ' ';
        lineCommentOpen_ = false;
        out_ += s;
    }
    void bind(std::string_view marker) {
        text(marker);
        note(marker);
    }
    void lineComment(std::string_view s) {
        text(s);
        lineCommentOpen_ = true;
    }
    void append(const Writer& other) {
        if (other.out_.empty())
            return;
        text(other.out_);
        lineCommentOpen_ = other.lineCommentOpen_;
        for (const std::string& slot : other.slots_)
            note(slot);
    }
    void division() {
        if (!out_.empty() && !isBlank(out_.back()) && !lineCommentOpen_)
            out_ += ' ';
        text("* 1.0 /");
    }
    std::string take() { return std::move(out_); }
    std::vector<std::string> takeSlots() { return std::move(slots_); }

private:
    void note(std::string_view marker) {
        if (noted_.emplace(marker).second)
            slots_.emplace_back(marker);
    }

    std::string out_;
    std::vector<std::string> slots_;
    std::set<std::string, std::less<>> noted_;  // the markers of slots_, looked up once per marker written
    bool lineCommentOpen_ = false;
};

}  // namespace sql::engine::rewrite
