#include "platform/sql/StatementParser.h"

#include "platform/core/Text.h"

namespace sql {

namespace {

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || u >= 0x80;  // bytes of UTF-8 letters
}

// Index just past a quoted run that starts at `start` with `quote`; a doubled quote stays inside.
size_t skipQuoted(std::string_view sql, size_t start, char quote) {
    size_t i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

size_t skipLineComment(std::string_view sql, size_t start) {
    const size_t end = sql.find_first_of("\r\n", start);
    return end == std::string_view::npos ? sql.size() : end;
}

size_t skipBlockComment(std::string_view sql, size_t start) {
    const size_t end = sql.find("*/", start + 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
}

}  // namespace

ParsedStatement parseStatement(std::string_view sql) {
    ParsedStatement result;
    result.text.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        size_t end = i + 1;
        if (c == '\'' || c == '"') {
            end = skipQuoted(sql, i, c);
        } else if (c == '-' && next == '-') {
            end = skipLineComment(sql, i);
        } else if (c == '/' && next == '*') {
            end = skipBlockComment(sql, i);
        } else if (c == ':' && next == ':') {
            result.text += ':';
            i += 2;
            continue;
        } else if (c == ':' && isNameChar(next)) {
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            const std::string_view name = sql.substr(i + 1, end - i - 1);
            bool known = false;
            for (const auto& existing : result.names)
                known = known || core::SameText(existing, name);
            if (!known)
                result.names.emplace_back(name);
        }
        result.text.append(sql.substr(i, end - i));
        i = end;
    }
    return result;
}

}  // namespace sql
