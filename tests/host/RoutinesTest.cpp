// The host's stored routines as the reports call them, including NULL, 0 and unknown arguments, and the
// session-private tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "tests/support/TestDatabase.h"

namespace {

using core::Variant;
using sql::engine::Params;
using sql::engine::Session;
using testsupport::TestDatabase;

// The first column of the first row; a statement without rows fails the test.
Variant scalar(Session& session, const std::string& sql, const Params& params = {}) {
    // Runs the statement and reads column 0 of the first row; with no row it records a non-fatal
    // failure and returns a null Variant, so the caller's own checks still run and fail on that
    // value.
    auto cursor = session.execute(sql, params);
    if (!cursor->next()) {
        ADD_FAILURE() << "no row: " << sql;
        return Variant();
    }
    return cursor->value(0);
}

// The table name is pasted into the SQL text; every caller here passes a fixed name.
int64_t count(Session& session, const std::string& table) {
    return scalar(session, "SELECT COUNT(*) FROM " + table).toInt64();
}

// One call of a routine: the SQL binds the argument as :V, and the result is compared with
// expected.
struct TextCase {
    const char* name;
    const char* sql;  // one bind :V
    Variant argument;
    Variant expected;  // null: NULL
};

// Runs each case on the given session. A null expected means the result must be NULL; otherwise
// both sides are compared through toString, so a numeric result 1 matches Variant(1) and a text
// result "42" matches Variant("42").
void checkTextCases(Session& session, const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        Variant result;
        // A thrown exception ends checkTextCases at this case, because ASSERT_ returns from the
        // function; the remaining cases are skipped.
        ASSERT_NO_THROW(result = scalar(session, c.sql, {{"V", c.argument}}));
        if (c.expected.isNull()) {
            EXPECT_TRUE(result.isNull()) << result.toString();
        } else {
            EXPECT_EQ(result.toString(), c.expected.toString());
        }
    }
}

// SO_NUMERO keeps the digits in their order and drops the rest, so "AB1-2x3" gives "123". "0101"
// keeps its leading zero, so the result is text. No digit, or a NULL argument, gives NULL, and the
// number 42 is read as the text "42".
TEST(HostRoutines, SoNumeroKeepsTheDigits) {
    TestDatabase db;
    const char* sql = "SELECT KIRVO.SO_NUMERO(:V) FROM DUAL";
    checkTextCases(db.owner(), {
                                   {"mixed text", sql, Variant("AB1-2x3"), Variant("123")},
                                   {"leading zero kept", sql, Variant("0101"), Variant("0101")},
                                   {"no digit", sql, Variant("abc"), Variant::null()},
                                   {"null", sql, Variant::null(), Variant::null()},
                                   {"a number", sql, Variant(42), Variant("42")},
                               });
}

TEST(HostRoutines, PermissaoEmpresaFollowsTheUsersPermissions) {
    TestDatabase db;
    db.addCompany(1, "Vista");
    db.addCompany(2, "Oculta");
    db.allowCompany(1);
    db.allowCompany(2, "OUTRO");
    // The routine looks at the session's user, so these cases run on a user's connection and not
    // on the owner's.
    auto session = db.connect();
    const char* sql = "SELECT KIRVO.PERMISSAO_EMPRESA(:V) FROM DUAL";
    checkTextCases(*session, {
                                 {"allowed", sql, Variant(1), Variant(1)},
                                 {"allowed to another user", sql, Variant(2), Variant(0)},
                                 {"unknown company", sql, Variant(99), Variant(0)},
                                 {"zero", sql, Variant(0), Variant(0)},
                                 {"null", sql, Variant::null(), Variant(0)},
                                 {"as a float", sql, Variant(1.0), Variant(1)},
                             });
    // The owner has no permission rows of its own.
    EXPECT_EQ(scalar(db.owner(), "SELECT KIRVO.PERMISSAO_EMPRESA(1) FROM DUAL").toInt64(), 0);
}

// Order 20 has a reference and order 0 has none. The routine returns the reference for 20 or 20.0,
// and NULL for order 0, an unknown order or a NULL argument.
TEST(HostRoutines, NumeroReferenciaClienteOfASalesOrder) {
    TestDatabase db;
    db.insert("KIRVO_VEN.ORDEM_VENDA",
              {{"ID_ORDEM_VENDA", 20}, {"DESCRICAO", "Contrato"}, {"NUMERO_REFERENCIA_CLIENTE", "PO-4471"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 0}, {"DESCRICAO", "Sem contrato"}});
    const char* sql = "SELECT KIRVO_PCP.NUMERO_REFERENCIA_CLIENTE(:V) FROM DUAL";
    checkTextCases(db.owner(), {
                                   {"known order", sql, Variant(20), Variant("PO-4471")},
                                   {"known order as a float", sql, Variant(20.0), Variant("PO-4471")},
                                   {"order without reference", sql, Variant(0), Variant::null()},
                                   {"unknown order", sql, Variant(77), Variant::null()},
                                   {"null", sql, Variant::null(), Variant::null()},
                               });
}

// The routine trims blanks and puts a dot after each of the first three groups of three
// characters, leaving the rest whole. "2401170123456789" becomes "240.117.012.3456789", "1234"
// becomes "123.4" and " 123456 " becomes "123.456"; a text as short as "AB" stays as it is.
TEST(HostRoutines, ReformataCodRastreabilidadeGroupsTheCode) {
    TestDatabase db;
    const char* sql = "SELECT KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(1, :V) FROM DUAL";
    checkTextCases(db.owner(),
                   {
                       {"twelve characters", sql, Variant("240117012345"), Variant("240.117.012.345")},
                       {"rest in the fourth group", sql, Variant("2401170123456789"), Variant("240.117.012.3456789")},
                       {"short", sql, Variant("AB"), Variant("AB")},
                       {"four characters", sql, Variant("1234"), Variant("123.4")},
                       {"blanks around", sql, Variant(" 123456 "), Variant("123.456")},
                       {"null", sql, Variant::null(), Variant::null()},
                   });
    // The first argument may be NULL and the code is still formatted.
    EXPECT_EQ(
        scalar(db.owner(), "SELECT KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(NULL, '1234') FROM DUAL")
            .toString(),
        "123.4");
}

TEST(HostRoutines, EtiquetaLoteFillsTheFormat) {
    TestDatabase db;
    // 17 January 2024 at 15:30, which DDMMAA in a format turns into 170124.
    const Variant lotDate(core::EncodeDateTime(2024, 1, 17, 15, 30, 0));
    struct Case {
        const char* name;
        Variant date, product, sequence, format;
        Variant expected;
    };
    // In a format, DDMMAA is the lot date, PRODUTO the product code and SEQ the sequence padded to
    // three digits: 3 gives 003, while 1234 stays whole. Without a format the label joins the date
    // as DD/MM/AA, the product and the sequence with hyphens. A NULL date, product or sequence
    // gives NULL.
    const Case cases[] = {
        {"destination format", lotDate, Variant("0101"), Variant(3), Variant("LS DDMMAA-PRODUTO-SEQ"),
         Variant("LS 170124-0101-003")},
        {"no format", lotDate, Variant("0101"), Variant(3), Variant::null(), Variant("17/01/24-0101-003")},
        {"long sequence", lotDate, Variant("9"), Variant(1234), Variant("SEQ/PRODUTO"), Variant("1234/9")},
        {"no date", Variant::null(), Variant("0101"), Variant(3), Variant::null(), Variant::null()},
        {"no product", lotDate, Variant::null(), Variant(3), Variant::null(), Variant::null()},
        {"no sequence", lotDate, Variant("0101"), Variant::null(), Variant::null(), Variant::null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant result;
        // All four arguments are bound by name, NULLs included.
        ASSERT_NO_THROW(result = scalar(db.owner(),
                                        "SELECT KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(:D, :P, :S, :F) FROM DUAL",
                                        {{"D", c.date}, {"P", c.product}, {"S", c.sequence}, {"F", c.format}}));
        if (c.expected.isNull()) {
            EXPECT_TRUE(result.isNull()) << result.toString();
        } else {
            EXPECT_EQ(result.toString(), c.expected.toString());
        }
    }
}

// For codes 20001, 20123 and 20002 the result is that line's message, trimmed, with any preamble
// and the ORA-06512 stack lines dropped. Another ORA code gives "Erro no banco de dados: " with
// the preamble kept and the code prefix removed. A malformed code, or none, gives "Ocorreu um
// erro: " and the whole text. The statement is lower case, as the reports write it.
TEST(HostRoutines, MensagemErroGivesTheUsersText) {
    TestDatabase db;
    const char* sql = "select kirvo.pkg_erro.mensagem_erro(:V) mensagem from dual";
    checkTextCases(
        db.owner(),
        {
            {"application error", sql, Variant("ORA-20001: Produto bloqueado para venda"),
             Variant("Produto bloqueado para venda")},
            {"application error with the stack", sql,
             Variant(
                 "ORA-20123: Saldo insuficiente\nORA-06512: at \"KIRVO.PKG_ESTOQUE\", line 10\nORA-06512: at line 1"),
             Variant("Saldo insuficiente")},
            {"application error after a preamble, CR LF lines", sql,
             Variant("General SQL error.\r\nORA-20002: Lote fechado  \r\nORA-06512: at line 1"),
             Variant("Lote fechado")},
            {"other database error", sql, Variant("ORA-00942: table or view does not exist"),
             Variant("Erro no banco de dados: table or view does not exist")},
            {"other database error after a preamble", sql, Variant("Falha ao abrir.\nORA-01722: invalid number"),
             Variant("Erro no banco de dados: Falha ao abrir.\ninvalid number")},
            {"not a code", sql, Variant("ORA-2000x: estranho"), Variant("Ocorreu um erro: ORA-2000x: estranho")},
            {"no code", sql, Variant("'abc' is not a valid integer value"),
             Variant("Ocorreu um erro: 'abc' is not a valid integer value")},
            {"null", sql, Variant::null(), Variant::null()},
        });
}

// An error raised with code -20005 is caught as EDatabaseError; its message, passed back through
// MENSAGEM_ERRO bound as :1, yields only the text, with its accents intact.
TEST(HostRoutines, MensagemErroOfARaisedApplicationError) {
    TestDatabase db;
    std::string raised;
    try {
        db.owner().execute("SELECT RAISE_APPLICATION_ERROR(-20005, 'Câmara sem endereço') FROM DUAL");
    } catch (const core::EDatabaseError& e) {
        raised = e.message();
    }
    // Fails here if the raise did not throw, which would leave the message empty.
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(
        scalar(db.owner(), "select kirvo.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raised}}).toString(),
        "Câmara sem endereço");
}

// GET_EMPRESA starts at 0 in each session; SET_EMPRESA on the first session leaves the second at
// 0, and setting NULL brings the first back to 0.
TEST(HostRoutines, EmpresaIsKeptPerSession) {
    TestDatabase db;
    auto first = db.connect();
    auto second = db.connect();
    EXPECT_EQ(scalar(*first, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual").toInt64(), 0);

    // The company is bound as the double 7.0 and read back as 7.
    first->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    EXPECT_EQ(scalar(*first, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual").toInt64(), 7);
    EXPECT_EQ(scalar(*second, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual").toInt64(), 0);

    first->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", Variant::null()}});
    EXPECT_EQ(scalar(*first, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual").toInt64(), 0);

    // A company given as text is kept as the number it reads as; other text is refused.
    first->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA('3'); END;");
    const Variant company = scalar(*first, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual");
    EXPECT_TRUE(company.isNumeric());
    EXPECT_EQ(company.toInt64(), 3);
    // Text that is not a number raises an error and keeps the company set before, 3.
    EXPECT_THROW(first->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA('tres'); END;"), core::EDatabaseError);
    EXPECT_EQ(scalar(*first, "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual").toInt64(), 3);
}

// Company 3 has a logo whose bytes include a zero. Before SET_EMPRESA(3) the statement finds no
// row; after it, the logo comes back byte for byte.
TEST(HostRoutines, LogoOfTheCurrentCompany) {
    TestDatabase db;
    // The explicit length 4 keeps the embedded zero byte, which a plain C string would cut off
    // after two bytes.
    db.insert("KIRVO_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3},
                                    {"RAZAO_SOCIAL", "Com logo"},
                                    {"LOGOTIPO", Variant::bytes(std::string("BM\0\x01", 4))}});
    const std::string sql =
        "SELECT LOGOTIPO FROM KIRVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KIRVO.PKG_KIRVO.GET_EMPRESA";
    // The current company is still 0, so company 3's row is not selected.
    EXPECT_FALSE(db.owner().execute(sql)->next());
    db.owner().execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(3); END;");
    auto cursor = db.owner().execute(sql);
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).bytesValue(), std::string("BM\0\x01", 4));
}

// SET_NLS_PARAMETERS records the session's settings as rows of KIRVO_SESSION_STATE: ",." makes the
// comma the decimal sign and the dot the group sign, and dates use DD/MM/YYYY HH24:MI:SS.
TEST(HostRoutines, SetNlsParametersRecordsTheSessionsSettings) {
    TestDatabase db;
    auto session = db.connect();
    session->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    const std::string sql = "SELECT VALUE FROM KIRVO_SESSION_STATE WHERE ATTRIBUTE = :A";
    EXPECT_EQ(scalar(*session, sql, {{"A", "NLS_NUMERIC_CHARACTERS"}}).toString(), ",.");
    EXPECT_EQ(scalar(*session, sql, {{"A", "NLS_DATE_FORMAT"}}).toString(), "DD/MM/YYYY HH24:MI:SS");
}

// Three pending rows: two for the test user, dated day and the day before, and one for OUTRO.
// Recording copies only the user's rows into the session table.
TEST(HostRoutines, InconsistenciesAreRecordedListedAndCleared) {
    TestDatabase db;
    const double day = TestDatabase::now();
    db.insert("KIRVO_FIS.INCONSISTENCIA_PENDENTE", {{"USUARIO", db.user()},
                                                    {"CODIGO_EMPRESA", 1},
                                                    {"DATA", day},
                                                    {"CHAVE", 10},
                                                    {"ESPECIE", "NFE"},
                                                    {"DOCUMENTO", "123"},
                                                    {"DESCRICAO_ERRO", "Conta sem centro de custo"}});
    db.insert("KIRVO_FIS.INCONSISTENCIA_PENDENTE", {{"USUARIO", db.user()},
                                                    {"CODIGO_EMPRESA", 1},
                                                    {"DATA", day - 1},
                                                    {"CHAVE", 11},
                                                    {"ESPECIE", "CTE"},
                                                    {"DOCUMENTO", "124"},
                                                    {"DESCRICAO_ERRO", "Histórico ausente"}});
    db.insert("KIRVO_FIS.INCONSISTENCIA_PENDENTE", {{"USUARIO", "OUTRO"},
                                                    {"CODIGO_EMPRESA", 1},
                                                    {"DATA", day},
                                                    {"CHAVE", 12},
                                                    {"ESPECIE", "NFE"},
                                                    {"DOCUMENTO", "125"},
                                                    {"DESCRICAO_ERRO", "De outro usuário"}});
    auto session = db.connect();
    auto other = db.connect();
    // The statement text keeps the spacing the reports use.
    const std::string recordStatement = "BEGIN  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";

    session->execute(recordStatement);
    session->execute(recordStatement);  // recording again does not repeat the rows
    // Ordered by date and then by kind, so the day-before row 124 comes first; value(4) is the
    // fifth column of i.*, whose values are the document numbers.
    auto cursor = session->execute(
        "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from "
        "kirvo_fis.inconsistencia_contabilizacao i\n"
        "order by i.data,\n         i.especie");
    std::vector<std::string> documents;
    while (cursor->next())
        documents.push_back(cursor->value(4).toString());
    EXPECT_EQ(documents, (std::vector<std::string>{"124", "123"}));
    // Another session sees none of the copied rows.
    EXPECT_EQ(count(*other, "KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);

    // ZERA_INCONSISTENCIA removes the user's pending rows and the DELETE empties the session
    // table; OUTRO's pending row stays.
    session->execute(
        "BEGIN  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(count(*session, "KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(scalar(db.owner(), "SELECT COUNT(*) FROM KIRVO_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = :U",
                     {{"U", db.user()}})
                  .toInt64(),
              0);
    EXPECT_EQ(
        scalar(db.owner(), "SELECT COUNT(*) FROM KIRVO_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = 'OUTRO'").toInt64(),
        1);

    session->execute(recordStatement);  // nothing pending any more
    EXPECT_EQ(count(*session, "KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

// Rows that the first session puts into the three session tables count 1 there, and 0 in the
// second session and in the owner's session.
TEST(HostRoutines, SessionTablesAreInvisibleToOtherSessions) {
    TestDatabase db;
    auto first = db.connect();
    auto second = db.connect();
    first->execute("INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", 3}, {"DADOS", "PRD"}});
    first->execute("INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '1', 1)");
    first->execute("INSERT INTO KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, CHAVE) VALUES (1, 1)");
    for (const char* table : {"KIRVO.CLAUSULA_IN", "KIRVO.KIRVO_SESSION", "KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(*first, table), 1);
        EXPECT_EQ(count(*second, table), 0);
        EXPECT_EQ(count(db.owner(), table), 0);
    }
    // A new session on the file starts empty as well.
    EXPECT_EQ(count(*db.connect(), "KIRVO.CLAUSULA_IN"), 0);
}

}  // namespace
