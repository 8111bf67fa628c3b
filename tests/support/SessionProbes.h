#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/engine/Session.h"

namespace testsupport {

class TestDatabase;

// What a test reads from a database session, or does to it, past the code under test.

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

private:
    void remember(const std::string& name);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Makes the routines that prepare a session (KIRVO.SET_NLS_PARAMETERS, KIRVO.PKG_KIRVO.SET_EMPRESA) also
// log each call into KIRVO.TESTE_LOG with its position, the session's user, the role enabled at that moment
// and the company GET_EMPRESA reads after the call, so a test sees which of them ran, in what order and in
// whose session. Once a test sets a server clock offset, KIRVO.SET_NLS_PARAMETERS also moves the session's
// clock by it; until then the clock is left as it is. Sessions opened afterwards see the logging routines.
void logSessionPreparation(TestDatabase& database);

// The server clock offset, in days, that sessions prepared from now on take.
void setServerClockOffset(TestDatabase& database, double days);

struct LoggedCall {
    std::string step;  // "NLS" or "EMPRESA"
    std::string user;
    std::string role;  // the role enabled when the routine ran, "" for none
    core::Variant company;
};
std::vector<LoggedCall> loggedCalls(TestDatabase& database);

// Runs a statement on the session's SQLite handle as it stands, past the engine's rewriting and checks:
// a test breaks the session with it on purpose.
void runUnchecked(sql::engine::Session& session, const std::string& sql);

// One attribute of a session's state (ROLE, EMPRESA, NLS_DATE_FORMAT, ...).
core::Variant sessionState(sql::engine::Session& session, const std::string& attribute);
// The session's current company, as KIRVO.PKG_KIRVO.GET_EMPRESA gives it.
double currentCompany(sql::engine::Session& session);
// Rows of the session's hand-over table whose name matches a LIKE pattern.
int64_t handOverRows(sql::engine::Session& session, const std::string& pattern);

}  // namespace testsupport
