/*
 * Tests the engine's catalog: the password hash primitive, users kept as salted hashes, stored
 * routines, session tables, declared schemas and the declared owner, and the refusal of files that
 * carry no catalog. Most tests use the EngineScratch fixture, which opens a new file as owner and
 * declares the host owner and six schemas before each test. They call Catalog and then read its
 * SQLite tables straight through sqlite3 to check the stored form. A file from before a catalog
 * table existed is imitated by dropping that table and opening a new session on the same path.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <set>
#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/PasswordHash.h"

namespace {

using sql::engine::Catalog;
using sql::engine::PasswordHash;
using sql::engine::RoutineKind;

// Lower-case hex, two digits per byte with the high nibble first, so the byte 0x2f gives "2f" and
// an empty string gives "". Iterating as unsigned char keeps the shift of bytes of 0x80 and above
// from going negative.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(PasswordHash, Pbkdf2MatchesTheStandardVectors) {
    // PBKDF2-HMAC-SHA256 of "password" with salt "salt", 32 bytes.
    const struct {
        int iterations;
        const char* expected;
    } cases[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    // Streaming the iteration count names the failing case, since all three share the password and
    // the salt.
    for (const auto& c : cases)
        EXPECT_EQ(hex(PasswordHash::pbkdf2Sha256("password", "salt", c.iterations)), c.expected) << c.iterations;
}

TEST(PasswordHash, SaltedIteratedAndChecked) {
    // Two hashes of one password at one iteration count, to show that create draws a new salt each
    // time.
    const PasswordHash a = PasswordHash::create("s3cret", 1000);
    const PasswordHash b = PasswordHash::create("s3cret", 1000);
    // The salt is 16 bytes and the hash 32, the output size of SHA-256.
    EXPECT_EQ(a.salt.size(), 16u);
    EXPECT_EQ(a.hash.size(), 32u);
    EXPECT_NE(a.salt, b.salt);  // the same password never gives the same hash twice
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(a.matches("s3cret"));
    EXPECT_FALSE(a.matches("s3creT"));
    EXPECT_FALSE(a.matches(""));
    // The default iteration count has a floor, which the stored user row below must also reach.
    EXPECT_GE(PasswordHash::defaultIterations, 100000);
}

class CatalogTest : public EngineScratch {};

TEST_F(CatalogTest, UserPasswordsAreStoredAsHashesOnly) {
    Catalog::setUserPassword(owner(), "alice", "Wonder-Land1");
    EXPECT_TRUE(Catalog::checkUserPassword(owner(), "ALICE", "Wonder-Land1"));
    EXPECT_TRUE(Catalog::checkUserPassword(owner(), "alice", "Wonder-Land1"));   // user names ignore letter case
    EXPECT_FALSE(Catalog::checkUserPassword(owner(), "ALICE", "wonder-land1"));  // passwords do not
    EXPECT_FALSE(Catalog::checkUserPassword(owner(), "BOB", "Wonder-Land1"));
    // The listed name is the upper-cased form, so names are kept normalized rather than as typed.
    EXPECT_EQ(Catalog::users(owner()), std::vector<std::string>{"ALICE"});

    sqlite3_stmt* stmt = nullptr;
    // Reads the user table directly to check what is on disk, not what the catalog answers.
    ASSERT_EQ(sqlite3_prepare_v2(owner().raw(), "SELECT NAME, SALT, HASH, ITERATIONS FROM KIRVO_CATALOG_USER", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), "ALICE");
    EXPECT_EQ(sqlite3_column_bytes(stmt, 1), 16);
    EXPECT_EQ(sqlite3_column_bytes(stmt, 2), 32);
    EXPECT_GE(sqlite3_column_int(stmt, 3), 100000);
    // Copies the 32 hash bytes as raw bytes so that the search below can run over them.
    const std::string stored(static_cast<const char*>(sqlite3_column_blob(stmt, 2)), 32);
    EXPECT_EQ(stored.find("Wonder-Land1"), std::string::npos);
    sqlite3_finalize(stmt);

    // Setting a password for an existing user replaces its row, since the old password stops
    // matching.
    Catalog::setUserPassword(owner(), "ALICE", "changed");
    EXPECT_FALSE(Catalog::checkUserPassword(owner(), "ALICE", "Wonder-Land1"));
    EXPECT_TRUE(Catalog::checkUserPassword(owner(), "ALICE", "changed"));
    EXPECT_THROW(Catalog::setUserPassword(owner(), "ALICE", ""), core::EDatabaseError);
}

TEST_F(CatalogTest, RoutinesAreStoredAndListed) {
    // The routine name and its parameters are given in lower case and come back upper-cased.
    Catalog::defineRoutine(owner(), "kirvo.pkg_x.dobro", RoutineKind::Function, {"valor"},
                           "SELECT :VALOR * 2 FROM DUAL");
    Catalog::defineRoutine(owner(), "KIRVO.LIMPA", RoutineKind::Procedure, {}, "DELETE FROM T\n/\nDELETE FROM U");
    const auto list = Catalog::routines(owner());
    ASSERT_EQ(list.size(), 2u);
    // The test expects KIRVO.LIMPA first, ahead of KIRVO.PKG_X.DOBRO, although it was defined
    // second.
    EXPECT_EQ(list[0].name, "KIRVO.LIMPA");
    EXPECT_EQ(list[0].kind, RoutineKind::Procedure);
    EXPECT_TRUE(list[0].parameters.empty());
    EXPECT_EQ(list[1].name, "KIRVO.PKG_X.DOBRO");
    EXPECT_EQ(list[1].kind, RoutineKind::Function);
    EXPECT_EQ(list[1].parameters, std::vector<std::string>{"VALOR"});
    EXPECT_EQ(list[1].body, "SELECT :VALOR * 2 FROM DUAL");

    // Defining again replaces; dropping removes.
    Catalog::defineRoutine(owner(), "KIRVO.LIMPA", RoutineKind::Procedure, {"A", "B"}, "DELETE FROM T WHERE A = :A");
    // After the replacement KIRVO.LIMPA still comes first, now with the two new parameters.
    EXPECT_EQ(Catalog::routines(owner())[0].parameters, (std::vector<std::string>{"A", "B"}));
    // Dropping matches the name without regard to letter case.
    Catalog::dropRoutine(owner(), "kirvo.limpa");
    EXPECT_EQ(Catalog::routines(owner()).size(), 1u);
}

TEST_F(CatalogTest, BadDefinitionsAreRefused) {
    // Names with an empty segment, a space, a quote or a semicolon, and the empty name, must all
    // be refused.
    const char* badNames[] = {"", "KIRVO..X", ".X", "X.", "KIRVO.X Y", "KIRVO.\"X\"", "X;DROP"};
    for (const char* name : badNames)
        EXPECT_THROW(Catalog::defineRoutine(owner(), name, RoutineKind::Function, {}, "SELECT 1 FROM DUAL"),
                     core::EDatabaseError)
            << name;
    // A parameter name with a dot is refused, and so is a body of blanks only.
    EXPECT_THROW(Catalog::defineRoutine(owner(), "KIRVO.F", RoutineKind::Function, {"A.B"}, "SELECT 1 FROM DUAL"),
                 core::EDatabaseError);
    EXPECT_THROW(Catalog::defineRoutine(owner(), "KIRVO.F", RoutineKind::Function, {}, "  "), core::EDatabaseError);
    // A column list with an empty entry, or no columns at all, is refused.
    EXPECT_THROW(Catalog::defineSessionTable(owner(), "KIRVO.T", "A NUMBER,,"), core::EDatabaseError);
    EXPECT_THROW(Catalog::defineSessionTable(owner(), "KIRVO.T", ""), core::EDatabaseError);
    // No refused definition leaves a row behind.
    EXPECT_TRUE(Catalog::routines(owner()).empty());
    EXPECT_TRUE(Catalog::sessionTables(owner().raw()).empty());
}

TEST_F(CatalogTest, SessionTablesExistInEverySessionAsTemporaryTables) {
    Catalog::defineSessionTable(owner(), "kirvo.clausula_in",
                                "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)");
    const auto tables = Catalog::sessionTables(owner().raw());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, "KIRVO.CLAUSULA_IN");

    // A second session on the same file must also hold the temporary table, because
    // temp.sqlite_master lists only the temporary objects of its own connection.
    auto other = sql::engine::Session::openAsOwner(path());
    for (sql::engine::Session* s : {&owner(), other.get()}) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(s->raw(), "SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'KIRVO.CLAUSULA_IN'", -1,
                               &stmt, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
        sqlite3_finalize(stmt);
    }
}

// A file made before schemas were declared (no schema table) still knows the schemas its stored tables,
// views and routines are named in; its first declaration adds the table.
TEST_F(CatalogTest, SchemasAreDeclaredOrToldByTheStoredNames) {
    using core::Variant;
    // DUAL is created because the routine body selects from it.
    run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
    run("INSERT INTO DUAL VALUES ('X')");
    run("CREATE TABLE KIRVO_FIS.NOTA (ID NUMBER)");
    run("INSERT INTO KIRVO_FIS.NOTA (ID) VALUES (7)");
    Catalog::defineRoutine(owner(), "KIRVO_PCP.DOBRO", RoutineKind::Function, {"V"}, "SELECT :V * 2 FROM DUAL");
    // The routine doubles NOTA's single ID, 7, giving 14.
    EXPECT_EQ(scalar("SELECT KIRVO_PCP.DOBRO(ID) FROM KIRVO_FIS.NOTA"), Variant(int64_t{14}));
    // The file knows exactly the six schemas the fixture declared; the stored names add none.
    EXPECT_EQ(
        Catalog::schemas(owner().raw()),
        (std::set<std::string, std::less<>>{"KIRVO", "KIRVO_FIS", "KIRVO_MAT", "KIRVO_PCP", "KIRVO_PEC", "KIRVO_VEN"}));

    ASSERT_EQ(sqlite3_exec(owner().raw(), "DROP TABLE KIRVO_CATALOG_SCHEMA", nullptr, nullptr, nullptr), SQLITE_OK);
    auto older = sql::engine::Session::openAsOwner(path());
    // Without the schema table only the schemas named by stored objects remain: KIRVO_FIS from
    // NOTA and KIRVO_PCP from DOBRO.
    EXPECT_EQ(Catalog::schemas(older->raw()), (std::set<std::string, std::less<>>{"KIRVO_FIS", "KIRVO_PCP"}));
    EXPECT_EQ(scalarOn(*older, "SELECT KIRVO_PCP.DOBRO(N.ID) FROM KIRVO_FIS.NOTA N"), Variant(int64_t{14}));
    // KIRVO_VEN is no schema of this file: its name reads as a column of a table that is not there.
    EXPECT_NE(errorOn(*older, "SELECT KIRVO_VEN.X FROM KIRVO_FIS.NOTA"), "");

    // Declaring on the older session takes the lower-case name; the reopened file then lists it
    // beside the two told by stored names.
    Catalog::defineSchema(*older, "kirvo_ven");
    older->execute("CREATE TABLE KIRVO_VEN.PEDIDO (ID NUMBER)");
    older->execute("INSERT INTO KIRVO_VEN.PEDIDO (ID) SELECT ID FROM KIRVO_FIS.NOTA");
    EXPECT_EQ(scalarOn(*older, "SELECT PEDIDO.ID FROM KIRVO_VEN.PEDIDO"), Variant(int64_t{7}));
    auto reopened = sql::engine::Session::openAsOwner(path());
    EXPECT_EQ(Catalog::schemas(reopened->raw()),
              (std::set<std::string, std::less<>>{"KIRVO_FIS", "KIRVO_PCP", "KIRVO_VEN"}));

    // The empty name, a dotted name and one with a semicolon are refused.
    for (const char* bad : {"", "A.B", "X;DROP"})
        EXPECT_THROW(Catalog::defineSchema(owner(), bad), core::EDatabaseError) << bad;
}

// The owner's sessions run as the user the file declares; a file made before owners were declared runs as the
// user its opener hands in, and opening it writes nothing.
TEST_F(CatalogTest, TheOwnerIsTheUserTheFileDeclares) {
    run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
    run("INSERT INTO DUAL VALUES ('X')");
    // The fixture declared KIRVO as owner, so USER reports it.
    EXPECT_EQ(scalar("SELECT USER FROM DUAL"), core::Variant("KIRVO"));
    Catalog::defineOwner(owner(), "dono_2");
    // A new owner shows at once on the session already open.
    EXPECT_EQ(scalar("SELECT USER FROM DUAL"), core::Variant("DONO_2"));
    // The third argument is the user the opener hands in; it is passed over because the file
    // declares its owner.
    auto reopened = sql::engine::Session::openAsOwner(path(), false, "OUTRO");
    EXPECT_EQ(reopened->user(), "DONO_2");
    EXPECT_EQ(scalarOn(*reopened, "SELECT USER FROM DUAL"), core::Variant("DONO_2"));
    for (const char* bad : {"", "A.B", "X;DROP"})
        EXPECT_THROW(Catalog::defineOwner(owner(), bad), core::EDatabaseError) << bad;
    // The refused calls left the declared owner unchanged.
    EXPECT_EQ(Catalog::owner(owner().raw()), "DONO_2");

    ASSERT_EQ(sqlite3_exec(owner().raw(), "DROP TABLE KIRVO_CATALOG_OWNER", nullptr, nullptr, nullptr), SQLITE_OK);
    auto older = sql::engine::Session::openAsOwner(path(), false, "KIRVO");
    EXPECT_EQ(scalarOn(*older, "SELECT USER FROM DUAL"), core::Variant("KIRVO"));
    // With the owner table dropped, owner gives an empty string, which shows that the open did not
    // write the table back.
    EXPECT_EQ(Catalog::owner(older->raw()), "");
}

TEST_F(CatalogTest, OpeningAFileWithoutCatalogIsRefused) {
    // A plain SQLite file with a user table but no catalog tables.
    const std::string plain = path() + ".plain";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(plain.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE T (A)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(sql::engine::Session::openAsOwner(plain), core::EDatabaseError);
    // A path with no file is refused as well; unlike the fixture's SetUp, this call passes no true
    // to create one.
    EXPECT_THROW(sql::engine::Session::openAsOwner(path() + ".missing"), core::EDatabaseError);
}

}  // namespace
