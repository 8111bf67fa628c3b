/*
 * These tests pin the query-rewriting rules that SearchContract applies for the search dialog and
 * the consultation forms. build wraps a SELECT as a subquery and adds two comment markers. filter
 * puts its single WHERE line after the first marker and binds the typed text to :WordSearch. sort
 * puts its ORDER BY line after the second marker. Field names are checked against columnsOf and
 * quoted before they reach the text. The fixture binds :LINHA to 3 and opens the query before each
 * test, and each helper reopens it, so every expectation reads live rows from the SearchFixture
 * products.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formkit/SearchContract.h"
#include "platform/core/Exceptions.h"
#include "tests/formkit/SearchFixture.h"

using formkit::CaseMode;
using formkit::Operator;
using formkit::SearchContract;
using formkit::test::lines;
using Lines = std::vector<std::string>;

namespace {

// Limiting to SEQUENCIAL_LINHA <= :LINHA gives the tests a caller-owned parameter, so they can
// check that it survives every rewrite. At 3 it admits all six fixture products.
const std::string selectProducts =
    "SELECT CODIGO_PRODUTO AS CODIGO, DESCRICAO\nFROM KIRVO_VEN.PRODUTO\nWHERE SEQUENCIAL_LINHA <= :LINHA";

class SearchContractTest : public formkit::test::SearchFixture {
protected:
    // columns_ is captured once from the opened result. filter and sort accept only these names,
    // so it must be refreshed whenever the SELECT changes, as FieldNamesAreQuotedAndChecked does.
    SearchContractTest() {
        SearchContract::build(query_, selectProducts);
        SearchContract::bind(query_, {{"LINHA", 3}});
        query_.open();
        columns_ = SearchContract::columnsOf(query_);
    }

    // The reopen makes codes() see the rewritten text and the new :WordSearch binding at once.
    void applyFilter(const std::string& field, Operator op, CaseMode mode, const std::string& text) {
        SearchContract::filter(query_, columns_, field, op, mode, text);
        query_.open();
    }
    void applySort(const std::string& field) {
        SearchContract::sort(query_, columns_, field);
        query_.open();
    }
    std::vector<std::string> codes() { return column(query_, 0); }

    sql::Query query_{"Data_Base"};
    std::vector<std::string> columns_;
};

}  // namespace

TEST_F(SearchContractTest, MontarWrapsTheSelectBetweenItsMarkers) {
    // The caller's SELECT stays intact as one line inside the parentheses. The markers give filter
    // and sort fixed places to replace.
    EXPECT_EQ(lines(query_),
              (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(columns_, (Lines{"CODIGO", "DESCRICAO"}));
    EXPECT_EQ(query_.recordCount(), 6);

    // The order column is trimmed and quoted; the caller's own parameters survive the rewrite.
    SearchContract::build(query_, selectProducts, "  DESCRICAO ");
    EXPECT_EQ(lines(query_).back(), "ORDER BY \"DESCRICAO\"");
    EXPECT_EQ(query_.paramByName("LINHA").value().toInt64(), 3);
    query_.open();
    // Sorting by description gives Acém, Alcatra, Maminha, O'Brien's cut, Picanha, and then the
    // product with no description.
    EXPECT_EQ(codes(), (Lines{"204", "101", "103", "205", "102", "206"})) << "ascending, a null last";
}

TEST_F(SearchContractTest, OperatorListAndPredicates) {
    EXPECT_EQ(SearchContract::texts(SearchContract::operators()),
              (Lines{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    struct Case {
        const char* name;
        Operator op;
        const char* text;
        const char* comparison;
        const char* value;
    };
    // The prefix and suffix wildcards are added around the trimmed text unchanged. A typed % or _
    // is kept, so it still acts as a wildcard, and a quote goes only into the bound value, never
    // into the SQL text.
    const Case cases[] = {
        {"starts", Operator::StartsWith, "ab", "LIKE :WordSearch", "ab%"},
        {"ends", Operator::EndsWith, "ab", "LIKE :WordSearch", "%ab"},
        {"contains", Operator::Contains, "ab", "LIKE :WordSearch", "%ab%"},
        {"contains nothing", Operator::Contains, "", "LIKE :WordSearch", "%%"},
        {"trimmed of blanks and controls", Operator::Igual, " \tab\r\n ", "= :WordSearch", "ab"},
        {"user's wildcards kept", Operator::StartsWith, "a_b%", "LIKE :WordSearch", "a_b%%"},
        {"less", Operator::Less, "5", "< :WordSearch", "5"},
        {"less or equal", Operator::LessOrEqual, "5", "<= :WordSearch", "5"},
        {"greater", Operator::Greater, "5", "> :WordSearch", "5"},
        {"greater or equal", Operator::GreaterOrEqual, "5", ">= :WordSearch", "5"},
        {"different", Operator::NotEqual, "5", "<> :WordSearch", "5"},
        {"quote stays in the value", Operator::Igual, "O'B", "= :WordSearch", "O'B"},
    };
    for (const Case& c : cases) {
        const formkit::Predicado p = SearchContract::predicate(c.op, c.text);
        EXPECT_EQ(p.comparison, c.comparison) << c.name;
        EXPECT_EQ(p.valor, c.value) << c.name;
    }
    // The position follows the order of operators(), counting from 0. Any index outside 0 to 8
    // throws, including 9 and -1.
    EXPECT_EQ(SearchContract::atPosition(SearchContract::operators(), 2), Operator::Contains);
    EXPECT_THROW(SearchContract::atPosition(SearchContract::operators(), 9), core::Exception);
    EXPECT_THROW(SearchContract::atPosition(SearchContract::operators(), -1), core::Exception);
}

TEST_F(SearchContractTest, FilterRewriteByCaseMode) {
    struct Case {
        const char* name;
        CaseMode mode;
        Operator op;
        const char* text;
        const char* line;
        const char* value;
        Lines codes;
    };
    // Each case reuses the same query, so it also checks that a new filter replaces the old one.
    // Greater on "Maminha" compares text: "O'Brien's cut" and "Picanha" sort after it, while
    // "Acém" and "Alcatra" sort before it. "%'; DROP" becomes "%%'; DROP%" and matches no
    // description.
    const Case cases[] = {
        // The database upper-cases the field; only a-z of the typed text change.
        {"upper, starts",
         CaseMode::Upper,
         Operator::StartsWith,
         "ma",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "MA%",
         {"103"}},
        {"upper keeps a typed accented letter, so it misses",
         CaseMode::Upper,
         Operator::StartsWith,
         "acé",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "ACé%",
         {}},
        {"lower, contains",
         CaseMode::Lower,
         Operator::Contains,
         "NHA",
         "WHERE Lower(\"DESCRICAO\") LIKE :WordSearch",
         "%nha%",
         {"102", "103"}},
        {"identical is case sensitive",
         CaseMode::Exact,
         Operator::Contains,
         "nha",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "%nha%",
         {"102", "103"}},
        {"identical misses other case",
         CaseMode::Exact,
         Operator::StartsWith,
         "alc",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "alc%",
         {}},
        {"contains with an empty text skips nulls",
         CaseMode::Upper,
         Operator::Contains,
         "",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%%",
         {"101", "102", "103", "204", "205"}},
        {"equals with an empty text finds nothing",
         CaseMode::Exact,
         Operator::Igual,
         "",
         "WHERE \"DESCRICAO\" = :WordSearch",
         "",
         {}},
        {"ends",
         CaseMode::Upper,
         Operator::EndsWith,
         "HA",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%HA",
         {"102", "103"}},
        {"greater on text",
         CaseMode::Exact,
         Operator::Greater,
         "Maminha",
         "WHERE \"DESCRICAO\" > :WordSearch",
         "Maminha",
         {"102", "205"}},
        {"a quote is searched for as typed",
         CaseMode::Exact,
         Operator::StartsWith,
         "O'Brien",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "O'Brien%",
         {"205"}},
        {"an injection attempt is just text",
         CaseMode::Upper,
         Operator::Contains,
         "%'; DROP",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%%'; DROP%",
         {}},
    };
    for (const Case& c : cases) {
        applyFilter("DESCRICAO", c.op, c.mode, c.text);
        const Lines text = lines(query_);
        // Six lines means exactly one WHERE line sits between the two markers, whatever the
        // previous case left there.
        ASSERT_EQ(text.size(), 6u) << c.name;
        EXPECT_EQ(text[3], "/* Clausula WHERE */") << c.name;
        EXPECT_EQ(text[4], c.line) << c.name;
        EXPECT_EQ(text[5], "/* Clausula ORDER BY */") << c.name;
        EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), c.value) << c.name;
        EXPECT_EQ(query_.paramByName("LINHA").value().toInt64(), 3) << c.name;
        Lines found = codes();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.codes) << c.name;
    }
    // After the search with DROP in its text, the row count proves that the value was only
    // compared and never executed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO_VEN.PRODUTO"), 6) << "the table is untouched";
}

// A search text of a megabyte once reached the user as the database's "LIKE or GLOB pattern too complex".
TEST_F(SearchContractTest, ASearchTextLongerThanAnyoneTypesIsRefusedPlainly) {
    const std::string longest(SearchContract::maxTextLength, 'a');
    std::string accented;
    // Each "á" is two bytes in UTF-8, so this string is twice maxTextLength in bytes. It is still
    // accepted because the limit counts characters, and the surrounding blanks are trimmed before
    // counting.
    for (size_t i = 0; i < SearchContract::maxTextLength; ++i)
        accented += "á";  // two bytes each: characters are counted, not bytes
    applyFilter("DESCRICAO", Operator::Contains, CaseMode::Exact, longest);
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + longest + "%");
    applyFilter("DESCRICAO", Operator::Contains, CaseMode::Exact, "  " + accented + "  ");
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + accented + "%");
    const std::string message = "O texto da pesquisa é longo demais: use no máximo 200 caracteres.";
    // One character over the limit is refused whether it is ASCII or accented, and so is a
    // megabyte of wildcards. Each refusal carries the same plain message.
    for (const std::string& text : {longest + "a", accented + "á", std::string(1 << 20, '%')}) {
        try {
            applyFilter("DESCRICAO", Operator::Contains, CaseMode::Exact, text);
            ADD_FAILURE() << "accepted " << text.size() << " bytes";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    // A refused text throws before :WordSearch is rebound, so the previous accepted search stays
    // in effect.
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + accented + "%") << "the last search stays";
}

TEST_F(SearchContractTest, WhereSurvivesSortsAndOrderSurvivesSearches) {
    applySort("DESCRICAO");
    EXPECT_EQ(lines(query_), (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));

    applyFilter("CODIGO", Operator::StartsWith, CaseMode::Upper, "1");
    const Lines filtered{"SELECT * FROM (",
                         selectProducts,
                         ")",
                         "/* Clausula WHERE */",
                         "WHERE Upper(\"CODIGO\") LIKE :WordSearch",
                         "/* Clausula ORDER BY */",
                         "ORDER BY \"DESCRICAO\""};
    EXPECT_EQ(lines(query_), filtered);
    // The filter keeps the existing sort, so codes 101, 103 and 102 come back in the order
    // Alcatra, Maminha, Picanha.
    EXPECT_EQ(codes(), (Lines{"101", "103", "102"}));

    // A second search replaces the first instead of stacking WHERE lines.
    applyFilter("CODIGO", Operator::StartsWith, CaseMode::Upper, "20");
    EXPECT_EQ(lines(query_)[4], "WHERE Upper(\"CODIGO\") LIKE :WordSearch");
    EXPECT_EQ(lines(query_).size(), 7u);
    // Here 206 has no description, so under the description sort it comes after Acém and O'Brien's
    // cut.
    EXPECT_EQ(codes(), (Lines{"204", "205", "206"}));

    // A sort keeps the WHERE line and the bound search value; the ORDER BY line is replaced.
    applySort("CODIGO");
    EXPECT_EQ(lines(query_),
              (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                     "WHERE Upper(\"CODIGO\") LIKE :WordSearch", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "20%");
    // The order by code happens to match the previous order by description for these three rows.
    EXPECT_EQ(codes(), (Lines{"204", "205", "206"}));
}

TEST_F(SearchContractTest, FieldNamesAreQuotedAndChecked) {
    EXPECT_EQ(SearchContract::quoted("NOME"), "\"NOME\"");
    // An embedded double quote is doubled, so the name stays a single identifier. The third case
    // stays one quoted name and does not close the identifier.
    EXPECT_EQ(SearchContract::quoted("A\"B"), "\"A\"\"B\"");
    EXPECT_EQ(SearchContract::quoted("x\") OR (\"1"), "\"x\"\") OR (\"\"1\"");

    // A column whose alias holds a double quote still sorts and searches.
    SearchContract::build(query_, "SELECT CODIGO_PRODUTO AS \"Có\"\"d\" FROM KIRVO_VEN.PRODUTO");
    query_.open();
    columns_ = SearchContract::columnsOf(query_);
    ASSERT_EQ(columns_, (Lines{"Có\"d"}));
    applySort("Có\"d");
    EXPECT_EQ(lines(query_).back(), "ORDER BY \"Có\"\"d\"");
    applyFilter("Có\"d", Operator::Igual, CaseMode::Exact, "204");
    EXPECT_EQ(lines(query_)[4], "WHERE \"Có\"\"d\" = :WordSearch");
    EXPECT_EQ(codes(), (Lines{"204"}));

    // Names that are not columns of the result are refused before the text changes.
    const Lines before = lines(query_);
    // Matching is exact and case-sensitive against columnsOf. The underlying column behind an
    // alias, a name differing only in case, a name with appended SQL, and the empty name are all
    // refused.
    for (const char* name : {"CODIGO_PRODUTO", "có\"d", "Có\"d\" OR 1=1 --", ""}) {
        EXPECT_THROW(SearchContract::filter(query_, columns_, name, Operator::Igual, CaseMode::Exact, "1"),
                     core::Exception)
            << name;
        EXPECT_THROW(SearchContract::sort(query_, columns_, name), core::Exception) << name;
        EXPECT_EQ(lines(query_), before) << name;
    }
}

TEST_F(SearchContractTest, SortOfATextWithoutMarkers) {
    // The consultation forms sort queries that were not built by build.
    query_.setSqlText("SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO");
    // With no markers present, sort appends both markers and then its ORDER BY line. The
    // comparison with first shows that repeating the sort does not add a second set.
    SearchContract::sort(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO");
    const Lines first{"SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                      "ORDER BY \"CODIGO_PRODUTO\""};
    EXPECT_EQ(lines(query_), first);
    SearchContract::sort(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO");
    EXPECT_EQ(lines(query_), first) << "a second sort replaces the ORDER BY lines";
    query_.open();
    EXPECT_EQ(codes(), (Lines{"101", "102", "103", "204", "205", "206"}));

    // A filter needs both markers.
    query_.setSqlText("SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO");
    // filter does not add markers itself, so it throws on text that build did not produce.
    EXPECT_THROW(
        SearchContract::filter(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO", Operator::Igual, CaseMode::Exact, "1"),
        core::Exception);
}

TEST_F(SearchContractTest, StatementParameters) {
    query_.close();
    SearchContract::bind(query_, {{"linha", 1}});
    query_.open();
    EXPECT_EQ(codes(), (Lines{"101", "102"})) << "bound by name, letter case ignored";

    try {
        SearchContract::bind(query_, {{"SEM_USO", 1}});
        FAIL() << "a name the text does not use";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("SEM_USO"), std::string::npos) << e.what();
    }
    applyFilter("CODIGO", Operator::Contains, CaseMode::Upper, "");
    try {
        // The reserved name is refused in any letter case, and the error names it as the caller
        // wrote it. The following check shows the empty-text value "%%" bound by the earlier
        // filter is untouched.
        SearchContract::bind(query_, {{"wordsearch", "x"}});
        FAIL() << "WordSearch belongs to the dialog";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("wordsearch"), std::string::npos) << e.what();
    }
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%%");
}
