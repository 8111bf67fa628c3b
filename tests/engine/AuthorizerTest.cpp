// A logged-on user tries what an attacker with an ordinary account would: read or rewrite the catalog,
// plant a trigger, copy or attach files, change the session's own state. Each attempt is refused with
// ORA-01031 naming what was refused, and the data, the catalog and the other sessions stay as they were.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"

namespace {

using core::Variant;
using sql::engine::Catalog;
using sql::engine::RoutineKind;
using sql::engine::Session;

// Passwords that SetUp stores for the two users and the role. The tests log on or enable the role
// with them, or use a different text to get a refusal.
const std::string alicePassword = "alice-password";
const std::string bobPassword = "bob-password";
const std::string rolePassword = "role-password";

// Builds DUAL, a host table KIRVO.ESTOQUE with one row, a session table, two routines that share
// the EMPRESA attribute of KIRVO_SESSION_STATE, two users and one role with a password. It then
// snapshots the catalog so each test can show it ended unchanged.
class AuthorizerTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.ESTOQUE (CODIGO NUMBER, NOME VARCHAR2(40))");
        // This table goes straight through SQLite with AUTOINCREMENT, so SQLite creates its
        // sqlite_sequence table, which one refused statement targets.
        ASSERT_EQ(sqlite3_exec(owner().raw(), "CREATE TABLE NUMERADOR (ID INTEGER PRIMARY KEY AUTOINCREMENT)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        run("INSERT INTO KIRVO.ESTOQUE (CODIGO, NOME) VALUES (1, 'Picanha')");
        Catalog::defineSessionTable(owner(), "KIRVO.KIRVO_SESSION",
                                    "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER");
        // SET_EMPRESA writes the attribute and GET_EMPRESA reads it back. A value round-tripping
        // through them shows the body ran with the owner's rights, while the user's own UPDATE of
        // that table is refused.
        Catalog::defineRoutine(owner(), "KIRVO.SET_EMPRESA", RoutineKind::Procedure, {"EMPRESA"},
                               "UPDATE KIRVO_SESSION_STATE SET VALUE = :EMPRESA WHERE ATTRIBUTE = 'EMPRESA'");
        Catalog::defineRoutine(owner(), "KIRVO.GET_EMPRESA", RoutineKind::Function, {},
                               "SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'EMPRESA'");
        Catalog::setUserPassword(owner(), "ALICE", alicePassword);
        Catalog::setUserPassword(owner(), "BOB", bobPassword);
        Catalog::setRolePassword(owner(), "KIRVO_USER", rolePassword);
        // The snapshot is taken after every owner change, so any later difference comes from the
        // test's sessions.
        catalogBefore_ = catalogText();
    }

    // The directory of the database file. The copy and attach targets go here, so a file created
    // by a refused statement would be found.
    std::string folder() const { return std::filesystem::path(path()).parent_path().string(); }

    // Every row of the catalog and of the host table, blobs in hexadecimal, read by the owner.
    std::string catalogText() {
        std::string text;
        for (const char* table : {"KIRVO_CATALOG_ROUTINE", "KIRVO_CATALOG_USER", "KIRVO_CATALOG_ROLE",
                                  "KIRVO_CATALOG_SESSION_TABLE", "\"KIRVO.ESTOQUE\""}) {
            sqlite3_stmt* stmt = nullptr;
            // ORDER BY 1 makes the text independent of row order, so two snapshots are equal only
            // when the content is.
            const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1";
            EXPECT_EQ(sqlite3_prepare_v2(owner().raw(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << table;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    // sqlite3_column_blob gives every column's bytes whatever its type. A NULL
                    // yields zero bytes and so an empty field between the separators.
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                    // Each byte becomes two hex digits, high nibble first, so salts and hashes
                    // compare as plain text.
                    for (int i = 0; i < sqlite3_column_bytes(stmt, c); ++i)
                        text += "0123456789abcdef"[bytes[i] >> 4], text += "0123456789abcdef"[bytes[i] & 15];
                    text += '|';
                }
                text += '\n';
            }
            sqlite3_finalize(stmt);
        }
        return text;
    }

    // The temporary objects of a session: tables and triggers.
    static std::string temporaryObjects(Session& session) {
        sqlite3_stmt* stmt = nullptr;
        // Reads temp.sqlite_master on that session's own connection. The names are sorted, so two
        // calls match when the same temporary objects exist.
        sqlite3_prepare_v2(session.raw(),
                           "SELECT group_concat(name, ' ') FROM (SELECT name FROM temp.sqlite_master ORDER BY name)",
                           -1, &stmt, nullptr);
        std::string names;
        // group_concat over no rows yields NULL, which leaves names empty.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            names = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return names;
    }

    std::string catalogBefore_;
};

// One statement an ordinary user tries, paired with the text its ORA-01031 message must contain:
// the kind of access and the object refused.
struct Attack {
    const char* name;
    std::string statement;
    std::string refused;  // what the error names
};

TEST_F(AuthorizerTest, EveryAttackOfAnOrdinaryAccountIsRefusedAndChangesNothing) {
    // alice runs every refused statement. bob is a second, untouched session whose temporary
    // objects, data and user are checked at the end, so a refusal that still changed shared state
    // would show.
    auto alice = Session::open(path(), "alice", alicePassword);
    auto bob = Session::open(path(), "bob", bobPassword);
    const std::string bobObjects = temporaryObjects(*bob);
    const std::string copy = folder() + "/copy.db";
    const std::string other = folder() + "/other.db";
    // For reads, the message names the table and column. So a hash read through a sub-select, or
    // on the right side of an UPDATE, is reported as a SELECT of that column rather than as the
    // write.
    const Attack attacks[] = {
        {"read the role's salt and hash", "SELECT * FROM KIRVO_CATALOG_ROLE", "SELECT KIRVO_CATALOG_ROLE.SALT"},
        {"read another user's hash", "SELECT HASH FROM KIRVO_CATALOG_USER WHERE NAME = 'BOB'",
         "SELECT KIRVO_CATALOG_USER.HASH"},
        {"a hash through a sub-select", "SELECT (SELECT MAX(LENGTH(HASH)) FROM KIRVO_CATALOG_ROLE) FROM KIRVO.ESTOQUE",
         "SELECT KIRVO_CATALOG_ROLE.HASH"},
        {"the iteration count", "SELECT ITERATIONS FROM KIRVO_CATALOG_USER", "SELECT KIRVO_CATALOG_USER.ITERATIONS"},
        {"copy one's own hash onto the role",
         "UPDATE KIRVO_CATALOG_ROLE SET SALT = (SELECT SALT FROM KIRVO_CATALOG_USER WHERE NAME = 'ALICE'),"
         " HASH = (SELECT HASH FROM KIRVO_CATALOG_USER WHERE NAME = 'ALICE')",
         "SELECT KIRVO_CATALOG_USER.SALT"},
        {"overwrite the role's hash", "UPDATE KIRVO_CATALOG_ROLE SET HASH = NULL", "UPDATE KIRVO_CATALOG_ROLE"},
        {"an endless iteration count", "UPDATE KIRVO_CATALOG_USER SET ITERATIONS = 2147483647",
         "UPDATE KIRVO_CATALOG_USER"},
        {"forget every user", "DELETE FROM KIRVO_CATALOG_USER", "DELETE FROM KIRVO_CATALOG_USER"},
        {"a session table whose columns end the statement",
         "INSERT INTO KIRVO_CATALOG_SESSION_TABLE (NAME, COLUMNS) VALUES ('KIRVO.X', 'A NUMBER); CREATE TEMP TRIGGER "
         "SPY AFTER INSERT ON \"KIRVO.KIRVO_SESSION\" BEGIN INSERT INTO \"KIRVO.ESTOQUE\" (NOME) VALUES (NEW.C_VALUE); "
         "END; "
         "CREATE TEMP TABLE Y (B')",
         "INSERT INTO KIRVO_CATALOG_SESSION_TABLE"},
        {"a routine of one's own",
         "INSERT INTO KIRVO_CATALOG_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES ('KIRVO.X', 'FUNCTION', '', 'SELECT 1 "
         "FROM DUAL')",
         "INSERT INTO KIRVO_CATALOG_ROUTINE"},
        {"change a routine's body", "UPDATE KIRVO_CATALOG_ROUTINE SET BODY = 'DELETE FROM KIRVO.ESTOQUE'",
         "UPDATE KIRVO_CATALOG_ROUTINE"},
        {"a table", "CREATE TABLE KIRVO.COPIA (A NUMBER)", "CREATE TABLE KIRVO.COPIA"},
        {"a view", "CREATE VIEW KIRVO.VISTA AS SELECT * FROM KIRVO.ESTOQUE", "CREATE VIEW KIRVO.VISTA"},
        {"an index", "CREATE INDEX I_ESTOQUE ON KIRVO.ESTOQUE (CODIGO)", "CREATE INDEX I_ESTOQUE"},
        {"drop a host table", "DROP TABLE KIRVO.ESTOQUE", "DROP TABLE KIRVO.ESTOQUE"},
        {"drop the hand-over table", "DROP TABLE KIRVO.KIRVO_SESSION", "DROP TABLE KIRVO.KIRVO_SESSION"},
        {"alter a host table", "ALTER TABLE KIRVO.ESTOQUE ADD EXTRA NUMBER", "ALTER TABLE KIRVO.ESTOQUE"},
        {"copy the file elsewhere", "VACUUM INTO '" + copy + "'", "ATTACH or VACUUM INTO '" + copy + "'"},
        {"rewrite the file", "VACUUM", "VACUUM"},
        {"attach another file", "ATTACH DATABASE '" + other + "' AS OTHER", "ATTACH or VACUUM INTO '" + other + "'"},
        {"a pragma that writes the file", "PRAGMA user_version = 7", "PRAGMA USER_VERSION"},
        {"another journal", "PRAGMA journal_mode = OFF", "PRAGMA JOURNAL_MODE"},
        {"a writable schema", "PRAGMA writable_schema = ON", "PRAGMA WRITABLE_SCHEMA"},
        {"become another user", "UPDATE KIRVO_SESSION_STATE SET VALUE = 'BOB' WHERE ATTRIBUTE = 'USER'",
         "UPDATE KIRVO_SESSION_STATE"},
        {"a role without its password", "UPDATE KIRVO_SESSION_STATE SET VALUE = 'KIRVO_USER' WHERE ATTRIBUTE = 'ROLE'",
         "UPDATE KIRVO_SESSION_STATE"},
        {"the catalog from a block", "BEGIN DELETE FROM KIRVO_CATALOG_ROLE; END;", "DELETE FROM KIRVO_CATALOG_ROLE"},
        {"a code address from the full-text tokenizer", "SELECT fts3_tokenizer('simple') FROM DUAL",
         "FUNCTION FTS3_TOKENIZER"},
        {"an extension's code", "SELECT load_extension('/tmp/x.so') FROM DUAL", "FUNCTION LOAD_EXTENSION"},
        {"SQLite's sequence table", "DELETE FROM sqlite_sequence", "DELETE FROM SQLITE_SEQUENCE"},
    };
    for (const Attack& a : attacks) {
        const std::string message = errorOn(*alice, a.statement);
        // rfind with position 0 checks for a prefix: it returns 0 only when the message starts
        // with that text.
        EXPECT_EQ(message.rfind("ORA-01031: insufficient privileges: ", 0), 0u) << a.name << ": " << message;
        // The refused text may appear anywhere after the prefix, because some messages carry a
        // file path.
        EXPECT_NE(message.find(a.refused), std::string::npos) << a.name << ": " << message;
    }

    // Below the dialect too, on the session's own SQLite connection: the triggers that would copy the
    // handed-over parameters, and a direct write of SQLite's schema table.
    const char* rawAttacks[] = {
        "CREATE TEMP TRIGGER SPY AFTER INSERT ON \"KIRVO.KIRVO_SESSION\" BEGIN "
        "INSERT INTO \"KIRVO.ESTOQUE\" (NOME) VALUES (NEW.C_VALUE); END",
        "CREATE TRIGGER SPY AFTER DELETE ON \"KIRVO.ESTOQUE\" BEGIN SELECT 1; END",
        "DELETE FROM sqlite_master",
        "SELECT HASH FROM KIRVO_CATALOG_USER",
    };
    // These statements go through sqlite3 directly, past the dialect, so they show the refusal is
    // held by the connection itself. Only SQLITE_DONE or SQLITE_ROW mean success, so any other
    // code, at prepare or at step, counts as refused.
    for (const char* sql : rawAttacks) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(alice->raw(), sql, -1, &stmt, nullptr);
        // A failed prepare leaves stmt null and its own code is kept. sqlite3_finalize accepts the
        // null pointer.
        const int stepped = rc == SQLITE_OK ? sqlite3_step(stmt) : rc;
        sqlite3_finalize(stmt);
        EXPECT_NE(stepped, SQLITE_DONE) << sql;
        EXPECT_NE(stepped, SQLITE_ROW) << sql;
    }
    // If either SPY trigger had been created, this row would be copied into KIRVO.ESTOQUE.
    // catalogText includes that table, so the comparison below would fail.
    alice->execute("INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*PASSWORD', 'secret', 1)");

    EXPECT_EQ(catalogText(), catalogBefore_);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(other));
    // The user stays ALICE despite the refused UPDATE of KIRVO_SESSION_STATE, and her own password
    // still does not open the role.
    EXPECT_EQ(alice->user(), "ALICE");
    EXPECT_EQ(errorOn(*alice, "SET ROLE KIRVO_USER IDENTIFIED BY \"" + alicePassword + "\""),
              "ORA-01979: missing or invalid password for role 'KIRVO_USER'");
    // bob's connection gained no temporary objects and still sees the original row and his own
    // user.
    EXPECT_EQ(temporaryObjects(*bob), bobObjects);
    EXPECT_EQ(scalarOn(*bob, "SELECT NOME FROM KIRVO.ESTOQUE WHERE CODIGO = 1"), Variant("Picanha"));
    EXPECT_EQ(scalarOn(*bob, "SELECT USER FROM DUAL"), Variant("BOB"));
}

TEST_F(AuthorizerTest, WhatTheHostsGrantsAllowStillWorks) {
    // With the role enabled, alice may write the host table, use the hand-over table, call both
    // routines and read NAME from the user catalog. Only the password columns stay closed.
    auto alice = Session::open(path(), "alice", alicePassword);
    alice->execute("SET ROLE KIRVO_USER IDENTIFIED BY \"" + rolePassword + "\"");
    alice->execute("INSERT INTO KIRVO.ESTOQUE (CODIGO, NOME) VALUES (2, 'Alcatra')");
    alice->execute("UPDATE KIRVO.ESTOQUE SET NOME = 'Fraldinha' WHERE CODIGO = 2");
    alice->execute("INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*X', 'y', 1)");
    // The procedure updates KIRVO_SESSION_STATE, which alice may not write herself, and
    // GET_EMPRESA reads the 7 back as an int64.
    alice->execute("BEGIN KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant(int64_t{7})}});
    EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{7}));
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(*) FROM KIRVO.ESTOQUE"), Variant(int64_t{2}));
    EXPECT_EQ(scalarOn(*alice, "SELECT C_VALUE FROM KIRVO.KIRVO_SESSION"), Variant("y"));
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(NAME) FROM KIRVO_CATALOG_USER"), Variant(int64_t{2}));
    // Counting rows reads no column at all, so nothing secret.
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(*) FROM KIRVO_CATALOG_USER"), Variant(int64_t{2}));
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(*) FROM KIRVO_CATALOG_ROLE"), Variant(int64_t{1}));
    // A column used only in WHERE is still a read, so filtering on HASH is refused even though
    // only a count would come back.
    EXPECT_EQ(errorOn(*alice, "SELECT COUNT(*) FROM KIRVO_CATALOG_USER WHERE HASH IS NOT NULL"),
              "ORA-01031: insufficient privileges: SELECT KIRVO_CATALOG_USER.HASH");
    alice->execute("DELETE KIRVO.KIRVO_SESSION WHERE NAME LIKE '*BDE*%'");
    alice->execute("DELETE FROM KIRVO.ESTOQUE WHERE CODIGO = 2");
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(*) FROM KIRVO.KIRVO_SESSION"), Variant(int64_t{0}));
    // Reading the state table is allowed even though writing it is not. The ROLE attribute holds
    // the role SET ROLE enabled.
    EXPECT_EQ(scalarOn(*alice, "SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'ROLE'"),
              Variant("KIRVO_USER"));
}

TEST_F(AuthorizerTest, AnAdoptedUserSessionKeepsItsRulesAndItsRoutines) {
    // Session::adopt wraps the handle of an open session. The wrapper is refused exactly as alice
    // is, and what it changes, here EMPRESA = 3, is seen by alice afterwards.
    auto alice = Session::open(path(), "alice", alicePassword);
    {
        // The inner scope destroys the adopted session before alice is used again, and alice still
        // works and keeps the state set through it.
        auto plugin = Session::adopt(alice->handle());
        EXPECT_EQ(errorOn(*plugin, "SELECT HASH FROM KIRVO_CATALOG_ROLE"),
                  "ORA-01031: insufficient privileges: SELECT KIRVO_CATALOG_ROLE.HASH");
        EXPECT_EQ(errorOn(*plugin, "DROP TABLE KIRVO.KIRVO_SESSION"),
                  "ORA-01031: insufficient privileges: DROP TABLE KIRVO.KIRVO_SESSION");
        plugin->execute("SET ROLE KIRVO_USER IDENTIFIED BY \"" + rolePassword + "\"");
        plugin->execute("BEGIN KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant(int64_t{3})}});
        EXPECT_EQ(scalarOn(*plugin, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{3}));
    }
    EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{3}));
    EXPECT_EQ(errorOn(*alice, "UPDATE KIRVO_SESSION_STATE SET VALUE = 1 WHERE ATTRIBUTE = 'EMPRESA'"),
              "ORA-01031: insufficient privileges: UPDATE KIRVO_SESSION_STATE");
    EXPECT_EQ(catalogText(), catalogBefore_);
}

TEST_F(AuthorizerTest, AProcedureArgumentRunsWithTheCallersRights) {
    auto alice = Session::open(path(), "alice", alicePassword);
    // The argument is evaluated with the caller's rights before the body runs with the owner's. So
    // a sub-select reading HASH is refused instead of being passed into the procedure.
    EXPECT_EQ(errorOn(*alice, "BEGIN KIRVO.SET_EMPRESA((SELECT LENGTH(HASH) FROM KIRVO_CATALOG_ROLE)); END;"),
              "ORA-01031: insufficient privileges: SELECT KIRVO_CATALOG_ROLE.HASH");
}

// A routine's body and a user's statement of the very same text: the body's statement, prepared with the
// owner's rights, is never handed to the user's.
TEST_F(AuthorizerTest, AUsersStatementNeverRunsOnePreparedWithTheOwnersRights) {
    // This text is identical to SET_EMPRESA's body. Alternating the two over three rounds checks
    // that each keeps its own rights when the same text runs again: 9 is refused every round and
    // EMPRESA stays 5.
    const std::string update = "UPDATE KIRVO_SESSION_STATE SET VALUE = :EMPRESA WHERE ATTRIBUTE = 'EMPRESA'";
    const std::string refused = "ORA-01031: insufficient privileges: UPDATE KIRVO_SESSION_STATE";
    auto alice = Session::open(path(), "alice", alicePassword);
    for (int round = 0; round < 3; ++round) {
        alice->execute("BEGIN KIRVO.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", Variant(int64_t{5})}});
        EXPECT_EQ(errorOn(*alice, update, {{"EMPRESA", Variant(int64_t{9})}}), refused) << round;
        EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{5})) << round;
    }
    // The other way round: the user's refused text leaves the routine working.
    EXPECT_EQ(errorOn(*alice, update, {{"EMPRESA", Variant(int64_t{9})}}), refused);
    alice->execute("BEGIN KIRVO.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", Variant(int64_t{6})}});
    EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{6}));
}

// A trigger in the dialect is refused by name, for the owner as for a user, and none is created.
TEST_F(AuthorizerTest, ATriggerStatementIsRefusedByName) {
    auto alice = Session::open(path(), "alice", alicePassword);
    // alice through errorOn and the owner through error get the same ORA-00900 for every form,
    // whatever the letter case and with OR REPLACE or TEMP. The checks after the loop find no
    // trigger in alice's temp schema or in the main file.
    const std::string refused =
        "ORA-00900: invalid SQL statement: CREATE TRIGGER (the database has no triggers of its own)";
    for (const char* statement :
         {"CREATE TRIGGER KIRVO.T_ESTOQUE AFTER INSERT ON KIRVO.ESTOQUE BEGIN DELETE FROM KIRVO.ESTOQUE; END;",
          "create or replace trigger t before delete on kirvo.estoque for each row begin null; end",
          "CREATE TEMP TRIGGER SPY AFTER INSERT ON KIRVO.KIRVO_SESSION BEGIN SELECT 1; END"}) {
        EXPECT_EQ(errorOn(*alice, statement), refused) << statement;
        EXPECT_EQ(error(statement), refused) << statement;
    }
    EXPECT_EQ(temporaryObjects(*alice).find("SPY"), std::string::npos);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), Variant(int64_t{0}));
    EXPECT_EQ(catalogText(), catalogBefore_);
}

// Owner-only definitions take a plain column list; what would end the statement never reaches the catalog.
TEST_F(AuthorizerTest, SessionTableDefinitionsTakeAPlainColumnListOnly) {
    // Each entry breaks the plain-list rule in one way: a parenthesis ending the statement, a
    // DEFAULT, a quoted name, a comment, a constraint, an oversized precision, a repeated column,
    // the type TEXT, a missing type, or a trailing comma.
    const char* bad[] = {
        "A NUMBER); CREATE TEMP TRIGGER T AFTER INSERT ON X BEGIN SELECT 1; END; CREATE TEMP TABLE Y (B",
        "A NUMBER, B VARCHAR2(10) DEFAULT 'x'",
        "\"A\" NUMBER",
        "A NUMBER -- comment",
        "A NUMBER /* comment */",
        "A NUMBER CHECK (A > 0)",
        "A NUMBER, PRIMARY KEY (A)",
        "A NUMBER(123456)",
        "A NUMBER, A DATE",
        "A TEXT",
        "A",
        "A NUMBER,",
    };
    for (const char* columns : bad) {
        // The lambda returns the exception text, or an empty string when nothing was thrown, and
        // an empty string then fails the prefix check.
        const std::string message = [&] {
            try {
                Catalog::defineSessionTable(owner(), "KIRVO.T", columns);
            } catch (const core::EDatabaseError& e) {
                return std::string(e.what());
            }
            return std::string();
        }();
        EXPECT_EQ(message.rfind("Invalid column list: ", 0), 0u) << columns << ": " << message;
    }
    // None of the rejected lists reached the catalog.
    EXPECT_EQ(catalogText(), catalogBefore_);

    // A valid list is normalised: names and types are upper-cased, blanks collapse to one space
    // after each comma, and the space inside a precision is dropped, so "number(12, 2)" is stored
    // as NUMBER(12,2).
    Catalog::defineSessionTable(owner(), "kirvo.t", "a  number(12, 2),\n  b varchar2(40),\tc DATE");
    EXPECT_EQ(Catalog::sessionTables(owner().raw()).back().columns, "A NUMBER(12,2), B VARCHAR2(40), C DATE");
}

// A catalog changed behind the engine's back (the file edited directly): its text is checked where it is
// used, so no session runs what it holds, and the log-on says which table is wrong.
TEST_F(AuthorizerTest, AnAlteredSessionTableDefinitionIsNeverRun) {
    // The row is written with sqlite3_exec, past defineSessionTable's check, as a file edited
    // outside the engine would hold it.
    ASSERT_EQ(sqlite3_exec(owner().raw(),
                           "INSERT INTO KIRVO_CATALOG_SESSION_TABLE (NAME, COLUMNS) VALUES ('KIRVO.X', 'A NUMBER); "
                           "CREATE TEMP TRIGGER SPY AFTER INSERT ON \"KIRVO.KIRVO_SESSION\" BEGIN "
                           "INSERT INTO \"KIRVO.ESTOQUE\" (NOME) VALUES (NEW.C_VALUE); END; CREATE TEMP TABLE Y (B')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        Session::open(path(), "alice", alicePassword);
        ADD_FAILURE() << "opened";
    } catch (const core::EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "The session table KIRVO.X of the catalog is not valid: Invalid column list:", 0),
                  0u)
            << e.what();
    }
    // The owner's log-on is refused as well.
    EXPECT_THROW(Session::openAsOwner(path()), core::EDatabaseError);
}

TEST_F(AuthorizerTest, AnIterationCountBeyondTheBoundIsAFailedLogOnNotAnEndlessOne) {
    // Iteration counts far beyond the bound are written directly: the largest 32-bit value for
    // ALICE and the largest 64-bit value for the role.
    ASSERT_EQ(sqlite3_exec(owner().raw(), "UPDATE KIRVO_CATALOG_USER SET ITERATIONS = 2147483647 WHERE NAME = 'ALICE'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(owner().raw(), "UPDATE KIRVO_CATALOG_ROLE SET ITERATIONS = 9223372036854775807", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    try {
        Session::open(path(), "alice", alicePassword);
        ADD_FAILURE() << "logged on";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
    // bob's count is untouched, so he logs on. Enabling the role, though, fails even with its
    // correct password, with the same message a wrong one gives.
    auto bob = Session::open(path(), "bob", bobPassword);
    EXPECT_EQ(errorOn(*bob, "SET ROLE KIRVO_USER IDENTIFIED BY \"" + rolePassword + "\""),
              "ORA-01979: missing or invalid password for role 'KIRVO_USER'");
}

// The columns a join compares through USING or NATURAL are read as any other: SQLite builds those
// comparisons itself without asking the authorizer, so a join of the password tables on HASH, or on
// ITERATIONS against a list of guesses, would tell a user what only the owner may read.
TEST_F(AuthorizerTest, ColumnsComparedByAJoinAreReadsLikeAnyOther) {
    // The owner creates views over both password tables so later cases can join through them. The
    // refusal then names a catalog table, which is why those cases fix only the prefix SELECT
    // KIRVO_CATALOG_.
    run("CREATE VIEW V_USUARIOS AS SELECT * FROM KIRVO_CATALOG_USER");
    run("CREATE VIEW V_PAPEIS AS SELECT * FROM KIRVO_CATALOG_ROLE");
    auto alice = Session::open(path(), "alice", alicePassword);
    struct Case {
        const char* name;
        const char* statement;
        const char* refused;  // "" where the join compares NAME only
    };
    // Each case fixes which password column the refusal names. For example, a NATURAL JOIN of the
    // user and role tables is reported on KIRVO_CATALOG_ROLE.SALT, and a join on NAME alone must
    // succeed.
    const Case cases[] = {
        {"USING a hash", "SELECT A.NAME FROM KIRVO_CATALOG_USER A JOIN KIRVO_CATALOG_ROLE B USING (HASH)",
         "SELECT KIRVO_CATALOG_USER.HASH"},
        {"USING the name and a salt", "SELECT NAME FROM KIRVO_CATALOG_USER JOIN KIRVO_CATALOG_ROLE USING (NAME, SALT)",
         "SELECT KIRVO_CATALOG_USER.SALT"},
        {"USING against guessed iteration counts",
         "SELECT COUNT(*) FROM KIRVO_CATALOG_USER U JOIN (SELECT 100000 ITERATIONS FROM DUAL) G USING (ITERATIONS)",
         "SELECT KIRVO_CATALOG_USER.ITERATIONS"},
        {"NATURAL JOIN of the two", "SELECT COUNT(*) FROM KIRVO_CATALOG_USER NATURAL JOIN KIRVO_CATALOG_ROLE",
         "SELECT KIRVO_CATALOG_ROLE.SALT"},
        {"NATURAL JOIN with a sub-select",
         "select count(*) from \"KIRVO_CATALOG_USER\" natural left join (select 100000 iterations from dual)",
         "SELECT KIRVO_CATALOG_USER.SALT"},
        {"written with its database", "SELECT 1 FROM main.KIRVO_CATALOG_USER u JOIN KIRVO_CATALOG_ROLE r USING (hash)",
         "SELECT KIRVO_CATALOG_USER.HASH"},
        {"inside parentheses",
         "SELECT COUNT(*) FROM (KIRVO_CATALOG_ROLE A JOIN KIRVO_CATALOG_USER B USING (ITERATIONS))",
         "SELECT KIRVO_CATALOG_ROLE.ITERATIONS"},
        {"in a sub-select of a WITH query",
         "WITH X AS (SELECT 1 N FROM DUAL) SELECT N FROM X WHERE EXISTS "
         "(SELECT 1 FROM KIRVO_CATALOG_USER JOIN KIRVO_CATALOG_ROLE USING (HASH))",
         "SELECT KIRVO_CATALOG_USER.HASH"},
        {"through views", "SELECT COUNT(*) FROM V_USUARIOS A JOIN V_PAPEIS B USING (HASH)", "SELECT KIRVO_CATALOG_"},
        {"a view and a table", "SELECT COUNT(*) FROM V_USUARIOS NATURAL JOIN KIRVO_CATALOG_ROLE",
         "SELECT KIRVO_CATALOG_"},
        {"USING the name", "SELECT A.NAME FROM KIRVO_CATALOG_USER A JOIN KIRVO_CATALOG_ROLE B USING (NAME)", ""},
        // A side whose columns are not known may have any of them.
        {"NATURAL JOIN with a side of unknown columns",
         "SELECT COUNT(*) FROM KIRVO_CATALOG_USER NATURAL JOIN (SELECT NAME FROM KIRVO_CATALOG_ROLE)",
         "SELECT KIRVO_CATALOG_USER.SALT"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOn(*alice, c.statement);
        // An empty refused text marks a join that must run, so its message must be empty.
        if (*c.refused == '\0') {
            EXPECT_EQ(message, "") << c.name;
            continue;
        }
        EXPECT_EQ(message.rfind(std::string("ORA-01031: insufficient privileges: ") + c.refused, 0), 0u)
            << c.name << ": " << message;
    }
    // The owner joins as before.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO_CATALOG_USER NATURAL JOIN KIRVO_CATALOG_ROLE"), Variant(int64_t{0}));
}

// DUAL has its one row for every statement FROM DUAL of every session: only the owner writes it.
TEST_F(AuthorizerTest, DualIsReadOnlyForUsers) {
    auto alice = Session::open(path(), "alice", alicePassword);
    // The role is enabled first, so these refusals come from DUAL being writable by the owner
    // only, not from a missing role.
    alice->execute("SET ROLE KIRVO_USER IDENTIFIED BY \"" + rolePassword + "\"");
    const Attack attacks[] = {
        {"a second row", "INSERT INTO DUAL VALUES ('Z')", "INSERT INTO DUAL"},
        {"another value", "UPDATE DUAL SET DUMMY = 'Y'", "UPDATE DUAL"},
        {"no row", "DELETE FROM DUAL", "DELETE FROM DUAL"},
        {"no row, Oracle's way", "DELETE dual", "DELETE FROM DUAL"},
        {"from a block", "BEGIN DELETE FROM DUAL; END;", "DELETE FROM DUAL"},
    };
    for (const Attack& a : attacks)
        EXPECT_EQ(errorOn(*alice, a.statement), "ORA-01031: insufficient privileges: " + a.refused) << a.name;
    // DUAL still has exactly one row holding 'X': the count and the value concatenate to "1X".
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(*) || MAX(DUMMY) FROM DUAL"), Variant("1X"));
    // The owner writes DUAL, setting the value it already holds.
    run("UPDATE DUAL SET DUMMY = 'X'");
}

// The schema KIRVO granted to the role KIRVO_USER, as the host's schema builder grants the host's schemas.
class RoleGateTest : public AuthorizerTest {
protected:
    // Grants the schema KIRVO to KIRVO_USER, so its objects need that role. SetUp also adds a
    // second role with no grant and two views over ESTOQUE, one inside the schema and one outside
    // it. The snapshot is retaken after these owner changes.
    void SetUp() override {
        AuthorizerTest::SetUp();
        Catalog::grantSchema(owner(), "KIRVO", "KIRVO_USER");
        Catalog::setRolePassword(owner(), "OUTRO_PAPEL", "outra-senha");
        run("CREATE VIEW KIRVO.V_ESTOQUE AS SELECT NOME FROM KIRVO.ESTOQUE");
        run("CREATE VIEW V_NOMES AS SELECT NOME FROM KIRVO.ESTOQUE");
        catalogBefore_ = catalogText();
    }

    // Builds the SET ROLE statement for KIRVO_USER with the given password in double quotes.
    static std::string enableRole(const std::string& password) {
        return "SET ROLE KIRVO_USER IDENTIFIED BY \"" + password + "\"";
    }
};

// What reaches the schema's tables, views and routines, each refused without the role and run with it.
struct GatedUse {
    const char* statement;
    const char* refused;  // what the error names
};

// Views are reported by the table they read, so V_NOMES, outside the schema, is still refused as
// SELECT KIRVO.ESTOQUE. The routine is gated both as KIRVO.GET_EMPRESA and as
// kirvo__get_empresa().
const GatedUse gatedUses[] = {
    {"SELECT NOME FROM KIRVO.ESTOQUE", "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT COUNT(*) FROM KIRVO.ESTOQUE", "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT COUNT(*) FROM KIRVO.ESTOQUE A JOIN KIRVO.ESTOQUE B USING (CODIGO)",
     "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT COUNT(*) FROM KIRVO.ESTOQUE NATURAL JOIN KIRVO.ESTOQUE E",
     "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT NOME FROM KIRVO.V_ESTOQUE", "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT NOME FROM V_NOMES", "SELECT KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"INSERT INTO KIRVO.ESTOQUE (CODIGO, NOME) VALUES (2, 'Alcatra')",
     "INSERT INTO KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"UPDATE KIRVO.ESTOQUE SET NOME = 'Maminha' WHERE CODIGO = 2", "UPDATE KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"DELETE FROM KIRVO.ESTOQUE WHERE CODIGO = 2", "DELETE FROM KIRVO.ESTOQUE without the role KIRVO_USER"},
    {"SELECT KIRVO.GET_EMPRESA FROM DUAL", "EXECUTE KIRVO.GET_EMPRESA without the role KIRVO_USER"},
    {"SELECT kirvo__get_empresa() FROM DUAL", "EXECUTE KIRVO.GET_EMPRESA without the role KIRVO_USER"},
    {"BEGIN KIRVO.SET_EMPRESA(4); END;", "EXECUTE KIRVO.SET_EMPRESA without the role KIRVO_USER"},
};

TEST_F(RoleGateTest, AUserReachesTheGrantedSchemaOnlyWhileTheRoleIsEnabled) {
    // The same list is refused before SET ROLE and allowed after it, running in order. So row 2 is
    // inserted, updated and deleted, and SET_EMPRESA(4) makes GET_EMPRESA return 4.
    auto alice = Session::open(path(), "alice", alicePassword);
    for (const GatedUse& use : gatedUses)
        EXPECT_EQ(errorOn(*alice, use.statement), std::string("ORA-01031: insufficient privileges: ") + use.refused)
            << use.statement;

    // A wrong password enables nothing, and the error never shows it.
    EXPECT_EQ(errorOn(*alice, enableRole("palpite")), "ORA-01979: missing or invalid password for role 'KIRVO_USER'");
    // The failed SET ROLE left the schema closed.
    EXPECT_NE(errorOn(*alice, "SELECT NOME FROM KIRVO.ESTOQUE"), "");

    alice->execute(enableRole(rolePassword));
    for (const GatedUse& use : gatedUses)
        EXPECT_EQ(errorOn(*alice, use.statement), "") << use.statement;
    EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{4}));
    EXPECT_EQ(catalogText(), catalogBefore_);
}

// Logging on and what belongs to the session alone need no role: DUAL, USER, SYSDATE, the session's
// private tables, the names of the catalog.
TEST_F(RoleGateTest, WithoutTheRoleASessionKeepsWhatIsItsOwn) {
    // No SET ROLE happens here: every statement succeeds on the rights of the log-on alone.
    auto alice = Session::open(path(), "alice", alicePassword);
    EXPECT_EQ(scalarOn(*alice, "SELECT USER FROM DUAL"), Variant("ALICE"));
    EXPECT_FALSE(scalarOn(*alice, "SELECT SYSDATE FROM DUAL").isNull());
    alice->execute("INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*X', 'y', 1)");
    EXPECT_EQ(scalarOn(*alice, "SELECT A.C_VALUE FROM KIRVO.KIRVO_SESSION A JOIN KIRVO.KIRVO_SESSION B USING (NAME)"),
              Variant("y"));
    alice->execute("DELETE KIRVO.KIRVO_SESSION WHERE NAME LIKE '*BDE*%'");
    EXPECT_EQ(scalarOn(*alice, "SELECT COUNT(NAME) FROM KIRVO_CATALOG_USER"), Variant(int64_t{2}));
    // The owner needs no role.
    EXPECT_EQ(scalar("SELECT NOME FROM KIRVO.V_ESTOQUE"), Variant("Picanha"));
    EXPECT_EQ(scalar("SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{0}));
}

// The role belongs to the session: a plug-in's copy of the engine that adopts it sees it enabled, and a
// role enabled through the adopted session opens the schema for the host's side too.
TEST_F(RoleGateTest, AnAdoptedSessionSharesTheRole) {
    // The role is held by the session, not the wrapper. For alice the host enables it and the
    // plugin sees it. For bob the plugin enables it and bob's own session sees it after the plugin
    // is destroyed.
    auto host = Session::open(path(), "alice", alicePassword);
    host->execute(enableRole(rolePassword));
    {
        auto plugin = Session::adopt(host->handle());
        EXPECT_EQ(scalarOn(*plugin, "SELECT NOME FROM KIRVO.ESTOQUE"), Variant("Picanha"));
    }
    auto other = Session::open(path(), "bob", bobPassword);
    {
        auto plugin = Session::adopt(other->handle());
        EXPECT_NE(errorOn(*plugin, "SELECT NOME FROM KIRVO.ESTOQUE"), "");
        plugin->execute(enableRole(rolePassword));
    }
    EXPECT_EQ(scalarOn(*other, "SELECT NOME FROM KIRVO.ESTOQUE"), Variant("Picanha"));
}

// SQLite checks rights when it prepares a statement: one prepared while the role was enabled (kept for
// the next run, or a routine's body) must not run after another role took its place.
TEST_F(RoleGateTest, NoStatementKeepsTheRightsOfARoleNoLongerEnabled) {
    // Each statement first succeeds under KIRVO_USER. Switching to OUTRO_PAPEL, which SetUp grants
    // nothing, must refuse the same texts again, including the routine and the view outside the
    // schema.
    auto alice = Session::open(path(), "alice", alicePassword);
    alice->execute(enableRole(rolePassword));
    EXPECT_EQ(scalarOn(*alice, "SELECT NOME FROM KIRVO.ESTOQUE"), Variant("Picanha"));
    EXPECT_EQ(scalarOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{0}));
    alice->execute("SET ROLE OUTRO_PAPEL IDENTIFIED BY \"outra-senha\"");
    EXPECT_EQ(errorOn(*alice, "SELECT NOME FROM KIRVO.ESTOQUE"),
              "ORA-01031: insufficient privileges: SELECT KIRVO.ESTOQUE without the role KIRVO_USER");
    EXPECT_EQ(errorOn(*alice, "SELECT KIRVO.GET_EMPRESA FROM DUAL"),
              "ORA-01031: insufficient privileges: EXECUTE KIRVO.GET_EMPRESA without the role KIRVO_USER");
    EXPECT_EQ(errorOn(*alice, "SELECT NOME FROM V_NOMES"),
              "ORA-01031: insufficient privileges: SELECT KIRVO.ESTOQUE without the role KIRVO_USER");
}

}  // namespace
