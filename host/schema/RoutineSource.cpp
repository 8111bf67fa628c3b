/*
 * Parses a routine file into a RoutineSource. One regex on the first line gives the kind, the name
 * and the raw parameter list, and splitParams turns that list into checked upper-case names. The
 * lines after the header, minus leading blank and "--" lines and trailing blank lines, become the
 * body. Every failure goes through fail, which puts the file name in the message.
 */
#include "host/schema/RoutineSource.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <regex>

namespace host {

namespace {

[[noreturn]] void fail(std::string_view fileName, const std::string& problem) {
    throw core::Exception("Routine file " + std::string(fileName) + ": " + problem);
}

// Splits on plain commas with no quoting, then trims and upper-cases each piece before the
// identifier check: " a, b_1 " gives A and B_1, while "a,,b" fails on the empty name between the
// commas.
std::vector<std::string> splitParams(const std::string& list, std::string_view fileName) {
    std::vector<std::string> params;
    const std::string trimmed = core::Trim(list);
    if (trimmed.empty())
        return params;
    size_t start = 0;
    while (true) {
        const size_t comma = trimmed.find(',', start);
        // On the last piece comma is npos, so comma - start wraps around, but substr clamps the
        // length to the end of the string and the piece is taken whole.
        const std::string param = core::UpperCaseAscii(core::Trim(trimmed.substr(start, comma - start)));
        if (!std::regex_match(param, std::regex("[A-Z_][A-Z0-9_]*")))
            fail(fileName, "bad parameter name '" + param + "'");
        params.push_back(param);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return params;
}

}  // namespace

RoutineSource RoutineSource::parse(std::string_view fileName, std::string_view text) {
    const std::vector<std::string> lines = core::SplitLines(text);
    // The parameter group stops at the first ")". The name is matched in either case and
    // upper-cased afterwards.
    static const std::regex header(R"(--\s*(FUNCTION|PROCEDURE)\s+([A-Za-z0-9_.]+)\s*\(([^)]*)\)\s*)");
    std::smatch match;
    if (lines.empty() || !std::regex_match(lines.front(), match, header)) {
        fail(fileName, "the first line must read -- FUNCTION|PROCEDURE NAME(PARAMS)");
    }

    RoutineSource routine;
    routine.kind =
        match[1].str() == "FUNCTION" ? sql::engine::RoutineKind::Function : sql::engine::RoutineKind::Procedure;
    routine.name = core::UpperCaseAscii(match[2].str());
    routine.params = splitParams(match[3].str(), fileName);

    size_t first = 1;
    // Only the comment lines right after the header are skipped; a "--" line that follows the
    // first body line stays in the body.
    while (first < lines.size() && (core::Trim(lines[first]).empty() || core::Trim(lines[first]).rfind("--", 0) == 0)) {
        ++first;
    }
    std::vector<std::string> body(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
    while (!body.empty() && core::Trim(body.back()).empty())
        body.pop_back();
    if (body.empty())
        fail(fileName, "the routine " + routine.name + " has no body");
    routine.body = core::JoinLines(body, "\n");
    return routine;
}

}  // namespace host
