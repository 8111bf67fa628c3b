#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

std::string UpperCaseAscii(std::string_view text);  // only a-z change
std::string LowerCaseAscii(std::string_view text);
std::string UpperCaseUnicode(std::string_view utf8);  // full Unicode mapping (accented letters too)
std::string LowerCaseUnicode(std::string_view utf8);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive

// Trimming removes blanks and control characters (every byte <= ' ').
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

std::vector<std::string> SplitLines(std::string_view text);  // at CR LF, LF or CR; a trailing break adds no empty line
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator = "\r\n");

// A caller's value as a message quotes it: the value itself when short, otherwise its first `limit` bytes
// (never half a UTF-8 character) followed by "...", so that no value can make a message grow with it.
std::string MessagePrefix(std::string_view value, size_t limit = 64);

// Windows-1252 <-> UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);  // characters outside the code page become '?'
// UTF-8 as it stands; each byte that is no part of a UTF-8 character is read as Windows-1252, the code
// page of texts that came from the host's older programs.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace core
