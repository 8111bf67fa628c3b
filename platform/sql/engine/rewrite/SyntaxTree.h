#pragma once

#include <cstddef>
#include <vector>

#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// How deep parentheses and CASE expressions may nest in one statement.
constexpr std::size_t maxNesting = 200;

// Parentheses and CASE ... END become nodes, so every pass sees one nesting level at a time.
// Built without recursion; a statement nested deeper than maxNesting levels is refused first.
Nodes buildTree(std::vector<Atom>&& atoms);

}  // namespace sql::engine::rewrite
