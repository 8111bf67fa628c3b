/*
 * Checks dependsOnBindingsOnly on SQLite text in the form the rewriter leaves it. A statement
 * qualifies only when it reads nothing but its bound values and DUAL. A table read, the schema
 * table, random(), the clock, a raising routine or json_each disqualifies it, even when these sit
 * inside a subquery. The fixture creates a one-row DUAL and an empty product table, so every text
 * names tables that exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/PureStatement.h"

namespace {

using sql::engine::dependsOnBindingsOnly;

class PureStatementTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        // The tables are created through owner().execute directly, not through run().
        owner().execute("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        owner().execute("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        // The table stays empty; it only has to exist for the texts that read it.
        owner().execute("CREATE TABLE KIRVO.PRODUTO (ID NUMBER(10), NOME VARCHAR2(40))");
    }
};

TEST_F(PureStatementTest, OnlyStatementsReadingNothingButTheirValuesAndDualQualify) {
    const struct {
        const char* sql;  // SQLite's text, as the rewriter leaves it
        bool pure;
    } cases[] = {
        {"SELECT ?1 || 'x' FROM DUAL", true},
        {"SELECT REGEXP_REPLACE(?1, '[^0-9]', '') FROM DUAL", true},
        {"SELECT CASE WHEN T.C IS NULL THEN NULL ELSE SUBSTR(T.C, 1, 3) || length(T.C) END "
         "FROM (SELECT TRIM(?1) C FROM DUAL) T",
         true},
        {"SELECT upper(?1)", true},
        {"SELECT MAX(NOME) FROM \"KIRVO.PRODUTO\" WHERE ID = ?1", false},
        {"SELECT (SELECT COUNT(*) FROM \"KIRVO.PRODUTO\") + ?1 FROM DUAL", false},
        {"SELECT ?1 FROM DUAL WHERE EXISTS (SELECT 1 FROM sqlite_schema)", false},
        {"SELECT random() + ?1 FROM DUAL", false},
        {"SELECT date('now') FROM DUAL", false},
        {"SELECT RAISE_APPLICATION_ERROR(-20001, ?1) FROM DUAL", false},
        {"SELECT value FROM json_each(?1)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dependsOnBindingsOnly(owner().raw(), c.sql), c.pure) << c.sql;
}

}  // namespace
