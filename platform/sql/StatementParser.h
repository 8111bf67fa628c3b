#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sql {

// A statement's named parameters and the text handed to the database.
struct ParsedStatement {
    std::vector<std::string> names;  // distinct names (letter case ignored), first spelling, in order of appearance
    std::string text;                // the statement with every "::" outside comments and literals read as ":"
};

// Finds the :NAME markers (letters, digits, _ $ #; also :1) outside -- and /* */ comments, '...' literals
// and "..." identifiers. "::" is a literal colon; a colon followed by anything else (":=") is plain text.
ParsedStatement parseStatement(std::string_view sql);

}  // namespace sql
