/*
 * Counts live guards per thread; the fifty-first nested one throws before counting itself, so its
 * destructor, which never runs, owes nothing.
 */
#include "platform/sql/engine/RecursionGuard.h"

#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {
constexpr int maximumDepth = 50;
thread_local int depth = 0;
}  // namespace

RecursionGuard::RecursionGuard() {
    if (depth >= maximumDepth)
        throw core::EDatabaseError("ORA-00036: maximum number of recursive SQL levels (50) exceeded");
    ++depth;
}

RecursionGuard::~RecursionGuard() { --depth; }

}  // namespace sql::engine
