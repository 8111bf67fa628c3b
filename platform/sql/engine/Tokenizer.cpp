/*
 * Turns a statement into tokens whose texts exactly cover it. run calls scanOne repeatedly; each
 * call advances pos_ past one token and returns its kind, and run records the slice as a view into
 * the input. scanOne tries the cases in a fixed order, so comments win over operators and '::'
 * over a bind. The strict and lenient entry points differ only in what unterminated does.
 */
#include "platform/sql/engine/Tokenizer.h"

#include <string>

#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes of multi-byte UTF-8 characters count as letters, so unquoted names with accents stay whole.
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool isNamePart(char c) { return isNameStart(c) || isDigit(c) || c == '$' || c == '#'; }

class Scanner {
public:
    Scanner(std::string_view sql, bool lenient) : sql_(sql), lenient_(lenient) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        tokens.reserve(sql_.size() / 3 + 8);  // about one token every three characters
        while (pos_ < sql_.size()) {
            const std::size_t start = pos_;
            const Token::Kind kind = scanOne();
            // Every call of scanOne moves pos_ forward by at least one character, so the loop ends
            // and no character is left outside a token.
            tokens.push_back({kind, sql_.substr(start, pos_ - start), start});
        }
        return tokens;
    }

private:
    char at(std::size_t i) const { return i < sql_.size() ? sql_[i] : '\0'; }

    // Raises, or when lenient lets the run reach the end of the text.
    void unterminated(const char* what, std::size_t offset) {
        if (!lenient_)
            throw core::EDatabaseError(std::string("Unterminated ") + what + " starting at character " +
                                       std::to_string(offset + 1) + " of the statement");
        // Jumping to the end makes the current token take the rest of the text and ends run's
        // loop.
        pos_ = sql_.size();
    }

    Token::Kind scanOne() {
        const char c = sql_[pos_];
        // at returns '\0' past the end, so lookahead on the last character needs no bounds check.
        const char n = at(pos_ + 1);
        if (isSpace(c)) {
            while (pos_ < sql_.size() && isSpace(sql_[pos_]))
                ++pos_;
            return Token::Kind::Space;
        }
        if (c == '-' && n == '-') {
            // The line end itself is left for the next Space token.
            while (pos_ < sql_.size() && sql_[pos_] != '\n' && sql_[pos_] != '\r')
                ++pos_;
            return Token::Kind::LineComment;
        }
        if (c == '/' && n == '*') {
            const std::size_t end = sql_.find("*/", pos_ + 2);
            if (end == std::string_view::npos)
                unterminated("comment", pos_);
            else
                pos_ = end + 2;
            return Token::Kind::BlockComment;
        }
        if (c == '\'') {
            quoted('\'', "string literal");
            return Token::Kind::String;
        }
        if (c == '"') {
            quoted('"', "quoted name");
            return Token::Kind::QuotedName;
        }
        // A leading dot counts only before a digit, so a.b stays word, dot, word while .5 is a
        // number.
        if (isDigit(c) || (c == '.' && isDigit(n))) {
            number();
            return Token::Kind::Number;
        }
        if (isNameStart(c)) {
            while (pos_ < sql_.size() && isNamePart(sql_[pos_]))
                ++pos_;
            return Token::Kind::Word;
        }
        if (c == ':') {
            // '::' is taken first so it never reads as a bind; a lone ':' not followed by a name
            // character falls through to Punct.
            if (n == ':') {
                pos_ += 2;
                return Token::Kind::LiteralColon;
            }
            if (isNamePart(n)) {
                ++pos_;
                while (pos_ < sql_.size() && isNamePart(sql_[pos_]))
                    ++pos_;
                return Token::Kind::Bind;
            }
        }
        // Checked before the single-character fallback, so '(' becomes Punct only when no '+' and
        // ')' follow it.
        if (c == '(' && outerJoinMark())
            return Token::Kind::OuterJoinMark;
        // Only these pairs are operators; any other character, such as '+' or '=', falls to Punct
        // on its own.
        if ((c == '|' && n == '|') || (c == '<' && (n == '=' || n == '>')) || (c == '>' && n == '=') ||
            ((c == '!' || c == '^') && n == '=') || (c == '=' && n == '>')) {
            pos_ += 2;
            return Token::Kind::Operator;
        }
        ++pos_;
        return Token::Kind::Punct;
    }

    // A quote inside is written twice.
    void quoted(char quote, const char* what) {
        const std::size_t start = pos_;
        ++pos_;
        for (;;) {
            // Each quote found ends the token unless the next character is the same quote: in
            // 'it''s' the doubled pair is stepped over and the search resumes after it.
            const std::size_t end = sql_.find(quote, pos_);
            if (end == std::string_view::npos) {
                unterminated(what, start);
                return;
            }
            pos_ = end + 1;
            if (at(pos_) != quote)
                return;
            ++pos_;
        }
    }

    void number() {
        while (isDigit(at(pos_)))
            ++pos_;
        // A second dot stops the fraction, so 1..5 yields 1, then '.', then .5.
        if (at(pos_) == '.' && at(pos_ + 1) != '.') {
            ++pos_;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        const char e = at(pos_);
        if (e == 'e' || e == 'E') {
            std::size_t i = pos_ + 1;
            if (at(i) == '+' || at(i) == '-')
                ++i;
            // The exponent is taken only if a digit follows, so in 1e+ the number is 1 and e and +
            // become tokens of their own.
            if (isDigit(at(i))) {
                pos_ = i;
                while (isDigit(at(pos_)))
                    ++pos_;
            }
        }
    }

    // "(+)" with optional blanks inside.
    bool outerJoinMark() {
        std::size_t i = pos_ + 1;
        while (isSpace(at(i)))
            ++i;
        if (at(i) != '+')
            return false;
        ++i;
        while (isSpace(at(i)))
            ++i;
        if (at(i) != ')')
            return false;
        // pos_ moves only on a full match; otherwise '(' is left for Punct.
        pos_ = i + 1;
        return true;
    }

    std::string_view sql_;
    bool lenient_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> Tokenizer::tokenize(std::string_view sql) { return Scanner(sql, false).run(); }

std::vector<Token> Tokenizer::tokenizeLenient(std::string_view sql) { return Scanner(sql, true).run(); }

}  // namespace sql::engine
