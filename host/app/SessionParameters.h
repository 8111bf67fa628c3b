#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sql::engine {
class Session;
}

namespace host {

using SessionParameterList = std::vector<std::pair<std::string, std::string>>;  // name, value

// Writes the rows a plug-in's DBSync reads and deletes: one row of kirvo.kirvo_session per parameter,
// NAME "*BDE*" + name, C_VALUE the value, N_VALUE its position (1, 2, ...). The table is private to
// the session, so the rows are meant for the plug-in that adopts this very session.
void writeSessionParameters(sql::engine::Session& session, const SessionParameterList& parameters);

}  // namespace host
