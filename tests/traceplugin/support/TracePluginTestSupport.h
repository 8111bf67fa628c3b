#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace testsupport {
class TestDatabase;
}

namespace traceplugin::test {

// Makes the routines that prepare a session log each call into KIRVO.TESTE_LOG (step, the session's
// user, the role enabled then and the company GET_EMPRESA reads after the call), and makes
// KIRVO.SET_NLS_PARAMETERS also move the session's clock by KIRVO.TESTE_RELOGIO.DIAS days, so a test sees
// what the plug-in's own session did and can put its server clock where it likes.
void instrumentSessionPreparation(testsupport::TestDatabase& database);

// The server clock offset, in days, that sessions prepared from now on take.
void setServerClockOffset(testsupport::TestDatabase& database, double days);

struct SessionCall {
    std::string step;  // "NLS" or "EMPRESA"
    std::string user;
    std::string role;
    core::Variant company;
};
std::vector<SessionCall> sessionCalls(testsupport::TestDatabase& database);

// The connection's parameter text with CR LF line ends.
std::string parameterText(const testsupport::TestDatabase& database, const std::string& company);

}  // namespace traceplugin::test
