// The optional-block switch and the text replacement over any query text and block names.
// Input: first byte = on/off and escape choice, then names up to a line break (separated by ','),
// then the query text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostdb/SqlBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool on = (data[0] & 1) != 0;
    const std::string escape = (data[0] & 2) != 0 ? "**" : "::";
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t lineEnd = rest.find('\n');
    const std::string_view namesText = rest.substr(0, lineEnd);
    const std::string text(lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1));
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= namesText.size()) {
        const size_t comma = namesText.find(',', from);
        names.emplace_back(
            namesText.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    const std::string switched = hostdb::SwitchTextBlocks(text, names, on, escape);
    hostdb::SwitchTextBlocks(switched, names, !on, escape);
    if (!names.empty())
        hostdb::SubstituiTexto(text, names.front(), names.back());
    return 0;
}
