#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace sql::engine {

// One lexical unit of a host-dialect statement. The texts of all tokens, concatenated, give back the
// statement character for character, so untouched parts can be reproduced exactly.
struct Token {
    enum class Kind {
        Space,          // blanks, tabs, line ends
        LineComment,    // -- up to the end of the line, the line end excluded
        BlockComment,   // /* ... */
        String,         // '...' with '' for a quote
        QuotedName,     // "..." identifier
        Number,         // 12, 1.5, .5, 1e3
        Word,           // identifier or keyword: letters, digits, _, $, #
        Bind,           // :NAME or :1
        LiteralColon,   // :: outside comments and literals, stands for one colon
        Operator,       // || <= >= <> != ^= =>
        OuterJoinMark,  // (+), blanks inside allowed
        Punct,          // any other single character
    };
    Kind kind;
    std::string_view text;  // a view into the tokenized statement
    std::size_t offset;     // of the first character in the statement
};

// Splits a statement into tokens. An unterminated literal, quoted name or comment raises
// core::EDatabaseError naming the position, never quoting the statement.
class Tokenizer {
public:
    static std::vector<Token> tokenize(std::string_view sql);
    // For a text still being written: an unterminated literal, quoted name or comment runs to the end.
    static std::vector<Token> tokenizeLenient(std::string_view sql);
};

}  // namespace sql::engine
