#include "platform/sql/engine/Rewriter.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_set>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Tokenizer.h"

namespace sql::engine {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

char upperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperChar(c);
    return out;
}

// text, in any case, equals a word given in upper case.
bool equalsUpper(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperChar(text[i]) != word[i]) return false;
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

[[noreturn]] void fail(const std::string& message) {
    throw core::EDatabaseError(message);
}

// "name" -> name, with "" read as one quote.
std::string unquote(std::string_view quoted) {
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        out += quoted[i];
        if (quoted[i] == '"' && quoted[i + 1] == '"') ++i;
    }
    return out;
}

// text, in any case, is one of the words, given in upper case.
template <std::size_t N>
bool isOneOf(std::string_view text, const std::string_view (&words)[N]) {
    for (std::string_view word : words)
        if (equalsUpper(text, word)) return true;
    return false;
}

bool isSchema(std::string_view name) {
    static constexpr std::string_view schemas[] = {"KIRVO", "KIRVO_FIS", "KIRVO_VEN", "KIRVO_MAT", "KIRVO_PCP", "KIRVO_PEC"};
    return isOneOf(name, schemas);
}

// Reserved words that can stand before an operand: a parenthesis after one of them is no function call,
// and a sign after one of them is unary.
bool isKeyword(std::string_view word) {
    static constexpr std::string_view words[] = {
        "SELECT", "FROM",   "WHERE",    "AND",   "OR",    "NOT",       "IN",     "EXISTS", "WHEN",
        "THEN",   "ELSE",   "ON",       "BY",    "AS",    "IS",        "LIKE",   "BETWEEN", "VALUES",
        "SET",    "RETURN", "HAVING",   "DISTINCT", "ALL", "UNION",    "INTERSECT", "EXCEPT", "CASE",
        "USING",  "INTO",   "ANY",      "SOME",  "PRIOR", "ESCAPE",    "GROUP",  "ORDER"};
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

Atom makeAtom(AtomKind kind, std::string_view text, std::string_view source) {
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

class TokenTranslator {
public:
    TokenTranslator(const std::vector<Token>& tokens, const std::function<bool(const std::string&)>& isRoutine,
                    RewrittenStatement& meta, Arena& arena)
        : tokens_(tokens), isRoutine_(isRoutine), meta_(meta), arena_(arena) {}

    std::vector<Atom> run() {
        std::vector<Atom> atoms;
        atoms.reserve(tokens_.size());
        const std::size_t first = nextSignificant(0);
        createStatement_ = first < tokens_.size() && tokens_[first].kind == Token::Kind::Word &&
                           equalsUpper(tokens_[first].text, "CREATE");
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            atoms.push_back(translate(i));
            if (!isTrivia(tokens_[i].kind)) lastSignificant_ = i;
        }
        return atoms;
    }

private:
    static bool isTrivia(Token::Kind kind) {
        return kind == Token::Kind::Space || kind == Token::Kind::LineComment || kind == Token::Kind::BlockComment;
    }

    std::size_t nextSignificant(std::size_t i) const {
        while (i < tokens_.size() && isTrivia(tokens_[i].kind)) ++i;
        return i;
    }

    bool isPunct(std::size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == Token::Kind::Punct && tokens_[i].text[0] == c;
    }

    bool afterDot() const { return lastSignificant_ != npos && isPunct(lastSignificant_, '.'); }

    std::string previousWord() const {
        if (lastSignificant_ == npos || tokens_[lastSignificant_].kind != Token::Kind::Word) return {};
        return upper(tokens_[lastSignificant_].text);
    }

    void addParameter(const std::string& name) {
        if (seen_.insert(name).second) meta_.parameters.push_back(name);
    }

    Atom bind(const std::string& name, std::string_view source) {
        addParameter(name);
        return makeAtom(AtomKind::Bind, arena_.keep(":" + name), source);
    }

    Atom translate(std::size_t& i) {
        const Token& t = tokens_[i];
        switch (t.kind) {
        case Token::Kind::Space: return makeAtom(AtomKind::Space, t.text, t.text);
        case Token::Kind::LineComment: return makeAtom(AtomKind::LineComment, t.text, t.text);
        case Token::Kind::BlockComment: return makeAtom(AtomKind::Comment, t.text, t.text);
        case Token::Kind::String:
            // Oracle reads the empty text as NULL.
            if (t.text == "''") return makeAtom(AtomKind::Word, "NULL", t.text);
            return makeAtom(AtomKind::String, t.text, t.text);
        case Token::Kind::QuotedName:
            meta_.quotedNames.insert(unquote(t.text));
            return makeAtom(AtomKind::Quoted, t.text, t.text);
        case Token::Kind::Number: return makeAtom(AtomKind::Number, t.text, t.text);
        case Token::Kind::Bind: return bind(upper(t.text.substr(1)), t.text);
        case Token::Kind::LiteralColon: return makeAtom(AtomKind::Punct, ":", t.text);
        case Token::Kind::Operator: return makeAtom(AtomKind::Operator, t.text, t.text);
        case Token::Kind::OuterJoinMark: return makeAtom(AtomKind::OuterMark, t.text, t.text);
        case Token::Kind::Punct: return makeAtom(AtomKind::Punct, t.text, t.text);
        case Token::Kind::Word: break;
        }
        if (afterDot()) return makeAtom(AtomKind::Word, t.text, t.text);
        if (auto qualified = qualifiedName(i)) return *qualified;
        if (equalsUpper(t.text, "SYSDATE")) return bind("__SYSDATE", t.text);
        if (equalsUpper(t.text, "USER") && !isPunct(nextSignificant(i + 1), '(')) return bind("__USER", t.text);
        if (equalsUpper(t.text, "MINUS")) return makeAtom(AtomKind::Word, "EXCEPT", t.text);
        return makeAtom(AtomKind::Word, t.text, t.text);
    }

    // SCHEMA.OBJECT, SCHEMA.ROUTINE(...), SCHEMA.PACKAGE.ROUTINE: one atom. Advances i past the name.
    std::optional<Atom> qualifiedName(std::size_t& i) {
        if (!isPunct(i + 1, '.')) return std::nullopt;
        if (!isSchema(tokens_[i].text)) return std::nullopt;
        std::vector<std::string> parts = {upper(tokens_[i].text)};
        std::size_t last = i;
        while (isPunct(last + 1, '.') && last + 2 < tokens_.size() && tokens_[last + 2].kind == Token::Kind::Word) {
            parts.push_back(upper(tokens_[last + 2].text));
            last += 2;
        }
        if (parts.size() < 2) return std::nullopt;
        const std::string_view source(tokens_[i].text.data(), tokens_[last].offset + tokens_[last].text.size() - tokens_[i].offset);
        if (parts.size() > 3) fail("Name with more than three parts: " + std::string(source));
        std::string name = parts[0];
        for (std::size_t k = 1; k < parts.size(); ++k) name += "." + parts[k];
        const bool called = isPunct(nextSignificant(last + 1), '(');
        const bool routine = parts.size() == 3 || (called && !namesTable()) || (!called && isRoutine_ && isRoutine_(name));
        i = last;
        if (routine)
            return makeAtom(AtomKind::Word, arena_.keep(Rewriter::functionName(name) + (called ? "" : "()")), source);
        Atom atom = makeAtom(AtomKind::Word, arena_.keep("\"" + name + "\""), source);
        atom.object = arena_.keep(parts[1]);
        return atom;
    }

    // Positions where a name followed by a parenthesis is a table with its column list.
    bool namesTable() const {
        const std::string word = previousWord();
        return word == "INTO" || word == "TABLE" || word == "VIEW" || word == "REFERENCES" || word == "EXISTS" ||
               (word == "ON" && createStatement_);
    }

    const std::vector<Token>& tokens_;
    const std::function<bool(const std::string&)>& isRoutine_;
    RewrittenStatement& meta_;
    Arena& arena_;
    std::unordered_set<std::string> seen_;
    std::size_t lastSignificant_ = npos;
    bool createStatement_ = false;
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

bool isTrivia(const Node& n) {
    return n.type == Node::Type::Leaf &&
           (n.atom.kind == AtomKind::Space || n.atom.kind == AtomKind::Comment || n.atom.kind == AtomKind::LineComment);
}

bool isWord(const Node& n, std::string_view word) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && equalsUpper(n.atom.text, word);
}

bool isPunct(const Node& n, char c) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Punct && n.atom.text.size() == 1 &&
           n.atom.text[0] == c;
}

bool isOuterMark(const Node& n) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::OuterMark;
}

bool isName(const Node& n) {
    return n.type == Node::Type::Leaf && (n.atom.kind == AtomKind::Word || n.atom.kind == AtomKind::Quoted);
}

bool isSign(const Node& n) {
    return isPunct(n, '-') || isPunct(n, '+');
}

bool isArithmetic(const Node& n) {
    return isSign(n) || isPunct(n, '*') || isPunct(n, '/');
}

bool isKeywordNode(const Node& n) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && isKeyword(n.atom.text);
}

// An alias or table name as compared: upper case, quotes removed.
std::string nameOf(const Node& n) {
    return upper(n.atom.kind == AtomKind::Quoted ? unquote(n.atom.text) : n.atom.text);
}

std::size_t nextSig(const Nodes& v, std::size_t i, std::size_t e) {
    while (i < e && isTrivia(v[i])) ++i;
    return i;
}

// The last significant index below i and not below b, or npos.
std::size_t prevSig(const Nodes& v, std::size_t i, std::size_t b) {
    while (i > b) {
        --i;
        if (!isTrivia(v[i])) return i;
    }
    return npos;
}

bool isSubSelect(const Node& n) {
    if (n.type != Node::Type::Paren) return false;
    const std::size_t first = nextSig(n.kids, 0, n.kids.size());
    return first < n.kids.size() && (isWord(n.kids[first], "SELECT") || isWord(n.kids[first], "WITH"));
}

std::string sourceOf(const Nodes& v, std::size_t b, std::size_t e) {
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

std::string trimmedSource(const Nodes& v, std::size_t b, std::size_t e) {
    std::string text = sourceOf(v, b, e);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// How an atom shapes the tree.
enum class Shape { Leaf, Open, CloseParen, CloseCase };

std::vector<Shape> shapes(const std::vector<Atom>& atoms) {
    std::vector<Shape> out;
    out.reserve(atoms.size());
    bool afterDot = false;  // T.END is a column, not the end of a CASE
    for (const Atom& atom : atoms) {
        const bool dotted = afterDot;
        if (atom.kind != AtomKind::Space && atom.kind != AtomKind::Comment && atom.kind != AtomKind::LineComment)
            afterDot = atom.kind == AtomKind::Punct && atom.text == ".";
        if ((atom.kind == AtomKind::Punct && atom.text == "(") ||
            (atom.kind == AtomKind::Word && !dotted && equalsUpper(atom.text, "CASE")))
            out.push_back(Shape::Open);
        else if (atom.kind == AtomKind::Punct && atom.text == ")")
            out.push_back(Shape::CloseParen);
        else if (atom.kind == AtomKind::Word && !dotted && equalsUpper(atom.text, "END"))
            out.push_back(Shape::CloseCase);
        else
            out.push_back(Shape::Leaf);
    }
    return out;
}

// The number of nodes of each level, in the order the levels open (the statement's own level first),
// so that every level is allocated once.
std::vector<std::size_t> levelSizes(const std::vector<Shape>& shapes) {
    std::vector<std::size_t> sizes = {0};
    std::vector<std::size_t> open = {0};
    for (Shape shape : shapes) {
        if (shape == Shape::Leaf || shape == Shape::Open) ++sizes[open.back()];
        if (shape == Shape::Open) {
            open.push_back(sizes.size());
            sizes.push_back(0);
        } else if (shape != Shape::Leaf && open.size() > 1) {
            open.pop_back();
        }
    }
    return sizes;
}

Nodes buildTree(std::vector<Atom>&& atoms) {
    const std::vector<Shape> shape = shapes(atoms);
    const std::vector<std::size_t> sizes = levelSizes(shape);
    std::size_t level = 0;
    Nodes root;
    root.reserve(sizes[level++]);
    std::vector<Node> open;
    auto current = [&]() -> Nodes& { return open.empty() ? root : open.back().kids; };
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        Atom& atom = atoms[i];
        switch (shape[i]) {
        case Shape::Leaf: {
            Node& leaf = current().emplace_back();
            leaf.atom = atom;
            continue;
        }
        case Shape::Open:
            open.emplace_back();
            open.back().type = atom.kind == AtomKind::Punct ? Node::Type::Paren : Node::Type::Case;
            open.back().atom = atom;
            open.back().kids.reserve(sizes[level++]);
            continue;
        case Shape::CloseParen:
            if (open.empty()) fail("Closing parenthesis without an opening one");
            if (open.back().type != Node::Type::Paren) fail("CASE without END");
            break;
        case Shape::CloseCase:
            if (open.empty() || open.back().type != Node::Type::Case) fail("END without CASE");
            break;
        }
        Node group = std::move(open.back());
        open.pop_back();
        group.close = atom;
        current().push_back(std::move(group));
    }
    if (!open.empty())
        fail(open.back().type == Node::Type::Paren ? "Missing closing parenthesis" : "CASE without END");
    return root;
}

// ---------------------------------------------------------------------------------------------------------
// Structure of one level.

struct Span {
    std::size_t b;
    std::size_t e;
};

Span trimSpaces(const Nodes& v, Span s) {
    while (s.b < s.e && v[s.b].type == Node::Type::Leaf && v[s.b].atom.kind == AtomKind::Space) ++s.b;
    while (s.e > s.b && v[s.e - 1].type == Node::Type::Leaf && v[s.e - 1].atom.kind == AtomKind::Space) --s.e;
    return s;
}

std::vector<Span> splitAtCommas(const Nodes& v, std::size_t b, std::size_t e) {
    std::vector<Span> parts;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
        if (!isPunct(v[i], ',')) continue;
        parts.push_back({start, i});
        start = i + 1;
    }
    parts.push_back({start, e});
    return parts;
}

bool isSetOperator(const Node& n) {
    return isWord(n, "UNION") || isWord(n, "INTERSECT") || isWord(n, "EXCEPT");
}

// The query blocks of a level, between set operators.
std::vector<Span> queryBlocks(const Nodes& v, std::size_t b, std::size_t e) {
    std::vector<Span> blocks;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
        if (!isSetOperator(v[i])) continue;
        blocks.push_back({start, i});
        start = i + 1;
    }
    blocks.push_back({start, e});
    return blocks;
}

bool isWordOf(const Node& n, const auto& words) {
    return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word && isOneOf(n.atom.text, words);
}

bool endsFromOrWhere(const Node& n) {
    static constexpr std::string_view words[] = {"GROUP", "HAVING", "ORDER", "CONNECT", "START", "WINDOW", "FOR", "LIMIT"};
    return isWordOf(n, words) || isPunct(n, ';');
}

bool endsOrderBy(const Node& n) {
    static constexpr std::string_view words[] = {"UNION", "INTERSECT", "EXCEPT", "ROWS",  "RANGE",
                                                 "GROUPS", "FOR",      "OFFSET", "FETCH", "LIMIT"};
    return isWordOf(n, words) || isPunct(n, ';');
}

// Positions of the FROM and WHERE clauses of a query block; npos where there is none.
struct Clauses {
    std::size_t from = npos;
    std::size_t fromEnd = npos;
    std::size_t where = npos;
    std::size_t whereEnd = npos;
};

Clauses findClauses(const Nodes& v, std::size_t b, std::size_t e) {
    Clauses c;
    std::size_t i = b;
    while (i < e && !isWord(v[i], "SELECT")) ++i;
    while (i < e && !isWord(v[i], "FROM")) ++i;
    if (i == e) return c;
    c.from = i;
    while (++i < e && !isWord(v[i], "WHERE") && !endsFromOrWhere(v[i])) {
    }
    c.fromEnd = i;
    if (i == e || !isWord(v[i], "WHERE")) return c;
    c.where = i;
    while (++i < e && !endsFromOrWhere(v[i])) {
    }
    c.whereEnd = i;
    return c;
}

bool isAnsiFromList(const Nodes& v, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i < e; ++i)
        if (isWord(v[i], "JOIN")) return true;
    return false;
}

bool isJoinWord(const Node& n) {
    static constexpr std::string_view words[] = {"ON",   "USING", "JOIN",  "INNER",   "LEFT",
                                                 "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER"};
    return isWordOf(n, words);
}

Node leafNode(AtomKind kind, std::string_view text) {
    Node n;
    n.atom = makeAtom(kind, text, "");
    return n;
}

// Oracle names a table without alias by its own name; SQLite names it "SCHEMA.OBJECT". Giving such a
// table its object name as alias lets EMPRESA.CODIGO_EMPRESA find KIRVO_FIS.EMPRESA.
void addTableAliases(Nodes& v) {
    for (Node& n : v)
        if (n.type != Node::Type::Leaf) addTableAliases(n.kids);
    const std::vector<Span> blocks = queryBlocks(v, 0, v.size());
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const Clauses c = findClauses(v, block->b, block->e);
        if (c.from == npos) continue;
        std::vector<std::size_t> tables;
        for (std::size_t i = c.from + 1; i < c.fromEnd; ++i) {
            if (v[i].type != Node::Type::Leaf || v[i].atom.object.empty()) continue;
            const std::size_t before = prevSig(v, i, c.from);
            if (before != c.from && !isPunct(v[before], ',') && !isWord(v[before], "JOIN")) continue;
            const std::size_t after = nextSig(v, i + 1, c.fromEnd);
            if (after == c.fromEnd || isPunct(v[after], ',') || isJoinWord(v[after])) tables.push_back(i);
        }
        for (auto t = tables.rbegin(); t != tables.rend(); ++t)
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(*t + 1),
                     {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, v[*t].atom.object)});
    }
}

// The target of DELETE and UPDATE in SQLite's form: DELETE x becomes DELETE FROM x, an alias needs AS,
// and a schema table gets its own name as alias so the statement can name it as Oracle allows.
void fixDmlTarget(Nodes& root) {
    const std::size_t verb = nextSig(root, 0, root.size());
    if (verb == root.size() || (!isWord(root[verb], "DELETE") && !isWord(root[verb], "UPDATE"))) return;
    std::size_t target = nextSig(root, verb + 1, root.size());
    if (isWord(root[verb], "DELETE")) {
        if (target < root.size() && isWord(root[target], "FROM")) {
            target = nextSig(root, target + 1, root.size());
        } else {
            root.insert(root.begin() + static_cast<std::ptrdiff_t>(verb + 1),
                        {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, "FROM")});
            target += 2;
        }
    }
    if (target == root.size() || !isName(root[target])) return;
    const std::size_t next = nextSig(root, target + 1, root.size());
    static constexpr std::string_view clauses[] = {"WHERE", "SET", "AS", "RETURNING", "INDEXED", "NOT"};
    if (next < root.size() && isName(root[next]) && !isWordOf(root[next], clauses)) {
        root.insert(root.begin() + static_cast<std::ptrdiff_t>(next),
                    {leafNode(AtomKind::Word, "AS"), leafNode(AtomKind::Space, " ")});
    } else if (!root[target].atom.object.empty() && (next == root.size() || !isWord(root[next], "AS"))) {
        root.insert(root.begin() + static_cast<std::ptrdiff_t>(target + 1),
                    {leafNode(AtomKind::Space, " "), leafNode(AtomKind::Word, "AS"), leafNode(AtomKind::Space, " "),
                     leafNode(AtomKind::Word, root[target].atom.object)});
    }
}

// ---------------------------------------------------------------------------------------------------------
// Output: a line comment must be followed by a line end before anything else is written.

class Writer {
public:
    Writer() = default;
    explicit Writer(std::size_t capacity) { out_.reserve(capacity); }

    void text(std::string_view s) {
        if (s.empty()) return;
        if (lineCommentOpen_ && s.front() != '\n' && s.front() != '\r') out_ += '\n';
        // A replacement must not merge with a neighbour: ''AND becomes NULL AND, not NULLAND.
        if (!out_.empty() && isNameChar(out_.back()) && isNameChar(s.front())) out_ += ' ';
        lineCommentOpen_ = false;
        out_ += s;
    }
    void lineComment(std::string_view s) {
        text(s);
        lineCommentOpen_ = true;
    }
    void append(const Writer& other) {
        if (other.out_.empty()) return;
        text(other.out_);
        lineCommentOpen_ = other.lineCommentOpen_;
    }
    void division() {
        if (!out_.empty() && !isBlank(out_.back()) && !lineCommentOpen_) out_ += ' ';
        text("* 1.0 /");
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool lineCommentOpen_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Outer-join markers.

struct Mark {
    Node* node;
    std::string alias;
};

// The alias of the column a (+) follows: ALIAS.COLUMN(+).
std::string markedAlias(const Nodes& v, std::size_t b, std::size_t mark) {
    const std::size_t column = prevSig(v, mark, b);
    const std::size_t dot = column == npos ? npos : prevSig(v, column, b);
    const std::size_t alias = dot == npos ? npos : prevSig(v, dot, b);
    if (alias == npos || !isName(v[column]) || !isPunct(v[dot], '.') || !isName(v[alias]))
        fail("Outer-join marker (+) must follow a column qualified by its table alias: " + trimmedSource(v, b, mark + 1));
    return nameOf(v[alias]);
}

// Markers of one condition; those of a sub-select belong to the sub-select.
void collectMarks(Nodes& v, std::size_t b, std::size_t e, std::vector<Mark>& marks) {
    for (std::size_t i = b; i < e; ++i) {
        Node& n = v[i];
        if (isOuterMark(n))
            marks.push_back({&n, markedAlias(v, b, i)});
        else if (n.type == Node::Type::Case || (n.type == Node::Type::Paren && !isSubSelect(n)))
            collectMarks(n.kids, 0, n.kids.size(), marks);
    }
}

void collectAliasReferences(const Nodes& v, std::size_t b, std::size_t e, std::set<std::string>& names) {
    for (std::size_t i = b; i < e; ++i) {
        const Node& n = v[i];
        if (n.type != Node::Type::Leaf) {
            collectAliasReferences(n.kids, 0, n.kids.size(), names);
            continue;
        }
        const std::size_t next = nextSig(v, i + 1, e);
        if (isName(n) && next < e && isPunct(v[next], '.')) names.insert(nameOf(n));
    }
}

// The name a FROM entry is known by: its alias, else its table name.
std::string entryAlias(const Nodes& v, Span s) {
    std::vector<std::size_t> sig;
    for (std::size_t i = s.b; i < s.e; ++i)
        if (!isTrivia(v[i])) sig.push_back(i);
    if (sig.empty()) fail("Empty entry in the FROM list");
    const Node& first = v[sig[0]];
    std::string name = first.type == Node::Type::Leaf && !first.atom.object.empty() ? std::string(first.atom.object)
                       : isName(first)                                                ? nameOf(first)
                                                                                      : std::string();
    std::size_t j = 0;
    while (first.atom.object.empty() && j + 2 < sig.size() && isPunct(v[sig[j + 1]], '.') && isName(v[sig[j + 2]])) {
        j += 2;
        name = nameOf(v[sig[j]]);
    }
    if (j + 1 < sig.size() && isName(v[sig.back()])) return nameOf(v[sig.back()]);
    return name;
}

// ---------------------------------------------------------------------------------------------------------
// Concatenation chains.

struct Chain {
    std::size_t begin = 0;  // node index of the first operand
    std::size_t end = 0;    // node index after the last operand
    std::vector<Span> operands;
};

class ChainFinder {
public:
    ChainFinder(const Nodes& v, std::size_t b, std::size_t e) : v_(v) {
        for (std::size_t i = b; i < e; ++i)
            if (!isTrivia(v[i])) sig_.push_back(i);
    }

    std::vector<Chain> run() {
        std::vector<Chain> chains;
        std::size_t floor = 0;
        std::size_t firstPos = 0;
        std::size_t lastPos = npos;
        for (std::size_t p = 0; p < sig_.size(); ++p) {
            if (!isConcat(at(p))) continue;
            if (chains.empty() || lastPos + 1 != p) {
                if (!chains.empty()) close(chains.back(), firstPos, lastPos);
                firstPos = operandStart(p, floor);
                chains.emplace_back();
                chains.back().operands.push_back({sig_[firstPos], sig_[p - 1] + 1});
            }
            lastPos = operandEnd(p + 1);
            chains.back().operands.push_back({sig_[p + 1], sig_[lastPos] + 1});
            floor = lastPos + 1;
            p = lastPos;
        }
        if (!chains.empty()) close(chains.back(), firstPos, lastPos);
        return chains;
    }

private:
    const Node& at(std::size_t p) const { return v_[sig_[p]]; }

    static bool isConcat(const Node& n) {
        return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Operator && n.atom.text == "||";
    }

    static bool isPrimaryLeaf(const Node& n) {
        if (n.type != Node::Type::Leaf) return false;
        switch (n.atom.kind) {
        case AtomKind::Word:
        case AtomKind::Quoted:
        case AtomKind::Bind:
        case AtomKind::String:
        case AtomKind::Number: return true;
        default: return false;
        }
    }

    // Where a sign may stand only as a unary one.
    static bool isOperatorContext(const Node& n) {
        if (n.type != Node::Type::Leaf) return false;
        if (n.atom.kind == AtomKind::Operator) return true;
        if (n.atom.kind == AtomKind::Punct) return n.atom.text.find_first_of(",=<>+-*/") != std::string::npos;
        return isKeywordNode(n);
    }

    std::string chainText(std::size_t firstPos, std::size_t lastPos) const {
        return trimmedSource(v_, sig_[firstPos], sig_[lastPos] + 1);
    }

    void close(Chain& chain, std::size_t firstPos, std::size_t lastPos) const {
        chain.begin = sig_[firstPos];
        chain.end = sig_[lastPos] + 1;
        // Oracle ranks || with + and -, SQLite above *: the two would group such an expression differently.
        const bool before = firstPos > 0 && isArithmetic(at(firstPos - 1));
        const bool after = lastPos + 1 < sig_.size() && isArithmetic(at(lastPos + 1));
        if (before || after) {
            const std::size_t from = before ? firstPos - 1 : firstPos;
            const std::size_t to = after ? lastPos + 1 : lastPos;
            fail("Concatenation next to an arithmetic operator must be parenthesised: " + chainText(from, to));
        }
    }

    std::size_t backOverQualifiers(std::size_t q, std::size_t floor) const {
        while (q >= floor + 2 && isPunct(at(q - 1), '.') && isName(at(q - 2))) q -= 2;
        return q;
    }

    // First position of the operand that ends just before the operator at p.
    std::size_t operandStart(std::size_t p, std::size_t floor) const {
        if (p == floor) fail("Concatenation operator || without a left operand");
        std::size_t q = p - 1;
        if (isOuterMark(at(q)) && q > floor) --q;
        const Node& n = at(q);
        if (n.type == Node::Type::Paren) {
            if (q >= floor + 2 && isWord(at(q - 1), "OVER") && at(q - 2).type == Node::Type::Paren) q -= 2;
            if (q > floor && isName(at(q - 1)) && !isKeywordNode(at(q - 1))) q = backOverQualifiers(q - 1, floor);
        } else if (isPrimaryLeaf(n) && !isKeywordNode(n)) {
            q = backOverQualifiers(q, floor);
        } else if (n.type != Node::Type::Case) {
            fail("Concatenation operator || without a left operand: " + chainText(q, p));
        }
        if (q > floor && isSign(at(q - 1)) && (q - 1 == 0 || isOperatorContext(at(q - 2)))) --q;
        return q;
    }

    // Last position of the operand that starts at p.
    std::size_t operandEnd(std::size_t p) const {
        if (p >= sig_.size()) fail("Concatenation operator || without a right operand");
        std::size_t q = p;
        if (isSign(at(q)) && q + 1 < sig_.size()) ++q;
        const Node& n = at(q);
        if (n.type != Node::Type::Leaf) return q;
        if (!isPrimaryLeaf(n) || isKeywordNode(n))
            fail("Concatenation operator || without a right operand: " + chainText(p - 1, q));
        while (q + 2 < sig_.size() && isPunct(at(q + 1), '.') && (isName(at(q + 2)) || isPunct(at(q + 2), '*'))) q += 2;
        if (isName(at(q)) && !isKeywordNode(at(q)) && q + 1 < sig_.size() && at(q + 1).type == Node::Type::Paren) {
            ++q;
            if (q + 2 < sig_.size() && isWord(at(q + 1), "OVER") && at(q + 2).type == Node::Type::Paren) q += 2;
        }
        if (q + 1 < sig_.size() && isOuterMark(at(q + 1))) ++q;
        return q;
    }

    const Nodes& v_;
    std::vector<std::size_t> sig_;
};

// ---------------------------------------------------------------------------------------------------------
// Emission of SQLite text, level by level.

class Emitter {
public:
    // A level: query blocks joined by set operators, or any expression list.
    void level(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        std::size_t start = b;
        for (std::size_t i = b; i < e; ++i) {
            if (!isSetOperator(v[i])) continue;
            block(v, start, i, w);
            std::size_t end = i + 1;
            const std::size_t next = nextSig(v, end, e);
            if (next < e && (isWord(v[next], "ALL") || isWord(v[next], "DISTINCT"))) end = next + 1;
            plain(v, i, end, w);
            start = end;
            i = end - 1;
        }
        block(v, start, e, w);
    }

private:
    void block(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        const Clauses c = findClauses(v, b, e);
        if (c.where == npos || isAnsiFromList(v, c.from + 1, c.fromEnd) || !hasMarks(v, c.where + 1, c.whereEnd)) {
            expression(v, b, e, w);
            return;
        }
        // The blanks that closed the WHERE clause still separate it from what follows.
        const Span where = trimSpaces(v, {c.where + 1, c.whereEnd});
        expression(v, b, c.from, w);
        outerJoins(v, c, w);
        if (where.e < c.whereEnd)
            plain(v, where.e, c.whereEnd, w);
        else if (c.whereEnd < e)
            w.text(" ");
        expression(v, c.whereEnd, e, w);
    }

    static bool hasMarks(Nodes& v, std::size_t b, std::size_t e) {
        std::vector<Mark> marks;
        collectMarks(v, b, e, marks);
        return !marks.empty();
    }

    struct Entry {
        Span span;
        std::string alias;
        bool outer = false;
        std::vector<Span> conditions;
        std::set<std::string> references;
    };

    // FROM a, b, c WHERE ... with (+) markers -> FROM a, b LEFT JOIN c ON (...) WHERE ...
    void outerJoins(Nodes& v, const Clauses& c, Writer& w) {
        std::vector<Entry> entries;
        for (const Span& s : splitAtCommas(v, c.from + 1, c.fromEnd)) {
            entries.emplace_back();
            entries.back().span = trimSpaces(v, s);
            entries.back().alias = entryAlias(v, s);
        }
        auto entryOf = [&](const std::string& alias) {
            for (std::size_t k = 0; k < entries.size(); ++k)
                if (entries[k].alias == alias) return k;
            return npos;
        };

        bool hasOr = false;
        const std::vector<Span> conjuncts = splitConjuncts(v, c.where + 1, c.whereEnd, hasOr);
        std::vector<Span> remaining;
        for (const Span& conjunct : conjuncts) {
            std::vector<Mark> marks;
            collectMarks(v, conjunct.b, conjunct.e, marks);
            if (marks.empty()) {
                remaining.push_back(conjunct);
                continue;
            }
            const std::string text = trimmedSource(v, conjunct.b, conjunct.e);
            if (hasOr) fail("Outer-join marker (+) in a WHERE clause joined by OR: " + text);
            for (const Mark& m : marks)
                if (m.alias != marks[0].alias) fail("Outer-join markers (+) on two tables in one condition: " + text);
            const std::size_t k = entryOf(marks[0].alias);
            if (k == npos) fail("Outer-join marker (+) on " + marks[0].alias + ", which is no table of the FROM list");
            Entry& entry = entries[k];
            entry.outer = true;
            entry.conditions.push_back(conjunct);
            collectAliasReferences(v, conjunct.b, conjunct.e, entry.references);
            for (const Mark& m : marks) m.node->atom = makeAtom(AtomKind::Space, "", "");
        }

        std::vector<std::size_t> inner;
        std::vector<std::size_t> pending;
        for (std::size_t k = 0; k < entries.size(); ++k) (entries[k].outer ? pending : inner).push_back(k);
        if (inner.empty()) fail("Outer-join markers (+) on every table of the FROM list");
        const std::vector<std::size_t> joined = joinOrder(entries, pending, entryOf);

        w.text(v[c.from].atom.text);
        w.text(" ");
        for (std::size_t k = 0; k < inner.size(); ++k) {
            if (k > 0) w.text(", ");
            expression(v, entries[inner[k]].span.b, entries[inner[k]].span.e, w);
        }
        for (std::size_t k : joined) {
            w.text(" LEFT JOIN ");
            expression(v, entries[k].span.b, entries[k].span.e, w);
            w.text(" ON ");
            conjunction(v, entries[k].conditions, true, w);
        }
        if (!remaining.empty()) {
            w.text(" ");
            w.text(v[c.where].atom.text);
            w.text(" ");
            conjunction(v, remaining, false, w);
        }
    }

    // Outer tables after every table their conditions name; otherwise in FROM order.
    template <typename EntryOf>
    static std::vector<std::size_t> joinOrder(const std::vector<Entry>& entries, std::vector<std::size_t> pending,
                                              const EntryOf& entryOf) {
        std::vector<std::size_t> order;
        while (!pending.empty()) {
            auto ready = std::find_if(pending.begin(), pending.end(), [&](std::size_t k) {
                for (const std::string& name : entries[k].references) {
                    const std::size_t other = entryOf(name);
                    if (other == npos || other == k || !entries[other].outer) continue;
                    if (std::find(order.begin(), order.end(), other) == order.end()) return false;
                }
                return true;
            });
            if (ready == pending.end()) {
                std::string names;
                for (std::size_t k : pending) names += (names.empty() ? "" : ", ") + entries[k].alias;
                fail("Outer joins (+) form a cycle between " + names);
            }
            order.push_back(*ready);
            pending.erase(ready);
        }
        return order;
    }

    void conjunction(Nodes& v, const std::vector<Span>& parts, bool parenthesise, Writer& w) {
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k > 0) w.text(" AND ");
            const Span s = trimSpaces(v, parts[k]);
            if (parenthesise) w.text("(");
            expression(v, s.b, s.e, w);
            if (parenthesise) w.text(")");
        }
    }

    // Top-level AND terms; the AND of BETWEEN x AND y separates nothing.
    static std::vector<Span> splitConjuncts(const Nodes& v, std::size_t b, std::size_t e, bool& hasOr) {
        std::vector<Span> parts;
        std::size_t start = b;
        bool between = false;
        for (std::size_t i = b; i < e; ++i) {
            if (isWord(v[i], "BETWEEN")) {
                between = true;
            } else if (isWord(v[i], "OR")) {
                hasOr = true;
            } else if (isWord(v[i], "AND")) {
                if (between) {
                    between = false;
                    continue;
                }
                parts.push_back({start, i});
                start = i + 1;
            }
        }
        parts.push_back({start, e});
        return parts;
    }

    // An expression list that may hold an ORDER BY clause.
    void expression(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        for (std::size_t i = b; i < e; ++i) {
            if (!isWord(v[i], "ORDER")) continue;
            const std::size_t by = nextSig(v, i + 1, e);
            if (by == e || !isWord(v[by], "BY")) continue;
            plain(v, b, by + 1, w);
            std::size_t end = by + 1;
            while (end < e && !endsOrderBy(v[end])) ++end;
            const std::vector<Span> terms = splitAtCommas(v, by + 1, end);
            for (std::size_t k = 0; k < terms.size(); ++k) {
                if (k > 0) w.text(",");
                orderTerm(v, terms[k], w);
            }
            expression(v, end, e, w);
            return;
        }
        plain(v, b, e, w);
    }

    // Oracle sorts NULL as the largest value.
    void orderTerm(Nodes& v, Span s, Writer& w) {
        const std::size_t last = prevSig(v, s.e, s.b);
        if (last == npos) {
            plain(v, s.b, s.e, w);
            return;
        }
        if (isWord(v[last], "FIRST") || isWord(v[last], "LAST")) {
            const std::size_t nulls = prevSig(v, last, s.b);
            if (nulls != npos && isWord(v[nulls], "NULLS")) {
                plain(v, s.b, s.e, w);
                return;
            }
        }
        plain(v, s.b, last + 1, w);
        w.text(isWord(v[last], "DESC") ? " NULLS FIRST" : " NULLS LAST");
        plain(v, last + 1, s.e, w);
    }

    // Concatenation chains, DECODE, NVL and single nodes.
    void plain(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        const std::vector<Chain> chains = ChainFinder(v, b, e).run();
        std::size_t next = 0;
        for (std::size_t i = b; i < e;) {
            if (next < chains.size() && chains[next].begin == i) {
                const Chain& chain = chains[next++];
                w.text("ORA_CONCAT(");
                for (std::size_t k = 0; k < chain.operands.size(); ++k) {
                    if (k > 0) w.text(", ");
                    plain(v, chain.operands[k].b, chain.operands[k].e, w);
                }
                w.text(")");
                i = chain.end;
                continue;
            }
            Node& n = v[i];
            if (n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word) {
                const std::size_t before = prevSig(v, i, b);
                const std::size_t args = nextSig(v, i + 1, e);
                if ((before == npos || !isPunct(v[before], '.')) && args < e && v[args].type == Node::Type::Paren) {
                    if (equalsUpper(n.atom.text, "DECODE")) {
                        decode(v[args], w);
                        i = args + 1;
                        continue;
                    }
                    if (equalsUpper(n.atom.text, "NVL")) {
                        w.text("IFNULL");
                        ++i;
                        continue;
                    }
                }
            }
            node(n, w);
            ++i;
        }
    }

    static bool isLiteral(const Nodes& v, Span s, bool numericOnly) {
        std::size_t i = nextSig(v, s.b, s.e);
        if (i < s.e && isSign(v[i])) i = nextSig(v, i + 1, s.e);
        if (i == s.e || v[i].type != Node::Type::Leaf || nextSig(v, i + 1, s.e) != s.e) return false;
        const AtomKind kind = v[i].atom.kind;
        if (numericOnly) return kind == AtomKind::Number;
        return kind == AtomKind::Number || kind == AtomKind::String || isWord(v[i], "NULL");
    }

    // DECODE(e, s1, r1, ..., [default]) -> CASE WHEN (e) IS (s1) THEN (r1) ... ELSE (default) END.
    void decode(Node& args, Writer& w) {
        Nodes& k = args.kids;
        std::vector<Span> parts = splitAtCommas(k, 0, k.size());
        auto text = [&]() { return "DECODE(" + sourceOf(k, 0, k.size()) + ")"; };
        if (parts.size() < 3) fail("DECODE needs at least three arguments: " + text());
        for (Span& part : parts) {
            part = trimSpaces(k, part);
            if (nextSig(k, part.b, part.e) == part.e) fail("Empty argument in " + text());
        }
        Writer subject;
        plain(k, parts[0].b, parts[0].e, subject);
        // Oracle compares as numbers when the first search value is one, so digit text matches it.
        const bool numeric = isLiteral(k, parts[1], true) && !isLiteral(k, parts[0], false);
        w.text("CASE");
        for (std::size_t p = 1; p + 1 < parts.size(); p += 2) {
            w.text(numeric ? " WHEN CAST((" : " WHEN (");
            w.append(subject);
            w.text(numeric ? ") AS NUMERIC) IS (" : ") IS (");
            plain(k, parts[p].b, parts[p].e, w);
            w.text(") THEN (");
            plain(k, parts[p + 1].b, parts[p + 1].e, w);
            w.text(")");
        }
        if (parts.size() % 2 == 0) {
            w.text(" ELSE (");
            plain(k, parts.back().b, parts.back().e, w);
            w.text(")");
        }
        w.text(" END");
    }

    void node(Node& n, Writer& w) {
        switch (n.type) {
        case Node::Type::Paren:
            w.text(n.atom.text);
            level(n.kids, 0, n.kids.size(), w);
            w.text(n.close.text);
            return;
        case Node::Type::Case:
            w.text(n.atom.text);
            expression(n.kids, 0, n.kids.size(), w);
            w.text(n.close.text);
            return;
        case Node::Type::Leaf: break;
        }
        if (n.atom.kind == AtomKind::LineComment)
            w.lineComment(n.atom.text);
        else if (n.atom.kind == AtomKind::OuterMark)
            fail("Outer-join marker (+) is understood only in the WHERE clause of a query whose FROM list has no JOIN");
        else if (isPunct(n, '/'))
            w.division();  // real division: 55/3 is 18.33, not 18
        else
            w.text(n.atom.text);
    }
};

// ---------------------------------------------------------------------------------------------------------
// SET ROLE, read from the text itself so that no tokenizer or engine message can echo the password.

std::size_t skipBlanksAndComments(std::string_view sql, std::size_t i) {
    for (;;) {
        while (i < sql.size() && isBlank(sql[i])) ++i;
        if (sql.substr(i, 2) == "--") {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (sql.substr(i, 2) == "/*") {
            const std::size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) return i;
            i = end + 2;
        } else {
            return i;
        }
    }
}

// The keyword at i (any case, whole word): the position after it, or npos.
std::size_t keywordAt(std::string_view sql, std::size_t i, std::string_view keyword) {
    if (upper(sql.substr(i, keyword.size())) != keyword) return npos;
    const std::size_t end = i + keyword.size();
    return end < sql.size() && isNameChar(sql[end]) ? npos : end;
}

bool isSetRole(std::string_view sql) {
    const std::size_t set = keywordAt(sql, skipBlanksAndComments(sql, 0), "SET");
    return set != npos && keywordAt(sql, skipBlanksAndComments(sql, set), "ROLE") != npos;
}

// A name or password: "quoted" (returns the content) or a run of characters up to a blank or ';'.
std::optional<std::string> roleWord(std::string_view sql, std::size_t& i) {
    if (i < sql.size() && sql[i] == '"') {
        const std::size_t end = sql.find('"', i + 1);
        if (end == std::string_view::npos || end == i + 1) return std::nullopt;
        std::string word(sql.substr(i + 1, end - i - 1));
        i = end + 1;
        return word;
    }
    const std::size_t start = i;
    while (i < sql.size() && !isBlank(sql[i]) && sql[i] != ';' && sql[i] != '"') ++i;
    if (i == start) return std::nullopt;
    return std::string(sql.substr(start, i - start));
}

Rewritten setRole(std::string_view sql) {
    static const char* const malformed = "Malformed SET ROLE statement: expected SET ROLE <role> IDENTIFIED BY <password>";
    std::size_t i = keywordAt(sql, skipBlanksAndComments(sql, 0), "SET");
    i = keywordAt(sql, skipBlanksAndComments(sql, i), "ROLE");
    i = skipBlanksAndComments(sql, i);
    const std::optional<std::string> role = roleWord(sql, i);
    if (!role) fail(malformed);
    for (const char* keyword : {"IDENTIFIED", "BY"}) {
        const std::size_t at = skipBlanksAndComments(sql, i);
        if (at == i || (i = keywordAt(sql, at, keyword)) == npos) fail(malformed);
    }
    const std::size_t at = skipBlanksAndComments(sql, i);
    if (at == i) fail(malformed);
    i = at;
    const std::optional<std::string> password = roleWord(sql, i);
    if (!password) fail(malformed);
    i = skipBlanksAndComments(sql, i);
    if (i < sql.size() && sql[i] == ';') i = skipBlanksAndComments(sql, i + 1);
    if (i != sql.size()) fail(malformed);
    Rewritten r;
    r.kind = Rewritten::Kind::SetRole;
    r.role = upper(*role);
    r.password = *password;
    return r;
}

// ---------------------------------------------------------------------------------------------------------
// Anonymous blocks.

bool isTriviaToken(const Token& t) {
    return t.kind == Token::Kind::Space || t.kind == Token::Kind::LineComment || t.kind == Token::Kind::BlockComment;
}

bool isPunctToken(const Token& t, char c) {
    return t.kind == Token::Kind::Punct && t.text[0] == c;
}

bool isWordToken(const Token& t, std::string_view word) {
    return t.kind == Token::Kind::Word && upper(t.text) == word;
}

std::size_t nextSignificantToken(const std::vector<Token>& tokens, std::size_t i, std::size_t e) {
    while (i < e && isTriviaToken(tokens[i])) ++i;
    return i;
}

std::string_view textBetween(std::string_view sql, const std::vector<Token>& tokens, std::size_t b, std::size_t e) {
    while (b < e && isTriviaToken(tokens[b])) ++b;
    while (e > b && isTriviaToken(tokens[e - 1])) --e;
    if (b == e) return {};
    return sql.substr(tokens[b].offset, tokens[e - 1].offset + tokens[e - 1].text.size() - tokens[b].offset);
}

// Token ranges between top-level separators.
std::vector<Span> splitTokens(const std::vector<Token>& tokens, std::size_t b, std::size_t e, char separator) {
    std::vector<Span> parts;
    std::size_t start = b;
    int depth = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (isPunctToken(tokens[i], '(')) ++depth;
        if (isPunctToken(tokens[i], ')')) --depth;
        if (depth == 0 && isPunctToken(tokens[i], separator)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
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
        if (!isTriviaToken(tokens[i])) sig.push_back(i);
    if (sig.empty() || tokens[sig[0]].kind != Token::Kind::Word) return std::nullopt;
    Call call;
    call.routine = upper(tokens[sig[0]].text);
    std::size_t j = 0;
    while (j + 2 < sig.size() && isPunctToken(tokens[sig[j + 1]], '.') && tokens[sig[j + 2]].kind == Token::Kind::Word) {
        call.routine += "." + upper(tokens[sig[j + 2]].text);
        j += 2;
    }
    if (j + 1 == sig.size()) {
        if (j == 0 && (call.routine == "COMMIT" || call.routine == "ROLLBACK")) return std::nullopt;
        return call;
    }
    if (!isPunctToken(tokens[sig[j + 1]], '(') || !isPunctToken(tokens[sig.back()], ')')) return std::nullopt;
    const std::size_t open = sig[j + 1];
    const std::size_t close = sig.back();
    int depth = 0;
    for (std::size_t i = open; i < close; ++i) {
        if (isPunctToken(tokens[i], '(')) ++depth;
        if (isPunctToken(tokens[i], ')') && --depth == 0) return std::nullopt;  // closes before the end
    }
    if (textBetween(sql, tokens, open + 1, close).empty()) return call;
    for (const Span& arg : splitTokens(tokens, open + 1, close, ',')) {
        const std::string_view text = textBetween(sql, tokens, arg.b, arg.e);
        if (text.empty()) fail("Empty argument in the call of " + call.routine);
        call.arguments.push_back(text);
    }
    return call;
}

}  // namespace

Rewriter::Rewriter(std::function<bool(const std::string&)> isRoutine) : isRoutine_(std::move(isRoutine)) {}

std::string Rewriter::functionName(const std::string& qualifiedName) {
    std::string name;
    for (char c : upper(qualifiedName)) {
        if (c == '.')
            name += "__";
        else
            name += c;
    }
    return name;
}

namespace {

// Oracle names an unaliased expression column after its text: upper case outside literals, no blanks.
std::string oracleColumnName(std::string_view source) {
    std::string name;
    char quote = 0;
    for (char c : source) {
        if (quote) {
            name += c;
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
            name += c;
        } else if (!isBlank(c)) {
            name += upperChar(c);
        }
    }
    return name;
}

bool isClockExpression(const std::string& name) {
    return name == "SYSDATE" || name == "TRUNC(SYSDATE)" || name.rfind("SYSDATE+", 0) == 0 ||
           name.rfind("SYSDATE-", 0) == 0 || name.rfind("TRUNC(SYSDATE)+", 0) == 0 ||
           name.rfind("TRUNC(SYSDATE)-", 0) == 0 || name.rfind("TO_DATE(", 0) == 0;
}

// Names and types of the result columns that SQLite would report differently from Oracle: the select
// list of the statement's first query block.
void describeSelectList(const Nodes& root, RewrittenStatement& statement) {
    std::size_t select = 0;
    while (select < root.size() && !isWord(root[select], "SELECT")) ++select;
    if (select == root.size()) return;
    std::size_t from = select + 1;
    while (from < root.size() && !isWord(root[from], "FROM") && !isSetOperator(root[from])) ++from;
    std::size_t first = nextSig(root, select + 1, from);
    if (first < from && (isWord(root[first], "DISTINCT") || isWord(root[first], "ALL"))) ++first;
    for (const Span& item : splitAtCommas(root, first, from)) {
        const std::size_t last = prevSig(root, item.e, item.b);
        const std::size_t before = last == npos ? npos : prevSig(root, last, item.b);
        // A star (* or T.*) stands for any number of columns: the ones after it cannot be placed by
        // position, and the ones it brings keep the names SQLite gives them.
        if (last != npos && isPunct(root[last], '*') && (before == npos || isPunct(root[before], '.'))) break;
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
        statement.columnTypes.push_back(isClockExpression(expression) ? "DATE" : std::string());
    }
}

RewrittenStatement rewriteStatement(std::string_view sql, const std::function<bool(const std::string&)>& isRoutine) {
    RewrittenStatement statement;
    const std::vector<Token> tokens = Tokenizer::tokenize(sql);
    Arena arena;
    Nodes root = buildTree(TokenTranslator(tokens, isRoutine, statement, arena).run());
    fixDmlTarget(root);
    addTableAliases(root);
    describeSelectList(root, statement);
    Writer w(sql.size() + sql.size() / 4);
    Emitter().level(root, 0, root.size(), w);
    statement.sql = w.take();
    return statement;
}

Rewritten rewriteBlock(std::string_view sql, const std::vector<Token>& tokens, std::size_t begin,
                       const std::function<bool(const std::string&)>& isRoutine) {
    std::size_t end = tokens.size();
    while (end > begin && isTriviaToken(tokens[end - 1])) --end;
    if (end > begin && isPunctToken(tokens[end - 1], ';'))
        while (--end > begin && isTriviaToken(tokens[end - 1])) {
        }
    if (end <= begin + 1 || !isWordToken(tokens[end - 1], "END")) fail("Anonymous block without END");
    Rewritten r;
    r.kind = Rewritten::Kind::Block;
    for (const Span& part : splitTokens(tokens, begin + 1, end - 1, ';')) {
        const std::string_view text = textBetween(sql, tokens, part.b, part.e);
        if (text.empty() || upper(text) == "NULL") continue;
        const std::size_t first = nextSignificantToken(tokens, part.b, part.e);
        if (isWordToken(tokens[first], "BEGIN") || isWordToken(tokens[first], "DECLARE"))
            fail("Nested block in an anonymous block: " + std::string(text));
        Rewritten::Step step;
        if (std::optional<Call> call = parseCall(sql, tokens, part)) {
            step.isCall = true;
            step.routine = call->routine;
            for (std::string_view argument : call->arguments)
                step.args.push_back(rewriteStatement("SELECT " + std::string(argument), isRoutine));
        } else {
            step.statement = rewriteStatement(text, isRoutine);
        }
        r.steps.push_back(std::move(step));
    }
    return r;
}

}  // namespace

Rewritten Rewriter::rewrite(std::string_view oracleSql) const {
    if (isSetRole(oracleSql)) return setRole(oracleSql);
    const std::vector<Token> tokens = Tokenizer::tokenize(oracleSql);
    std::size_t first = 0;
    while (first < tokens.size() && isTriviaToken(tokens[first])) ++first;
    if (first < tokens.size() && isWordToken(tokens[first], "BEGIN")) return rewriteBlock(oracleSql, tokens, first, isRoutine_);
    Rewritten r;
    r.statement = rewriteStatement(oracleSql, isRoutine_);
    return r;
}

}  // namespace sql::engine
