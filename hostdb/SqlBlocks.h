#pragma once

#include <string>
#include <vector>

namespace sql {
class Query;
}

namespace hostdb {

// Optional SQL blocks. A query text carries each optional fragment between two markers:
//   live:  /*NAME(I)*/ content /*NAME(F)*/
//   off:   /*NAME(R) content' NAME(R)*/     (one comment; content' has its parameter colons escaped)
// Texts are stored with every block live; the query's before-open handler switches them.

// Every occurrence of oldText replaced by newText, left to right, without overlap; inserted text is
// never searched again. An empty oldText leaves the text unchanged.
std::string SubstituiTexto(const std::string& text, const std::string& oldText, const std::string& newText);

// Switches the named blocks of a text on or off. colonEscape is what a parameter colon becomes inside
// a block that is off ("::", the query layer's literal colon, in stockplugin; "**" in traceplugin). A block whose end
// marker stands before its start marker breaks the text's rules: that name is left as it is and the switch goes on.
std::string SwitchTextBlocks(const std::string& text, const std::vector<std::string>& names, bool on,
                             const std::string& colonEscape);

// Rewrites the query's text once (also when nothing changed): setting the text closes the query and
// parses its parameters again, keeping the values of those whose names remain. The query remembers the
// switch, so the same switch of the same text again costs no rewrite and no parse.
void AlternaBlocoSQL(sql::Query& query, const std::vector<std::string>& names, bool on,
                     const std::string& colonEscape = "::");

}  // namespace hostdb
