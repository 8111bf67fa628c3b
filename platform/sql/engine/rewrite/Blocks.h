#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/Tokenizer.h"
#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// SET ROLE <role> IDENTIFIED BY <password>: read from the text, never echoing the password.
bool isSetRole(std::string_view sql);
Rewritten setRole(std::string_view sql);

bool isTriviaToken(const Token& t);
bool isPunctToken(const Token& t, char c);
bool isWordToken(const Token& t, std::string_view word);

// BEGIN s1; s2; END; whose BEGIN is the token at `begin`: each part a procedure call (its arguments
// rewritten as "SELECT <argument>") or a statement, both through `statement`.
Rewritten rewriteBlock(std::string_view sql, const std::vector<Token>& tokens, std::size_t begin,
                       const std::function<RewrittenStatement(std::string_view)>& statement);

}  // namespace sql::engine::rewrite
