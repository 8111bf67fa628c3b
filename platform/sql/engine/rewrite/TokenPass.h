/*
 * Turns tokenizer tokens into atoms in one forward pass, translating what needs only neighbouring
 * tokens. run drives translate token by token and, after each one, records the index of the last
 * significant token; afterDot, previousWord and namesTable read that index to judge the current
 * word. Bind names go into meta_.parameters once each, in first-seen order, and quoted names go
 * into meta_.quotedNames. Text built here passes through arena_.keep before it becomes an atom.
 * The translator holds references to everything it is given, so those objects must outlive it.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/Tokenizer.h"
#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// The token pass: tokens to atoms, with the translations that need no structure (schema names, routine
// names, binds, SYSDATE, USER, '' as NULL, MINUS).
class TokenTranslator {
public:
    // All five arguments are kept by reference, not copied.
    TokenTranslator(const std::vector<Token>& tokens, const NameCheck& isSchema, const NameCheck& isRoutine,
                    RewrittenStatement& meta, Arena& arena)
        : tokens_(tokens), isSchema_(isSchema), isRoutine_(isRoutine), meta_(meta), arena_(arena) {}

    std::vector<Atom> run();

private:
    static bool isTrivia(Token::Kind kind) {
        return kind == Token::Kind::Space || kind == Token::Kind::LineComment || kind == Token::Kind::BlockComment;
    }

    std::size_t nextSignificant(std::size_t i) const {
        while (i < tokens_.size() && isTrivia(tokens_[i].kind))
            ++i;
        return i;
    }

    bool isPunct(std::size_t i, char c) const {
        // Only the first character of the token text is compared. An index past the end gives
        // false, so callers may pass nextSignificant's end result directly.
        return i < tokens_.size() && tokens_[i].kind == Token::Kind::Punct && tokens_[i].text[0] == c;
    }

    // False until run has recorded a significant token.
    bool afterDot() const { return lastSignificant_ != npos && isPunct(lastSignificant_, '.'); }

    // The uppercased previous significant word, or empty when there is none or it is not a word.
    std::string previousWord() const {
        if (lastSignificant_ == npos || tokens_[lastSignificant_].kind != Token::Kind::Word)
            return {};
        return upper(tokens_[lastSignificant_].text);
    }

    void addParameter(const std::string& name) {
        // seen_ filters repeats: ":a, :b, :a" yields parameters A and B.
        if (seen_.insert(name).second)
            meta_.parameters.push_back(name);
    }

    Atom bind(const std::string& name, std::string_view source) {
        addParameter(name);
        // translate uppercases the name first, so :x and :X are one parameter, and the atom's text
        // is ":X".
        return makeAtom(AtomKind::Bind, arena_.keep(":" + name), source);
    }

    // The engine's own values: a marker no statement can write (the tokenizer refuses '@').
    static Atom hidden(std::string_view marker, std::string_view source) {
        return makeAtom(AtomKind::Bind, marker, source);
    }

    // i is taken by reference because qualifiedName can move it to the last token of a dotted
    // name.
    Atom translate(std::size_t& i) {
        const Token& t = tokens_[i];
        switch (t.kind) {
        case Token::Kind::Space:
            return makeAtom(AtomKind::Space, t.text, t.text);
        case Token::Kind::LineComment:
            return makeAtom(AtomKind::LineComment, t.text, t.text);
        case Token::Kind::BlockComment:
            return makeAtom(AtomKind::Comment, t.text, t.text);
        case Token::Kind::String:
            // Oracle reads the empty text as NULL.
            if (t.text == "''")
                return makeAtom(AtomKind::Word, "NULL", t.text);
            return makeAtom(AtomKind::String, t.text, t.text);
        case Token::Kind::QuotedName:
            // The name is recorded without its quotes.
            meta_.quotedNames.insert(unquote(t.text));
            return makeAtom(AtomKind::Quoted, t.text, t.text);
        case Token::Kind::Number:
            return makeAtom(AtomKind::Number, t.text, t.text);
        case Token::Kind::Bind:
            // substr(1) drops the bind marker character before the name is uppercased.
            return bind(upper(t.text.substr(1)), t.text);
        case Token::Kind::LiteralColon:
            return makeAtom(AtomKind::Punct, ":", t.text);
        case Token::Kind::Operator:
            return makeAtom(AtomKind::Operator, t.text, t.text);
        case Token::Kind::OuterJoinMark:
            return makeAtom(AtomKind::OuterMark, t.text, t.text);
        // The error position is t.offset + 1, so the first character of the statement is reported
        // as 1.
        case Token::Kind::Punct:
            // SQLite reads ? @ $ as parameter markers of its own and [ ] ` as quotes of names, where this
            // dialect reads something else: the two would see different statements. None of them is a
            // character of the host's dialect.
            if (t.text == "?" || t.text == "@" || t.text == "$" || t.text == "[" || t.text == "]" || t.text == "`")
                fail("ORA-00911: invalid character '" + std::string(t.text) + "' at character " +
                     std::to_string(t.offset + 1) + " of the statement");
            return makeAtom(AtomKind::Punct, t.text, t.text);
        case Token::Kind::Word:
            break;
        }
        // A word after a dot is a member name, so it is kept as written and never treated as a
        // schema, SYSDATE, USER or MINUS.
        if (afterDot())
            return makeAtom(AtomKind::Word, t.text, t.text);
        if (auto qualified = qualifiedName(i))
            return *qualified;
        if (equalsUpper(t.text, "SYSDATE"))
            return hidden(HiddenBinds::sysdate, t.text);
        // USER followed by "(" is a call and stays a plain word.
        if (equalsUpper(t.text, "USER") && !isPunct(nextSignificant(i + 1), '('))
            return hidden(HiddenBinds::user, t.text);
        if (equalsUpper(t.text, "MINUS"))
            return makeAtom(AtomKind::Word, "EXCEPT", t.text);
        return makeAtom(AtomKind::Word, t.text, t.text);
    }

    // SCHEMA.OBJECT, SCHEMA.ROUTINE(...), SCHEMA.PACKAGE.ROUTINE: one atom. Advances i past the name.
    std::optional<Atom> qualifiedName(std::size_t& i) {
        // Only a word directly followed by "." can start a qualified name.
        if (!isPunct(i + 1, '.'))
            return std::nullopt;
        // Without a schema check, no dotted name is joined.
        if (!isSchema_ || !isSchema_(upper(tokens_[i].text)))
            return std::nullopt;
        std::vector<std::string> parts = {upper(tokens_[i].text)};
        std::size_t last = i;
        // Parts are gathered while each dot is followed by a word: "S.P.R" gives three parts,
        // while "S.*" stops after S.
        while (isPunct(last + 1, '.') && last + 2 < tokens_.size() && tokens_[last + 2].kind == Token::Kind::Word) {
            parts.push_back(upper(tokens_[last + 2].text));
            last += 2;
        }
        // This happens when the first dot is not followed by a word, and the tokens are then left
        // to translate one by one.
        if (parts.size() < 2)
            return std::nullopt;
        // The source view runs from the first part to the end of the last, dots and any spacing
        // included, measured by token offsets.
        const std::string_view source(tokens_[i].text.data(),
                                      tokens_[last].offset + tokens_[last].text.size() - tokens_[i].offset);
        if (parts.size() > 3)
            fail("Name with more than three parts: " + std::string(source));
        std::string name = parts[0];
        for (std::size_t k = 1; k < parts.size(); ++k)
            name += "." + parts[k];
        const bool called = isPunct(nextSignificant(last + 1), '(');
        // Three parts always name a routine. Two parts followed by "(" name a routine unless
        // namesTable says a table is expected, so "INSERT INTO S.T (a)" is a table. Otherwise
        // isRoutine_ decides, and an uncalled routine gets "()" appended.
        const bool routine =
            parts.size() == 3 || (called && !namesTable()) || (!called && isRoutine_ && isRoutine_(name));
        // i moves to the last part so run continues after the name.
        i = last;
        if (routine)
            return makeAtom(AtomKind::Word, arena_.keep(Rewriter::functionName(name) + (called ? "" : "()")), source);
        // A table becomes the quoted full name, e.g. "S.T", with object set to T.
        Atom atom = makeAtom(AtomKind::Word, arena_.keep("\"" + name + "\""), source);
        atom.object = arena_.keep(parts[1]);
        return atom;
    }

    // Positions where a name followed by a parenthesis is a table with its column list.
    bool namesTable() const {
        // Covers forms such as "CREATE TABLE IF NOT EXISTS S.T (...)"; ON only counts inside
        // CREATE, as in "CREATE INDEX I ON S.T (col)".
        const std::string word = previousWord();
        return word == "INTO" || word == "TABLE" || word == "VIEW" || word == "REFERENCES" || word == "EXISTS" ||
               (word == "ON" && createStatement_);
    }

    const std::vector<Token>& tokens_;
    const NameCheck& isSchema_;
    const NameCheck& isRoutine_;
    RewrittenStatement& meta_;
    Arena& arena_;
    // The parameter names already listed in meta_.parameters.
    std::unordered_set<std::string> seen_;
    // Index of the last non-trivia token translated; npos before the first.
    std::size_t lastSignificant_ = npos;
    // Whether the first significant token is CREATE, set by run before any token is translated.
    bool createStatement_ = false;
};

}  // namespace sql::engine::rewrite
