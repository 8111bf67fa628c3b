/*
 * Tests the Rewriter rule that closes a derived table with "LIMIT -1" when an aggregate outer
 * query reads a select-list sub-select that is correlated to the derived table's own FROM.
 * sqliteOf rewrites Oracle text to SQLite text, and limited only searches that text for the
 * clause. The first test lists when the clause is and is not added, and the second checks where it
 * lands. The DerivedTablesRows fixture builds a small data set and compares each limited query
 * with a plain twin whose outer WHERE 1 = 1 keeps the rewrite from adding the clause. In SQLite a
 * negative limit sets no bound, so both forms must return the same rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "tests/engine/EngineScratch.h"

using sql::engine::Rewriter;

namespace {

std::string sqliteOf(const std::string& oracle) {
    // The Rewriter gets two name tests: the first accepts only KIRVO, the second accepts nothing.
    const auto none = [](const std::string&) { return false; };
    const auto kirvo = [](const std::string& name) { return name == "KIRVO"; };
    return Rewriter(kirvo, none).rewrite(oracle).statement.sql;
}

// A plain text search, so a "LIMIT -1" anywhere in the output counts.
bool limited(const std::string& oracle) { return sqliteOf(oracle).find("LIMIT -1") != std::string::npos; }

// A grouping over a derived table whose select list holds a sub-select on a table of the outer level (V).
const std::string kEnablementExpression =
    "NVL((SELECT MAX(D.SIGLA) FROM KIRVO.DESTINO D, KIRVO.LOTE L"
    " WHERE L.NUMERO_CAIXA = V.NUMERO_CAIXA AND D.ID = L.ID_DESTINO), 'M.I.')";

// innerTail goes right after "KIRVO.ETIQUETA V" inside the parentheses, and outerWhere between ")
// TM" and GROUP BY; grouping(" LIMIT 5") gives "...ETIQUETA V LIMIT 5) TM" followed by the
// grouping.
std::string grouping(const std::string& innerTail = "", const std::string& outerWhere = "") {
    return "SELECT TM.PRODUTO, TM.HABILITACAO, COUNT(TM.PESO) CAIXAS, SUM(TM.PESO) PESO\n"
           "  FROM (SELECT V.PRODUTO, V.PESO, " +
           kEnablementExpression +
           " HABILITACAO\n"
           "          FROM KIRVO.ETIQUETA V" +
           innerTail + ") TM\n" + outerWhere + " GROUP BY TM.PRODUTO, TM.HABILITACAO ORDER BY TM.PRODUTO";
}

}  // namespace

TEST(DerivedTablesRewrite, OnlyAGroupingThatReadsACorrelatedSubSelectAloneGetsTheLimit) {
    struct Case {
        const char* name;
        std::string oracle;
        bool limited;
    };
    // Only the first three cases get the limit: an aggregate outer query with no WHERE of its own,
    // over one simple derived table whose correlated sub-select column is read.
    const std::vector<Case> cases = {
        {"grouping over the derived table", grouping(), true},
        {"aggregate without GROUP BY",
         "SELECT COUNT(*), MAX(TM.H) FROM (SELECT " + kEnablementExpression + " H FROM KIRVO.ETIQUETA V) TM", true},
        {"derived table with joins and a WHERE of its own",
         grouping(" JOIN KIRVO.PRODUTO P ON P.ID = V.PRODUTO WHERE V.PESO > 0"), true},
        {"outer query that is not aggregate",
         "SELECT TM.PRODUTO, TM.HABILITACAO FROM (SELECT V.PRODUTO, " + kEnablementExpression +
             " HABILITACAO FROM KIRVO.ETIQUETA V) TM ORDER BY 1",
         false},
        {"outer query with a WHERE", grouping("", " WHERE TM.PESO > 0\n"), false},
        {"derived table joined to another table",
         "SELECT TM.HABILITACAO, COUNT(*) FROM (SELECT V.PRODUTO, " + kEnablementExpression +
             " HABILITACAO FROM KIRVO.ETIQUETA V) TM, KIRVO.PRODUTO P WHERE P.ID = TM.PRODUTO GROUP BY "
             "TM.HABILITACAO",
         false},
        {"sub-select that reads only its own tables",
         "SELECT TM.PRODUTO, TM.H, COUNT(*) FROM (SELECT V.PRODUTO, (SELECT MAX(D.SIGLA) FROM KIRVO.DESTINO D) H "
         "FROM KIRVO.ETIQUETA V) TM GROUP BY TM.PRODUTO, TM.H",
         false},
        {"sub-select column the grouping never reads",
         "SELECT TM.PRODUTO, COUNT(*) FROM (SELECT V.PRODUTO, " + kEnablementExpression +
             " HABILITACAO FROM KIRVO.ETIQUETA V) TM GROUP BY TM.PRODUTO",
         false},
        {"sub-select in the WHERE, not in the select list",
         "SELECT TM.PRODUTO, COUNT(*) FROM (SELECT V.PRODUTO FROM KIRVO.ETIQUETA V WHERE EXISTS (SELECT 1 FROM "
         "KIRVO.LOTE L WHERE L.NUMERO_CAIXA = V.NUMERO_CAIXA)) TM GROUP BY TM.PRODUTO",
         false},
        {"compound derived table",
         "SELECT TM.H, COUNT(*) FROM (SELECT " + kEnablementExpression + " H FROM KIRVO.ETIQUETA V UNION ALL SELECT " +
             kEnablementExpression + " H FROM KIRVO.ETIQUETA V) TM GROUP BY TM.H",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rewritten SQL is printed so that a failure shows what the rewriter produced.
        EXPECT_EQ(limited(c.oracle), c.limited) << sqliteOf(c.oracle);
    }
}

TEST(DerivedTablesRewrite, TheLimitClosesTheDerivedTableAndNothingElseMoves) {
    // The inner WHERE ends in a line comment, so the clause must follow its newline; placed before
    // it, the comment would swallow the LIMIT and the closing parenthesis.
    const std::string sqlite = sqliteOf(grouping(" WHERE V.PESO > 0 -- kept boxes\n"));
    EXPECT_NE(sqlite.find("WHERE V.PESO > 0 -- kept boxes\n LIMIT -1) TM\n GROUP BY TM.PRODUTO, TM.HABILITACAO"),
              std::string::npos)
        << sqlite;
    // A derived table limited already keeps its own limit.
    const std::string own = sqliteOf(grouping(" LIMIT 5"));
    // The expected text shows the table name quoted in the output and the LIMIT 5 left where it
    // was.
    EXPECT_NE(own.find("KIRVO.ETIQUETA\" V LIMIT 5) TM"), std::string::npos) << own;
    EXPECT_EQ(own.find("LIMIT -1"), std::string::npos) << own;
}

// The rows of the limited form against the plain form SQLite merges into the grouping: the same query with a
// WHERE on the outer level that keeps every row, which the rewrite leaves alone.
class DerivedTablesRows : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        // DESTINO 3 has a NULL SIGLA, so its boxes get NULL from MAX, which NVL turns into 'M.I.'.
        run("CREATE TABLE KIRVO.DESTINO (ID NUMBER(10), SIGLA VARCHAR2(10))");
        run("CREATE TABLE KIRVO.LOTE (NUMERO_CAIXA VARCHAR2(20), ID_DESTINO NUMBER(10))");
        run("CREATE TABLE KIRVO.PRODUTO (ID NUMBER(10), NOME VARCHAR2(40))");
        run("CREATE TABLE KIRVO.ETIQUETA (NUMERO_CAIXA VARCHAR2(20), PRODUTO NUMBER(10), PESO NUMBER(12,3), "
            "QUANTIDADE NUMBER(10), CODIGO VARCHAR2(10))");
        run("INSERT INTO KIRVO.DESTINO (ID, SIGLA) VALUES (1, 'UE')");
        run("INSERT INTO KIRVO.DESTINO (ID, SIGLA) VALUES (2, 'CHN')");
        run("INSERT INTO KIRVO.DESTINO (ID, SIGLA) VALUES (3, NULL)");
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (10, 'Alcatra')");
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (20, 'Picanha')");
        struct Box {
            const char* numero;
            const char* product;
            const char* peso;
            const char* quantidade;
            const char* code;
            const char* destinations;  // the boxes' lots: none, one or two destinations
        };
        // A2 has destinations 1 and 2, and MAX picks 'UE' over 'CHN'; A3 has no lot and gets
        // 'M.I.'. B4 names product 30, which PRODUTO lacks, B5 and B6 have no product, B1 and B2
        // carry weights 1 and 1.0, and A1 and A4 carry codes '7' and '07'.
        const Box boxes[] = {
            {"A1", "10", "10.5", "1", "'7'", "1"}, {"A2", "10", "9.5", "2", "'7'", "1,2"},
            {"A3", "10", "NULL", "1", "'7'", ""},  {"A4", "10", "12", "NULL", "'07'", "3"},
            {"B1", "20", "1", "1", "NULL", "2"},   {"B2", "20", "1.0", "1", "NULL", "2"},
            {"B3", "20", "3.25", "3", "'8'", ""},  {"B4", "30", "4", "1", "'9'", "1"},
            {"B5", "NULL", "2", "2", "'9'", "1"},  {"B6", "NULL", "2", "2", "'9'", ""},
        };
        for (const Box& c : boxes) {
            run(std::string("INSERT INTO KIRVO.ETIQUETA (NUMERO_CAIXA, PRODUTO, PESO, QUANTIDADE, CODIGO) VALUES ('") +
                c.numero + "', " + c.product + ", " + c.peso + ", " + c.quantidade + ", " + c.code + ")");
            // Each character that is not a comma is one destination id, so ids must be single
            // digits; "1,2" inserts two LOTE rows and "" inserts none.
            for (const char* d = c.destinations; *d; ++d)
                if (*d != ',')
                    run(std::string("INSERT INTO KIRVO.LOTE (NUMERO_CAIXA, ID_DESTINO) VALUES ('") + c.numero + "', " +
                        *d + ")");
        }
    }

    struct Result {
        std::vector<std::string> names;
        std::vector<std::string> types;
        std::vector<std::vector<core::Variant>> rows;
    };

    Result rowsOf(const std::string& query) {
        Result r;
        auto cursor = owner().execute(query);
        // Column names and declared types are read before the first step, so that they are
        // compared even when no row comes back.
        for (int c = 0; c < cursor->columnCount(); ++c) {
            r.names.push_back(cursor->columnName(c));
            r.types.push_back(cursor->declaredType(c));
        }
        while (cursor->next()) {
            std::vector<core::Variant>& row = r.rows.emplace_back();
            for (int c = 0; c < cursor->columnCount(); ++c)
                row.push_back(cursor->value(c));
        }
        return r;
    }

    void expectSameRows(const std::string& limitedQuery, const std::string& plainQuery) {
        // Both forms are classified first; otherwise the two queries could run the same plan and
        // the comparison would prove nothing.
        ASSERT_TRUE(limited(limitedQuery)) << sqliteOf(limitedQuery);
        ASSERT_FALSE(limited(plainQuery)) << sqliteOf(plainQuery);
        const Result a = rowsOf(limitedQuery);
        const Result b = rowsOf(plainQuery);
        EXPECT_EQ(a.names, b.names);
        EXPECT_EQ(a.types, b.types);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        // An empty result on both sides would pass trivially, so at least one row is required.
        EXPECT_FALSE(a.rows.empty());
        for (std::size_t i = 0; i < a.rows.size(); ++i)
            for (std::size_t c = 0; c < a.rows[i].size(); ++c) {
                SCOPED_TRACE("row " + std::to_string(i) + ", column " + a.names[c]);
                // Cells are compared by type, nullness and text rather than Variant equality, so
                // that 1 and 1.0 are told apart.
                EXPECT_EQ(a.rows[i][c].type(), b.rows[i][c].type());
                EXPECT_EQ(a.rows[i][c].isNull(), b.rows[i][c].isNull());
                EXPECT_EQ(a.rows[i][c].toString(), b.rows[i][c].toString());
            }
    }
};

TEST_F(DerivedTablesRows, TheLimitedGroupingGivesThePlainFormsRows) {
    struct Case {
        const char* name;
        std::string select;  // the outer select list and FROM up to the derived table's alias
        std::string inner;   // the derived table's text
        std::string tail;    // GROUP BY and ORDER BY of the outer level
    };
    // The select-list sub-select, given the HABILITACAO alias used throughout the outer queries.
    const std::string habilitationExpression = kEnablementExpression + " HABILITACAO";
    const std::vector<Case> cases = {
        {"several boxes per group, sub-select NULL for boxes without a lot, ties in the order",
         "SELECT TM.PRODUTO, TM.HABILITACAO, COUNT(NVL(TM.PESO, 0)) CAIXAS, SUM(NVL(TM.PESO, 0)) PESO, "
         "SUM(TM.QUANTIDADE) QTD, SUM(NVL(TM.PESO, 0)) / COUNT(NVL(TM.PESO, 0)) MEDIA",
         "SELECT V.PRODUTO, V.PESO, V.QUANTIDADE, " + habilitationExpression + " FROM KIRVO.ETIQUETA V",
         " GROUP BY TM.PRODUTO, TM.HABILITACAO ORDER BY TM.PRODUTO"},
        {"joins in the derived table, text and number keys, '7' beside '07'",
         "SELECT TM.NOME, TM.CODIGO, DECODE(TM.HABILITACAO, 'UE', 'Europa', TM.HABILITACAO) H, COUNT(*) N, "
         "MAX(TM.PESO) MAIOR",
         "SELECT P.NOME, V.CODIGO, V.PESO, " + habilitationExpression +
             " FROM KIRVO.ETIQUETA V LEFT JOIN KIRVO.PRODUTO P ON P.ID = V.PRODUTO WHERE V.NUMERO_CAIXA <> 'B6'",
         " GROUP BY TM.NOME, TM.CODIGO, TM.HABILITACAO ORDER BY TM.CODIGO, TM.NOME"},
        {"sub-select column used only inside the aggregates, an empty group left out",
         "SELECT TM.PRODUTO, COUNT(DECODE(TM.HABILITACAO, 'M.I.', NULL, 1)) EXPORTACAO, MIN(TM.HABILITACAO) PRIMEIRA",
         "SELECT V.PRODUTO, " + habilitationExpression + " FROM KIRVO.ETIQUETA V WHERE V.PESO IS NOT NULL",
         " GROUP BY TM.PRODUTO HAVING COUNT(*) > 0 ORDER BY 1 DESC"},
        {"no GROUP BY: one row over every box",
         "SELECT COUNT(TM.HABILITACAO) N, MAX(TM.HABILITACAO) MAIOR, SUM(TM.PESO) PESO",
         "SELECT V.PESO, " + habilitationExpression + " FROM KIRVO.ETIQUETA V", ""},
        {"no GROUP BY over no box: one row of a zero count and NULLs",
         "SELECT COUNT(TM.HABILITACAO) N, MAX(TM.HABILITACAO) MAIOR, SUM(TM.PESO) PESO",
         "SELECT V.PESO, " + habilitationExpression + " FROM KIRVO.ETIQUETA V WHERE V.PESO < 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain twin differs only by " WHERE 1 = 1" between the alias and the tail, which
        // filters nothing.
        expectSameRows(c.select + " FROM (" + c.inner + ") TM" + c.tail,
                       c.select + " FROM (" + c.inner + ") TM WHERE 1 = 1" + c.tail);
    }
}
