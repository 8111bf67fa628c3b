/*
 * Tests the hostdb routines on a live test session that the database named "Data_Base" adopts, so
 * they query the same session the tests write through. The routines covered are company name and
 * logo, a generic one-value look-up with its name checks, user, company and server time, the
 * session parameters the host leaves, and staging values in KIRVO.CLAUSULA_IN by type. Clearing
 * that table per key, staging typed list lines, and switching SQL blocks while parameter values
 * survive are covered too.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "hostdb/SqlBlocks.h"
#include "hostdb/InClauseLists.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"

namespace {

// The host's session, adopted by the database "Data_Base" as the plug-in does.
class HostSession : public ::testing::Test {
protected:
    // Members are built in their declaration order: db_ first, then session_ from it, then
    // database_, which adopts that session's handle.
    HostSession() : session_(db_.connect()), database_("Data_Base") { database_.adoptHandle(session_->handle()); }

    // Rows as the host writes them before handing over its session.
    void writeSessionRow(const std::string& name, const core::Variant& value, double order) {
        // C_VALUE holds the value and N_VALUE the order; LeParametrosSessao lists the rows by that
        // order.
        session_->execute("INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                          {{"N", name}, {"C", value}, {"O", order}});
    }

    // Reads the first column of the first row, so it expects a one-row aggregate such as COUNT(*).
    int64_t count(const std::string& sql) {
        auto cursor = session_->execute(sql);
        cursor->next();
        return cursor->value(0).toInt64();
    }

    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

// A solid red image of the given size encoded as BMP bytes: a logo that decodes, whose size the
// logo test checks.
std::string bmpBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data.toStdString();
}

}  // namespace

// Only ASCII letters are upper-cased, so accented letters stay lower case. An unknown code gives
// an empty text, and zero or a negative code gives "<Todas>".
TEST_F(HostSession, NomeEmpresa) {
    db_.addCompany(1, "Frigorífico São João ltda");
    EXPECT_EQ(hostdb::NomeEmpresa(1, "Data_Base"), "FRIGORíFICO SãO JOãO LTDA") << "only a-z change case";
    EXPECT_EQ(hostdb::NomeEmpresa(99, "Data_Base"), "");
    EXPECT_EQ(hostdb::NomeEmpresa(0, "Data_Base"), "<Todas>");
    EXPECT_EQ(hostdb::NomeEmpresa(-1, "Data_Base"), "<Todas>");
}

// With no such database, code 0 still answers, while code 1 needs a query and throws
// core::Exception.
TEST(NomeEmpresaWithoutDatabase, EveryCompanyNeedsNoQuery) {
    // No database named "Data_Base" exists here: the answer must come without a query.
    EXPECT_EQ(hostdb::NomeEmpresa(0, "Data_Base"), "<Todas>");
    EXPECT_THROW(hostdb::NomeEmpresa(1, "Data_Base"), core::Exception);
}

// The arguments are table, result column, key column, extra condition, key value and database. The
// integer 2 and the double 2.0 both find company 2. A missing row (7) and a null column (LOGOTIPO)
// both give a null variant.
TEST_F(HostSession, BuscaValor) {
    db_.addCompany(1, "Alfa");
    db_.addCompany(2, "Beta");
    db_.insert("KIRVO_MAT.ALMOXARIFADO",
               {{"CODIGO_ALMOXARIFADO", 10}, {"CODIGO_EMPRESA", 1}, {"NOME", "Central"}, {"ATIVO", 1}});
    db_.insert("KIRVO_MAT.ALMOXARIFADO",
               {{"CODIGO_ALMOXARIFADO", 11}, {"CODIGO_EMPRESA", 1}, {"NOME", "Anexo"}, {"ATIVO", 1}});

    EXPECT_EQ(hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2, "Data_Base").toString(),
              "Beta");
    EXPECT_EQ(
        hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2.0, "Data_Base").toString(),
        "Beta");
    EXPECT_TRUE(hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 7, "Data_Base").isNull());
    EXPECT_TRUE(hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "LOGOTIPO", "CODIGO_EMPRESA", "", 1, "Data_Base").isNull());

    // Several rows: the first the database returns.
    const auto name =
        hostdb::BuscaValor("KIRVO_MAT.ALMOXARIFADO", "NOME", "CODIGO_EMPRESA", "", 1, "Data_Base").toString();
    // Both warehouses belong to company 1 and no order is asked for, so either name is accepted.
    EXPECT_TRUE(name == "Central" || name == "Anexo") << name;
    // The fourth argument adds a condition: with it only warehouse 11, "Anexo", matches.
    EXPECT_EQ(hostdb::BuscaValor("KIRVO_MAT.ALMOXARIFADO", "NOME", "CODIGO_EMPRESA", "CODIGO_ALMOXARIFADO = 11", 1,
                                 "Data_Base")
                  .toString(),
              "Anexo");

    // What the user typed is bound: it never becomes SQL. A text that is no number, compared with a NUMBER
    // column, is refused as the host's database refuses it.
    for (const char* typed : {"1 OR 1=1", "%'; DROP"}) {
        // Each text is bound as the key's value; comparing it with the number column fails with
        // ORA-01722, raised as EDatabaseError.
        try {
            hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", typed, "Data_Base");
            ADD_FAILURE() << typed;
        } catch (const core::EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
        }
    }
    // Company 1 still reads "Alfa" after the refused texts, so the table is unchanged.
    EXPECT_EQ(hostdb::BuscaValor("KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 1, "Data_Base").toString(),
              "Alfa");
}

// Each name must be an identifier, with the table at most schema.table: "A.B.C", an empty table
// and names with blanks, signs or extra words all throw before any row is read.
TEST_F(HostSession, BuscaValorRefusesNamesThatAreNotIdentifiers) {
    const struct {
        const char* table;
        const char* column;
        const char* key;
    } cases[] = {
        {"KIRVO_FIS.EMPRESA; DELETE X", "RAZAO_SOCIAL", "CODIGO_EMPRESA"},
        {"KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL FROM DUAL --", "CODIGO_EMPRESA"},
        {"KIRVO_FIS.EMPRESA", "RAZAO_SOCIAL", "1=1 OR CODIGO_EMPRESA"},
        {"A.B.C", "X", "Y"},
        {"", "X", "Y"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(hostdb::BuscaValor(c.table, c.column, c.key, "", 1, "Data_Base"), core::Exception)
            << c.table << c.column << c.key;
}

// Company 1 has a BMP logo of 32x16, company 2 none, and company 3 bytes that are no image.
TEST_F(HostSession, LogotipoEmpresa) {
    db_.addCompany(1, "Com logo");
    db_.addCompany(2, "Sem logo");
    db_.addCompany(3, "Logo estragado");
    db_.owner().execute("UPDATE KIRVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1",
                        {{"L", core::Variant::bytes(bmpBytes(32, 16))}});
    db_.owner().execute("UPDATE KIRVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 3",
                        {{"L", core::Variant::bytes("not a bitmap")}});

    // SET_EMPRESA has not run yet, so the session has no current company and there is no logo.
    EXPECT_EQ(hostdb::LogotipoEmpresa("Data_Base"), nullptr) << "no company selected";

    const struct {
        int company;
        bool hasLogo;
    } cases[] = {{1, true}, {2, false}, {3, false}, {42, false}};
    // A missing logo, bytes that do not decode and an unknown company (42) all give null; only
    // company 1 gives an image, of the BMP's size.
    for (const auto& c : cases) {
        session_->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:e); END;", {{"e", c.company}});
        const auto logo = hostdb::LogotipoEmpresa("Data_Base");
        ASSERT_EQ(logo != nullptr, c.hasLogo) << c.company;
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(32, 16));
        }
    }
}

// The session's current company comes back as an integer variant: 0 before SET_EMPRESA, and 7
// after the double 7.0 is set. The server time is in days, so the tolerance 5.0/86400 is five
// seconds.
TEST_F(HostSession, UsuarioEmpresaEHora) {
    EXPECT_EQ(hostdb::UsuarioBanco("Data_Base"), db_.user());

    EXPECT_EQ(hostdb::EmpresaAtual("Data_Base").type(), core::varInteger);
    EXPECT_EQ(hostdb::EmpresaAtual("Data_Base").toInt64(), 0);
    session_->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:e); END;", {{"e", 7.0}});
    EXPECT_EQ(hostdb::EmpresaAtual("Data_Base").toInt64(), 7);

    EXPECT_NEAR(hostdb::DataHoraServidor("Data_Base"), testsupport::TestDatabase::now(), 5.0 / 86400);
}

// Only names that start with the upper-case "*BDE*" are read. The prefix is cut off, and each row
// becomes NAME=VALUE plus CRLF in N_VALUE order: orders 1, 2, 3 give LANGUAGE, USER NAME,
// PASSWORD. The null value gives an empty text, and the rows that were read are deleted.
TEST_F(HostSession, LeParametrosSessaoReadsInOrderAndDeletes) {
    writeSessionRow("*BDE*USER NAME", "PLANTA", 2);
    writeSessionRow("*BDE*LANGUAGE", "2", 1);
    writeSessionRow("*BDE*PASSWORD", core::Variant::null(), 3);
    writeSessionRow("*bde*LANGUAGE", "3", 0);
    writeSessionRow("OUTRO", "x", 0);

    EXPECT_EQ(hostdb::LeParametrosSessao("Data_Base"), "LANGUAGE=2\r\nUSER NAME=PLANTA\r\nPASSWORD=\r\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.KIRVO_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    // The two remaining rows are "*bde*LANGUAGE" and "OUTRO".
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.KIRVO_SESSION"), 2) << "lower-case and foreign rows stay";
}

TEST_F(HostSession, LeParametrosSessaoWithoutRows) { EXPECT_EQ(hostdb::LeParametrosSessao("Data_Base"), ""); }

// Every "*BDE*" in the name goes, not only the leading one: "*BDE*A*BDE*B" becomes "AB".
TEST_F(HostSession, LeParametrosSessaoRemovesEveryPrefixOccurrence) {
    writeSessionRow("*BDE*A*BDE*B", "1", 1);
    EXPECT_EQ(hostdb::LeParametrosSessao("Data_Base"), "AB=1\r\n");
}

// Each call writes one row under its key. Integer, float, single and currency values go to NUMERO,
// strings to CARACTER as given (the trailing blank of "VENDA " stays), and the date to DATA.
TEST_F(HostSession, GravaClausulaInPicksTheColumnByType) {
    hostdb::GravaClausulaIn(1, 12, "Data_Base");
    hostdb::GravaClausulaIn(1, 12.5, "Data_Base");
    hostdb::GravaClausulaIn(2, core::Variant::integer(3, core::varSmallint), "Data_Base");
    hostdb::GravaClausulaIn(2, core::Variant::integer(4, core::varByte), "Data_Base");
    hostdb::GravaClausulaIn(3, "VENDA ", "Data_Base");
    hostdb::GravaClausulaIn(3, core::Variant::text("X", core::varString), "Data_Base");
    hostdb::GravaClausulaIn(4, core::Variant::date(core::EncodeDate(2024, 1, 17)), "Data_Base");
    hostdb::GravaClausulaIn(5, core::Variant::real(2.5, core::varSingle), "Data_Base");
    hostdb::GravaClausulaIn(5, core::Variant::real(1234.5678, core::varCurrency), "Data_Base");

    // Ordered by key and then by the column used, so the expected list follows that order.
    auto rows = session_->execute(
        "SELECT CHAVE, NUMERO, DATA, CARACTER FROM KIRVO.CLAUSULA_IN ORDER BY CHAVE, NUMERO, CARACTER");
    const struct {
        int key;
        const char* number;
        const char* data;
        const char* character;
    } expected[] = {
        {1, "12", "", ""}, {1, "12,5", "", ""},  {2, "3", "", ""},   {2, "4", "", ""},         {3, "", "", "VENDA "},
        {3, "", "", "X"},  {4, "", "45308", ""}, {5, "2,5", "", ""}, {5, "1234,5678", "", ""},
    };
    // NUMERO reads back as text with a comma as decimal separator ("12,5"), and the date as
    // "45308".
    for (const auto& e : expected) {
        ASSERT_TRUE(rows->next());
        EXPECT_EQ(rows->value(0).toInt64(), e.key);
        EXPECT_EQ(rows->value(1).toString(), e.number) << e.key;
        EXPECT_EQ(rows->value(2).toString(), e.data) << e.key;
        EXPECT_EQ(rows->value(3).toString(), e.character) << e.key;
    }
    EXPECT_FALSE(rows->next());

    // The staged lists are what the report queries read with an IN sub-select.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DUAL WHERE 12.5 IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1)"),
              1);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DUAL WHERE 'VENDA ' IN (SELECT CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 3)"),
        1);
    // The single 2.5 and the currency 1234.5678 both equal the decimal literals, so both values
    // were stored as given.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO IN (2.5, 1234.5678)"), 2);
}

// Each refused value throws "Tipo de dado inválido!", and the final count of zero shows no row was
// written before the refusal.
TEST_F(HostSession, GravaClausulaInRefusesOtherTypesAndWritesNothing) {
    const core::Variant refused[] = {
        core::Variant(),
        core::Variant::null(),
        core::Variant(true),
        core::Variant::text("ole", core::varOleStr),
        core::Variant::integer(5, core::varInt64),
        core::Variant::integer(5, core::varWord),
        core::Variant::integer(5, core::varShortInt),
        core::Variant::bytes("x"),
    };
    for (const auto& value : refused) {
        try {
            hostdb::GravaClausulaIn(1, value, "Data_Base");
            ADD_FAILURE() << "type " << value.type() << " was accepted";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN"), 0);
}

// The other connection's row under key 1 survives the clear and is never counted by this session.
// That connection, in turn, counts only its own row.
TEST_F(HostSession, LimpaClausulaInClearsOneKeyOfThisSessionOnly) {
    hostdb::GravaClausulaIn(1, 1, "Data_Base");
    hostdb::GravaClausulaIn(2, 2, "Data_Base");
    auto other = db_.connect();
    other->execute("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 99)");

    hostdb::LimpaClausulaIn(1, "Data_Base");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2"), 1);

    auto theirs = other->execute("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN");
    theirs->next();
    EXPECT_EQ(theirs->value(0).toInt64(), 1) << "another session's rows are neither seen nor deleted";
}

TEST_F(HostSession, StageListLinesStagesEachLineAndListsTheStagedOnes) {
    using hostdb::ListLine;
    const struct {
        const char* name;
        std::vector<std::string> lines;
        ListLine kind;
        const char* staged;  // NUMERO or CARACTER of the key's rows, in order, "|" between them
        double used;
        const char* header;
        std::vector<std::string> warnings;
    } cases[] = {
        {"blank lines", {"", "  "}, ListLine::Number, "", 0, "<Todos>", {}},
        {"no lines", {}, ListLine::Text, "", 0, "<Todos>", {}},
        {"numbers and a word",
         {" 12", "", "abc ", "34 ", "1,5"},
         ListLine::Number,
         "12|34|1,5",
         1,
         " 12, 34, 1,5",
         {"Campo Inválido: abc "}},
        {"no line is a number", {"x"}, ListLine::Number, "", 1, "", {"Campo Inválido: x"}},
        {"texts as typed", {" VENDA ", "", "12 "}, ListLine::Text, " VENDA |12 ", 1, " VENDA , 12", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_->execute("DELETE FROM KIRVO.CLAUSULA_IN");
        // The start values 7 and "old" show that the flag and header are always written over.
        double used = 7;
        std::string header = "old";
        std::vector<std::string> warnings;
        hostdb::StageListLines(
            2, c.lines, c.kind, used, &header, [&warnings](const std::string& text) { warnings.push_back(text); },
            "Data_Base");
        // The rows are read by ROWID, whose order the expected lists take as the lines' order.
        auto rows = session_->execute("SELECT CHAVE, NUMERO, CARACTER FROM KIRVO.CLAUSULA_IN ORDER BY ROWID");
        std::string staged;
        while (rows->next()) {
            EXPECT_EQ(rows->value(0).toInt64(), 2);
            const core::Variant number = rows->value(1);
            // Each row shows its NUMERO, or its CARACTER when NUMERO is null.
            staged += (staged.empty() ? "" : "|") + (number.isNull() ? rows->value(2) : number).toString();
        }
        EXPECT_EQ(staged, c.staged);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(warnings, c.warnings);
    }

    // Without a header only the rows and the flag change.
    session_->execute("DELETE FROM KIRVO.CLAUSULA_IN");
    // A null header pointer is accepted.
    double used = 0;
    hostdb::StageListLines(
        1, {"5"}, ListLine::Number, used, nullptr, [](const std::string&) {}, "Data_Base");
    EXPECT_EQ(used, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 5"), 1);
}

// Switching P_DOIS off turns its block into a comment with (R) markers and doubles the colon, so
// DOIS stops being a parameter; the query then opens with only 1 = :UM. Switching it on restores
// the text and the parameter, closes the query and keeps UM at 1. With DOIS set to 2, 2 = 2 holds
// and the count is 1.
TEST_F(HostSession, AlternaBlocoSQLKeepsLiveParameterValues) {
    sql::Query query("Data_Base");
    query.addLine("SELECT COUNT(*) N FROM DUAL WHERE 1 = :UM");
    query.addLine("/*P_DOIS(I)*/ AND 2 = :DOIS /*P_DOIS(F)*/");
    query.paramByName("UM").setAsFloat(1);
    query.paramByName("DOIS").setAsFloat(3);

    hostdb::AlternaBlocoSQL(query, {"P_DOIS"}, false);
    EXPECT_EQ(query.sqlText(),
              "SELECT COUNT(*) N FROM DUAL WHERE 1 = :UM\r\n/*P_DOIS(R) AND 2 = ::DOIS P_DOIS(R)*/\r\n");
    EXPECT_EQ(query.paramCount(), 1);
    query.open();
    EXPECT_EQ(query.fieldByName("N").asInteger(), 1);

    hostdb::AlternaBlocoSQL(query, {"P_DOIS"}, true);
    EXPECT_FALSE(query.active()) << "setting the text closes the query";
    EXPECT_EQ(query.paramByName("UM").value().toDouble(), 1.0);
    query.paramByName("DOIS").setAsFloat(2);
    query.open();
    EXPECT_EQ(query.fieldByName("N").asInteger(), 1);
}
