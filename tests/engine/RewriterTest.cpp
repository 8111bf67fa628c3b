/*
 * Checks Rewriter, which turns the host's SQL dialect into SQLite text. Host-schema tables become
 * quoted "SCHEMA.TABLE" names with an alias, and routines become double-underscore functions. USER
 * and SYSDATE become @ markers, and binds are upper-cased and listed once. It also rewrites ||,
 * DECODE, NVL, division, ORDER BY null placement, (+) joins, MINUS and DELETE without FROM. BEGIN
 * blocks are split into steps, and SET ROLE is read. A Rewriter takes a schema predicate, an
 * optional catalog of routines called without parentheses and, for the type pass, a lookup of
 * table columns. Most tests compare texts; RewriterOnSqlite also runs them on SQLite and checks
 * the rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Rewriter.h"

using sql::engine::Rewriter;
using sql::engine::Rewritten;
using sql::engine::RewrittenStatement;

namespace {

// The host's schemas, as the catalog of a host database declares them.
bool isHostSchema(const std::string& name) {
    // Only exact upper-case names match. The rewriter asks with upper-cased names, as
    // RewriterSchemas shows, so lower-case schemas in the SQL still qualify.
    return name == "KIRVO" || name == "KIRVO_FIS" || name == "KIRVO_VEN" || name == "KIRVO_MAT" ||
           name == "KIRVO_PCP" || name == "KIRVO_PEC";
}

// The routines the catalog of these tests holds and that are called without parentheses.
Rewriter makeRewriter() {
    // The second predicate names the two-part routines called without parentheses;
    // kirvo.data_corte becomes KIRVO__DATA_CORTE(). Names arrive upper-cased, so upper-case
    // comparisons are enough.
    return Rewriter(isHostSchema, [](const std::string& name) {
        return name == "KIRVO.SET_NLS_PARAMETERS" || name == "KIRVO.DATA_CORTE";
    });
}

// A wrong kind is reported without stopping, and the statement is still returned for the caller's
// check.
RewrittenStatement statementOf(const std::string& oracle) {
    // Every call builds a fresh Rewriter, so no state carries over between cases.
    const Rewritten r = makeRewriter().rewrite(oracle);
    EXPECT_EQ(r.kind, Rewritten::Kind::Statement) << oracle;
    return r.statement;
}

std::string sqlOf(const std::string& oracle) { return statementOf(oracle).sql; }

// The message of the database error the text raises, empty when it raises none.
std::string errorOf(const std::string& oracle) {
    // Only the database error is caught. Any other exception escapes and fails the test.
    try {
        makeRewriter().rewrite(oracle);
    } catch (const core::EDatabaseError& e) {
        return e.what();
    }
    // An empty result means the text rewrote without an error.
    return {};
}

struct Case {
    const char* name;
    std::string oracle;
    // The exact text expected after rewriting, blanks and line breaks included.
    std::string sqlite;
};

void expectRewrites(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The trace carries the case's name, so a failure among many cases can be found.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlOf(c.oracle), c.sqlite);
    }
}

struct Refusal {
    const char* name;
    std::string oracle;
    // The check is a substring match, so the expected part can leave out a prefix or the quoted
    // statement.
    std::string message;  // a part of the expected message
};

void expectRefusals(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = errorOf(c.oracle);
        // The actual message is printed, including when it is empty because no error was raised.
        EXPECT_NE(message.find(c.message), std::string::npos) << "message: " << message;
    }
}

}  // namespace

// A table without an alias gets its own name as alias, so references like EMPRESA.CODIGO_EMPRESA
// still resolve after the table becomes "KIRVO_FIS.EMPRESA". SYS and KIRVO_X are not host schemas
// and stay as written. UPDATE and DELETE targets get AS before the alias, and the column list of
// an INSERT is not taken for a call.
TEST(RewriterSchemaNames, BecomeQuotedUpperCaseTableNames) {
    expectRewrites({
        {"lower-case schema and table", "select descricao from kirvo_mat.camara where codigo_camara = 1",
         "select descricao from \"KIRVO_MAT.CAMARA\" CAMARA where codigo_camara = 1"},
        {"an aliased table keeps its alias", "SELECT C.DESCRICAO FROM KIRVO_MAT.CAMARA C",
         "SELECT C.DESCRICAO FROM \"KIRVO_MAT.CAMARA\" C"},
        // Oracle lets the query name a table without alias by its own name.
        {"table named by its own name",
         "SELECT RAZAO_SOCIAL DESCRICAO FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CHAVE AND "
         "KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
         "SELECT RAZAO_SOCIAL DESCRICAO FROM \"KIRVO_FIS.EMPRESA\" EMPRESA WHERE CODIGO_EMPRESA = :CHAVE AND "
         "KIRVO__PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"},
        {"every schema of the host, in any case",
         "SELECT 1 FROM Kirvo.A, kirvo_fis.B, KIRVO_VEN.C, KIRVO_MAT.D D, KIRVO_PCP.E AS X, KIRVO_PEC.F",
         "SELECT 1 FROM \"KIRVO.A\" A, \"KIRVO_FIS.B\" B, \"KIRVO_VEN.C\" C, \"KIRVO_MAT.D\" D, \"KIRVO_PCP.E\" AS X, "
         "\"KIRVO_PEC.F\" F"},
        {"other schemas are left alone", "SELECT * FROM SYS.DUAL, KIRVO_X.T", "SELECT * FROM SYS.DUAL, KIRVO_X.T"},
        {"joined tables get their name as alias",
         "select * from kirvo_mat.camara inner join kirvo_mat.endereco_almoxarifado on camara.id_camara = "
         "endereco_almoxarifado.id_camara",
         "select * from \"KIRVO_MAT.CAMARA\" CAMARA inner join \"KIRVO_MAT.ENDERECO_ALMOXARIFADO\" "
         "ENDERECO_ALMOXARIFADO on camara.id_camara = endereco_almoxarifado.id_camara"},
        {"the table of an UPDATE", "UPDATE KIRVO.KIRVO_SESSION SET C_VALUE = 'x' WHERE NAME = 'y'",
         "UPDATE \"KIRVO.KIRVO_SESSION\" AS KIRVO_SESSION SET C_VALUE = 'x' WHERE NAME = 'y'"},
        {"SQLite wants AS before the alias of an UPDATE or DELETE target", "update kirvo.t t set x = 1 where t.id = 2",
         "update \"KIRVO.T\" AS t set x = 1 where t.id = 2"},
        {"the column list of an INSERT is no call",
         "INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
         "INSERT INTO \"KIRVO.CLAUSULA_IN\" ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"},
        {"tables of a sub-select and of a union branch",
         "SELECT A FROM KIRVO.T WHERE B IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2) UNION ALL "
         "SELECT A FROM KIRVO.U",
         "SELECT A FROM \"KIRVO.T\" T WHERE B IN (SELECT NUMERO FROM \"KIRVO.CLAUSULA_IN\" CLAUSULA_IN WHERE CHAVE = "
         "2) UNION ALL SELECT A FROM \"KIRVO.U\" U"},
    });
}

// Two- and three-part routine names become one name joined by double underscores. A three-part
// name without parentheses gets "()" without consulting the catalog, as Get_Empresa shows. A
// two-part name does so only when the catalog lists it, as with kirvo.data_corte. A blank before
// the argument list is kept.
TEST(RewriterRoutines, BecomeFunctionsNamedWithDoubleUnderscores) {
    expectRewrites({
        {"schema function", "SELECT KIRVO.SO_NUMERO(V.CODIGO_PRODUTO) N FROM T V",
         "SELECT KIRVO__SO_NUMERO(V.CODIGO_PRODUTO) N FROM T V"},
        {"package function",
         "SELECT KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
         "D.FORMATACAO_LOTE  ) ETIQUETA_LOTE FROM T",
         "SELECT KIRVO_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
         "D.FORMATACAO_LOTE  ) ETIQUETA_LOTE FROM T"},
        {"package function without parentheses, mixed case", "select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual",
         "select KIRVO__PKG_KIRVO__GET_EMPRESA() EMPRESA from dual"},
        {"routine in the condition of a two-line statement",
         "SELECT LOGOTIPO FROM KIRVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KIRVO.PKG_KIRVO.GET_EMPRESA",
         "SELECT LOGOTIPO FROM \"KIRVO_FIS.EMPRESA\" EMPRESA\n WHERE CODIGO_EMPRESA = KIRVO__PKG_KIRVO__GET_EMPRESA()"},
        {"lower-case call with a numbered bind", "select kirvo.pkg_erro.mensagem_erro(:1) mensagem from dual",
         "select KIRVO__PKG_ERRO__MENSAGEM_ERRO(:1) mensagem from dual"},
        {"catalog routine without parentheses", "SELECT * FROM T WHERE D < kirvo.data_corte",
         "SELECT * FROM T WHERE D < KIRVO__DATA_CORTE()"},
        {"blank before the argument list", "SELECT KIRVO.SO_NUMERO (X) FROM T", "SELECT KIRVO__SO_NUMERO (X) FROM T"},
    });
    // functionName upper-cases the dotted name and joins its parts with "__".
    EXPECT_EQ(Rewriter::functionName("kirvo.pkg_kirvo.get_empresa"), "KIRVO__PKG_KIRVO__GET_EMPRESA");
    // Names of more than three parts are refused, not rewritten.
    expectRefusals({{"four-part name", "SELECT KIRVO.A.B.C FROM T", "Name with more than three parts: KIRVO.A.B.C"}});
}

TEST(RewriterRoutines, AsksTheCatalogInUpperCaseAboutTwoPartNamesOnly) {
    // The lambda records every name it is asked about and answers no.
    std::vector<std::string> asked;
    const Rewriter rewriter(isHostSchema, [&](const std::string& name) {
        asked.push_back(name);
        return false;
    });
    rewriter.rewrite(
        "select a from kirvo.v_posicao_etiqueta where b = kirvo.so_numero(c) and d = kirvo.pkg_kirvo.get_empresa");
    // Only the two-part name without parentheses is asked about, upper-cased. The call with
    // parentheses and the three-part name are never asked.
    EXPECT_EQ(asked, std::vector<std::string>{"KIRVO.V_POSICAO_ETIQUETA"});

    // A null catalog is accepted: tables are still quoted and aliased.
    const Rewriter withoutCatalog(isHostSchema, nullptr);
    EXPECT_EQ(withoutCatalog.rewrite("SELECT 1 FROM KIRVO.T").statement.sql, "SELECT 1 FROM \"KIRVO.T\" T");
}

// The schema predicate sees the first part of each dotted name, upper-cased, in order: "T" from
// t.a, "SALES" and "KIRVO". Only SALES qualifies, so kirvo.u stays as written.
TEST(RewriterSchemas, OnlyTheCatalogsSchemasQualifyAName) {
    std::vector<std::string> asked;
    const Rewriter rewriter(
        [&](const std::string& name) {
            asked.push_back(name);
            return name == "SALES";
        },
        nullptr);
    EXPECT_EQ(rewriter.rewrite("select t.a from sales.t, kirvo.u").statement.sql,
              "select t.a from \"SALES.T\" T, kirvo.u");
    EXPECT_EQ(asked, (std::vector<std::string>{"T", "SALES", "KIRVO"}));
}

// The bare USER keyword becomes the @USER marker. It is listed in slots but not in parameters,
// since the caller does not bind it. The quoted aliases, "USER" and "Data", are kept as written
// and recorded in quotedNames.
TEST(RewriterBinds, UserAndSysdateAreHiddenBinds) {
    const RewrittenStatement user = statementOf("select user \"USER\" from dual");
    EXPECT_EQ(user.sql, "select @USER \"USER\" from dual");
    EXPECT_TRUE(user.parameters.empty());
    EXPECT_EQ(user.slots, std::vector<std::string>{"@USER"});
    EXPECT_EQ(user.quotedNames, std::set<std::string>{"USER"});

    const RewrittenStatement date = statementOf("SELECT SYSDATE \"Data\" FROM DUAL");
    EXPECT_EQ(date.sql, "SELECT @SYSDATE \"Data\" FROM DUAL");
    EXPECT_TRUE(date.parameters.empty());
    EXPECT_EQ(date.quotedNames, std::set<std::string>{"Data"});
}

// T.USER, USER() and "USER" stay, because only the bare keyword is rewritten. :dias becomes :DIAS,
// and :Empresa and :empresa are one parameter listed once. parameters leaves out the @ markers,
// while slots holds every distinct marker in order of first appearance.
TEST(RewriterBinds, NamesAreUpperCaseAndListedOnceInOrder) {
    const RewrittenStatement s = statementOf(
        "SELECT TRIM(USER) USUARIO, T.USER, USER() F, \"USER\" FROM T WHERE D < SYSDATE - :dias AND E = :Empresa "
        "AND F = :empresa AND G = :1 AND H = sysdate");
    EXPECT_EQ(s.sql,
              "SELECT TRIM(@USER) USUARIO, T.USER, USER() F, \"USER\" FROM T WHERE D < @SYSDATE - :DIAS AND "
              "E = :EMPRESA AND F = :EMPRESA AND G = :1 AND H = @SYSDATE");
    EXPECT_EQ(s.parameters, (std::vector<std::string>{"DIAS", "EMPRESA", "1"}));
    // SQLite numbers the markers by their first appearance; executing binds by these positions.
    EXPECT_EQ(s.slots, (std::vector<std::string>{"@USER", "@SYSDATE", ":DIAS", ":EMPRESA", ":1"}));
}

// Text inside comments and after -- is left as written, so ::P_LINHA and :NOTA are not parameters.
// The P_DATA markers sit between two separate comments, in live SQL, so they are listed. Outside a
// comment, ::C becomes :C without becoming a parameter.
TEST(RewriterBinds, SwitchedOffBlockStaysACommentWithoutParameters) {
    const std::string oracle =
        "SELECT V.ID FROM KIRVO.V_POSICAO_ETIQUETA V WHERE V.TIPO = 'E'\r\n"
        "/*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA P_LINHA(R)*/\r\n"
        "/*P_DATA(I)*/ AND V.DATA_PRODUCAO BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL /*P_DATA(F)*/ -- :NOTA";
    const RewrittenStatement s = statementOf(oracle);
    EXPECT_EQ(s.sql,
              "SELECT V.ID FROM \"KIRVO.V_POSICAO_ETIQUETA\" V WHERE V.TIPO = 'E'\r\n"
              "/*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA P_LINHA(R)*/\r\n"
              "/*P_DATA(I)*/ AND V.DATA_PRODUCAO BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL /*P_DATA(F)*/ -- :NOTA");
    EXPECT_EQ(s.parameters, (std::vector<std::string>{"P_DATA_INICIAL", "P_DATA_FINAL"}));

    const RewrittenStatement colon = statementOf("SELECT A FROM T WHERE B = ::C");
    EXPECT_EQ(colon.sql, "SELECT A FROM T WHERE B = :C");
    EXPECT_TRUE(colon.parameters.empty());
}

// The empty text '' becomes NULL even where it touches a keyword, while doubled quotes stay texts.
// MINUS becomes EXCEPT except as a qualified column name. DELETE without FROM gets FROM, and its
// target gets AS with its alias or its table name.
TEST(RewriterLiterals, EmptyTextMinusAndDeleteWithoutFrom) {
    expectRewrites({
        {"the empty text is NULL", "INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , '' )",
         "INSERT INTO \"KIRVO.CLAUSULA_IN\" ( CHAVE , CARACTER ) VALUES ( :CHAVE , NULL )"},
        {"the empty text next to names", "SELECT ''FROM DUAL WHERE A=''AND B=1",
         "SELECT NULL FROM DUAL WHERE A=NULL AND B=1"},
        {"a blank and quotes are texts", "SELECT ' ', '''', 'a''''b' FROM DUAL",
         "SELECT ' ', '''', 'a''''b' FROM DUAL"},
        {"MINUS", "SELECT A FROM T minus SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
        {"a column named MINUS", "SELECT T.MINUS FROM T", "SELECT T.MINUS FROM T"},
        {"delete by pattern", "delete kirvo.kirvo_session where name like '*BDE*%'",
         "delete FROM \"KIRVO.KIRVO_SESSION\" AS KIRVO_SESSION where name like '*BDE*%'"},
        {"delete by key", "DELETE KIRVO.CLAUSULA_IN WHERE CHAVE = :Chave",
         "DELETE FROM \"KIRVO.CLAUSULA_IN\" AS CLAUSULA_IN WHERE CHAVE = :CHAVE"},
        {"delete of a whole table", "DELETE KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO",
         "DELETE FROM \"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" AS INCONSISTENCIA_CONTABILIZACAO"},
        {"delete with FROM", "DELETE FROM T WHERE X = 1", "DELETE FROM T WHERE X = 1"},
        {"delete with an alias", "DELETE KIRVO.T X WHERE X.A = 1", "DELETE FROM \"KIRVO.T\" AS X WHERE X.A = 1"},
    });
}

// Each chain of || becomes one ORA_CONCAT call with its operands in order, and the rewrites inside
// an operand, NVL to IFNULL or DECODE to CASE, still happen. A windowed SUM operand is wrapped in
// ORA_NUMBER_TEXT with the session's numeric characters. A parenthesised chain beside + is read
// back as a number with ORA_TEXT_NUMBER.
TEST(RewriterConcatenation, ChainsBecomeOneCall) {
    expectRewrites({
        {"company caption",
         "SELECT '(' || TO_CHAR(1,'09') || ') - ' || RAZAO_SOCIAL FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1",
         "SELECT ORA_CONCAT('(', TO_CHAR(1,'09'), ') - ', RAZAO_SOCIAL) FROM \"KIRVO_FIS.EMPRESA\" EMPRESA WHERE "
         "CODIGO_EMPRESA = 1"},
        {"chain followed by an alias", "SELECT CODIGO_LINHA||' '||DESCRICAO_LINHA DESCRICAO_LINHA FROM TM",
         "SELECT ORA_CONCAT(CODIGO_LINHA, ' ', DESCRICAO_LINHA) DESCRICAO_LINHA FROM TM"},
        {"function operand",
         "SELECT CODIGO_PAIS || ' ' || NVL(DESCRICAO_PAIS, 'Mercado Interno') DESCRICAO_PAIS FROM TM",
         "SELECT ORA_CONCAT(CODIGO_PAIS, ' ', IFNULL(DESCRICAO_PAIS, 'Mercado Interno')) DESCRICAO_PAIS FROM TM"},
        {"chain inside DECODE",
         "SELECT DECODE(TMP.NUMERO_CAMARA,NULL,TMP.DESCRICAO_CAMARA,TMP.CODIGO_CAMARA||' '||TMP.DESCRICAO_CAMARA) "
         "DESCRICAO_CAMARA FROM TMP",
         "SELECT CASE WHEN (TMP.NUMERO_CAMARA) IS (NULL) THEN (TMP.DESCRICAO_CAMARA) ELSE "
         "(ORA_CONCAT(TMP.CODIGO_CAMARA, ' ', TMP.DESCRICAO_CAMARA)) END DESCRICAO_CAMARA FROM TMP"},
        {"padded code", "SELECT LPAD(TMP.CODIGO_PRODUTO,10,0)||' '||TMP.DESCRICAO_PRODUTO FROM TMP",
         "SELECT ORA_CONCAT(LPAD(TMP.CODIGO_PRODUTO,10,0), ' ', TMP.DESCRICAO_PRODUTO) FROM TMP"},
        {"chain inside CASE",
         "select case when :p_listar_sequencia_abate = 1 then to_char(sequencia_abate) else CODIGO_CAMARA || ' ' || "
         "DESCRICAO_CAMARA end DESCRICAO_CAMARA from tm",
         "select case when :P_LISTAR_SEQUENCIA_ABATE = 1 then to_char(sequencia_abate) else "
         "ORA_CONCAT(CODIGO_CAMARA, ' ', DESCRICAO_CAMARA) end DESCRICAO_CAMARA from tm"},
        {"CASE, windowed sum and quoted name as operands",
         "SELECT CASE WHEN A = 1 THEN 'x' END || '-' || \"Nome\", SUM(X) OVER (PARTITION BY Y) || 'kg' FROM T",
         "SELECT ORA_CONCAT(CASE WHEN A = 1 THEN 'x' END, '-', \"Nome\"), ORA_CONCAT(ORA_NUMBER_TEXT(SUM(X) OVER "
         "(PARTITION BY Y), @NLS_NUMERIC_CHARACTERS), "
         "'kg') FROM T"},
        {"signed operands", "SELECT 'n' || -1, -1 || 'x' FROM DUAL",
         "SELECT ORA_CONCAT('n', -1), ORA_CONCAT(-1, 'x') FROM DUAL"},
        {"parenthesised chain beside arithmetic: a text read as a number", "SELECT (A || B) + 1, 1 + (A || B) FROM T",
         "SELECT ORA_TEXT_NUMBER((ORA_CONCAT(A, B)), @NLS_NUMERIC_CHARACTERS) + 1, "
         "1 + ORA_TEXT_NUMBER((ORA_CONCAT(A, B)), @NLS_NUMERIC_CHARACTERS) FROM T"},
        {"chains in a list and in a condition", "SELECT A || B, C || D FROM T WHERE A || 'x' = :P",
         "SELECT ORA_CONCAT(A, B), ORA_CONCAT(C, D) FROM T WHERE ORA_CONCAT(A, 'x') = :P"},
        {"bind and empty text operands", "SELECT :A || '' || B FROM T", "SELECT ORA_CONCAT(:A, NULL, B) FROM T"},
    });
}

// Without parentheses a chain next to + - * / is refused, and the message quotes the operator and
// the chain around it. A missing operand on either side of || has its own message.
TEST(RewriterConcatenation, RefusesAChainNextToArithmetic) {
    const std::string prefix = "Concatenation next to an arithmetic operator must be parenthesised: ";
    expectRefusals({
        {"plus before", "SELECT 1 + A || B FROM T", prefix + "+ A || B"},
        {"times after", "SELECT A || B * 2 FROM T", prefix + "A || B *"},
        {"minus after", "SELECT A || B - 1 FROM T", prefix + "A || B -"},
        {"division after", "SELECT A || B / 2 FROM T", prefix + "A || B /"},
        {"minus before a negative operand", "SELECT X - -A || B FROM T", prefix + "- -A || B"},
        {"left operand missing", "SELECT || 'a' FROM T", "Concatenation operator || without a left operand"},
        {"right operand missing", "SELECT 'a' || FROM T", "Concatenation operator || without a right operand"},
    });
}

// " * 1.0" is put before each "/", so 55/3 divides as reals, 18.333..., not 18. A divisor that is
// an aggregate is wrapped in ORA_DIVISOR, while a literal 2 is not. Slashes inside literals and
// comments are left as written.
TEST(RewriterDivision, DividesAsReals) {
    expectRewrites({
        {"integers", "SELECT 55/3 FROM DUAL", "SELECT 55 * 1.0 /3 FROM DUAL"},
        {"average weight", "SELECT SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA FROM T",
         "SELECT SUM(IFNULL(PESO,0)) * 1.0 / ORA_DIVISOR(COUNT(IFNULL(PESO,0))) MEDIA FROM T"},
        {"slashes in literals and comments", "SELECT '1/2', A /* a/b */ / 2 FROM T -- c/d",
         "SELECT '1/2', A /* a/b */ * 1.0 / 2 FROM T -- c/d"},
    });
}

// DESC gets NULLS FIRST and ASC or no direction gets NULLS LAST, while an explicit NULLS clause
// stays. A term ends at a comma, a window frame, the closing parenthesis of a sub-select or a
// comment. Inside a switched-on block, between (I) and (F), the terms are rewritten; a
// switched-off (R) block stays a comment.
TEST(RewriterOrderBy, PlacesNullsAsOracleDoes) {
    expectRewrites({
        {"directions", "SELECT A FROM T ORDER BY A DESC, B ASC, C, D NULLS FIRST, E DESC NULLS LAST",
         "SELECT A FROM T ORDER BY A DESC NULLS FIRST, B ASC NULLS LAST, C NULLS LAST, D NULLS FIRST, E DESC NULLS "
         "LAST"},
        {"terms on several lines",
         "select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from "
         "kirvo_fis.inconsistencia_contabilizacao i\r\norder by i.data,\r\n         i.especie",
         "select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from "
         "\"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" i\r\norder by i.data NULLS LAST,\r\n         i.especie NULLS "
         "LAST"},
        {"window order", "SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B DESC) RN FROM T",
         "SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B DESC NULLS FIRST) RN FROM T"},
        {"a window frame ends the terms",
         "SELECT SUM(X) OVER (ORDER BY D ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T",
         "SELECT SUM(X) OVER (ORDER BY D NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T"},
        {"a sub-select's order ends at its parenthesis",
         "SELECT * FROM (SELECT A FROM T ORDER BY A) X ORDER BY A DESC -- last",
         "SELECT * FROM (SELECT A FROM T ORDER BY A NULLS LAST) X ORDER BY A DESC NULLS FIRST -- last"},
        {"order of a union", "SELECT A FROM T UNION ALL SELECT B FROM U ORDER BY 1",
         "SELECT A FROM T UNION ALL SELECT B FROM U ORDER BY 1 NULLS LAST"},
        {"switched-on and switched-off order blocks",
         "SELECT TM.A FROM TM\n/*P_ORDER_CODIGO(I)*/ ORDER BY TM.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO) "
         "/*P_ORDER_CODIGO(F)*/\n/*P_ORDER_DESCRICAO(R) ORDER BY TM.DESC_LINHA P_ORDER_DESCRICAO(R)*/",
         "SELECT TM.A FROM TM\n/*P_ORDER_CODIGO(I)*/ ORDER BY TM.CODIGO_LINHA NULLS LAST, "
         "TO_NUMBER(TM.CODIGO_PRODUTO) NULLS LAST /*P_ORDER_CODIGO(F)*/\n/*P_ORDER_DESCRICAO(R) ORDER BY "
         "TM.DESC_LINHA P_ORDER_DESCRICAO(R)*/"},
        {"function terms", "SELECT 1 FROM TM ORDER BY LPAD(TM.CODIGO_NOMENCLATURA,10,0), LPAD(TM.CODIGO_LINHA,10,0)",
         "SELECT 1 FROM TM ORDER BY LPAD(TM.CODIGO_NOMENCLATURA,10,0) NULLS LAST, LPAD(TM.CODIGO_LINHA,10,0) NULLS "
         "LAST"},
    });
}

// DECODE becomes CASE with IS, so a NULL search value matches a null subject, and '' counts as
// NULL. When the first search value is a number, the subject is cast AS NUMERIC in every WHEN. A
// literal subject or a text search value is compared as it is. In the nested case only the inner
// subject B is cast, since the outer search value is an expression.
TEST(RewriterDecode, BecomesCaseWithNullMatchingNull) {
    struct Expression {
        const char* oracle;
        const char* sqlite;
    };
    const Expression expressions[] = {
        // The measures of the stock summaries.
        {"COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0)))",
         "COUNT(CASE WHEN (ID_CAMARA) IS (NULL) THEN (IFNULL(PESO,0)) END)"},
        {"SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0)))", "SUM(CASE WHEN (ID_CAMARA) IS (NULL) THEN (IFNULL(PESO,0)) END)"},
        {"COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0)))",
         "COUNT(CASE WHEN (ID_CAMARA) IS (NULL) THEN (NULL) ELSE (IFNULL(PESO,0)) END)"},
        {"SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0)))",
         "SUM(CASE WHEN (ID_CAMARA) IS (NULL) THEN (NULL) ELSE (IFNULL(PESO,0)) END)"},
        {"COUNT(NVL(PESO,0))", "COUNT(IFNULL(PESO,0))"},
        {"SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0))", "SUM(IFNULL(PESO,0)) * 1.0 / ORA_DIVISOR(COUNT(IFNULL(PESO,0)))"},
        {"SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(QUANTIDADE,0)))",
         "SUM(CASE WHEN (ID_CAMARA) IS (NULL) THEN (NULL) ELSE (IFNULL(QUANTIDADE,0)) END)"},
        {"SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL))",
         "SUM(CASE WHEN (ID_CAMARA) IS (NULL) THEN (IFNULL(QUANTIDADE,0)) ELSE (NULL) END)"},
        {"SUM(DECODE(ID_CAMARA,NULL,QUANTIDADE))", "SUM(CASE WHEN (ID_CAMARA) IS (NULL) THEN (QUANTIDADE) END)"},
        // The empty text is NULL, so it matches a null value.
        {"DECODE(RASTREABILIDADE, '', '-', RASTREABILIDADE)",
         "CASE WHEN (RASTREABILIDADE) IS (NULL) THEN ('-') ELSE (RASTREABILIDADE) END"},
        {"DECODE(C.CODIGO_CAMARA,'',0,1)", "CASE WHEN (C.CODIGO_CAMARA) IS (NULL) THEN (0) ELSE (1) END"},
        // A numeric first search value compares the subject as a number.
        {"DECODE(TMP.ID_PALLET, 0, 'Sem Pallet', TMP.ID_PALLET)",
         "CASE WHEN CAST((TMP.ID_PALLET) AS NUMERIC) IS (0) THEN ('Sem Pallet') ELSE (TMP.ID_PALLET) END"},
        {"DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)",
         "CASE WHEN CAST((:P_CODIGO_PRODUTO) AS NUMERIC) IS (0) THEN (V.CODIGO_PRODUTO) ELSE (:P_CODIGO_PRODUTO) END"},
        {"DECODE(:FILTRA_DATA_BASE, 1, (TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE)), (TRUNC(V.DATA_VALIDADE) - "
         "TRUNC(SYSDATE)))+1",
         "CASE WHEN CAST((:FILTRA_DATA_BASE) AS NUMERIC) IS (1) THEN ((TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE))) "
         "ELSE ((TRUNC(V.DATA_VALIDADE) - TRUNC(@SYSDATE))) END+1"},
        {"DECODE(X, -1, 'neg', 0, 'zero', 'pos')",
         "CASE WHEN CAST((X) AS NUMERIC) IS (-1) THEN ('neg') WHEN CAST((X) AS NUMERIC) IS (0) THEN ('zero') ELSE "
         "('pos') END"},
        {"decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara)",
         "CASE WHEN CAST((IFNULL(:CODIGO_CAMARA,0)) AS NUMERIC) IS (0) THEN (c.codigo_camara) ELSE (:CODIGO_CAMARA) "
         "END"},
        // A literal subject or a text search value is compared as it is.
        {"DECODE(1, 1, 'a')", "CASE WHEN (1) IS (1) THEN ('a') END"},
        {"DECODE(DESC_CLASSIFICACAO,' ','Não Identificada', DESC_CLASSIFICACAO)",
         "CASE WHEN (DESC_CLASSIFICACAO) IS (' ') THEN ('Não Identificada') ELSE (DESC_CLASSIFICACAO) END"},
        {"DECODE(A, DECODE(B, 1, 2), 3)",
         "CASE WHEN (A) IS (CASE WHEN CAST((B) AS NUMERIC) IS (1) THEN (2) END) THEN (3) END"},
        {"nvl(a, b)", "IFNULL(a, b)"},
        {"TRUNC(SYSDATE), TO_CHAR(X,'09'), TO_NUMBER(Y), SUBSTR(Z,1,2), TRIM(A), LTRIM(A), RTRIM(A), LPAD(B,10,0), "
         "RPAD(B,10), UPPER(C), LOWER(C), REGEXP_REPLACE(D,'[^0-9]'), INSTR(E,'x'), REPLACE(F,'a','b'), LEAST(1,2), "
         "GREATEST(1,2)",
         "TRUNC(@SYSDATE), TO_CHAR(X,'09'), TO_NUMBER(Y), SUBSTR(Z,1,2), TRIM(A), LTRIM(A), RTRIM(A), LPAD(B,10,0), "
         "RPAD(B,10), UPPER(C), LOWER(C), REGEXP_REPLACE(D,'[^0-9]'), INSTR(E,'x'), REPLACE(F,'a','b'), LEAST(1,2), "
         "GREATEST(1,2)"},
    };
    // Each expression is wrapped in the same SELECT ... FROM TM, so the expected text needs the
    // same wrapping.
    for (const Expression& x : expressions) {
        SCOPED_TRACE(x.oracle);
        EXPECT_EQ(sqlOf(std::string("SELECT ") + x.oracle + " FROM TM"),
                  std::string("SELECT ") + x.sqlite + " FROM TM");
    }
    // A DECODE with fewer than three arguments, or with an empty argument, is refused with the
    // call quoted.
    expectRefusals({
        {"two arguments", "SELECT DECODE(A, 1) FROM T", "DECODE needs at least three arguments: DECODE(A, 1)"},
        {"empty argument", "SELECT DECODE(A,,1) FROM T", "Empty argument in DECODE(A,,1)"},
    });
}

// A table whose columns carry (+) becomes a LEFT JOIN after the tables it depends on, even when
// the list names it first. Conditions with markers go into its ON, and the others stay in WHERE.
// The AND of BETWEEN is not taken as a condition separator. An emptied WHERE is dropped, and
// comments stay with their conditions. Joins follow what their conditions name: Q, then R, then
// NA_B.
TEST(RewriterOuterJoins, BecomeLeftJoins) {
    expectRewrites({
        {"outer-joined room",
         "SELECT V.ID, CA.DESCRICAO FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.CAMARA CA WHERE V.ID_CAMARA = "
         "CA.ID_CAMARA(+) AND V.TIPO = 'E'",
         "SELECT V.ID, CA.DESCRICAO FROM \"KIRVO.V_POSICAO_ETIQUETA\" V LEFT JOIN \"KIRVO_MAT.CAMARA\" CA ON "
         "(V.ID_CAMARA = CA.ID_CAMARA) WHERE V.TIPO = 'E'"},
        {"the outer table first in the list, marker after a blank",
         "SELECT 1 FROM KIRVO_MAT.ALMOXARIFADO A, KIRVO.V_POSICAO_ETIQUETA V WHERE V.CODIGO_ALMOXARIFADO = "
         "A.CODIGO_ALMOXARIFADO (+)",
         "SELECT 1 FROM \"KIRVO.V_POSICAO_ETIQUETA\" V LEFT JOIN \"KIRVO_MAT.ALMOXARIFADO\" A ON "
         "(V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO)"},
        // Oracle applies a condition without marker after the join, one with markers as part of it.
        {"conditions in the join and after it",
         "SELECT 1 FROM V, CA WHERE V.ID_CAMARA = CA.ID_CAMARA(+) AND NVL(CA.NAO_DISPONIVEL_VENDA,0) = 0 AND "
         "nvl(ca.banda(+),1) = 1",
         "SELECT 1 FROM V LEFT JOIN CA ON (V.ID_CAMARA = CA.ID_CAMARA) AND (IFNULL(ca.banda,1) = 1) WHERE "
         "IFNULL(CA.NAO_DISPONIVEL_VENDA,0) = 0"},
        {"outer joins ordered by what their conditions name",
         "SELECT V.ID FROM KIRVO_PEC.NOMENCLATURA_ABATE NA_B, KIRVO.V_POSICAO_ETIQUETA V, KIRVO_PCP.QUARTEIO Q, "
         "KIRVO_PEC.REGISTRO_ABATE R WHERE Q.ID_LOTE_ENTRADA (+) = V.ID AND R.ID_REGISTRO_ABATE (+) = "
         "Q.ID_REGISTRO_ABATE AND NA_B.ID_NOMENCLATURA_ABATE(+) = "
         "NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE) and nvl(q.banda(+),1) = 1",
         "SELECT V.ID FROM \"KIRVO.V_POSICAO_ETIQUETA\" V LEFT JOIN \"KIRVO_PCP.QUARTEIO\" Q ON (Q.ID_LOTE_ENTRADA  = "
         "V.ID) AND (IFNULL(q.banda,1) = 1) LEFT JOIN \"KIRVO_PEC.REGISTRO_ABATE\" R ON (R.ID_REGISTRO_ABATE  = "
         "Q.ID_REGISTRO_ABATE) LEFT JOIN \"KIRVO_PEC.NOMENCLATURA_ABATE\" NA_B ON (NA_B.ID_NOMENCLATURA_ABATE = "
         "IFNULL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE))"},
        {"the AND of BETWEEN stays", "SELECT 1 FROM V, CA WHERE V.D BETWEEN :A AND :B AND V.C = CA.C(+)",
         "SELECT 1 FROM V LEFT JOIN CA ON (V.C = CA.C) WHERE V.D BETWEEN :A AND :B"},
        {"an empty WHERE goes, GROUP BY and ORDER BY stay",
         "SELECT V.ID, COUNT(*) FROM V, CA WHERE V.C = CA.C(+)\nGROUP BY V.ID ORDER BY V.ID",
         "SELECT V.ID, COUNT(*) FROM V LEFT JOIN CA ON (V.C = CA.C)\nGROUP BY V.ID ORDER BY V.ID NULLS LAST"},
        {"outer-joined inline view", "SELECT 1 FROM V, (SELECT ID, MAX(X) M FROM W GROUP BY ID) C WHERE C.ID(+) = V.ID",
         "SELECT 1 FROM V LEFT JOIN (SELECT ID, MAX(X) M FROM W GROUP BY ID) C ON (C.ID = V.ID)"},
        {"markers of a sub-select stay in it",
         "SELECT 1 FROM X WHERE EXISTS (SELECT 1 FROM KIRVO.U U, KIRVO.W W WHERE U.A = W.A(+) AND U.A = X.A)",
         "SELECT 1 FROM X WHERE EXISTS (SELECT 1 FROM \"KIRVO.U\" U LEFT JOIN \"KIRVO.W\" W ON (U.A = W.A) WHERE "
         "U.A = X.A)"},
        {"comments travel with their condition",
         "SELECT 1 FROM V, CA WHERE V.A = 1 /*P_X(I)*/ AND CA.ID(+) = V.C /*P_X(F)*/\n  -- note\n  AND V.B = 2",
         "SELECT 1 FROM V LEFT JOIN CA ON (CA.ID = V.C /*P_X(F)*/\n  -- note\n) WHERE V.A = 1 /*P_X(I)*/ AND V.B = 2"},
        {"a JOIN list is left alone",
         "select e.busca from kirvo_mat.camara c inner join kirvo_mat.endereco_almoxarifado e on c.id_camara = "
         "e.id_camara where c.codigo_camara = 1",
         "select e.busca from \"KIRVO_MAT.CAMARA\" c inner join \"KIRVO_MAT.ENDERECO_ALMOXARIFADO\" e on c.id_camara "
         "= e.id_camara where c.codigo_camara = 1"},
        {"a view's query", "CREATE VIEW KIRVO.V_X AS SELECT V.ID FROM KIRVO.T V, KIRVO.U U WHERE V.ID = U.ID(+)",
         "CREATE VIEW \"KIRVO.V_X\" AS SELECT V.ID FROM \"KIRVO.T\" V LEFT JOIN \"KIRVO.U\" U ON (V.ID = U.ID)"},
    });
}

// Each refusal gives its own message: markers on both sides, an alias outside the FROM list, OR,
// an unqualified column, markers outside WHERE, a cycle, and no inner table left.
TEST(RewriterOuterJoins, RefusesWhatOracleWouldNotJoin) {
    expectRefusals({
        {"markers on two tables", "SELECT 1 FROM A, B WHERE A.X(+) = B.X(+)",
         "Outer-join markers (+) on two tables in one condition: A.X(+) = B.X(+)"},
        {"alias not in the list", "SELECT 1 FROM A, B WHERE Z.X(+) = A.X",
         "Outer-join marker (+) on Z, which is no table of the FROM list"},
        {"OR", "SELECT 1 FROM A, B WHERE A.X(+) = B.X OR A.Y = 1",
         "Outer-join marker (+) in a WHERE clause joined by OR"},
        {"unqualified column", "SELECT 1 FROM A, B WHERE X(+) = B.X",
         "Outer-join marker (+) must follow a column qualified by its table alias: X(+)"},
        {"JOIN list", "select x from a join b on a.x = b.x where a.y = b.y(+)",
         "Outer-join marker (+) is understood only in the WHERE clause"},
        {"marker in the select list", "SELECT A.X(+) FROM A, B WHERE A.X = B.X",
         "Outer-join marker (+) is understood only in the WHERE clause"},
        {"cycle", "SELECT 1 FROM A, B, C WHERE A.X = B.X(+) AND B.Y(+) = C.Y AND C.Z(+) = B.Z",
         "Outer joins (+) form a cycle between B, C"},
        {"no table left to join to", "SELECT 1 FROM A WHERE A.X(+) = 1", "Outer-join markers (+) on every table"},
    });
}

// Calls become steps with isCall set and an upper-cased routine name. Each argument becomes its
// own "SELECT <expr>" with its parameters. A routine without parentheses is a call with no
// arguments, and a DELETE inside a block becomes a statement step.
TEST(RewriterBlocks, SplitsStepsIntoCallsAndStatements) {
    const Rewritten company = makeRewriter().rewrite("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;");
    ASSERT_EQ(company.kind, Rewritten::Kind::Block);
    ASSERT_EQ(company.steps.size(), 1u);
    EXPECT_TRUE(company.steps[0].isCall);
    EXPECT_EQ(company.steps[0].routine, "KIRVO.PKG_KIRVO.SET_EMPRESA");
    ASSERT_EQ(company.steps[0].args.size(), 1u);
    EXPECT_EQ(company.steps[0].args[0].sql, "SELECT :EMPRESA");
    EXPECT_EQ(company.steps[0].args[0].parameters, std::vector<std::string>{"EMPRESA"});

    const Rewritten nls = makeRewriter().rewrite("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    ASSERT_EQ(nls.steps.size(), 1u);
    EXPECT_TRUE(nls.steps[0].isCall);
    EXPECT_EQ(nls.steps[0].routine, "KIRVO.SET_NLS_PARAMETERS");
    EXPECT_TRUE(nls.steps[0].args.empty());

    const Rewritten clear =
        makeRewriter().rewrite(std::string("BEGIN") + "  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                               "  DELETE KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
    ASSERT_EQ(clear.kind, Rewritten::Kind::Block);
    ASSERT_EQ(clear.steps.size(), 2u);
    EXPECT_TRUE(clear.steps[0].isCall);
    EXPECT_EQ(clear.steps[0].routine, "KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    EXPECT_FALSE(clear.steps[1].isCall);
    EXPECT_EQ(clear.steps[1].statement.sql,
              "DELETE FROM \"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" AS INCONSISTENCIA_CONTABILIZACAO");
}

// "null;" yields no step, so the five statements give four steps: a call, the UPDATE, a call to
// GRAVA and COMMIT. Every argument is rewritten as a query, including the sub-select's table. The
// closing END may come without a semicolon.
TEST(RewriterBlocks, RewritesEveryArgumentAndStatement) {
    const Rewritten r = makeRewriter().rewrite(
        "begin\n"
        "  kirvo.pkg_x.grava(:a, 'x' || :b, nvl(:c, 0), (select max(id) from kirvo.t));\n"
        "  null;\n"
        "  update kirvo.t set x = :a where id = 1;\n"
        "  GRAVA(1); COMMIT;\n"
        "end");
    ASSERT_EQ(r.kind, Rewritten::Kind::Block);
    ASSERT_EQ(r.steps.size(), 4u);
    EXPECT_EQ(r.steps[0].routine, "KIRVO.PKG_X.GRAVA");
    ASSERT_EQ(r.steps[0].args.size(), 4u);
    EXPECT_EQ(r.steps[0].args[0].sql, "SELECT :A");
    EXPECT_EQ(r.steps[0].args[1].sql, "SELECT ORA_CONCAT('x', :B)");
    EXPECT_EQ(r.steps[0].args[1].parameters, std::vector<std::string>{"B"});
    EXPECT_EQ(r.steps[0].args[2].sql, "SELECT IFNULL(:C, 0)");
    EXPECT_EQ(r.steps[0].args[3].sql, "SELECT (select max(id) from \"KIRVO.T\" T)");
    EXPECT_FALSE(r.steps[1].isCall);
    EXPECT_EQ(r.steps[1].statement.sql, "update \"KIRVO.T\" AS T set x = :A where id = 1");
    EXPECT_TRUE(r.steps[2].isCall);
    EXPECT_EQ(r.steps[2].routine, "GRAVA");
    EXPECT_FALSE(r.steps[3].isCall);
    EXPECT_EQ(r.steps[3].statement.sql, "COMMIT");

    // A block holding only "null;" gives an empty list of steps.
    EXPECT_TRUE(makeRewriter().rewrite("begin null; end;").steps.empty());
    // A missing END, an empty call argument and a nested BEGIN are refused.
    expectRefusals({
        {"no END", "BEGIN KIRVO.X(1);", "Anonymous block without END"},
        {"nothing but BEGIN", "BEGIN;", "Anonymous block without END"},
        {"empty argument", "BEGIN KIRVO.X(1,); END;", "Empty argument in the call of KIRVO.X"},
        {"nested block", "BEGIN BEGIN KIRVO.X(1); END; END;", "Nested block in an anonymous block: BEGIN KIRVO.X(1)"},
    });
}

// The role is upper-cased. The password keeps its case, loses its surrounding double quotes and
// keeps any character written after BY. A trailing semicolon, extra blanks, tabs, line breaks and
// a leading comment are accepted.
TEST(RewriterSetRole, ReadsRoleAndPassword) {
    struct RoleCase {
        const char* sql;
        const char* role;
        const char* password;
    };
    const RoleCase cases[] = {
        {"SET ROLE KIRVO_USER IDENTIFIED BY secret", "KIRVO_USER", "secret"},
        {"set role kirvo_user identified by \"Se Cr3t\";", "KIRVO_USER", "Se Cr3t"},
        {"  SET  ROLE\tKirvo_User\r\nIDENTIFIED BY MixedCase1 ", "KIRVO_USER", "MixedCase1"},
        {"/* role */ SET ROLE R IDENTIFIED BY p@ss'word", "R", "p@ss'word"},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const Rewritten r = makeRewriter().rewrite(c.sql);
        EXPECT_EQ(r.kind, Rewritten::Kind::SetRole);
        EXPECT_EQ(r.role, c.role);
        EXPECT_EQ(r.password, c.password);
    }
}

// Every malformed form gets one fixed message that quotes no part of the statement, so the
// password text never shows up in it.
TEST(RewriterSetRole, MalformedStatementNeverShowsThePassword) {
    const char* malformed[] = {
        "SET ROLE KIRVO_USER secret",
        "SET ROLE KIRVO_USER IDENTIFIED secret",
        "SET ROLE KIRVO_USER IDENTIFIED BY",
        "SET ROLE KIRVO_USER IDENTIFIED BY secret extra",
        "SET ROLE KIRVO_USER IDENTIFIED BY \"secret",
        "SET ROLE IDENTIFIED BY secret",
        "SET ROLE",
    };
    for (const char* sql : malformed) {
        SCOPED_TRACE(sql);
        const std::string message = errorOf(sql);
        EXPECT_EQ(message, "Malformed SET ROLE statement: expected SET ROLE <role> IDENTIFIED BY <password>");
        EXPECT_EQ(message.find("secret"), std::string::npos);
    }
}

// Types such as NUMBER(10), VARCHAR2, DATE and BLOB, WITH, CASE, EXISTS, GROUP BY and HAVING pass
// through. Only host-schema table names change.
TEST(RewriterPassThrough, KeepsEverythingElse) {
    expectRewrites({
        {"table with Oracle types",
         "CREATE TABLE KIRVO_MAT.CAMARA (ID_CAMARA NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(60), DATA_CRIACAO DATE, "
         "FOTO BLOB)",
         "CREATE TABLE \"KIRVO_MAT.CAMARA\" (ID_CAMARA NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(60), DATA_CRIACAO "
         "DATE, FOTO BLOB)"},
        {"WITH", "WITH X AS (SELECT A FROM KIRVO.T WHERE B = 1) SELECT * FROM X",
         "WITH X AS (SELECT A FROM \"KIRVO.T\" T WHERE B = 1) SELECT * FROM X"},
        {"CASE, EXISTS, GROUP BY, HAVING",
         "SELECT A, CASE WHEN EXISTS (SELECT 1 FROM U WHERE U.A = T.A) THEN 1 ELSE 0 END F FROM T GROUP BY A HAVING "
         "COUNT(*) > 1",
         "SELECT A, CASE WHEN EXISTS (SELECT 1 FROM U WHERE U.A = T.A) THEN 1 ELSE 0 END F FROM T GROUP BY A HAVING "
         "COUNT(*) > 1"},
        {"INSERT from a query", "INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 2, CODIGO_SIF FROM KIRVO_MAT.SIF",
         "INSERT INTO \"KIRVO.CLAUSULA_IN\" (CHAVE, NUMERO) SELECT 2, CODIGO_SIF FROM \"KIRVO_MAT.SIF\" SIF"},
    });
    // Quoted aliases, accents included, are collected in quotedNames. The routine call in WHERE is
    // not a parameter.
    const RewrittenStatement s = statementOf(
        "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from kirvo_fis.empresa where "
        "kirvo.permissao_empresa(empresa.codigo_empresa) = 1");
    // Only the two quoted aliases are listed; the unquoted names in the statement are not.
    EXPECT_EQ(s.quotedNames, (std::set<std::string>{"Código Empresa", "Razão Social"}));
    EXPECT_TRUE(s.parameters.empty());
}

// Unbalanced parentheses, CASE and END, and an unterminated literal are refused before any
// rewriting.
TEST(RewriterStructure, RefusesUnbalancedText) {
    expectRefusals({
        {"open parenthesis", "SELECT (A FROM T", "Missing closing parenthesis"},
        {"closing parenthesis", "SELECT A) FROM T", "Closing parenthesis without an opening one"},
        {"CASE without END", "SELECT CASE WHEN A THEN 1 FROM T", "CASE without END"},
        {"END without CASE", "SELECT A END FROM T", "END without CASE"},
        {"unterminated literal", "SELECT 'A FROM T", "Unterminated string literal"},
    });
}

// ---------------------------------------------------------------------------------------------------------
// The rewritten texts on SQLite itself.

namespace {

using Value = std::variant<std::monostate, long long, std::string>;

// Stand-in for the runtime's ORA_CONCAT: NULL counts as empty text, an empty result is NULL.
void oraConcat(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // Column text of a NULL argument comes back as a null pointer, so it adds nothing. The empty
    // result is then returned as NULL, which matches '' being NULL. For example, NOME || '' with a
    // NULL NOME gives NULL.
    std::string text;
    for (int i = 0; i < argc; ++i)
        if (const unsigned char* part = sqlite3_value_text(argv[i]))
            text += reinterpret_cast<const char*>(part);
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Stand-in for the Oracle functions the runtime registers: only their existence matters here.
void firstArgument(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The first argument is returned unchanged, or NULL when there is none. So TO_CHAR(x, '09')
    // yields x and ORA_DIVISOR(n) yields n in these runs.
    if (argc == 0)
        sqlite3_result_null(context);
    else
        sqlite3_result_value(context, argv[0]);
}

}  // namespace

// Each test gets a fresh in-memory database, closed in TearDown.
class RewriterOnSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // -1 registers the function for any number of arguments.
        sqlite3_create_function(db_, "ORA_CONCAT", -1, SQLITE_UTF8, nullptr, oraConcat, nullptr, nullptr);
        // These are the functions the rewritten texts call. Without them the statements would fail
        // to prepare with no such function.
        for (const char* name : {"TO_CHAR", "TO_NUMBER", "TRUNC", "LPAD", "ORA_DIVISOR", "ORA_TO_SECOND", "ORA_SCALAR"})
            sqlite3_create_function(db_, name, -1, SQLITE_UTF8, nullptr, firstArgument, nullptr, nullptr);
        // DUAL has no declared type and one row, as the rewritten texts expect.
        exec("CREATE TABLE DUAL (DUMMY)");
        exec("INSERT INTO DUAL VALUES ('X')");
    }
    void TearDown() override { sqlite3_close(db_); }

    // A failure reports SQLite's message and the statement. sqlite3_free accepts the null pointer
    // left when no error occurred.
    void exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
    }

    // Rows as "a|b|c", NULL spelled out. Each listed parameter must be a marker of the text.
    std::vector<std::string> rows(const std::string& oracle, const std::map<std::string, Value>& values = {}) {
        // The host text is rewritten, prepared, bound and stepped, and each row is joined with
        // '|'.
        const RewrittenStatement s = statementOf(oracle);
        sqlite3_stmt* stmt = nullptr;
        // A text that does not prepare is recorded as a failure and gives no rows.
        if (sqlite3_prepare_v2(db_, s.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << s.sql;
            return {};
        }
        // Each listed parameter must exist as a ":NAME" marker, since the index is 0 when it is
        // absent. Names without a value, and monostate values, are left unbound and so read as
        // NULL.
        for (const std::string& name : s.parameters) {
            const int index = sqlite3_bind_parameter_index(stmt, (":" + name).c_str());
            EXPECT_GT(index, 0) << name;
            const auto value = values.find(name);
            if (value == values.end())
                continue;
            if (const long long* n = std::get_if<long long>(&value->second))
                sqlite3_bind_int64(stmt, index, *n);
            if (const std::string* t = std::get_if<std::string>(&value->second))
                sqlite3_bind_text(stmt, index, t->c_str(), -1, SQLITE_TRANSIENT);
        }
        std::vector<std::string> out;
        int rc;
        // Rows are read until the step stops returning SQLITE_ROW. It must then end with
        // SQLITE_DONE and not an error.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // NULL columns print as "NULL". Other values print as SQLite's text, so a real
                // such as 5.0 keeps its ".0".
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row += (c ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL"));
            }
            out.push_back(row);
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return out;
    }

    // Opened in SetUp and closed in TearDown.
    sqlite3* db_ = nullptr;
};

// Row 6 is in storage place 2, which has no ALMOXARIFADO row, so the inner join drops it. E with
// room 110 is row 1: count 1, and no unaddressed weight since its room is set. E without a room
// code is rows 2 and 3, room 99 having no CAMARA row: count 2, weight 7, only row 2's room being
// NULL. G rows 4 and 5 pass the NVL filter with 0, counting 1 each, and only row 4 is unaddressed:
// 100.
TEST_F(RewriterOnSqlite, UnionOfOuterJoinedBranchesGivesOracleRows) {
    exec("CREATE TABLE \"KIRVO.V_POSICAO_ETIQUETA\" (ID, TIPO, ID_CAMARA, CODIGO_ALMOXARIFADO, PESO)");
    exec("CREATE TABLE \"KIRVO_MAT.CAMARA\" (ID_CAMARA, CODIGO_CAMARA, NAO_DISPONIVEL_VENDA)");
    exec("CREATE TABLE \"KIRVO_MAT.ALMOXARIFADO\" (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA)");
    // Boxes in room 10, in no room, in a room missing from the room table, in an unknown storage place;
    // carcasses in no room and in room 10.
    exec(
        "INSERT INTO \"KIRVO.V_POSICAO_ETIQUETA\" VALUES (1, 'E', 10, 1, 5), (2, 'E', NULL, 1, 7), "
        "(3, 'E', 99, 1, NULL), (6, 'E', NULL, 2, 1), (4, 'G', NULL, 1, 100), (5, 'G', 10, 1, 200)");
    exec("INSERT INTO \"KIRVO_MAT.CAMARA\" VALUES (10, 110, 0)");
    exec("INSERT INTO \"KIRVO_MAT.ALMOXARIFADO\" VALUES (1, 1)");
    // The two branches share this text and differ only in their TIPO filter and the G branch's
    // switched-on block.
    const std::string branch =
        "SELECT V.TIPO, V.ID_CAMARA, CA.CODIGO_CAMARA, V.PESO\n"
        "          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA\n"
        "         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "           AND V.ID_CAMARA = CA.ID_CAMARA(+)\n";
    const std::string oracle =
        "SELECT TM.TIPO, TM.CODIGO_CAMARA, COUNT(NVL(TM.PESO,0)) CAIXAS, SUM(DECODE(TM.ID_CAMARA,NULL,NVL(TM.PESO,0))) "
        "PESO_NAO_END\n  FROM (" +
        branch + "           AND V.TIPO = 'E'\n        UNION ALL\n        " + branch +
        "           AND V.TIPO = 'G'\n"
        "           /*P_DISPONIVEL_VENDA(I)*/ AND NVL(CA.NAO_DISPONIVEL_VENDA,0) = 0 /*P_DISPONIVEL_VENDA(F)*/) TM\n"
        " GROUP BY TM.TIPO, TM.CODIGO_CAMARA\n ORDER BY TM.TIPO, TM.CODIGO_CAMARA";
    // The LEFT JOIN comes after the last table of the comma list, and its ON still names V. The
    // marker-free conditions remain in WHERE.
    const std::string joined =
        "SELECT V.TIPO, V.ID_CAMARA, CA.CODIGO_CAMARA, V.PESO\n"
        "          FROM \"KIRVO.V_POSICAO_ETIQUETA\" V, \"KIRVO_MAT.ALMOXARIFADO\" A LEFT JOIN \"KIRVO_MAT.CAMARA\" CA "
        "ON (V.ID_CAMARA = CA.ID_CAMARA) WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND ";
    // Both branches are rewritten alike, and the filter in the switched-on block stays after the
    // join.
    EXPECT_EQ(sqlOf(oracle),
              "SELECT TM.TIPO, TM.CODIGO_CAMARA, COUNT(IFNULL(TM.PESO,0)) CAIXAS, SUM(CASE WHEN (TM.ID_CAMARA) IS "
              "(NULL) THEN (IFNULL(TM.PESO,0)) END) PESO_NAO_END\n  FROM (" +
                  joined + "V.TIPO = 'E'\n        UNION ALL\n        " + joined +
                  "V.TIPO = 'G'\n           /*P_DISPONIVEL_VENDA(I)*/ AND IFNULL(CA.NAO_DISPONIVEL_VENDA,0) = 0 "
                  "/*P_DISPONIVEL_VENDA(F)*/) TM\n GROUP BY TM.TIPO, TM.CODIGO_CAMARA\n ORDER BY TM.TIPO NULLS LAST, "
                  "TM.CODIGO_CAMARA NULLS LAST");
    // Labels without a room, or with a room missing from the room table, stay; the unknown storage place drops.
    EXPECT_EQ(rows(oracle), (std::vector<std::string>{"E|110|1|NULL", "E|NULL|2|7", "G|110|1|NULL", "G|NULL|1|100"}));
}

// Label 1 reaches NA through Q 100 and R 100. NVL(NULL, 7) is 7, which gives N7. Label 2's only Q
// row has band 2, so the marked band condition fails inside ON and the label stays, with nulls.
// Label 3 has no Q row.
TEST_F(RewriterOnSqlite, ConditionsWithMarkersJoinWithoutDroppingRows) {
    exec("CREATE TABLE V (ID)");
    exec("CREATE TABLE Q (ID_LOTE_ENTRADA, BANDA, ID_REGISTRO_ABATE)");
    exec("CREATE TABLE R (ID_REGISTRO_ABATE, ID_NOMENCLATURA_ABATE, ID_NOMENCLATURA_ABATE_B)");
    exec("CREATE TABLE NA (ID_NOMENCLATURA_ABATE, CODIGO)");
    exec("INSERT INTO V VALUES (1), (2), (3)");
    exec("INSERT INTO Q VALUES (1, 1, 100), (2, 2, 200)");
    exec("INSERT INTO R VALUES (100, 7, NULL)");
    exec("INSERT INTO NA VALUES (7, 'N7')");
    // Label 2's only quarter is of band 2: Oracle keeps the label, without quarter.
    EXPECT_EQ(rows("SELECT V.ID, Q.BANDA, NA_B.CODIGO FROM NA NA_B, V, Q, R WHERE Q.ID_LOTE_ENTRADA (+) = V.ID AND "
                   "R.ID_REGISTRO_ABATE (+) = Q.ID_REGISTRO_ABATE AND NA_B.ID_NOMENCLATURA_ABATE(+) = "
                   "NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE) AND nvl(q.banda(+),1) = 1 ORDER BY V.ID"),
              (std::vector<std::string>{"1|1|N7", "2|NULL|NULL", "3|NULL|NULL"}));
    // A condition on the outer table without marker filters after the join.
    EXPECT_EQ(rows("SELECT V.ID FROM V, Q WHERE Q.ID_LOTE_ENTRADA(+) = V.ID AND NVL(Q.BANDA, 0) <> 2 ORDER BY V.ID"),
              (std::vector<std::string>{"1", "3"}));
}

// Row 1 has ID 1, code '007', no room, weight 10 and name 'a'. Row 2 has ID 2, code '8', room 5,
// no weight and no name. Row 3 has ID 3, code 'x9', room 6, weight 2.5 and name 'c'.
TEST_F(RewriterOnSqlite, ExpressionsGiveOracleValues) {
    exec("CREATE TABLE T (ID, CODIGO TEXT, ID_CAMARA, PESO, NOME)");
    exec("INSERT INTO T VALUES (1, '007', NULL, 10, 'a'), (2, '8', 5, NULL, NULL), (3, 'x9', 6, 2.5, 'c')");
    // Digit text equals a number, NULL equals NULL; a bound digit text selects like the number.
    EXPECT_EQ(rows("SELECT ID, DECODE(CODIGO, 7, 'sete', 8, 'oito', 'outro'), DECODE(ID_CAMARA, NULL, 'sem', 'com'), "
                   "DECODE(:P, 0, 'todos', 'um') FROM T ORDER BY ID",
                   {{"P", std::string("0")}}),
              (std::vector<std::string>{"1|sete|sem|todos", "2|oito|com|todos", "3|outro|com|todos"}));
    // Only row 1 has no room, so the count is 1. The weight with a room is 0 + 2.5 = 2.5. The
    // average is (10 + 0 + 2.5) / 3 = 4.1666..., and 55/3 with * 1.0 is 18.333....
    EXPECT_EQ(
        rows("SELECT COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END, "
             "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END, SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA, "
             "55/3 FROM T"),
        (std::vector<std::string>{"1|2.5|4.16666666666667|18.3333333333333"}));
    // Row 2's NOME is NULL. The chain drops it, giving '(2) - ', and NOME || '' is NULL. DESC puts
    // NULLs first, so row 2 leads.
    EXPECT_EQ(rows("SELECT ID, '(' || ID || ') - ' || NOME, NOME || '' FROM T ORDER BY NOME DESC"),
              (std::vector<std::string>{"2|(2) - |NULL", "3|(3) - c|c", "1|(1) - a|a"}));
}

// Every table is empty, so the query only has to prepare and bind. The :P_LINHA in the select list
// is a parameter, while the one in the (R) comment is not. Parameters are listed in order of first
// appearance, the select list before the branches.
TEST_F(RewriterOnSqlite, SummaryQueryOfTheStockReportCompiles) {
    exec(
        "CREATE TABLE \"KIRVO.V_POSICAO_ETIQUETA\" (ID, ID_CAMARA, SEQUENCIAL_LINHA, CODIGO_ALMOXARIFADO, PESO, "
        "QUANTIDADE, CANCELADO, TIPO, TIPO_CLASSIFICACAO, DATA_PRODUCAO, CODIGO_PRODUTO, CODIGO_SIF, "
        "LIBERADO_ENTRADA, LIBERADO_SAIDA)");
    exec("CREATE TABLE \"KIRVO_MAT.ALMOXARIFADO\" (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA)");
    exec("CREATE TABLE \"KIRVO_MAT.CAMARA\" (ID_CAMARA, NAO_DISPONIVEL_VENDA)");
    exec("CREATE TABLE \"KIRVO_VEN.LINHA\" (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO)");
    exec("CREATE TABLE \"KIRVO_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL)");
    // A TEMP table under the same quoted name is found by the rewritten text like any other table.
    exec("CREATE TEMP TABLE \"KIRVO.CLAUSULA_IN\" (CHAVE, NUMERO, CARACTER)");
    const std::string branch =
        "SELECT /*PRG#8303*/ V.ID_CAMARA, V.ID, V.SEQUENCIAL_LINHA, LI.CODIGO_LINHA, LI.DESCRICAO DESC_LINHA, V.PESO, "
        "V.QUANTIDADE\n"
        "          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA, KIRVO_VEN.LINHA LI\n"
        "         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "           AND V.ID_CAMARA = CA.ID_CAMARA(+)\n"
        "           AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA\n"
        "           /*P_CANCELADO(I)*/ AND V.CANCELADO = 0 /*P_CANCELADO(F)*/\n"
        "           AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)\n"
        "           AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = "
        "2)) "
        "OR (:FILTRA_SIF = 0))\n"
        "           /*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA P_LINHA(R)*/\n";
    // The company caption is a chained concatenation inside a UNION ALL subquery in the select
    // list.
    const std::string oracle =
        "SELECT /*PRG#8303*/ TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA||' '||TM.DESC_LINHA DESCRICAO_LINHA,\n"
        "       COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END, SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) "
        "MEDIA,\n"
        "       SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL)) QTDE_NAO_ENDERECADAS,\n"
        "       (SELECT '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') - ' || RAZAO_SOCIAL FROM KIRVO_FIS.EMPRESA\n"
        "         WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA\n"
        "        UNION ALL SELECT '(0) - Todas ' FROM DUAL WHERE :P_CODIGO_EMPRESA = 0) P_EMPRESA,\n"
        "       :P_LINHA, :DATA_BASE, TRIM(USER) USUARIO\n"
        "  FROM (" +
        branch + "           AND V.TIPO = 'E'\n" +
        "           AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM\n"
        "        UNION ALL\n        " +
        branch + "           AND V.TIPO = 'G'\n" +
        "           AND V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)\n"
        "           AND V.DATA_PRODUCAO BETWEEN trunc(sysdate) - :P_DIA_ESTOQUE_FIM and trunc(sysdate) - "
        ":P_DIA_ESTOQUE_INI) TM\n"
        " GROUP BY TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA, TM.DESC_LINHA\n"
        "/*P_ORDER_CODIGO(I)*/ ORDER BY TM.CODIGO_LINHA /*P_ORDER_CODIGO(F)*/\n"
        "/*P_ORDER_DESCRICAO(R) ORDER BY TM.DESC_LINHA P_ORDER_DESCRICAO(R)*/";
    const RewrittenStatement s = statementOf(oracle);
    EXPECT_EQ(s.parameters,
              (std::vector<std::string>{"P_CODIGO_EMPRESA", "P_LINHA", "DATA_BASE", "P_CODIGO_PRODUTO", "FILTRA_SIF",
                                        "P_DIA_ESTOQUE_INI", "P_DIA_ESTOQUE_FIM", "FILTRA_DATA_BASE"}));
    // rows() also checks that every parameter exists as a marker. The unbound values read as NULL,
    // and with empty tables there are no rows.
    EXPECT_TRUE(rows(oracle).empty());
}

// Room 1 weighs 10 + 5 = 15 over 3 boxes, which is 5.0. The row outside any room has 3 over 3,
// which is 1.0, and the total is 18 over 6, which is 3.0. The ".0" shows that the division was
// made as reals. NULLS LAST puts the roomless row last.
TEST_F(RewriterOnSqlite, WindowTotalsOfTheRoomAndAddressBreak) {
    exec("CREATE TABLE TM (ID_CAMARA, CODIGO_ENDERECO, CAIXAS, PESO)");
    exec("INSERT INTO TM VALUES (1, 'A', 2, 10), (1, 'B', 1, 5), (NULL, NULL, 3, 3)");
    const std::string oracle =
        "SELECT TMP.ID_CAMARA, TMP.CODIGO_ENDERECO,\n"
        "       SUM(TMP.CAIXAS) OVER (PARTITION BY TMP.ID_CAMARA, TMP.CODIGO_ENDERECO) TOTAL_CAIXA_ENDERECO,\n"
        "       SUM(TMP.PESO) OVER (PARTITION BY TMP.ID_CAMARA) / SUM(TMP.CAIXAS) OVER (PARTITION BY TMP.ID_CAMARA) "
        "TOTAL_MEDIA_CAMARA,\n"
        "       SUM(TMP.PESO) OVER () / SUM(TMP.CAIXAS) OVER () TOTAL_GERAL_MEDIA\n"
        "  FROM (SELECT * FROM TM) TMP\n"
        " ORDER BY TMP.ID_CAMARA, TMP.CODIGO_ENDERECO";
    EXPECT_EQ(
        sqlOf(oracle),
        "SELECT TMP.ID_CAMARA, TMP.CODIGO_ENDERECO,\n"
        "       SUM(TMP.CAIXAS) OVER (PARTITION BY TMP.ID_CAMARA, TMP.CODIGO_ENDERECO) TOTAL_CAIXA_ENDERECO,\n"
        "       SUM(TMP.PESO) OVER (PARTITION BY TMP.ID_CAMARA) * 1.0 / ORA_DIVISOR(SUM(TMP.CAIXAS) OVER (PARTITION BY "
        "TMP.ID_CAMARA)) TOTAL_MEDIA_CAMARA,\n"
        "       SUM(TMP.PESO) OVER () * 1.0 / ORA_DIVISOR(SUM(TMP.CAIXAS) OVER ()) TOTAL_GERAL_MEDIA\n"
        "  FROM (SELECT * FROM TM) TMP\n"
        " ORDER BY TMP.ID_CAMARA NULLS LAST, TMP.CODIGO_ENDERECO NULLS LAST");
    // Rows outside any room come last, as Oracle sorts NULL.
    EXPECT_EQ(rows(oracle), (std::vector<std::string>{"1|A|2|5.0|3.0", "1|B|1|5.0|3.0", "NULL|NULL|3|1.0|3.0"}));
}

// The rewritten CREATE, INSERT, UPDATE and DELETE all run on SQLite. The UPDATE's alias C gets AS.
// The DELETE's CAMARA.ID_CAMARA resolves through the alias added from the table name.
TEST_F(RewriterOnSqlite, TablesDeclaredWithOracleTypesAreCreated) {
    exec(
        sqlOf("CREATE TABLE KIRVO_MAT.CAMARA (ID_CAMARA NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(60), DATA DATE, "
              "FOTO BLOB)"));
    exec(sqlOf("INSERT INTO KIRVO_MAT.CAMARA (ID_CAMARA, DESCRICAO) VALUES (1, 'Câmara 1')"));
    // The lower-case query is rewritten too, and camara.descricao resolves because SQLite compares
    // identifiers without regard to case.
    EXPECT_EQ(rows("SELECT camara.descricao FROM kirvo_mat.camara"), std::vector<std::string>{"Câmara 1"});
    exec(sqlOf("UPDATE KIRVO_MAT.CAMARA C SET DESCRICAO = 'x' WHERE C.ID_CAMARA = 1"));
    EXPECT_EQ(rows("SELECT DESCRICAO FROM KIRVO_MAT.CAMARA"), std::vector<std::string>{"x"});
    exec(sqlOf("DELETE KIRVO_MAT.CAMARA WHERE CAMARA.ID_CAMARA = 1"));
    EXPECT_TRUE(rows("SELECT * FROM KIRVO_MAT.CAMARA").empty());
}

// An unaliased expression is named upper-cased with blanks removed outside literals: "55/3", and
// "NVL(A,'x y')" keeping the literal's blank. Plain columns and aliased items get "", and the
// unaliased SYSDATE and routine call keep their text. With no column catalog, only the expressions
// have types: 55/3 and COUNT are NUMBER, the two dates are DATE, and the concatenation and NVL
// with text are VARCHAR2.
TEST(RewriterColumns, ExpressionsAreNamedAndTypedAsOracleDoes) {
    const Rewriter rewriter(isHostSchema,
                            [](const std::string& name) { return name == "KIRVO.PKG_KIRVO.GET_EMPRESA"; });
    const auto s = rewriter
                       .rewrite(
                           "SELECT 55 / 3, V.ID, NOME, COUNT(*) N, TRUNC(SYSDATE) HOJE, SYSDATE, "
                           "KIRVO.PKG_KIRVO.GET_EMPRESA, 'a b' || x AS Y, nvl(a, 'x y') FROM T V")
                       .statement;
    const std::vector<std::string> names = {"55/3",        "", "", "", "", "SYSDATE", "KIRVO.PKG_KIRVO.GET_EMPRESA", "",
                                            "NVL(A,'x y')"};
    // Without a catalog the columns have no type; the expressions have theirs.
    const std::vector<std::string> types = {"NUMBER", "", "", "NUMBER", "DATE", "DATE", "", "VARCHAR2", "VARCHAR2"};
    EXPECT_EQ(s.columnNames, names);
    EXPECT_EQ(s.columnTypes, types);
}

// What the type pass writes into the text, from the declared columns and the bound values' types.
TEST(RewriterTypes, ConversionsRoundingAndChecksAreWrittenOut) {
    // The third callback returns the declared columns for KIRVO.T and nullptr for any other table.
    const sql::engine::TableColumns columns = {{"D", "DATE"}, {"N", "NUMBER(10)"}, {"S", "VARCHAR2(10)"}};
    const Rewriter rewriter(
        isHostSchema, [](const std::string&) { return false; },
        [&](const std::string& table) { return table == "KIRVO.T" ? &columns : nullptr; });
    // Bind types tell the pass what each marker holds, since the text alone does not.
    const sql::engine::BindTypes binds = {{"TXT", sql::engine::SqlType::Text}, {"NUM", sql::engine::SqlType::Number}};
    // A date in a concatenation becomes TO_CHAR in the session format. D + 1 and D - D get
    // ORA_TO_SECOND, while TRUNC(D) - TRUNC(D) does not. A text compared with a DATE gets TO_DATE,
    // and a text bind against a NUMBER gets ORA_TEXT_NUMBER. A number bind against VARCHAR2 is
    // cast AS NUMERIC. NVL turns N into text after the text S, and a scalar subquery gets
    // ORA_SCALAR.
    const struct {
        const char* oracle;
        const char* sqlite;
    } cases[] = {
        {"SELECT D || '-' FROM KIRVO.T", "SELECT ORA_CONCAT(TO_CHAR(D, @NLS_DATE_FORMAT), '-') FROM \"KIRVO.T\" T"},
        {"SELECT D + 1, D - D, TRUNC(D) - TRUNC(D) FROM KIRVO.T",
         "SELECT ORA_TO_SECOND(D + 1), ORA_TO_SECOND(D - D), TRUNC(D) - TRUNC(D) FROM \"KIRVO.T\" T"},
        {"SELECT 1 FROM KIRVO.T WHERE D = '01/01/2024' AND N = :TXT AND S = :NUM",
         "SELECT 1 FROM \"KIRVO.T\" T WHERE D = TO_DATE('01/01/2024', @NLS_DATE_FORMAT) AND "
         "N = ORA_TEXT_NUMBER(:TXT, @NLS_NUMERIC_CHARACTERS) AND S = CAST(:NUM AS NUMERIC)"},
        {"SELECT NVL(S, N), N / 2, N / N FROM KIRVO.T",
         "SELECT IFNULL(S, ORA_NUMBER_TEXT(N, @NLS_NUMERIC_CHARACTERS)), N * 1.0 / 2, N * 1.0 / ORA_DIVISOR(N) "
         "FROM \"KIRVO.T\" T"},
        {"SELECT (SELECT S FROM KIRVO.T) FROM DUAL", "SELECT (SELECT ORA_SCALAR(S) FROM \"KIRVO.T\" T) FROM DUAL"},
        {"INSERT INTO KIRVO.T (D, N) VALUES (:NUM, :TXT)",
         "INSERT INTO \"KIRVO.T\" (D, N) VALUES (ORA_TO_SECOND(CAST(:NUM AS NUMERIC)), "
         "ORA_TEXT_NUMBER(:TXT, @NLS_NUMERIC_CHARACTERS))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewriter.rewrite(c.oracle, binds).statement.sql, c.sqlite) << c.oracle;
    const RewrittenStatement typed = rewriter.rewrite("SELECT D, D - D, S || N, :TXT FROM KIRVO.T", binds).statement;
    // D - D is a NUMBER, S || N is a VARCHAR2, and the text bind types its column as VARCHAR2.
    EXPECT_EQ(typed.columnTypes, (std::vector<std::string>{"DATE", "NUMBER", "VARCHAR2", "VARCHAR2"}));
}

// Names are given only for the items before a star. Once a star appears, the positions after it
// are unknown, so nothing more is named.
TEST(RewriterColumns, AStarEndsTheNamingByPosition) {
    // The columns a star brings (a sub-query's aliases, a table's columns) keep SQLite's names; the
    // positions after it are unknown.
    const Rewriter rewriter(isHostSchema, [](const std::string&) { return false; });
    EXPECT_EQ(rewriter.rewrite("SELECT * FROM (SELECT A + 1 AS X, B FROM T)").statement.columnNames,
              std::vector<std::string>{});
    EXPECT_EQ(rewriter.rewrite("SELECT 1 + 1, T.*, 2 + 2 FROM T").statement.columnNames,
              std::vector<std::string>{"1+1"});
    EXPECT_EQ(rewriter.rewrite("SELECT COUNT(*) FROM T").statement.columnNames, std::vector<std::string>{"COUNT(*)"});
}
