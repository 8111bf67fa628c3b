// The trace plug-in's routines on its own connection: optional blocks with "**" for a colon, staging by
// type, the session's company and clock.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"
#include "tracereport/Connection.h"
#include "tracereport/Routines.h"

namespace {

// Connects a test-database session and makes a Database on tracereport::DBXConnection adopt that
// session's handle, so the routines under test and session->execute work on one connection. The
// fields are built in declaration order (db, then session, then connection), which the initializer
// list relies on.
class RoutinesTest : public ::testing::Test {
protected:
    RoutinesTest() : session(db.connect()), connection(tracereport::DBXConnection) {
        connection.adoptHandle(session->handle());
    }
    // Reads what is staged under one key as "NUMERO|DATA|CARACTER" rows, with an empty column
    // giving an empty slot (an integer reads "4101||"). It orders by all three columns so the
    // comparisons do not depend on insertion order.
    std::vector<std::string> staged(int key) {
        sql::Query query(tracereport::DBXConnection);
        query.setSqlText("SELECT NUMERO, DATA, CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = :K ORDER BY 1, 2, 3");
        query.paramByName("K").setAsInteger(key);
        query.open();
        std::vector<std::string> rows;
        for (query.first(); !query.eof(); query.next())
            rows.push_back(query.field(0).asString() + "|" + query.field(1).asString() + "|" +
                           query.field(2).asString());
        return rows;
    }

    testsupport::TestDatabase db;
    std::unique_ptr<sql::engine::Session> session;
    sql::Database connection;
};

TEST_F(RoutinesTest, BlocksSwitchOffWithTwoAsterisksAndBackAgain) {
    const std::string live =
        "SELECT 1 FROM DUAL WHERE 1 = 1\r\n"
        "/*P_EMPRESA(I)*/ AND 2 = :P_EMPRESA /*P_EMPRESA(F)*/\r\n"
        "/*P_LINHA(I)*/ AND 3 = :P_LINHA /*P_LINHA(F)*/\r\n";
    sql::Query query(tracereport::DBXConnection);
    query.setSqlText(live);
    query.paramByName("P_LINHA").setAsFloat(3);

    tracereport::AlternaBlocoSQL(query, {"P_EMPRESA", "P_LINHA"}, false);
    EXPECT_EQ(query.sqlText(),
              "SELECT 1 FROM DUAL WHERE 1 = 1\r\n"
              "/*P_EMPRESA(R) AND 2 = **P_EMPRESA P_EMPRESA(R)*/\r\n"
              "/*P_LINHA(R) AND 3 = **P_LINHA P_LINHA(R)*/\r\n");
    // With both blocks commented out no parameter is left, so the query opens without any value
    // bound.
    EXPECT_EQ(query.paramCount(), 0);
    query.open();
    EXPECT_EQ(query.recordCount(), 1);

    // Off again, and an empty list: nothing changes.
    const std::string off = query.sqlText();
    // Switching off a block that is already off, and passing an empty list, must both leave the
    // text untouched.
    tracereport::AlternaBlocoSQL(query, {"P_LINHA"}, false);
    tracereport::AlternaBlocoSQL(query, {}, true);
    EXPECT_EQ(query.sqlText(), off);

    // Switching P_LINHA back on restores :P_LINHA, which needs a value again before the query can
    // open.
    tracereport::AlternaBlocoSQL(query, {"P_LINHA"}, true);
    query.paramByName("P_LINHA").setAsFloat(3);
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    tracereport::AlternaBlocoSQL(query, {"P_EMPRESA"}, true);
    // With both blocks back on, the text matches the original byte for byte, \r\n included.
    EXPECT_EQ(query.sqlText(), live);
    // The value set after P_LINHA came back must outlast rewriting the text for P_EMPRESA.
    EXPECT_EQ(query.paramByName("P_LINHA").value().toDouble(), 3) << "a value survives the switch";
}

// Integers and floats land in NUMERO, dates in DATA and strings in CARACTER. An Int64, a null and
// a bool are each refused with "Tipo de dado inválido!" and stage nothing.
TEST_F(RoutinesTest, StagingKeepsEachValuesTypeAndRefusesOthers) {
    tracereport::GravaClausulaIn(2, 4101);
    tracereport::GravaClausulaIn(2, 12.5);
    tracereport::GravaClausulaIn(3, core::Variant::date(core::EncodeDate(2024, 1, 17)));
    tracereport::GravaClausulaIn(4, "VENDA");
    for (const core::Variant& value :
         {core::Variant::integer(5, core::varInt64), core::Variant::null(), core::Variant(true)}) {
        try {
            tracereport::GravaClausulaIn(2, value);
            ADD_FAILURE() << "accepted";
        } catch (const core::Exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // Key 2 holds only the two accepted numbers, so the refused values left no rows. ORDER BY puts
    // 12.5 before 4101, shown with a decimal comma.
    EXPECT_EQ(staged(2), (std::vector<std::string>{"12,5||", "4101||"}));
    EXPECT_EQ(staged(3), (std::vector<std::string>{"|17/01/2024|"}));
    EXPECT_EQ(staged(4), (std::vector<std::string>{"||VENDA"}));

    // Clearing key 2 must leave the row staged under key 4.
    tracereport::LimpaClausulaIn(2);
    EXPECT_TRUE(staged(2).empty());
    EXPECT_EQ(staged(4).size(), 1u);
}

TEST_F(RoutinesTest, CompanyClockAndLogoComeFromThisConnection) {
    // The company is set through the raw session, so EmpresaAtual can only see 7 if it reads from
    // the same connection.
    session->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(7); END;");
    EXPECT_EQ(tracereport::EmpresaAtual().toInt64(), 7);
    EXPECT_EQ(tracereport::EmpresaAtual().type(), core::varInteger);
    // TDateTime counts days, so 5.0 / 86400 allows five seconds between the server clock and the
    // test's clock.
    EXPECT_NEAR(tracereport::DataHoraServidor(), testsupport::TestDatabase::now(), 5.0 / 86400);
    EXPECT_EQ(tracereport::LogotipoEmpresa(), nullptr) << "company 7 does not exist";
    // Once the shared connection is closed, the clock raises EDatabaseError while the logo still
    // returns nullptr.
    connection.close();
    EXPECT_THROW(tracereport::DataHoraServidor(), core::EDatabaseError);
    EXPECT_EQ(tracereport::LogotipoEmpresa(), nullptr) << "never raises";
}

}  // namespace
