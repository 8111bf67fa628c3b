/*
 * Splits a script at separator lines: splitStatements gathers lines until a "/" line or the end of
 * the script, and flush turns each gathered chunk into one statement or drops it, then empties the
 * buffer for the next chunk.
 */
#include "host/schema/StatementScript.h"

#include "platform/core/Text.h"

namespace host {

namespace {

bool isSeparator(const std::string& line) { return core::Trim(line) == "/"; }

bool isComment(const std::string& line) { return core::Trim(line).rfind("--", 0) == 0; }

bool holdsStatement(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!core::Trim(line).empty() && !isComment(line))
            return true;
    }
    return false;
}

// Cuts trailing blank lines and skips leading blank and comment lines. The chunk is kept only if
// some line is neither, so "-- note", "select 1", "" yields "select 1".
void flush(std::vector<std::string>& lines, std::vector<std::string>& statements) {
    while (!lines.empty() && core::Trim(lines.back()).empty())
        lines.pop_back();
    size_t first = 0;
    while (first < lines.size() && (core::Trim(lines[first]).empty() || isComment(lines[first])))
        ++first;
    if (holdsStatement(lines)) {
        std::vector<std::string> kept(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
        statements.push_back(core::JoinLines(kept, "\n"));
    }
    lines.clear();
}

}  // namespace

std::vector<std::string> splitStatements(std::string_view script) {
    std::vector<std::string> statements;
    std::vector<std::string> lines;
    for (const std::string& line : core::SplitLines(script)) {
        if (isSeparator(line)) {
            flush(lines, statements);
        } else {
            lines.push_back(line);
        }
    }
    // The last chunk has no separator after it; a script that ends in "/" flushes an empty buffer
    // here, which adds nothing.
    flush(lines, statements);
    return statements;
}

}  // namespace host
