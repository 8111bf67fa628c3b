#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// Text the type pass puts around a run of nodes of one level: a conversion, a rounding, a check.
// Written as open, the nodes, close, then optionally a hidden bind and a tail: "TO_DATE(" x ", " @NLS ")".
struct Wrap {
    std::size_t b = 0;
    std::size_t e = 0;
    std::string open;
    std::string close;
    std::string_view bind;
    std::string tail;
};

// What the type pass hands to the emitter.
class Typing {
public:
    void wrap(const Nodes& level, Span s, std::string open, std::string close) {
        wraps_[&level].push_back({s.b, s.e, std::move(open), std::move(close), {}, {}});
    }
    void wrapWithBind(const Nodes& level, Span s, std::string open, std::string close, std::string_view bind,
                      std::string tail) {
        wraps_[&level].push_back({s.b, s.e, std::move(open), std::move(close), bind, std::move(tail)});
    }
    const std::vector<Wrap>* wrapsOf(const Nodes& level) const {
        const auto it = wraps_.find(&level);
        return it == wraps_.end() ? nullptr : &it->second;
    }

    // Markers (":NAME") bound to numbers: written as CAST(:NAME AS NUMERIC), so a text column compares with
    // them as a number, as the host's database compares a text with a number.
    std::set<std::string, std::less<>> numericBinds;

private:
    std::unordered_map<const Nodes*, std::vector<Wrap>> wraps_;
};

}  // namespace sql::engine::rewrite
