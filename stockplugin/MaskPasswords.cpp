/*
 * Scans SQL text for IDENTIFIED BY clauses and replaces the password after each one with a fixed
 * mask, copying everything else unchanged. wordAt matches the keywords whole and with case
 * ignored, skipBlanks requires blanks between the parts, and passwordEnd finds where a quoted or
 * bare password stops. Example: `alter user x identified by "a""b" ;` becomes `alter user x
 * identified by ******** ;`.
 */
#include "stockplugin/MaskPasswords.h"

#include <cctype>
#include <string_view>

namespace stockplugin {

namespace {

constexpr std::string_view mask = "********";

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Identifier characters, so that IDENTIFIED inside a longer name such as X_IDENTIFIED is not
// matched.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#'; }

// The word at `pos`, letter case ignored, standing alone (no name character right before or after it).
bool wordAt(const std::string& text, size_t pos, std::string_view word) {
    if (pos + word.size() > text.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i])
            return false;
    const bool wordStart = pos == 0 || !isNameChar(text[pos - 1]);
    const size_t end = pos + word.size();
    return wordStart && (end == text.size() || !isNameChar(text[end]));
}

size_t skipBlanks(const std::string& text, size_t pos) {
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    return pos;
}

// Where the password starting at `pos` ends (one past its last character).
size_t passwordEnd(const std::string& text, size_t pos) {
    // pos is always below text.size(), because MaskPasswords skips a password start at the end of
    // the text.
    const char quotes = text[pos];
    if (quotes == '"' || quotes == '\'') {
        size_t i = pos + 1;
        while (i < text.size()) {
            if (text[i] == quotes) {
                // A doubled quote is an escaped quote inside the literal and does not close it.
                if (i + 1 < text.size() && text[i + 1] == quotes) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        // An unclosed quote masks everything up to the end of the text.
        return text.size();
    }
    size_t i = pos;
    // A bare password stops at a blank, ';', ',' or ')'.
    while (i < text.size() && !isBlank(text[i]) && text[i] != ';' && text[i] != ',' && text[i] != ')')
        ++i;
    return i;
}

}  // namespace

std::string MaskPasswords(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (!wordAt(text, pos, "IDENTIFIED"))
            continue;
        const size_t by = skipBlanks(text, pos + 10);
        // At least one blank must separate IDENTIFIED from BY.
        if (by == pos + 10 || !wordAt(text, by, "BY"))
            continue;
        const size_t password = skipBlanks(text, by + 2);
        if (password == by + 2 || password == text.size())
            continue;
        const size_t end = passwordEnd(text, password);
        // This happens when the text after BY starts with ';', ',' or ')', leaving nothing to
        // mask.
        if (end == password)
            continue;
        result.append(text, copied, password - copied);
        result.append(mask);
        copied = end;
        // Resuming after the password keeps text inside it from being matched again; the loop's
        // ++pos moves on to end.
        pos = end - 1;
    }
    // Copies the tail after the last mask, or the whole text when no clause was found.
    result.append(text, copied, std::string::npos);
    return result;
}

}  // namespace stockplugin
