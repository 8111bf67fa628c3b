#pragma once

namespace sql::engine {

// Counts nested routine calls and blocks on this thread; too deep a nesting raises
// "ORA-00036: maximum number of recursive SQL levels (50) exceeded" instead of exhausting the stack.
class RecursionGuard {
public:
    RecursionGuard();
    ~RecursionGuard();
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
};

}  // namespace sql::engine
