/*
 * Caches the text core::FormatFloat gives for each pattern and value, so a repeated pair returns
 * the kept string instead of parsing the pattern again.
 */
#include "platform/report/NumberTexts.h"

#include <cstring>

#include "platform/core/Format.h"

namespace report {

const std::string& NumberTexts::format(const std::string& pattern, double value) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // The value is keyed by its bits, so 0.0 and -0.0 are separate keys and a NaN, which never
    // equals itself as a double, is still found again.
    std::memcpy(&bits, &value, sizeof bits);
    auto known = byPattern_.begin();
    while (known != byPattern_.end() && known->first != pattern)
        ++known;
    if (known == byPattern_.end())
        known = byPattern_.emplace(byPattern_.end(), pattern, std::unordered_map<uint64_t, std::string>{});
    auto& texts = known->second;
    const auto found = texts.find(bits);
    if (found != texts.end())
        return found->second;
    // Past kKeptPerPattern texts the pattern's map is emptied and refilled, which bounds memory;
    // references returned earlier for that pattern do not survive this.
    if (texts.size() >= kKeptPerPattern)
        texts.clear();
    return texts.emplace(bits, core::FormatFloat(pattern, value)).first->second;
}

}  // namespace report
