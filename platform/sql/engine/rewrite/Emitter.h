#pragma once

#include "platform/sql/engine/rewrite/Syntax.h"
#include "platform/sql/engine/rewrite/Typing.h"

namespace sql::engine::rewrite {

// Writes a statement's tree as SQLite text: outer joins, concatenation chains, DECODE, NVL, division,
// NULL ordering, with the wraps and bind casts of the type pass.
void emit(Nodes& root, const Typing& typing, Writer& w);

}  // namespace sql::engine::rewrite
