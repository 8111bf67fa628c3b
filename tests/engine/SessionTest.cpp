/*
 * Exercises a Session engine on SQLite that answers in a host database's dialect: DUAL, DECODE,
 * NVL, || that treats NULL as empty text, ORA- and PLS- error texts, and routines stored in a
 * catalog. The fixture builds on EngineScratch, whose owner(), path(), run, scalar, scalarOn and
 * error helpers every test uses. SetUp lays down shared tables, a staging table and routines
 * through Catalog. Tests then drive owner(), further sessions opened on the same file, or sessions
 * adopted through a KirvoHostHandle. Per-session values such as company, role and formats are read
 * and written as rows of KIRVO_SESSION_STATE.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/core/DateTime.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/HostHandle.h"

namespace {

using core::Variant;

using sql::engine::Catalog;
using sql::engine::RoutineKind;
using sql::engine::Session;

// A small host database: DUAL, a product table, the staging table private to each session and the
// company routines that keep their value in the session's state.
class SessionTest : public EngineScratch {
protected:
    // EngineScratch::SetUp must run first, since every later step goes through owner(). DUAL gets
    // exactly one row so that SELECT ... FROM DUAL yields one value. The two products leave DATA
    // unset, so it reads back as NULL, and they keep CODIGO as text ('10', '20') for the
    // number-against-text tests.
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.PRODUTO (ID NUMBER(10), NOME VARCHAR2(40), CODIGO VARCHAR2(10), PRECO NUMBER(12,3), "
            "DATA DATE)");
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME, CODIGO, PRECO) VALUES (1, 'Alcatra', '10', 39.9)");
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME, CODIGO, PRECO) VALUES (2, 'Picanha', '20', 79.5)");
        // Rows of this table are seen only by the connection that inserted them, as
        // SessionTablesArePrivateToTheirConnection checks.
        Catalog::defineSessionTable(owner(), "KIRVO.CLAUSULA_IN",
                                    "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)");
        // NVL stores a NULL company as 0. GET_EMPRESA takes NVL(MAX(VALUE), 0), so a session with
        // no EMPRESA row also reads 0, because MAX over no rows is NULL.
        Catalog::defineRoutine(owner(), "KIRVO.PKG_KIRVO.SET_EMPRESA", RoutineKind::Procedure, {"EMPRESA"},
                               "UPDATE KIRVO_SESSION_STATE SET VALUE = NVL(:EMPRESA, 0) WHERE ATTRIBUTE = 'EMPRESA'");
        Catalog::defineRoutine(owner(), "KIRVO.PKG_KIRVO.GET_EMPRESA", RoutineKind::Function, {},
                               "SELECT NVL(MAX(VALUE), 0) FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'EMPRESA'");
        Catalog::defineRoutine(owner(), "KIRVO.NOME_PRODUTO", RoutineKind::Function, {"ID"},
                               "SELECT MAX(NOME) FROM KIRVO.PRODUTO WHERE ID = :ID");
        // The '/' line splits the body into two statements run in order. The UPDATE sets PRECO = 1
        // on the row just inserted, which is where 'FRALDINHA/1' later comes from.
        Catalog::defineRoutine(owner(), "KIRVO.GRAVA_PRODUTO", RoutineKind::Procedure, {"ID", "NOME"},
                               "INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (:ID, :NOME)\n"
                               "/\n"
                               "UPDATE KIRVO.PRODUTO SET PRECO = 1 WHERE ID = :ID\n");
    }

    // Counts rows through the given session, so two connections can be compared on the same
    // session table.
    int64_t count(Session& session, const std::string& from) {
        return scalarOn(session, "SELECT COUNT(*) FROM " + from).toInt64();
    }
};

TEST_F(SessionTest, OpenChecksTheUsersPassword) {
    Catalog::setUserPassword(owner(), "ALICE", "Pa55word");
    // The user name is given in lower case but reported upper-cased, so names match regardless of
    // case. The password is case-sensitive: 'pa55word' is refused below.
    auto alice = Session::open(path(), "alice", "Pa55word");
    EXPECT_EQ(alice->user(), "ALICE");
    EXPECT_EQ(scalarOn(*alice, "SELECT USER FROM DUAL"), Variant("ALICE"));
    EXPECT_EQ(owner().user(), "KIRVO");

    const struct {
        const char* user;
        const char* password;
    } refused[] = {{"ALICE", "pa55word"}, {"ALICE", ""}, {"BOB", "Pa55word"}, {"", "Pa55word"}};
    // A wrong password, an empty password, an unknown user and an empty user all get the same
    // ORA-01017 text, so the message never tells which part was wrong.
    for (const auto& r : refused) {
        try {
            Session::open(path(), r.user, r.password);
            // Reached only if open did not throw.
            ADD_FAILURE() << r.user << " opened with a wrong password";
        } catch (const core::EDatabaseError& e) {
            EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
        }
    }
}

TEST_F(SessionTest, ValuesAreBoundTheWayTheHostDatabaseTakesThem) {
    const struct {
        const char* name;
        Variant value;
        // Each value is bound to :P and selected straight back. Empty text binds as NULL, integral
        // doubles and currency bind as integers, and a date binds as its day count. true binds as
        // 1, and the bytes keep their embedded zero.
        Variant expected;  // :P read back
    } cases[] = {
        {"empty text is NULL", Variant(std::string()), Variant::null()},
        {"text", Variant("abc"), Variant("abc")},
        {"integral double as integer", Variant(10.0), Variant(int64_t{10})},
        {"fractional double", Variant(10.5), Variant(10.5)},
        {"integral currency as integer", Variant::real(3.0, core::varCurrency), Variant(int64_t{3})},
        {"date stays a day count", Variant::date(45000.0), Variant(45000.0)},
        {"Boolean", Variant(true), Variant(int64_t{1})},
        {"small integer", Variant::integer(7, core::varSmallint), Variant(int64_t{7})},
        {"null", Variant::null(), Variant::null()},
        {"empty", Variant(), Variant::null()},
        {"bytes", Variant::bytes(std::string("\x01\x00\x02", 3)), Variant::bytes(std::string("\x01\x00\x02", 3))},
    };
    // The value is bound under the name "p" while the marker is :P, so bind names match regardless
    // of case.
    for (const auto& c : cases)
        EXPECT_EQ(scalar("SELECT :P FROM DUAL", {{"p", c.value}}), c.expected) << c.name;

    // An integral number equals a text column holding its digits.
    EXPECT_EQ(scalar("SELECT NOME FROM KIRVO.PRODUTO WHERE CODIGO = :CODIGO", {{"Codigo", Variant(10.0)}}),
              Variant("Alcatra"));
    // A marker without a value is NULL.
    EXPECT_EQ(scalar("SELECT NVL(:NADA, 'vazio') FROM DUAL"), Variant("vazio"));
}

TEST_F(SessionTest, NumbersWinComparisonsWithText) {
    // '0030' makes a numeric comparison and a text comparison give different answers. The number
    // 30 matches it, while the text '30' does not, so no row comes back, which the case expects as
    // NULL.
    run("INSERT INTO KIRVO.PRODUTO (ID, NOME, CODIGO) VALUES (3, 'Cupim', '0030')");
    const struct {
        const char* name;
        const char* query;
        Variant value;
        Variant expected;
    } cases[] = {
        {"text column read as a number", "SELECT NOME FROM KIRVO.PRODUTO WHERE CODIGO = :P", Variant(30.0),
         Variant("Cupim")},
        {"text against text stays text", "SELECT NOME FROM KIRVO.PRODUTO WHERE CODIGO = :P", Variant("30"),
         Variant::null()},
        {"the exact text", "SELECT NOME FROM KIRVO.PRODUTO WHERE CODIGO = :P", Variant("0030"), Variant("Cupim")},
        {"number column against text", "SELECT NOME FROM KIRVO.PRODUTO WHERE ID = :P", Variant("2"),
         Variant("Picanha")},
        {"decode on a number", "SELECT DECODE(:P, 0, 'todos', 'um') FROM DUAL", Variant(0.0), Variant("todos")},
        {"marker text in a literal", "SELECT ':P' || :P FROM DUAL", Variant(5), Variant(":P5")},
    };
    // The last case shows that ':P' inside a quoted literal is not a marker. Only the real :P is
    // bound, and the integer 5 is appended as text, giving ':P5'.
    for (const auto& c : cases)
        EXPECT_EQ(scalar(c.query, {{"P", c.value}}), c.expected) << c.name;
}

TEST_F(SessionTest, CursorNamesTypesAndValues) {
    // Unquoted names and aliases come back upper-cased. Declared types are taken from the table
    // definition, and the computed id * 2 reports plain NUMBER. The quoted table alias "Data"
    // qualifies codigo.
    auto cursor = owner().execute(
        "select id, nome apelido, preco, data, id * 2, \"Data\".codigo from kirvo.produto \"Data\" order by id");
    ASSERT_EQ(cursor->columnCount(), 6);
    EXPECT_EQ(cursor->columnName(0), "ID");
    EXPECT_EQ(cursor->columnName(1), "APELIDO");
    EXPECT_EQ(cursor->declaredType(0), "NUMBER(10)");
    EXPECT_EQ(cursor->declaredType(1), "VARCHAR2(40)");
    EXPECT_EQ(cursor->declaredType(2), "NUMBER(12,3)");
    EXPECT_EQ(cursor->declaredType(3), "DATE");
    EXPECT_EQ(cursor->declaredType(4), "NUMBER");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0), Variant(int64_t{1}));
    EXPECT_EQ(cursor->value(1), Variant("Alcatra"));
    EXPECT_EQ(cursor->value(2), Variant(39.9));
    EXPECT_EQ(cursor->value(3), Variant::null());
    EXPECT_EQ(cursor->value(4), Variant(int64_t{2}));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(1), Variant("Picanha"));
    // Once past the last row, next() keeps returning false instead of failing.
    EXPECT_FALSE(cursor->next());
    EXPECT_FALSE(cursor->next());
    // Asking for a column beyond the six throws instead of returning a value.
    EXPECT_THROW(cursor->value(9), core::EDatabaseError);

    // A quoted alias keeps its letter case.
    auto clock = owner().execute("SELECT SYSDATE \"Data\" FROM DUAL");
    EXPECT_EQ(clock->columnName(0), "Data");
    // A quoted alias named USER does not hide the USER pseudo-column, which still yields the
    // session's user.
    auto user = owner().execute("select user \"USER\" from dual");
    ASSERT_TRUE(user->next());
    EXPECT_EQ(user->columnName(0), "USER");
    EXPECT_EQ(user->value(0), Variant("KIRVO"));
}

TEST_F(SessionTest, RowsAffectedByDml) {
    run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (3, 'Cupim')");
    EXPECT_EQ(owner().rowsAffected(), 1);
    // With no WHERE, the UPDATE touches all three rows: two from SetUp and the one just inserted.
    run("UPDATE KIRVO.PRODUTO SET PRECO = 0");
    EXPECT_EQ(owner().rowsAffected(), 3);
    // DELETE without FROM is accepted, as in the host dialect. A WHERE that matches nothing
    // reports 0.
    run("DELETE KIRVO.PRODUTO WHERE ID = 99");
    EXPECT_EQ(owner().rowsAffected(), 0);
    // Rows 2 and 3 match ID > 1, so the count is 2.
    run("DELETE KIRVO.PRODUTO WHERE ID > 1");
    EXPECT_EQ(owner().rowsAffected(), 2);
    // A DDL statement reports 0 rather than keeping the previous DML count.
    run("CREATE TABLE KIRVO.OUTRA (A NUMBER)");
    EXPECT_EQ(owner().rowsAffected(), 0);
    run("COMMIT");  // nothing open: accepted as in the host database
}

TEST_F(SessionTest, HostDialectExpressions) {
    // Division gives a fraction (18.333...) where SQLite's own integer division would give 18.
    const double third = scalar("SELECT 55/3 FROM DUAL").toDouble();
    EXPECT_NEAR(third, 18.3333333333, 1e-9);
    // NULL is treated as empty text in concatenation. 1.5 is written as '1.5', and a trailing NULL
    // adds nothing.
    EXPECT_EQ(scalar("SELECT NULL || 'x' FROM DUAL"), Variant("x"));
    EXPECT_EQ(scalar("SELECT 'a' || 1.5 || NULL FROM DUAL"), Variant("a1.5"));
    // TO_CHAR with '09' leaves a leading blank for the sign, so the result is '( 01)'.
    EXPECT_EQ(scalar("SELECT '(' || TO_CHAR(1, '09') || ')' FROM DUAL"), Variant("( 01)"));
    EXPECT_EQ(scalar("SELECT DECODE(:X, 1, 'um', 'outro') FROM DUAL", {{"X", Variant(1)}}), Variant("um"));
}

// SQLite takes 127 arguments in a call at most; a chain of || has no such bound.
TEST_F(SessionTest, ConcatenationChainsOfAnyLength) {
    // The counts straddle the limit: 127 operands fit in one call, 128 just exceed it, and 1000
    // and 20000 go far past it.
    for (const int operands : {127, 128, 1000, 20000}) {
        std::string chain = "NOME";
        std::string expected = "Alcatra";
        for (int i = 1; i < operands; ++i) {
            const std::string digit = std::to_string(i % 10);
            // Multiples of 7 add NULL, which contributes nothing. Other multiples of 5 add the
            // bound :P, and every other step adds its last digit. For example, i = 1..10 gives
            // 'Alcatra1234p689p'.
            chain += i % 7 == 0 ? " || NULL" : i % 5 == 0 ? " || :P" : " || '" + digit + "'";
            expected += i % 7 == 0 ? "" : i % 5 == 0 ? "p" : digit;
        }
        EXPECT_EQ(scalar("SELECT " + chain + " FROM KIRVO.PRODUTO WHERE ID = 1", {{"P", Variant("p")}}),
                  Variant(expected))
            << operands;
    }
    // A chain of only NULL and '' yields NULL, since empty text counts as NULL, so NVL returns
    // 'empty'.
    std::string nulls = "NULL";
    for (int i = 1; i < 300; ++i)
        nulls += " || ''";
    EXPECT_EQ(scalar("SELECT NVL(" + nulls + ", 'empty') FROM DUAL"), Variant("empty"));
}

TEST_F(SessionTest, LikeTellsLetterCaseApart) {
    // SQLite's built-in LIKE ignores ASCII letter case, so these two names differ only in case to
    // show that this session's LIKE does not.
    run("CREATE TABLE KIRVO.SESSAO (NAME VARCHAR2(100), N_VALUE NUMBER)");
    run("INSERT INTO KIRVO.SESSAO (NAME, N_VALUE) VALUES ('*BDE*LANGUAGE', 1)");
    run("INSERT INTO KIRVO.SESSAO (NAME, N_VALUE) VALUES ('*bde*LANGUAGE', 2)");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.SESSAO WHERE NAME LIKE '*BDE*%'"), Variant(int64_t{1}));
    // DELETE ... LIKE uses the same case-sensitive match and removes only the upper-case row.
    run("DELETE KIRVO.SESSAO WHERE NAME LIKE '*BDE*%'");
    EXPECT_EQ(owner().rowsAffected(), 1);
    EXPECT_EQ(scalar("SELECT NAME FROM KIRVO.SESSAO"), Variant("*bde*LANGUAGE"));
}

TEST_F(SessionTest, DoubleQuotedUnknownNameIsAnError) {
    // SQLite would otherwise take an unknown double-quoted name as a string literal. Here it must
    // fail as a missing column.
    EXPECT_NE(error("SELECT \"NAO_EXISTE\" FROM DUAL").find("no such column"), std::string::npos);
    // An empty error text means the statement ran. Quoting a real column works.
    EXPECT_EQ(error("SELECT \"DUMMY\" FROM DUAL"), "");
}

TEST_F(SessionTest, SessionTablesArePrivateToTheirConnection) {
    auto other = Session::openAsOwner(path());
    run("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
    other->execute("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 20)");
    other->execute("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 30)");
    EXPECT_EQ(count(owner(), "KIRVO.CLAUSULA_IN"), 1);
    // Each connection sees only its own rows: 1 for owner() and 2 for the other.
    EXPECT_EQ(count(*other, "KIRVO.CLAUSULA_IN"), 2);
    // Only owner()'s NUMERO 10 is visible, so 10 / 10 = 1 selects Alcatra. If the other
    // connection's 20 and 30 showed through, ID 2 would match as well.
    EXPECT_EQ(
        scalar(
            "SELECT NOME FROM KIRVO.PRODUTO WHERE ID IN (SELECT NUMERO / 10 FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1)"),
        Variant("Alcatra"));
}

TEST_F(SessionTest, TextStagedInNumberAndDateColumnsFollowsTheSessionsSettings) {
    const std::string insert = "INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )";
    // Under the starting settings, '.' is the decimal mark, so the text '1.5' lands in the NUMBER
    // column as 1.5.
    run(insert, {{"CHAVE", Variant(1)}, {"DADOS", Variant("1.5")}});
    EXPECT_EQ(scalar("SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1"), Variant(1.5));

    // Decimal comma and day/month/year dates, as the host's session sets them.
    run("UPDATE KIRVO_SESSION_STATE SET VALUE = ',.' WHERE ATTRIBUTE = 'NLS_NUMERIC_CHARACTERS'");
    run("UPDATE KIRVO_SESSION_STATE SET VALUE = 'DD/MM/YYYY HH24:MI:SS' WHERE ATTRIBUTE = 'NLS_DATE_FORMAT'");
    run(insert, {{"CHAVE", Variant(2)}, {"DADOS", Variant("1,5")}});
    // '1,5' and '12' under the new settings sum to 13.5 for CHAVE 2.
    run(insert, {{"CHAVE", Variant(2)}, {"DADOS", Variant("12")}});
    // The DATE column parses the text with the session's DD/MM/YYYY format.
    run("INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", Variant(3)}, {"DADOS", Variant("25/10/2024 13:05:09")}});
    run("INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", Variant(4)}, {"DADOS", Variant("1,5")}});
    EXPECT_EQ(scalar("SELECT SUM(NUMERO) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2"), Variant(13.5));
    EXPECT_EQ(scalar("SELECT DATA FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 3"),
              Variant(core::EncodeDateTime(2024, 10, 25, 13, 5, 9)));
    EXPECT_EQ(scalar("SELECT CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 4"),
              Variant("1,5"));  // text columns keep text

    // Trailing junk makes the text not a number. The insert fails with ORA-01722 and leaves no row
    // behind, as the next check shows.
    EXPECT_EQ(error(insert, {{"CHAVE", Variant(5)}, {"DADOS", Variant("1,5x")}}), "ORA-01722: invalid number");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 5"), Variant(int64_t{0}));
    // A text literal in an UPDATE is converted the same way as a bound value: '2,25' becomes 2.25.
    run("UPDATE KIRVO.CLAUSULA_IN SET NUMERO = '2,25' WHERE CHAVE = 1");
    EXPECT_EQ(scalar("SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1"), Variant(2.25));
}

TEST_F(SessionTest, CompanyIsStateOfOneSession) {
    auto other = Session::openAsOwner(path());
    // 5.0 is bound as an integer and reads back as 5.
    run("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant(5.0)}});
    // The mixed-case name Get_Empresa resolves, and the call works with or without parentheses.
    EXPECT_EQ(scalar("select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual"), Variant(int64_t{5}));
    // The second session has its own state, and GET_EMPRESA's NVL default gives it 0.
    EXPECT_EQ(scalarOn(*other, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual"), Variant(int64_t{0}));
    // Setting NULL stores 0 through the procedure's NVL.
    run("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant::null()}});
    EXPECT_EQ(scalar("select KIRVO.PKG_KIRVO.GET_EMPRESA() from dual"), Variant(int64_t{0}));
}

TEST_F(SessionTest, RoutinesRunPerRowAndTakeNullZeroAndUnknownIds) {
    run("CREATE TABLE KIRVO.IDS (SEQ NUMBER, ID NUMBER)");
    const struct {
        int seq;
        const char* id;
        Variant expected;
    } cases[] = {
        {1, "NULL", Variant::null()}, {2, "0", Variant::null()},  {3, "1", Variant("Alcatra")},
        {4, "2", Variant("Picanha")}, {5, "99", Variant::null()},
    };
    // The ids are spliced in as SQL text so that NULL goes in as a real NULL.
    for (const auto& c : cases)
        run("INSERT INTO KIRVO.IDS (SEQ, ID) VALUES (" + std::to_string(c.seq) + ", " + c.id + ")");
    // The routine runs once per row of IDS. NULL, 0 and the unknown 99 find no product, so
    // MAX(NOME) gives NULL.
    auto cursor = owner().execute("SELECT I.SEQ, KIRVO.NOME_PRODUTO(I.ID) NOME FROM KIRVO.IDS I ORDER BY I.SEQ");
    for (const auto& c : cases) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(1), c.expected) << "id " << c.id;
    }
    EXPECT_FALSE(cursor->next());
    // Only ids 1 and 2 give a name, so the routine also works inside WHERE and counts 2.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.IDS WHERE KIRVO.NOME_PRODUTO(ID) IS NOT NULL"), Variant(int64_t{2}));
}

TEST_F(SessionTest, RoutinesMayCallThemselves) {
    Catalog::defineRoutine(owner(), "KIRVO.FATORIAL", RoutineKind::Function, {"N"},
                           "SELECT CASE WHEN :N <= 1 THEN 1 ELSE :N * KIRVO.FATORIAL(:N - 1) END FROM DUAL");
    // 5 * 4 * 3 * 2 * 1 = 120, with each level calling the routine again.
    EXPECT_EQ(scalar("SELECT KIRVO.FATORIAL(5) FROM DUAL"), Variant(int64_t{120}));
    // SEM_FIM calls itself with the same argument and has no stopping case.
    Catalog::defineRoutine(owner(), "KIRVO.SEM_FIM", RoutineKind::Function, {"N"},
                           "SELECT KIRVO.SEM_FIM(:N) FROM DUAL");
    // Endless recursion ends in an error carrying ORA-00036, not in a crash.
    EXPECT_NE(error("SELECT KIRVO.SEM_FIM(1) FROM DUAL").find("ORA-00036"), std::string::npos);
    EXPECT_EQ(scalar("SELECT KIRVO.FATORIAL(3) FROM DUAL"), Variant(int64_t{6}));  // still usable afterwards
}

// A routine that depends on its arguments alone answers repeated calls from what it kept; one that reads
// a table or the clock runs anew every time.
TEST_F(SessionTest, RoutinesCalledOncePerRowGiveEachRowItsOwnResult) {
    Catalog::defineRoutine(owner(), "KIRVO.SO_DIGITOS", RoutineKind::Function, {"TEXTO"},
                           "SELECT REGEXP_REPLACE(:TEXTO, '[^0-9]', '') FROM DUAL");
    // DIA reads SYSDATE, so it must not answer from an earlier call.
    Catalog::defineRoutine(owner(), "KIRVO.DIA", RoutineKind::Function, {"N"}, "SELECT TRUNC(SYSDATE) + :N FROM DUAL");
    run("CREATE TABLE KIRVO.CODIGOS (SEQ NUMBER(3), TEXTO VARCHAR2(10))");
    const struct {
        const char* text;  // nullptr: NULL
        Variant expected;
    } cases[] = {{"a1b2", Variant("12")},  {"7-7", Variant("77")}, {"a1b2", Variant("12")}, {nullptr, Variant::null()},
                 {"xyz", Variant::null()}, {"7-7", Variant("77")}, {"0", Variant("0")}};
    int seq = 0;
    for (const auto& c : cases)
        run("INSERT INTO KIRVO.CODIGOS (SEQ, TEXTO) VALUES (:SEQ, :TEXTO)",
            {{"SEQ", Variant(++seq)}, {"TEXTO", c.text ? Variant(c.text) : Variant::null()}});
    // The second pass runs with whatever the first pass kept, and must give the same per-row
    // results.
    for (int pass = 0; pass < 2; ++pass) {
        auto cursor = owner().execute("SELECT C.SEQ, KIRVO.SO_DIGITOS(C.TEXTO) FROM KIRVO.CODIGOS C ORDER BY C.SEQ");
        for (const auto& c : cases) {
            ASSERT_TRUE(cursor->next());
            EXPECT_EQ(cursor->value(1), c.expected) << (c.text ? c.text : "NULL") << ", pass " << pass;
        }
        EXPECT_FALSE(cursor->next());
    }

    EXPECT_EQ(scalar("SELECT KIRVO.NOME_PRODUTO(1) FROM DUAL"), Variant("Alcatra"));
    // NOME_PRODUTO reads PRODUTO, so after this UPDATE it returns the new name, not one kept from
    // the call before.
    run("UPDATE KIRVO.PRODUTO SET NOME = 'Maminha' WHERE ID = 1");
    EXPECT_EQ(scalar("SELECT KIRVO.NOME_PRODUTO(1) FROM DUAL"), Variant("Maminha"));

    const double today = scalar("SELECT KIRVO.DIA(0) FROM DUAL").toDouble();
    // The offset is in days, so KIRVO.DIA(0) moves one day later.
    owner().setClockOffset(1);
    EXPECT_EQ(scalar("SELECT KIRVO.DIA(0) FROM DUAL").toDouble(), today + 1);

    // Redefining the routine drops what was kept for 'a1b2', and the new body answers.
    Catalog::defineRoutine(owner(), "KIRVO.SO_DIGITOS", RoutineKind::Function, {"TEXTO"},
                           "SELECT 'novo' || :TEXTO FROM DUAL");
    EXPECT_EQ(scalar("SELECT KIRVO.SO_DIGITOS('a1b2') FROM DUAL"), Variant("novoa1b2"));
}

TEST_F(SessionTest, RoutinesReportBusinessErrors) {
    Catalog::defineRoutine(
        owner(), "KIRVO.VALIDA", RoutineKind::Function, {"X"},
        "SELECT CASE WHEN :X < 0 THEN RAISE_APPLICATION_ERROR(-20001, 'Valor negativo') ELSE :X END FROM DUAL");
    EXPECT_EQ(scalar("SELECT KIRVO.VALIDA(4) FROM DUAL"), Variant(int64_t{4}));
    // The code and message given to RAISE_APPLICATION_ERROR become the error text exactly.
    EXPECT_EQ(error("SELECT KIRVO.VALIDA(-1) FROM DUAL"), "ORA-20001: Valor negativo");
    // A built-in conversion failure uses the host's code too.
    EXPECT_EQ(error("SELECT TO_NUMBER('x') FROM DUAL"), "ORA-01722: invalid number");
}

TEST_F(SessionTest, BlocksRunCallsAndStatementsAsOneTransaction) {
    // Arguments may be expressions: ID 2 + 1 = 3 and UPPER('fraldinha'). GRAVA_PRODUTO inserts
    // product 3 and sets its PRECO to 1, then ID 1 is deleted, leaving ids 2 and 3.
    run("BEGIN KIRVO.GRAVA_PRODUTO(:ID + 1, UPPER(:NOME)); DELETE FROM KIRVO.PRODUTO WHERE ID = 1; END;",
        {{"ID", Variant(2)}, {"NOME", Variant("fraldinha")}});
    EXPECT_EQ(scalar("SELECT NOME || '/' || PRECO FROM KIRVO.PRODUTO WHERE ID = 3"), Variant("FRALDINHA/1"));
    EXPECT_EQ(count(owner(), "KIRVO.PRODUTO"), 2);

    Catalog::defineRoutine(owner(), "KIRVO.FALHA", RoutineKind::Procedure, {},
                           "DELETE FROM KIRVO.PRODUTO\n/\nSELECT RAISE_APPLICATION_ERROR(-20002, 'falhou') FROM DUAL");
    EXPECT_EQ(error("BEGIN KIRVO.GRAVA_PRODUTO(7, 'x'); KIRVO.FALHA; END;"), "ORA-20002: falhou");
    // Both the inserted row 7 and FALHA's delete are undone, so the count stays at 2.
    EXPECT_EQ(count(owner(), "KIRVO.PRODUTO"), 2);  // neither the insert nor the delete stayed
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.PRODUTO WHERE ID = 7"), Variant(int64_t{0}));
}

TEST_F(SessionTest, BadCallsAreReported) {
    const struct {
        const char* block;
        const char* message;
    } cases[] = {
        {"BEGIN KIRVO.NAO_HA(1); END;", "PLS-00201: identifier 'KIRVO.NAO_HA' must be declared"},
        {"BEGIN KIRVO.PKG_KIRVO.GET_EMPRESA; END;",
         "PLS-00221: 'KIRVO.PKG_KIRVO.GET_EMPRESA' is not a procedure or is undefined"},
        {"BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(1, 2); END;",
         "PLS-00306: wrong number or types of arguments in call to 'KIRVO.PKG_KIRVO.SET_EMPRESA'"},
        {"BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA; END;",
         "PLS-00306: wrong number or types of arguments in call to 'KIRVO.PKG_KIRVO.SET_EMPRESA'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error(c.block), c.message) << c.block;
}

TEST_F(SessionTest, SetRoleChecksTheRolePassword) {
    Catalog::setRolePassword(owner(), "KIRVO_USER", "Segredo123");
    // ROLE has no row until a SET ROLE succeeds, so the scalar reads NULL.
    auto role = [&] { return scalar("SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = 'ROLE'"); };
    EXPECT_EQ(role(), Variant::null());

    const std::string wrong = error("SET ROLE KIRVO_USER IDENTIFIED BY Errado456");
    EXPECT_EQ(wrong, "ORA-01979: missing or invalid password for role 'KIRVO_USER'");
    // The error text never echoes the password that was given.
    EXPECT_EQ(wrong.find("Errado456"), std::string::npos);
    EXPECT_EQ(role(), Variant::null());
    // A role that does not exist is reported as such, even with another role's correct password.
    EXPECT_EQ(error("SET ROLE OUTRO_PAPEL IDENTIFIED BY Segredo123"), "ORA-01919: role 'OUTRO_PAPEL' does not exist");

    run("SET ROLE KIRVO_USER IDENTIFIED BY Segredo123");
    EXPECT_EQ(role(), Variant("KIRVO_USER"));
}

TEST_F(SessionTest, AdoptRefusesWhatIsNotASessionHandle) {
    // A connection opened straight through SQLite, on which no session was ever started.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &plain), SQLITE_OK);
    // Each broken handle copies a valid one and spoils a single field: the magic number, a version
    // one past the supported one, a null db, or a db without a session.
    const KirvoHostHandle good = *owner().handle();
    KirvoHostHandle wrongMagic = good;
    wrongMagic.magic = 0x12345678u;
    KirvoHostHandle wrongVersion = good;
    wrongVersion.version = KIRVO_HOST_HANDLE_VERSION + 1;
    KirvoHostHandle noDb = good;
    noDb.db = nullptr;
    KirvoHostHandle noSession = good;
    noSession.db = plain;  // a connection on which no session was started
    const struct {
        const char* name;
        const KirvoHostHandle* handle;
    } cases[] = {{"null", nullptr},
                 {"magic", &wrongMagic},
                 {"version", &wrongVersion},
                 {"no db", &noDb},
                 {"no session", &noSession}};
    for (const auto& c : cases) {
        try {
            Session::adopt(c.handle);
            ADD_FAILURE() << c.name << " adopted";
        } catch (const core::EDatabaseError& e) {
            // Every refusal gives the same message.
            EXPECT_STREQ(e.what(), "Invalid database handle") << c.name;
        }
    }
    // sqlite3_close fails while statements are left unfinalized, so this shows the failed adopts
    // left nothing open on the plain connection.
    EXPECT_EQ(sqlite3_close(plain), SQLITE_OK);
}

TEST_F(SessionTest, AdoptedSessionIsTheHostsSessionAndNeverClosesIt) {
    EXPECT_EQ(owner().handle()->magic, KIRVO_HOST_HANDLE_MAGIC);
    EXPECT_EQ(owner().handle()->db, owner().raw());
    // owner() registered the engine's functions on its connection, which the handle records as 1.
    EXPECT_EQ(owner().handle()->functionsInstalled, 1u);
    {
        // The adopted session shares owner()'s connection and handle. It is scoped so that its
        // destruction is over before the checks below.
        auto plugin = Session::adopt(owner().handle());
        EXPECT_EQ(plugin->raw(), owner().raw());
        EXPECT_EQ(plugin->handle(), owner().handle());
        EXPECT_EQ(plugin->user(), "KIRVO");
        plugin->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant(7.0)}});
        plugin->execute("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 1)");
        EXPECT_EQ(scalarOn(*plugin, "SELECT NULL || 'x' FROM DUAL"), Variant("x"));
    }
    // The host's session goes on with what the plug-in left, functions and routines included.
    EXPECT_EQ(scalar("SELECT KIRVO.PKG_KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{7}));
    EXPECT_EQ(count(owner(), "KIRVO.CLAUSULA_IN"), 1);
    EXPECT_EQ(scalar("SELECT KIRVO.NOME_PRODUTO(2) FROM DUAL"), Variant("Picanha"));
    EXPECT_EQ(scalar("SELECT NULL || 'x' FROM DUAL"), Variant("x"));
}

TEST_F(SessionTest, AdoptingASessionWithoutFunctionsRegistersThemForItsLifetimeOnly) {
    // A host whose session has none of the engine's functions.
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &host), SQLITE_OK);
    // A temporary state table gives this connection its own USER, EMPRESA and clock offset, which
    // the adopted session then reads.
    ASSERT_EQ(
        sqlite3_exec(host,
                     "CREATE TEMP TABLE KIRVO_SESSION_STATE (ATTRIBUTE TEXT PRIMARY KEY, VALUE);"
                     "INSERT INTO KIRVO_SESSION_STATE VALUES ('USER', 'HOST'), ('EMPRESA', 3), ('CLOCK_OFFSET', 0);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // functionsInstalled is 0 here, which leaves the adopted session to register the engine's
    // functions itself.
    const KirvoHostHandle handle{KIRVO_HOST_HANDLE_MAGIC, KIRVO_HOST_HANDLE_VERSION, host, 0, nullptr};
    // True only when the statement both prepares and yields a row. Finalizing a null statement
    // after a failed prepare does nothing.
    auto probe = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        const bool ok =
            sqlite3_prepare_v2(host, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return ok;
    };
    {
        auto plugin = Session::adopt(&handle);
        EXPECT_EQ(plugin->user(), "HOST");
        EXPECT_EQ(scalarOn(*plugin, "SELECT KIRVO.PKG_KIRVO.GET_EMPRESA FROM DUAL"), Variant(int64_t{3}));
        EXPECT_EQ(scalarOn(*plugin, "SELECT NULL || 'x' FROM DUAL"), Variant("x"));
        EXPECT_TRUE(probe("SELECT ORA_CONCAT('a')"));
    }
    // Once the adopted session is gone, both probed functions are gone from the host connection.
    EXPECT_FALSE(probe("SELECT ORA_CONCAT('a')"));
    EXPECT_FALSE(probe("SELECT KIRVO__PKG_KIRVO__GET_EMPRESA()"));
    // SQLite cannot bring back its own function once one was registered over it: the name stays
    // unavailable rather than pointing into code that may be unloaded.
    EXPECT_FALSE(probe("SELECT SUBSTR('abc', 1)"));
    // The host's tables are untouched. The dotted name is a single quoted table name.
    EXPECT_TRUE(probe("SELECT COUNT(*) FROM \"KIRVO.PRODUTO\""));
    EXPECT_EQ(sqlite3_close(host), SQLITE_OK);  // still open, and no statement of the plug-in left on it
}

TEST_F(SessionTest, CursorOutlivesItsSession) {
    auto other = Session::openAsOwner(path());
    auto cursor = other->execute("SELECT NOME FROM KIRVO.PRODUTO ORDER BY ID");
    // The session is destroyed while its cursor still has rows left to fetch.
    other.reset();
    // Both rows are still delivered after the session is gone.
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0), Variant("Alcatra"));
    ASSERT_TRUE(cursor->next());
    EXPECT_FALSE(cursor->next());
}

TEST_F(SessionTest, ATextRunAgainReusesItsStatementAndTwoOpenCursorsOfOneTextDoNotMeet) {
    const std::string query = "SELECT NOME FROM KIRVO.PRODUTO WHERE ID >= :ID ORDER BY ID";
    auto first = owner().execute(query, {{"ID", Variant(int64_t{1})}});
    auto second = owner().execute(query, {{"ID", Variant(int64_t{2})}});  // the first still holds its statement
    ASSERT_TRUE(first->next());
    ASSERT_TRUE(second->next());
    EXPECT_EQ(first->value(0), Variant("Alcatra"));
    EXPECT_EQ(second->value(0), Variant("Picanha"));
    // Releasing both cursors hands their statements back before the same text runs again.
    first.reset();
    second.reset();
    // Kept statements come back with fresh values, and a changed table is read as it is now.
    run("ALTER TABLE KIRVO.PRODUTO ADD EXTRA NUMBER");
    run("UPDATE KIRVO.PRODUTO SET NOME = 'Fraldinha' WHERE ID = 2");
    // Three rounds reuse the kept statement, and each sees the updated name.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(scalar(query, {{"ID", Variant(int64_t{2})}}), Variant("Fraldinha")) << round;
    // The added column is NULL for both existing rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KIRVO.PRODUTO WHERE EXTRA IS NULL"), Variant(int64_t{2}));
}

TEST_F(SessionTest, ClockOffsetMovesSysdateOfOneSession) {
    auto other = Session::openAsOwner(path());
    // -100 is in days, moving only this session's clock 100 days back.
    other->setClockOffset(-100);
    const double minute = 1.0 / 1440;
    EXPECT_NEAR(other->sysdate(), core::Now() - 100, minute);
    EXPECT_NEAR(scalarOn(*other, "SELECT SYSDATE FROM DUAL").toDouble(), core::Now() - 100, minute);
    // A date bound from sysdate() and SQL SYSDATE agree to the day.
    EXPECT_NEAR(
        scalarOn(*other, "SELECT TRUNC(SYSDATE) - TRUNC(:D) FROM DUAL", {{"D", Variant::date(other->sysdate())}})
            .toDouble(),
        0, 1e-9);
    // owner() keeps the real clock.
    EXPECT_NEAR(owner().sysdate(), core::Now(), minute);
    const double sysdate = owner().sysdate();
    // sysdate() carries no fraction of a second.
    EXPECT_EQ(sysdate, core::RoundToSecond(sysdate));
}

TEST_F(SessionTest, RoutinesCannotChangeUnderARunningQuery) {
    auto cursor = owner().execute("SELECT NOME FROM KIRVO.PRODUTO ORDER BY ID");
    ASSERT_TRUE(cursor->next());
    // Redefining a routine while a cursor is mid-fetch throws, and the running query keeps the old
    // routine to its last row.
    EXPECT_THROW(
        Catalog::defineRoutine(owner(), "KIRVO.NOME_PRODUTO", RoutineKind::Function, {"ID"}, "SELECT 'novo' FROM DUAL"),
        core::EDatabaseError);
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0), Variant("Picanha"));
    EXPECT_FALSE(cursor->next());
    owner().reloadRoutines();  // the catalog row was stored: it takes effect once nothing runs
    EXPECT_EQ(scalar("SELECT KIRVO.NOME_PRODUTO(1) FROM DUAL"), Variant("novo"));
}

// A change of the catalog's routines, in whatever way it was written, takes effect at the session's next
// request; reloadRoutines takes it at once.
TEST_F(SessionTest, ReloadRoutinesPicksUpCatalogChanges) {
    // Writes the catalog row directly, bypassing Catalog. The session's next request still picks
    // up DOBRO: 4 * 2 = 8.
    ASSERT_EQ(sqlite3_exec(owner().raw(),
                           "INSERT INTO KIRVO_CATALOG_ROUTINE (NAME, KIND, PARAMS, BODY) "
                           "VALUES ('KIRVO.DOBRO', 'FUNCTION', 'X', 'SELECT :X * 2 FROM DUAL')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(scalar("SELECT KIRVO.DOBRO(4) FROM DUAL"), Variant(int64_t{8}));
    ASSERT_EQ(
        sqlite3_exec(owner().raw(),
                     "UPDATE KIRVO_CATALOG_ROUTINE SET BODY = 'SELECT :X * 3 FROM DUAL' WHERE NAME = 'KIRVO.DOBRO'",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The direct UPDATE is taken at once by reloadRoutines, so DOBRO(4) becomes 4 * 3 = 12.
    owner().reloadRoutines();
    EXPECT_EQ(scalar("SELECT KIRVO.DOBRO(4) FROM DUAL"), Variant(int64_t{12}));
    Catalog::dropRoutine(owner(), "KIRVO.DOBRO");
    // After the drop, the call fails with a non-empty error.
    EXPECT_NE(error("SELECT KIRVO.DOBRO(4) FROM DUAL"), "");
}

}  // namespace
