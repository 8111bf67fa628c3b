/*
 * Changes and reads database sessions beside the code under test. An environment guard saves each
 * variable before touching it and restores them newest-first. logSessionPreparation redefines two
 * preparation routines so each call appends a row to a log table, and lets one routine copy a
 * clock offset from a one-row table that setServerClockOffset fills. It must run before the
 * sessions it should observe are opened, and the offset must be set before the session it should
 * move is prepared. The remaining functions read state, the current company and hand-over rows, or
 * run raw SQL on a session's SQLite handle.
 */
#include "tests/support/SessionProbes.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "tests/support/TestDatabase.h"

namespace testsupport {

ScopedEnvironment::~ScopedEnvironment() {
    // Restoring newest-first makes a name changed twice end with the value saved before the first
    // change: a variable that was unset, then set to 1, then to 2 is unset again at the end.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

void ScopedEnvironment::remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A null from getenv is kept as nullopt, so the destructor unsets the variable rather than
    // setting it to an empty string.
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
}

namespace {

// ORDEM is one more than the rows already logged, giving each call its position; the role is read
// from the session's state and the company from GET_EMPRESA, after the routine's own body has run.
std::string logStatement(const std::string& step) {
    return "INSERT INTO KIRVO.TESTE_LOG (ORDEM, PASSO, USUARIO, PAPEL, EMPRESA)\n"
           "SELECT (SELECT COUNT(*) + 1 FROM KIRVO.TESTE_LOG), '" +
           step +
           "', USER,\n"
           "       (SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'ROLE'), KIRVO.PKG_KIRVO.GET_EMPRESA\n"
           "  FROM DUAL";
}

}  // namespace

void logSessionPreparation(TestDatabase& database) {
    using sql::engine::Catalog;
    sql::engine::Session& owner = database.owner();
    owner.execute(
        "CREATE TABLE KIRVO.TESTE_LOG (ORDEM NUMBER, PASSO VARCHAR2(20), USUARIO VARCHAR2(30), "
        "PAPEL VARCHAR2(30), EMPRESA NUMBER)");
    // No row until a test sets an offset: the sessions keep their own clock (a pinned one stays pinned).
    owner.execute("CREATE TABLE KIRVO.TESTE_RELOGIO (DIAS NUMBER)");
    // Each matching routine is redefined with its own body followed by the extra statements,
    // separated by / lines, keeping its kind and parameters.
    for (const sql::engine::RoutineDefinition& routine : Catalog::routines(owner)) {
        // For SET_NLS_PARAMETERS the offset is copied into the session's CLOCK_OFFSET state before
        // the log row is written.
        if (routine.name == "KIRVO.SET_NLS_PARAMETERS")
            Catalog::defineRoutine(
                owner, routine.name, routine.kind, routine.parameters,
                routine.body +
                    "\n/\nUPDATE KIRVO_SESSION_STATE SET VALUE = (SELECT DIAS FROM KIRVO.TESTE_RELOGIO) "
                    "WHERE ATTRIBUTE = 'CLOCK_OFFSET' AND EXISTS (SELECT DIAS FROM KIRVO.TESTE_RELOGIO)\n/\n" +
                    logStatement("NLS"));
        else if (routine.name == "KIRVO.PKG_KIRVO.SET_EMPRESA")
            Catalog::defineRoutine(owner, routine.name, routine.kind, routine.parameters,
                                   routine.body + "\n/\n" + logStatement("EMPRESA"));
    }
}

void setServerClockOffset(TestDatabase& database, double days) {
    sql::engine::Session& owner = database.owner();
    // Deleting first keeps at most one row, so the subquery in SET_NLS_PARAMETERS reads a single
    // offset.
    owner.execute("DELETE FROM KIRVO.TESTE_RELOGIO");
    owner.execute("INSERT INTO KIRVO.TESTE_RELOGIO (DIAS) VALUES (:dias)", {{"dias", core::Variant(days)}});
}

std::vector<LoggedCall> loggedCalls(TestDatabase& database) {
    std::vector<LoggedCall> calls;
    auto rows = database.owner().execute("SELECT PASSO, USUARIO, PAPEL, EMPRESA FROM KIRVO.TESTE_LOG ORDER BY ORDEM");
    while (rows->next())
        calls.push_back(
            {rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(), rows->value(3)});
    return calls;
}

void runUnchecked(sql::engine::Session& session, const std::string& sql) {
    // The engine's authorizer keeps other sessions from the catalog and from triggers; this is no use.
    sqlite3* db = session.raw();
    sqlite3_set_authorizer(db, nullptr, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases SQLite's buffer; error stays null when
    // the statement succeeds.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        throw core::Exception("Could not run '" + sql + "': " + message);
}

core::Variant sessionState(sql::engine::Session& session, const std::string& attribute) {
    auto rows = session.execute("SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = :attribute",
                                {{"attribute", core::Variant(attribute)}});
    // An attribute with no row gives a null Variant rather than an error.
    return rows->next() ? rows->value(0) : core::Variant::null();
}

double currentCompany(sql::engine::Session& session) {
    auto rows = session.execute("SELECT KIRVO.PKG_KIRVO.GET_EMPRESA EMPRESA FROM DUAL");
    if (!rows->next())
        throw core::Exception("GET_EMPRESA gave no row");
    return rows->value(0).toDouble();
}

int64_t handOverRows(sql::engine::Session& session, const std::string& pattern) {
    auto rows = session.execute("SELECT COUNT(*) FROM kirvo.kirvo_session WHERE NAME LIKE :pattern",
                                {{"pattern", core::Variant(pattern)}});
    rows->next();
    return rows->value(0).toInt64();
}

}  // namespace testsupport
