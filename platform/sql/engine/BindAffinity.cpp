/*
 * Copies the SQL text piece by piece and wraps chosen bind markers in a cast. Each turn of the
 * scan classifies one piece: a quoted run, a line or block comment, a :NAME marker, a run of name
 * characters, or a single other character. That piece is then copied unchanged or, for a listed
 * marker, rewritten. For example, with names {"N"}, "WHERE c = :n AND d = ':n'" becomes "WHERE c =
 * CAST(:n AS NUMERIC) AND d = ':n'".
 */
#include "platform/sql/engine/BindAffinity.h"

#include "platform/core/Text.h"

namespace sql::engine {

namespace {

bool isNameChar(char c)
{
    // Bytes of 0x80 and above count as name characters, so a UTF-8 letter never ends a name or a
    // marker.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#'
           || static_cast<unsigned char>(c) >= 0x80;
}

// The end of a quoted run starting at `start` (a doubled quote stays inside).
size_t quotedEnd(std::string_view sql, size_t start)
{
    const char quote = sql[start];
    size_t i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            // A doubled quote ('it''s') is an escaped quote and does not end the run.
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated quote runs to the end of the text, so nothing after it is rewritten.
    return sql.size();
}

}  // namespace

std::string withNumericAffinity(std::string_view sql, const std::set<std::string>& names)
{
    std::string out;
    // Each wrapped marker grows by 17 characters ("CAST(" plus " AS NUMERIC)"); this reserves some
    // room for that.
    out.reserve(sql.size() + names.size() * 24);
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        size_t end = i + 1;
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A bracketed name ends at its first ']' and has no doubling rule, unlike the quote
            // forms.
            end = c == '[' ? sql.find(']', i) : quotedEnd(sql, i);
            end = end == std::string_view::npos ? sql.size() : (c == '[' ? end + 1 : end);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            const std::string_view marker = sql.substr(i, end - i);
            // The marker keeps its own spelling in the output, but the lookup is upper-cased:
            // ":amount" matches "AMOUNT".
            if (names.count(core::UpperCaseAscii(marker.substr(1)))) {
                out += "CAST(";
                out += marker;
                out += " AS NUMERIC)";
                i = end;
                continue;
            }
        } else if (isNameChar(c)) {
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
        }
        out.append(sql.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace sql::engine
