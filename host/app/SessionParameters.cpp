/*
 * Inserts one session-table row per parameter and refuses names and values that would break the
 * plug-in's NAME=VALUE lines.
 */
#include "host/app/SessionParameters.h"

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Session.h"

namespace host {

void writeSessionParameters(sql::engine::Session& session, const SessionParameterList& parameters) {
    int64_t order = 0;
    for (const auto& [name, value] : parameters) {
        // The plug-in rebuilds NAME=VALUE lines from the rows.
        if (name.empty() || name.find('=') != std::string::npos)
            throw core::Exception("A session parameter name must not be empty or hold '=': '" + name + "'");
        if (value.find_first_of("\r\n") != std::string::npos)
            throw core::Exception("The value of the session parameter " + name + " must not hold a line break");
        // order runs 1, 2, ...: the parameters A=x and B=y become the rows *BDE*A/x/1 and
        // *BDE*B/y/2.
        session.execute("INSERT INTO kirvo.kirvo_session (NAME, C_VALUE, N_VALUE) VALUES (:name, :valor, :ordem)",
                        {{"name", core::Variant("*BDE*" + name)},
                         {"valor", core::Variant(value)},
                         {"ordem", core::Variant::integer(++order, core::varInteger)}});
    }
}

}  // namespace host
