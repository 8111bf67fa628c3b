/*
 * Runs sql::Query against a real database file made for each test. SetUp creates PRODUTO with
 * three rows through the owner session, then has db_, registered as "Data_Base", adopt that
 * session's handle, so queries built with that name use it. Tests cover field types from declared
 * columns and from expressions, named parameters, the beforeOpen, afterOpen and afterScroll
 * handlers, failures that leave the query closed, text changes that close an open query, and the
 * row count from execSQL.
 */
#include <gtest/gtest.h>

#include "tests/sql/ScratchDatabase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"

namespace {

class QueryTest : public ScratchDatabase {
protected:
    void SetUp() override {
        // The base SetUp opens the owner session that run, insert and hostHandle need.
        ScratchDatabase::SetUp();
        run("CREATE TABLE PRODUTO (CODIGO NUMBER(10), PESO NUMBER(12,3), QTD INTEGER, NOME VARCHAR2(40), "
            "PRODUCAO DATE, FOTO BLOB)");
        const double day = core::EncodeDate(2024, 3, 5);
        // Only row 1 has a photo. Row 2 is the same day as row 1 at 13:04:05, and row 3 is
        // midnight of the next day.
        insert(1, 10, 4, "Picanha", day, "BM1");
        insert(2, 2.5, 1, "Alcatra", day + core::EncodeTime(13, 4, 5), "");
        insert(3, 0.125, 9, "Fraldinha", day + 1, "");
        db_.adoptHandle(hostHandle());
    }

    void insert(double code, double weight, int quantity, const std::string& name, double production,
                const std::string& photo) {
        // An empty photo is bound as NULL, not as an empty blob.
        sql::engine::Params p{{"CODIGO", core::Variant(code)},
                              {"PESO", core::Variant(weight)},
                              {"QTD", core::Variant(quantity)},
                              {"NOME", core::Variant(name)},
                              {"PRODUCAO", core::Variant::date(production)},
                              {"FOTO", photo.empty() ? core::Variant::null() : core::Variant::bytes(photo)}};
        owner().execute("INSERT INTO PRODUTO VALUES (:CODIGO, :PESO, :QTD, :NOME, :PRODUCAO, :FOTO)", p);
    }

    // Walks from the first row to eof, so the cursor is left at eof afterwards.
    std::vector<std::string> column(sql::Query& q, const std::string& name) {
        std::vector<std::string> values;
        for (q.first(); !q.eof(); q.next())
            values.push_back(q.fieldByName(name).asString());
        return values;
    }

    // The name must match the one the queries use, so they find this connection.
    sql::Database db_{"Data_Base"};
};

TEST_F(QueryTest, OpenFetchesEveryRowWithTypedFields) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT * FROM PRODUTO ORDER BY CODIGO");
    q.open();
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 0);
    ASSERT_EQ(q.fieldCount(), 6);
    // CODIGO is NUMBER(10) but is still Float: NUMBER maps to Float whatever its precision.
    EXPECT_EQ(q.fieldByName("codigo").dataType(), sql::FieldType::Float);
    EXPECT_EQ(q.fieldByName("PESO").dataType(), sql::FieldType::Float);
    EXPECT_EQ(q.fieldByName("QTD").dataType(), sql::FieldType::Integer);
    EXPECT_EQ(q.fieldByName("NOME").dataType(), sql::FieldType::String);
    EXPECT_EQ(q.fieldByName("PRODUCAO").dataType(), sql::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("FOTO").dataType(), sql::FieldType::Blob);

    EXPECT_EQ(column(q, "PESO"), (std::vector<std::string>{"10", "2,5", "0,125"}));
    EXPECT_EQ(column(q, "PRODUCAO"), (std::vector<std::string>{"05/03/2024", "05/03/2024 13:04:05", "06/03/2024"}));
    // The blob bytes read back as text, and NULL photos give "".
    EXPECT_EQ(column(q, "FOTO"), (std::vector<std::string>{"BM1", "", ""}));
    q.first();
    EXPECT_EQ(q.fieldByName("CODIGO").value().type(), core::varDouble);
    EXPECT_EQ(q.fieldByName("PRODUCAO").value().type(), core::varDate);
    EXPECT_EQ(q.fieldByName("QTD").asInteger(), 4);
    EXPECT_EQ(q.valueAt(2, 3), core::Variant("Fraldinha"));
}

TEST_F(QueryTest, ExpressionColumnsTakeTheTypeMapOrTheirFirstValue) {
    sql::Query q{"Data_Base"};
    q.setSqlText(
        "SELECT CODIGO * 2 DOBRO, NOME || '!' GRITO, PRODUCAO + 1 AMANHA, NULL NADA, "
        "DECODE(CODIGO, 1, NULL, 7) DEPOIS FROM PRODUTO ORDER BY CODIGO");
    // A type set by name before open wins over the engine's type. The lowercase key still matches
    // AMANHA.
    q.setFieldType("amanha", sql::FieldType::DateTime);
    q.open();
    EXPECT_EQ(q.fieldByName("DOBRO").dataType(), sql::FieldType::Float);
    EXPECT_EQ(q.fieldByName("GRITO").dataType(), sql::FieldType::String);
    EXPECT_EQ(q.fieldByName("AMANHA").dataType(), sql::FieldType::DateTime);
    // A column that is null throughout and has no type map becomes String.
    EXPECT_EQ(q.fieldByName("NADA").dataType(), sql::FieldType::String);
    // DEPOIS is null in row 1 and 7 in row 2, so the first non-null value decides its type.
    EXPECT_EQ(q.fieldByName("DEPOIS").dataType(), sql::FieldType::Float);  // first value null, the next a number
    EXPECT_EQ(q.fieldByName("AMANHA").asString(), "06/03/2024");
    EXPECT_EQ(q.fieldByName("DOBRO").asString(), "2");
    EXPECT_EQ(q.fieldByName("NADA").asString(), "");
}

// Without a type map: the engine's types make the fields, so a layout prints a date where Oracle gives one.
TEST_F(QueryTest, ExpressionFieldsHaveTheTypesOracleGivesThem) {
    sql::Query q{"Data_Base"};
    q.setSqlText(
        "SELECT TRUNC(PRODUCAO) DIA, PRODUCAO + 1 AMANHA, NVL(PRODUCAO, :P_DATA) DATA, "
        "DECODE(CODIGO, 1, PRODUCAO, NULL) PRIMEIRA, :P_DATA ECO, TRUNC(PRODUCAO) - TRUNC(:P_DATA) DIAS, "
        "PRODUCAO || '' TEXTO FROM PRODUTO WHERE PRODUCAO >= :P_DATA ORDER BY CODIGO");
    q.paramByName("P_DATA").setAsDateTime(core::EncodeDate(2024, 3, 5));
    q.open();
    for (const char* name : {"DIA", "AMANHA", "DATA", "PRIMEIRA", "ECO"})
        EXPECT_EQ(q.fieldByName(name).dataType(), sql::FieldType::DateTime) << name;
    EXPECT_EQ(q.fieldByName("DIAS").dataType(), sql::FieldType::Float);
    EXPECT_EQ(q.fieldByName("TEXTO").dataType(), sql::FieldType::String);
    // The bound date is 2024-03-05 at midnight, so all three rows pass PRODUCAO >= :P_DATA.
    EXPECT_EQ(q.recordCount(), 3);
    q.moveTo(1);
    EXPECT_EQ(q.fieldByName("DIA").asString(), "05/03/2024");
    // Row 1 carries 13:04:05, and adding one day keeps that time.
    EXPECT_EQ(q.fieldByName("AMANHA").asString(), "06/03/2024 13:04:05");
    EXPECT_EQ(q.fieldByName("DIAS").asString(), "0");
}

TEST_F(QueryTest, ParametersAreBoundByNameOnceForEveryOccurrence) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT NOME FROM PRODUTO WHERE CODIGO = :C OR QTD = :c + 8 OR PRODUCAO > :DIA ORDER BY CODIGO");
    // :C and :c are one parameter, so only two are listed.
    ASSERT_EQ(q.paramCount(), 2);
    q.paramByName("C").setAsFloat(1);
    q.paramByName("DIA").setAsDate(core::EncodeDate(2024, 3, 6));
    q.open();
    // CODIGO = 1 matches Picanha, and QTD = 1 + 8 = 9 matches Fraldinha. Fraldinha's date is
    // exactly midnight of 6 March, so it is not greater than :DIA and adds no row of its own.
    EXPECT_EQ(column(q, "NOME"), (std::vector<std::string>{"Picanha", "Fraldinha"}));

    sql::Query byPosition{"Data_Base"};
    byPosition.setSqlText("SELECT CODIGO FROM PRODUTO WHERE NOME = :1");
    // A positional marker like :1 is looked up by the name "1".
    byPosition.paramByName("1").setAsString("Alcatra");
    byPosition.open();
    EXPECT_EQ(byPosition.fieldByName("CODIGO").asInteger(), 2);
}

TEST_F(QueryTest, BeforeOpenEditsTheTextAndParametersBeforeExecution) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT NOME FROM PRODUTO\r\n/* Clausula WHERE */\r\nORDER BY CODIGO");
    std::vector<std::string> seenInAfterOpen;
    q.beforeOpen = [](sql::Dataset& d) {
        auto& query = static_cast<sql::Query&>(d);
        query.insertLine(2, "WHERE PESO < :LIMITE");
        query.paramByName("LIMITE").setAsFloat(5);
    };
    q.afterOpen = [&](sql::Dataset& d) {
        for (d.first(); !d.eof(); d.next())
            seenInAfterOpen.push_back(d.fieldByName("NOME").asString());
    };
    q.open();
    EXPECT_EQ(q.sqlText(),
              "SELECT NOME FROM PRODUTO\r\n/* Clausula WHERE */\r\nWHERE PESO < :LIMITE\r\nORDER BY CODIGO\r\n");
    // PESO < 5 keeps Alcatra (2.5) and Fraldinha (0.125). afterOpen sees the rows of the edited
    // text.
    EXPECT_EQ(seenInAfterOpen, (std::vector<std::string>{"Alcatra", "Fraldinha"}));
    EXPECT_TRUE(q.active());
}

TEST_F(QueryTest, OpenOnADetachedDatabaseFailsBeforeTheHandlers) {
    // Closing db_ leaves "Data_Base" without a connection.
    db_.close();
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT * FROM PRODUTO");
    bool handlerRan = false;
    q.beforeOpen = [&](sql::Dataset&) { handlerRan = true; };
    try {
        q.open();
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database 'Data_Base' is not connected");
    }
    // The connection check comes before beforeOpen, so the handler never ran.
    EXPECT_FALSE(handlerRan);
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, AFailingStatementLeavesTheQueryClosed) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT * FROM NAO_EXISTE");
    EXPECT_THROW(q.open(), core::EDatabaseError);
    EXPECT_FALSE(q.active());
    q.setSqlText("DELETE FROM PRODUTO WHERE 1 = 0");
    // A statement that returns no result set is refused by open.
    EXPECT_THROW(q.open(), core::EDatabaseError);  // no rows to show: such statements run with execSQL
    EXPECT_FALSE(q.active());
    db_.close();  // nothing left registered
}

TEST_F(QueryTest, ChangingTheTextClosesTheQuery) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT NOME FROM PRODUTO");
    q.open();
    // Editing the text closes the open query; the next open runs the new text.
    q.addLine("WHERE CODIGO = 2");
    EXPECT_FALSE(q.active());
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Alcatra");
}

TEST_F(QueryTest, ExecSqlRecordsTheRowsAffected) {
    sql::Query q{"Data_Base"};
    q.setSqlText("UPDATE PRODUTO SET QTD = QTD + 1 WHERE PESO > :P");
    q.paramByName("P").setAsFloat(1);
    q.execSQL();
    // PESO > 1 matches rows 1 (10) and 2 (2.5).
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_FALSE(q.active());
    // The quantities 4 + 1 + 9 = 14 plus one for each of the two updated rows gives 16.
    EXPECT_EQ(scalar("SELECT SUM(QTD) FROM PRODUTO").toDouble(), 16);
}

TEST_F(QueryTest, ColonsInLiteralsAndCommentsAreNoParameters) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT 'a::b' LITERAL, NOME FROM PRODUTO WHERE CODIGO = 1 -- ::ignored");
    // Colons inside a quoted literal or after "--" are not parameters, so none are found.
    EXPECT_EQ(q.paramCount(), 0);
    q.open();
    EXPECT_EQ(q.fieldByName("LITERAL").asString(), "a::b");  // a literal is never touched
}

TEST_F(QueryTest, AfterScrollFollowsTheCursorFromTheFirstRow) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT CODIGO FROM PRODUTO ORDER BY CODIGO");
    std::vector<int> rows;
    q.afterScroll = [&](sql::Dataset& d) { rows.push_back(d.recNo()); };
    q.open();
    q.next();
    q.last();
    // Opening fires afterScroll for row 0, then next gives 1 and last gives 2.
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
}

}  // namespace
