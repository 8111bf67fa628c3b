#include "hostdb/SqlBlocks.h"

#include "platform/sql/Query.h"

namespace hostdb {

std::string SubstituiTexto(const std::string& text, const std::string& oldText, const std::string& newText) {
    if (oldText.empty())
        return text;
    std::string result;
    result.reserve(text.size());
    std::string::size_type from = 0;
    for (;;) {
        const auto at = text.find(oldText, from);
        if (at == std::string::npos) {
            result.append(text, from, std::string::npos);
            return result;
        }
        result.append(text, from, at - from);
        result.append(newText);
        from = at + oldText.size();
    }
}

namespace {

struct Markers {
    std::string fromStart, fromEnd, toStart, toEnd;
};

Markers markersFor(const std::string& name, bool on) {
    const std::string live_start = "/*" + name + "(I)*/";
    const std::string live_end = "/*" + name + "(F)*/";
    const std::string off_start = "/*" + name + "(R)";
    const std::string off_end = name + "(R)*/";
    if (on)
        return {off_start, off_end, live_start, live_end};
    return {live_start, live_end, off_start, off_end};
}

}  // namespace

std::string SwitchTextBlocks(const std::string& text, const std::vector<std::string>& names, bool on,
                             const std::string& colonEscape) {
    std::string result = text;
    for (const auto& name : names) {
        const Markers m = markersFor(name, on);
        for (;;) {
            const auto s = result.find(m.fromStart);
            const auto e = result.find(m.fromEnd);
            // Each pass turns the first start marker into its counterpart, so the loop ends; an end
            // marker ahead of its start marker would never be reached and stops this name instead.
            if (s == std::string::npos || e == std::string::npos || e < s)
                break;
            const auto segmentEnd = e + m.fromEnd.size();
            std::string segment = result.substr(s, segmentEnd - s);
            segment = SubstituiTexto(segment, m.fromStart, m.toStart);
            segment = SubstituiTexto(segment, m.fromEnd, m.toEnd);
            segment = on ? SubstituiTexto(segment, colonEscape, ":") : SubstituiTexto(segment, ":", colonEscape);
            result = result.substr(0, s) + segment + result.substr(segmentEnd);
        }
    }
    return result;
}

void AlternaBlocoSQL(sql::Query& query, const std::vector<std::string>& names, bool on,
                     const std::string& colonEscape) {
    // The switch depends on the text, the names, the direction and the escape alone: the query keeps its
    // result per text under a key made of the other three.
    std::string key(on ? "on" : "off");
    key += '\0';
    key += colonEscape;
    for (const auto& name : names) {
        key += '\0';
        key += name;
    }
    query.rewriteSql(key, [&](const std::string& text) { return SwitchTextBlocks(text, names, on, colonEscape); });
}

}  // namespace hostdb
