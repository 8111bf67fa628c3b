#pragma once

#include <string>

namespace stockplugin {

// The text with the password of every "IDENTIFIED BY <password>" clause (such as the SET ROLE statement
// quoted by an error) replaced by asterisks, so that no credential reaches a dialog or the clipboard.
// A quoted password ends at its closing quote (a doubled quote stays inside), or at the end of the text
// when the quote is never closed; a bare one ends at a blank, ";", "," or ")".
std::string MaskPasswords(const std::string& text);

}  // namespace stockplugin
