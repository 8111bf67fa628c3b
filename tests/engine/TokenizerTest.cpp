/*
 * Checks that Tokenizer::tokenize splits statement text into kinded tokens without losing any of
 * it. Every token, blanks and comments included, carries its text and its offset, so joining the
 * texts gives back the input exactly. The cases pin down the dialect's units: binds, the doubled
 * colon, the outer-join marker, operators, numbers and comments. Text left open at its end is
 * refused with an EDatabaseError that names where it started but does not repeat its contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Tokenizer.h"

using sql::engine::Token;
using sql::engine::Tokenizer;
using K = Token::Kind;

namespace {

// Joins every token, Space ones included, so a round trip can be compared byte for byte with the
// input; no tokens give the empty string.
std::string joined(const std::vector<Token>& tokens) {
    std::string text;
    for (const Token& t : tokens)
        text += t.text;
    return text;
}

// Kinds and texts of the tokens, blanks left out.
std::vector<std::pair<K, std::string>> significant(const std::string& sql) {
    // Space tokens are dropped here so the expected lists stay short, while comments still count
    // as tokens.
    std::vector<std::pair<K, std::string>> out;
    for (const Token& t : Tokenizer::tokenize(sql))
        if (t.kind != K::Space)
            out.emplace_back(t.kind, std::string(t.text));
    return out;
}

}  // namespace

TEST(Tokenizer, ReproducesEveryTextExactly) {
    const char* texts[] = {
        "",
        "   \t\r\n ",
        "SELECT SYSDATE \"Data\" FROM DUAL",
        "select  a.b ,c||'x''y'  from t -- trailing comment",
        "select 1 -- comment\r\n  from dual /* block\n comment */ where x=:P_1",
        "/*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA P_LINHA(R)*/",
        "WHERE V.ID_CAMARA = CA.ID_CAMARA (+) AND q.banda( + )=1",
        "x <> 1 and y != 2 and z ^= 3 and w <= 4 and v >= 5 and f(a => 1)",
        "select 'ç' \"Código Empresa\", número from t",
        "a::b :1 :empresa :=",
        "1.5e3 .5 10 1e 2.",
    };
    // Covers the empty text, text that is all blanks, non-ASCII letters, and number forms left
    // unfinished, such as "1e" and "2.".
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::vector<Token> tokens = Tokenizer::tokenize(text);
        EXPECT_EQ(joined(tokens), text);
        // Each token must start where the previous one ended: in "a||'b'" the tokens start at 0, 1
        // and 3.
        std::size_t offset = 0;
        for (const Token& t : tokens) {
            EXPECT_EQ(t.offset, offset);
            offset += t.text.size();
        }
    }
}

TEST(Tokenizer, RecognisesTheUnitsOfTheDialect) {
    struct Case {
        const char* name;
        const char* sql;
        std::vector<std::pair<K, std::string>> expected;
    };
    // The "(+1)" case shows that only a plus with nothing but blanks inside the parentheses forms
    // an OuterJoinMark.
    const Case cases[] = {
        {"concatenation is one operator", "a||'b'", {{K::Word, "a"}, {K::Operator, "||"}, {K::String, "'b'"}}},
        {"doubled quote stays inside the literal", "'it''s' x", {{K::String, "'it''s'"}, {K::Word, "x"}}},
        {"empty literal", "''", {{K::String, "''"}}},
        {"quoted name keeps its case and blanks", "\"Código Empresa\"", {{K::QuotedName, "\"Código Empresa\""}}},
        {"names take digits, dollar and hash", "A1_$#b", {{K::Word, "A1_$#b"}}},
        {"qualified name is three tokens", "V.ID", {{K::Word, "V"}, {K::Punct, "."}, {K::Word, "ID"}}},
        {"named and numbered binds", ":empresa,:1", {{K::Bind, ":empresa"}, {K::Punct, ","}, {K::Bind, ":1"}}},
        {"double colon is a literal colon, not a bind", "::P_LINHA", {{K::LiteralColon, "::"}, {K::Word, "P_LINHA"}}},
        {"colon before a non-name is punctuation",
         "x := 1",
         {{K::Word, "x"}, {K::Punct, ":"}, {K::Punct, "="}, {K::Number, "1"}}},
        {"outer-join marker with and without blanks",
         "A.X(+)=B.Y ( + )",
         {{K::Word, "A"},
          {K::Punct, "."},
          {K::Word, "X"},
          {K::OuterJoinMark, "(+)"},
          {K::Punct, "="},
          {K::Word, "B"},
          {K::Punct, "."},
          {K::Word, "Y"},
          {K::OuterJoinMark, "( + )"}}},
        {"a parenthesised sum is not a marker",
         "(+1)",
         {{K::Punct, "("}, {K::Punct, "+"}, {K::Number, "1"}, {K::Punct, ")"}}},
        {"comparison operators",
         "<=>=<>!=^=",
         {{K::Operator, "<="}, {K::Operator, ">="}, {K::Operator, "<>"}, {K::Operator, "!="}, {K::Operator, "^="}}},
        {"numbers", "1.5e3 .5 7", {{K::Number, "1.5e3"}, {K::Number, ".5"}, {K::Number, "7"}}},
        {"division and comments",
         "a/b /* x/y :p */ -- c/d :q\n",
         {{K::Word, "a"},
          {K::Punct, "/"},
          {K::Word, "b"},
          {K::BlockComment, "/* x/y :p */"},
          {K::LineComment, "-- c/d :q"}}},
        {"binds in literals and quoted names are text",
         "':x' \":y\"",
         {{K::String, "':x'"}, {K::QuotedName, "\":y\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(significant(c.sql), c.expected);
    }
}

TEST(Tokenizer, RefusesUnterminatedUnitsWithoutQuotingTheText) {
    struct Case {
        const char* sql;
        const char* what;
    };
    // Positions count from 1: in the first text the quote is the 26th character.
    const Case cases[] = {
        {"SET ROLE R IDENTIFIED BY 'hidden", "Unterminated string literal starting at character 26"},
        {"select \"hidden", "Unterminated quoted name starting at character 8"},
        {"select 1 /* hidden", "Unterminated comment starting at character 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Tokenizer::tokenize(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const core::EDatabaseError& e) {
            // The position is matched as a substring, so the message may carry further text.
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
            // The unterminated text can hold a secret, such as the password after IDENTIFIED BY,
            // so its contents must not appear in the message.
            EXPECT_EQ(std::string(e.what()).find("hidden"), std::string::npos) << e.what();
        }
    }
}
