// A statement's text is read the same way by the dialect's checks and by SQLite, or it is refused: no
// part of it is dropped without a word, and a refused statement changes nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace {

using core::Variant;
using sql::engine::Catalog;
using sql::engine::Session;

class StatementTextTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.PRODUTO (ID NUMBER(10), NOME VARCHAR2(40))");
        for (int id = 1; id <= 5; ++id)
            run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (:ID, 'P' || :ID)", {{"ID", Variant(int64_t{id})}});
        Catalog::setUserPassword(owner(), "ALICE", "alice-password");
    }

    // Every row of the table, as the owner reads it.
    std::string rows() {
        std::string text;
        auto cursor = owner().execute("SELECT ID, NOME FROM KIRVO.PRODUTO ORDER BY ID");
        while (cursor->next())
            text += cursor->value(0).toString() + "=" + cursor->value(1).toString() + ";";
        return text;
    }
};

TEST_F(StatementTextTest, TextTheTwoReadersWouldReadDifferentlyIsRefusedAndChangesNothing) {
    using namespace std::string_literals;
    const std::string before = rows();
    ASSERT_EQ(before, "1=P1;2=P2;3=P3;4=P4;5=P5;");
    auto alice = Session::open(path(), "alice", "alice-password");
    const struct {
        std::string statement;
        std::string error;
    } cases[] = {
        {"UPDATE KIRVO.PRODUTO SET NOME = 'X'\0 WHERE 1 = 0"s,
         "ORA-00911: invalid character NUL at character 36 of the statement"},
        {"UPDATE KIRVO.PRODUTO SET NOME = 'X\0' WHERE 1 = 0"s,
         "ORA-00911: invalid character NUL at character 35 of the statement"},
        {"DELETE FROM KIRVO.PRODUTO WHERE ID = 1 /* \0 */ OR 1 = 1"s,
         "ORA-00911: invalid character NUL at character 43 of the statement"},
        {"SELECT 1 [a'] FROM DUAL; DELETE FROM KIRVO.PRODUTO --'",
         "ORA-00911: invalid character '[' at character 10 of the statement"},
        {"SELECT 1 `a'` FROM DUAL; DELETE FROM KIRVO.PRODUTO --'",
         "ORA-00911: invalid character '`' at character 10 of the statement"},
        {"UPDATE KIRVO.PRODUTO SET NOME = 'Y' WHERE ID = 1 OR ] = 1",
         "ORA-00911: invalid character ']' at character 53 of the statement"},
        {"BEGIN UPDATE KIRVO.PRODUTO SET NOME = [x;y]; END;",
         "ORA-00911: invalid character '[' at character 33 of the statement"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOn(*alice, c.statement), c.error) << c.statement;
        EXPECT_EQ(errorOn(owner(), c.statement), c.error) << c.statement;
    }
    EXPECT_EQ(rows(), before);

    // In literals, quoted names and comments the same characters are text like any other.
    owner().execute("UPDATE KIRVO.PRODUTO SET NOME = '[a]`b`' WHERE ID = 1 /* [ ` ] */");
    EXPECT_EQ(scalarOn(*alice, "SELECT NOME \"[x]\" FROM KIRVO.PRODUTO WHERE ID = 1 -- ]"), Variant("[a]`b`"));
}

// Whatever reaches SQLite is read to its end: a second statement is never left unread.
TEST_F(StatementTextTest, TextSqliteWouldLeaveUnreadIsRefused) {
    sqlite3* db = owner().raw();
    const std::string notEnded =
        "ORA-00933: SQL command not properly ended: the database would not read the text after the first statement";
    for (const char* sql : {"SELECT 1; DELETE FROM \"KIRVO.PRODUTO\"", "SELECT 1 [a]; DELETE FROM \"KIRVO.PRODUTO\"",
                            "DELETE FROM \"KIRVO.PRODUTO\" WHERE ID = 1; DELETE FROM \"KIRVO.PRODUTO\""}) {
        try {
            sql::engine::SqliteStatement statement(db, sql);
            ADD_FAILURE() << "prepared: " << sql;
        } catch (const core::EDatabaseError& e) {
            EXPECT_EQ(e.what(), notEnded) << sql;
        }
    }
    EXPECT_EQ(rows(), "1=P1;2=P2;3=P3;4=P4;5=P5;");
    // Blanks, comments and further semicolons after the statement are no second statement.
    for (const char* sql : {"SELECT 1;", "SELECT 1 ; ; -- end", "SELECT 1 /* a */ ;\n/* b", "SELECT 1 -- x\n"}) {
        sql::engine::SqliteStatement statement(db, sql);
        EXPECT_TRUE(statement.step()) << sql;
    }
}

}  // namespace
