#include "platform/report/NumberTexts.h"

#include <cstring>

#include "platform/core/Format.h"

namespace report {

const std::string& NumberTexts::format(const std::string& pattern, double value) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    auto& texts = byPattern_[pattern];
    const auto found = texts.find(bits);
    if (found != texts.end())
        return found->second;
    if (texts.size() >= kKeptPerPattern)
        texts.clear();
    return texts.emplace(bits, core::FormatFloat(pattern, value)).first->second;
}

}  // namespace report
