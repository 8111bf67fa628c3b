// The host dialect's script format (statements separated by lines holding only "/") and the routine
// files' header, as kirvo-db and the schema builder read them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/schema/RoutineSource.h"
#include "host/schema/StatementScript.h"
#include "platform/core/Exceptions.h"

namespace {

// Each case gives splitStatements a whole script. Statements come back trimmed, with CR LF lines
// turned into LF, and are split only where a line holds nothing but a slash and blanks, so "55/3"
// inside a line stays as it is.
TEST(StatementScript, SplitsAtSlashLinesOnly) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> statements;
    };
    // A chunk of only comments or blanks gives no statement. Comment lines before a chunk's first
    // code line are dropped ("-- why\nDELETE X" gives "DELETE X"), while comments after it stay.
    const Case cases[] = {
        {"last statement without a slash",
         "SELECT 1 FROM DUAL\n/\nSELECT 2 FROM DUAL\n",
         {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}},
        {"slash with blanks, CR LF lines",
         "SELECT 1\r\nFROM DUAL\r\n  /  \r\nSELECT 2 FROM DUAL",
         {"SELECT 1\nFROM DUAL", "SELECT 2 FROM DUAL"}},
        {"division is no separator", "SELECT 55/3\n  FROM DUAL\n/", {"SELECT 55/3\n  FROM DUAL"}},
        {"a block keeps its semicolons",
         "BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(7); END;\n/\n",
         {"BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(7); END;"}},
        {"comment-only and empty chunks dropped", "-- only a comment\n/\n\n/\n-- why\nDELETE X\n\n/\n", {"DELETE X"}},
        {"comments after the first line kept",
         "SELECT 1 -- one\n-- more\nFROM DUAL",
         {"SELECT 1 -- one\n-- more\nFROM DUAL"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        // The case's name goes into any failure message, so the failing row can be told apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::splitStatements(c.script), c.statements);
    }
}

TEST(RoutineSource, ReadsTheHeaderAndTheBody) {
    // The header's name and parameters come out upper-cased, with blanks inside the list ignored.
    // The description comment and blank lines after the header are dropped, and the body is
    // trimmed at both ends but keeps its inner indentation.
    const host::RoutineSource routine = host::RoutineSource::parse(
        "x.sql", "-- FUNCTION kirvo.pkg_x.f( a , b_2 )\n-- What it does.\n\nSELECT :A || :B_2\n  FROM DUAL\n\n");
    EXPECT_EQ(routine.name, "KIRVO.PKG_X.F");
    EXPECT_EQ(routine.kind, sql::engine::RoutineKind::Function);
    EXPECT_EQ(routine.params, (std::vector<std::string>{"A", "B_2"}));
    EXPECT_EQ(routine.body, "SELECT :A || :B_2\n  FROM DUAL");

    // An empty "()" gives no parameters. The body keeps its "/" line as written, because parse
    // does not split statements.
    const host::RoutineSource procedure =
        host::RoutineSource::parse("p.sql", "-- PROCEDURE KIRVO.P()\nDELETE A\n/\nDELETE B");
    EXPECT_EQ(procedure.kind, sql::engine::RoutineKind::Procedure);
    EXPECT_TRUE(procedure.params.empty());
    EXPECT_EQ(procedure.body, "DELETE A\n/\nDELETE B");
}

TEST(RoutineSource, RefusesAMalformedFileNamingIt) {
    // Each text must throw; the last one has a good header but a body of comments only.
    const char* const bad[] = {
        "SELECT 1 FROM DUAL",                       // no header
        "-- FUNCTION KIRVO.F\nSELECT 1 FROM DUAL",  // no parameter list
        "-- TRIGGER KIRVO.T()\nDELETE X",           // unknown kind
        "-- FUNCTION KIRVO.F(A B)\nSELECT 1",       // bad parameter name
        "-- FUNCTION KIRVO.F()\n-- only comments\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            host::RoutineSource::parse("routines/KIRVO.F.sql", text);
            ADD_FAILURE() << "accepted";
        } catch (const core::Exception& e) {
            // The message must carry the path given to parse.
            EXPECT_NE(e.message().find("routines/KIRVO.F.sql"), std::string::npos) << e.message();
        }
    }
}

}  // namespace
