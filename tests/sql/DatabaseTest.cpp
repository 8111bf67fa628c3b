/*
 * Tests for sql::Database: its registry of live databases by name, adopting a host session handle,
 * changing parameters, what closing does to queries, and opening an own connection with the
 * afterConnect hook. Queries name their database by a string in any letter case and are tied to it
 * through the registry. DatabaseTest fills an ITEM table with two rows, and ScratchDatabase
 * supplies run, scalar, hostHandle, owner and path.
 */
#include <gtest/gtest.h>

#include "tests/sql/ScratchDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Catalog.h"

namespace {

// A Database is registered while it lives, and lookups ignore letter case. A second live Database
// with the same name in any case throws. Once the scope ends the name is gone, and byName throws
// with the exact message checked below.
TEST(DatabaseRegistry, FoundByNameWithoutLetterCase) {
    EXPECT_EQ(sql::Database::find("Data_Base"), nullptr);
    {
        sql::Database db("Data_Base");
        EXPECT_EQ(sql::Database::find("data_base"), &db);
        EXPECT_EQ(&sql::Database::byName("DATA_BASE"), &db);
        EXPECT_EQ(sql::Database::find("Data_Base2"), nullptr);
        EXPECT_THROW(sql::Database("DATA_BASE"), core::EDatabaseError);
        sql::Database other("Other");
        EXPECT_EQ(sql::Database::find("other"), &other);
    }
    EXPECT_EQ(sql::Database::find("Data_Base"), nullptr);
    try {
        sql::Database::byName("Data_Base");
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database 'Data_Base' not found");
    }
}

class DatabaseTest : public ScratchDatabase {
protected:
    void SetUp() override {
        ScratchDatabase::SetUp();
        run("CREATE TABLE ITEM (CODIGO NUMBER, NOME VARCHAR2(20))");
        run("INSERT INTO ITEM VALUES (1, 'um')");
        run("INSERT INTO ITEM VALUES (2, 'dois')");
    }
};

// afterConnect is set before adoption and hookRuns must stay zero, which shows that adopting never
// calls it. After close the handle is nullptr and the same handle can be adopted again. The count
// of three rows afterwards shows the insert made through the adopted session was kept.
TEST_F(DatabaseTest, AdoptingRunsOnTheHostsSessionWithoutTheAfterConnectHook) {
    int hookRuns = 0;
    {
        sql::Database db("Data_Base");
        db.afterConnect = [&](sql::Database&) { ++hookRuns; };
        db.adoptHandle(hostHandle());
        EXPECT_TRUE(db.connected());
        EXPECT_EQ(db.handle(), hostHandle());

        sql::Query insert("data_base");
        insert.setSqlText("INSERT INTO ITEM VALUES (:CODIGO, :NOME)");
        insert.paramByName("CODIGO").setAsFloat(3);
        insert.paramByName("NOME").setAsString("três");
        insert.execSQL();
        EXPECT_EQ(insert.rowsAffected(), 1);
        EXPECT_EQ(scalar("SELECT NOME FROM ITEM WHERE CODIGO = 3"), core::Variant("três"));

        db.close();
        EXPECT_FALSE(db.connected());
        EXPECT_EQ(db.handle(), nullptr);
        db.adoptHandle(hostHandle());
    }  // destroyed while attached: lets the handle go
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ITEM"), core::Variant(int64_t{3}));
}

// After each refused handle, whether nullptr or a copy with a changed magic field, the Database
// must stay detached, and session() must throw.
TEST_F(DatabaseTest, ABadHandleIsRefusedAndLeavesTheDatabaseDetached) {
    sql::Database db("Data_Base");
    EXPECT_THROW(db.adoptHandle(nullptr), core::EDatabaseError);
    EXPECT_FALSE(db.connected());

    KirvoHostHandle forged = *hostHandle();
    forged.magic = 0x12345678u;
    EXPECT_THROW(db.adoptHandle(&forged), core::EDatabaseError);
    EXPECT_FALSE(db.connected());
    EXPECT_THROW(db.session(), core::EDatabaseError);
}

// setParams while attached throws and leaves the old parameters in place; "language" finds
// LANGUAGE, so key lookup ignores case. After close, setParams replaces the whole list rather than
// merging, so DEFAULT COMPANY is gone and the count is 1.
TEST_F(DatabaseTest, ParametersChangeOnlyWhileDetached) {
    sql::Database db("Data_Base");
    db.setParams(core::StringList("LANGUAGE=2\r\nDEFAULT COMPANY=1\r\n"));
    db.adoptHandle(hostHandle());
    try {
        db.setParams(core::StringList("LANGUAGE=3"));
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot change parameters of an open database"), std::string::npos);
    }
    EXPECT_EQ(db.params().value("language"), "2");
    db.close();
    db.setParams(core::StringList("LANGUAGE=3"));
    EXPECT_EQ(db.params().value("LANGUAGE"), "3");
    EXPECT_EQ(db.params().count(), 1);
}

// Closing the database deactivates every open query on it and empties their fields; opening a
// query while detached throws. After the handle is adopted again a closed query opens anew, and
// ORDER BY CODIGO makes "um" its first row.
TEST_F(DatabaseTest, ClosingTheDatabaseClosesItsOpenQueries) {
    sql::Database db("Data_Base");
    db.adoptHandle(hostHandle());
    sql::Query first{"Data_Base"};
    first.setSqlText("SELECT * FROM ITEM");
    sql::Query second("DATA_BASE");
    second.setSqlText("SELECT NOME FROM ITEM ORDER BY CODIGO");
    sql::Query neverOpened{"Data_Base"};
    first.open();
    second.open();
    ASSERT_TRUE(first.active() && second.active());

    db.close();
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    EXPECT_EQ(first.fieldCount(), 0);
    EXPECT_THROW(first.open(), core::EDatabaseError);  // detached now

    db.adoptHandle(hostHandle());  // adopting again, as a second synchronisation does
    second.open();
    EXPECT_EQ(second.fieldByName("NOME").asString(), "um");
}

// The query is declared first, so it outlives the Database. The destructor must close it, and a
// later open throws because no database of that name exists.
TEST_F(DatabaseTest, AQueryOutlivingItsDatabaseIsClosedFirst) {
    sql::Query query{"Data_Base"};
    query.setSqlText("SELECT * FROM ITEM");
    {
        sql::Database db("Data_Base");
        db.adoptHandle(hostHandle());
        query.open();
    }
    EXPECT_FALSE(query.active());
    EXPECT_THROW(query.open(), core::EDatabaseError);
}

// Gives user KIRVO a password in the scratch database's catalog so that open can log in with the
// three parameters that params builds.
class OwnConnectionTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        sql::engine::Catalog::setUserPassword(owner(), "KIRVO", "segredo");
    }

    core::StringList params(const std::string& password) const {
        core::StringList list;
        list.add("SERVER NAME=" + path());
        list.add("USER NAME=kirvo");
        list.add("PASSWORD=" + password);
        return list;
    }
};

// The hook runs once, with the database already connected, so a query that names it works inside
// the hook. USER reports KIRVO although the parameters give "kirvo". The handle differs from the
// host's, and closing leaves the host's two rows in place.
TEST_F(OwnConnectionTest, OpenConnectsWithTheParametersAndRunsTheAfterConnectHook) {
    sql::Database db("Data_Base");
    db.setParams(params("segredo"));
    std::vector<std::string> seenInHook;
    db.afterConnect = [&](sql::Database& connected) {
        sql::Query q{"Data_Base"};
        q.setSqlText("SELECT USER U FROM ITEM WHERE CODIGO = 1");
        q.open();
        seenInHook.push_back(connected.databaseName() + ":" + q.fieldByName("U").asString());
    };
    db.open();
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(seenInHook, std::vector<std::string>{"Data_Base:KIRVO"});
    EXPECT_NE(db.handle(), hostHandle());

    db.close();
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ITEM").toInt64(), 2);  // the owner's session is untouched
}

// The hook's first insert succeeds and the second fails on a missing table. open rethrows the
// failure, yet the connection stays up and row 9 is visible through scalar.
TEST_F(OwnConnectionTest, AFailingHookPropagatesAndKeepsTheConnectionAndWhatItDid) {
    sql::Database db("Data_Base");
    db.setParams(params("segredo"));
    db.afterConnect = [](sql::Database&) {
        sql::Query q{"Data_Base"};
        q.setSqlText("INSERT INTO ITEM VALUES (9, 'nove')");
        q.execSQL();
        q.setSqlText("INSERT INTO NAO_EXISTE VALUES (1)");
        q.execSQL();
    };
    EXPECT_THROW(db.open(), core::EDatabaseError);
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(scalar("SELECT NOME FROM ITEM WHERE CODIGO = 9"), core::Variant("nove"));
}

// The error text must not contain the password. The database stays detached, and the hook never
// runs.
TEST_F(OwnConnectionTest, AWrongPasswordIsRefusedWithoutShowingIt) {
    sql::Database db("Data_Base");
    db.setParams(params("errada-XYZ"));
    bool hookRan = false;
    db.afterConnect = [&](sql::Database&) { hookRan = true; };
    try {
        db.open();
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("errada-XYZ"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(db.connected());
    EXPECT_FALSE(hookRan);
}

// Without SERVER NAME, open fails with a message that names the missing key and does not contain
// the password.
TEST_F(DatabaseTest, OwnConnectionNeedsADatabaseFile) {
    sql::Database db("Data_Base");
    db.setParams(core::StringList("USER NAME=kirvo\r\nPASSWORD=segredo"));
    try {
        db.open();
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("SERVER NAME"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(db.connected());
}

}  // namespace
