#include "platform/sql/StatementParser.h"

#include "platform/core/Text.h"
#include "platform/sql/engine/Tokenizer.h"

namespace sql {

// On the engine's tokenizer, so a query finds its parameters exactly where the engine will: outside
// comments, literals and quoted names. A text being edited may hold an unterminated literal.
ParsedStatement parseStatement(std::string_view sql) {
    using engine::Token;
    ParsedStatement result;
    result.text.reserve(sql.size());
    for (const Token& token : engine::Tokenizer::tokenizeLenient(sql)) {
        if (token.kind == Token::Kind::LiteralColon) {
            result.text += ':';
            continue;
        }
        if (token.kind == Token::Kind::Bind) {
            const std::string_view name = token.text.substr(1);
            bool known = false;
            for (const auto& existing : result.names)
                known = known || core::SameText(existing, name);
            if (!known)
                result.names.emplace_back(name);
        }
        result.text.append(token.text);
    }
    return result;
}

}  // namespace sql
