#include "tests/traceplugin/support/TracePluginTestSupport.h"

#include "host/app/TracePlugin.h"
#include "platform/sql/engine/Catalog.h"
#include "tests/support/TestDatabase.h"

namespace traceplugin::test {

namespace {

std::string logStatement(const std::string& step) {
    return "INSERT INTO KIRVO.TESTE_LOG (ORDEM, PASSO, USUARIO, PAPEL, EMPRESA)\n"
           "SELECT (SELECT COUNT(*) + 1 FROM KIRVO.TESTE_LOG), '" +
           step +
           "', USER,\n"
           "       (SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'ROLE'), KIRVO.PKG_KIRVO.GET_EMPRESA\n"
           "  FROM DUAL";
}

}  // namespace

void instrumentSessionPreparation(testsupport::TestDatabase& database) {
    using sql::engine::Catalog;
    sql::engine::Session& owner = database.owner();
    owner.execute(
        "CREATE TABLE KIRVO.TESTE_LOG (ORDEM NUMBER, PASSO VARCHAR2(20), USUARIO VARCHAR2(30), "
        "PAPEL VARCHAR2(30), EMPRESA NUMBER)");
    owner.execute("CREATE TABLE KIRVO.TESTE_RELOGIO (DIAS NUMBER)");
    owner.execute("INSERT INTO KIRVO.TESTE_RELOGIO (DIAS) VALUES (0)");
    for (const sql::engine::RoutineDefinition& routine : Catalog::routines(owner)) {
        if (routine.name == "KIRVO.SET_NLS_PARAMETERS")
            Catalog::defineRoutine(
                owner, routine.name, routine.kind, routine.parameters,
                routine.body +
                    "\n/\nUPDATE KIRVO_SESSION_STATE SET VALUE = (SELECT DIAS FROM KIRVO.TESTE_RELOGIO) "
                    "WHERE ATTRIBUTE = 'CLOCK_OFFSET'\n/\n" +
                    logStatement("NLS"));
        else if (routine.name == "KIRVO.PKG_KIRVO.SET_EMPRESA")
            Catalog::defineRoutine(owner, routine.name, routine.kind, routine.parameters,
                                   routine.body + "\n/\n" + logStatement("EMPRESA"));
    }
}

void setServerClockOffset(testsupport::TestDatabase& database, double days) {
    database.owner().execute("UPDATE KIRVO.TESTE_RELOGIO SET DIAS = :dias", {{"dias", core::Variant(days)}});
}

std::vector<SessionCall> sessionCalls(testsupport::TestDatabase& database) {
    std::vector<SessionCall> calls;
    auto rows = database.owner().execute("SELECT PASSO, USUARIO, PAPEL, EMPRESA FROM KIRVO.TESTE_LOG ORDER BY ORDEM");
    while (rows->next())
        calls.push_back(
            {rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(), rows->value(3)});
    return calls;
}

std::string parameterText(const testsupport::TestDatabase& database, const std::string& company) {
    return host::TracePlugin::parameterText(database.path(), database.user(), database.password(), company);
}

}  // namespace traceplugin::test
