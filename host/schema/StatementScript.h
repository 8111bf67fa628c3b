#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Splits a script of the host dialect into its statements: they are separated by lines holding only
// "/" (blanks around it allowed). Chunks that hold nothing but blanks and "--" comment lines are
// dropped; every other chunk is returned as written from its first line that is neither blank nor a
// "--" comment to its last line that is not blank, with LF line ends.
std::vector<std::string> splitStatements(std::string_view script);

}  // namespace host
