#include "platform/sql/engine/SchemaChange.h"

#include "platform/core/Text.h"
#include "platform/sql/engine/Tokenizer.h"

namespace sql::engine {

bool changesSchema(std::string_view sql) {
    // Lenient: a statement SQLite ran may hold what the host dialect would call unterminated.
    for (const Token& token : Tokenizer::tokenizeLenient(sql)) {
        if (token.kind == Token::Kind::Space || token.kind == Token::Kind::LineComment ||
            token.kind == Token::Kind::BlockComment)
            continue;
        if (token.kind != Token::Kind::Word)
            return false;
        const std::string word = core::UpperCaseAscii(std::string(token.text));
        return word == "CREATE" || word == "ALTER" || word == "DROP";
    }
    return false;
}

}  // namespace sql::engine
