#include <gtest/gtest.h>

#include <algorithm>

#include "formkit/SearchContract.h"
#include "platform/core/Exceptions.h"
#include "tests/formkit/SearchFixture.h"

using formkit::ModoCaixa;
using formkit::Operador;
using formkit::SearchContract;
using formkit::test::lines;
using Lines = std::vector<std::string>;

namespace {

const std::string selectProdutos =
    "SELECT CODIGO_PRODUTO AS CODIGO, DESCRICAO\nFROM KIRVO_VEN.PRODUTO\nWHERE SEQUENCIAL_LINHA <= :LINHA";

class SearchContractTest : public formkit::test::SearchFixture {
protected:
    SearchContractTest() {
        SearchContract::build(query_, selectProdutos);
        SearchContract::bind(query_, {{"LINHA", 3}});
        query_.open();
        colunas_ = SearchContract::columnsOf(query_);
    }

    void filtrar(const std::string& campo, Operador operador, ModoCaixa modo, const std::string& texto) {
        SearchContract::filter(query_, colunas_, campo, operador, modo, texto);
        query_.open();
    }
    void ordenar(const std::string& campo) {
        SearchContract::sort(query_, colunas_, campo);
        query_.open();
    }
    std::vector<std::string> codigos() { return column(query_, 0); }

    sql::Query query_{"Data_Base"};
    std::vector<std::string> colunas_;
};

}  // namespace

TEST_F(SearchContractTest, MontarWrapsTheSelectBetweenItsMarkers) {
    EXPECT_EQ(lines(query_),
              (Lines{"SELECT * FROM (", selectProdutos, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(colunas_, (Lines{"CODIGO", "DESCRICAO"}));
    EXPECT_EQ(query_.recordCount(), 6);

    // The order column is trimmed and quoted; the caller's own parameters survive the rewrite.
    SearchContract::build(query_, selectProdutos, "  DESCRICAO ");
    EXPECT_EQ(lines(query_).back(), "ORDER BY \"DESCRICAO\"");
    EXPECT_EQ(query_.paramByName("LINHA").value().toInt64(), 3);
    query_.open();
    EXPECT_EQ(codigos(), (Lines{"204", "101", "103", "205", "102", "206"})) << "ascending, a null last";
}

TEST_F(SearchContractTest, OperatorListAndPredicates) {
    EXPECT_EQ(SearchContract::texts(SearchContract::operators()),
              (Lines{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    struct Case {
        const char* name;
        Operador operador;
        const char* texto;
        const char* comparacao;
        const char* valor;
    };
    const Case cases[] = {
        {"starts", Operador::Iniciado, "ab", "LIKE :WordSearch", "ab%"},
        {"ends", Operador::Finalizado, "ab", "LIKE :WordSearch", "%ab"},
        {"contains", Operador::Contendo, "ab", "LIKE :WordSearch", "%ab%"},
        {"contains nothing", Operador::Contendo, "", "LIKE :WordSearch", "%%"},
        {"trimmed of blanks and controls", Operador::Igual, " \tab\r\n ", "= :WordSearch", "ab"},
        {"user's wildcards kept", Operador::Iniciado, "a_b%", "LIKE :WordSearch", "a_b%%"},
        {"less", Operador::Menor, "5", "< :WordSearch", "5"},
        {"less or equal", Operador::MenorIgual, "5", "<= :WordSearch", "5"},
        {"greater", Operador::Maior, "5", "> :WordSearch", "5"},
        {"greater or equal", Operador::MaiorIgual, "5", ">= :WordSearch", "5"},
        {"different", Operador::Diferente, "5", "<> :WordSearch", "5"},
        {"quote stays in the value", Operador::Igual, "O'B", "= :WordSearch", "O'B"},
    };
    for (const Case& c : cases) {
        const formkit::Predicado p = SearchContract::predicate(c.operador, c.texto);
        EXPECT_EQ(p.comparacao, c.comparacao) << c.name;
        EXPECT_EQ(p.valor, c.valor) << c.name;
    }
    EXPECT_EQ(SearchContract::atPosition(SearchContract::operators(), 2), Operador::Contendo);
    EXPECT_THROW(SearchContract::atPosition(SearchContract::operators(), 9), core::Exception);
    EXPECT_THROW(SearchContract::atPosition(SearchContract::operators(), -1), core::Exception);
}

TEST_F(SearchContractTest, FilterRewriteByCaseMode) {
    struct Case {
        const char* name;
        ModoCaixa modo;
        Operador operador;
        const char* texto;
        const char* linha;
        const char* valor;
        Lines codigos;
    };
    const Case cases[] = {
        // The database upper-cases the field; only a-z of the typed text change.
        {"upper, starts",
         ModoCaixa::Maiusculas,
         Operador::Iniciado,
         "ma",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "MA%",
         {"103"}},
        {"upper keeps a typed accented letter, so it misses",
         ModoCaixa::Maiusculas,
         Operador::Iniciado,
         "acé",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "ACé%",
         {}},
        {"lower, contains",
         ModoCaixa::Minusculas,
         Operador::Contendo,
         "NHA",
         "WHERE Lower(\"DESCRICAO\") LIKE :WordSearch",
         "%nha%",
         {"102", "103"}},
        {"identical is case sensitive",
         ModoCaixa::Identico,
         Operador::Contendo,
         "nha",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "%nha%",
         {"102", "103"}},
        {"identical misses other case",
         ModoCaixa::Identico,
         Operador::Iniciado,
         "alc",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "alc%",
         {}},
        {"contains with an empty text skips nulls",
         ModoCaixa::Maiusculas,
         Operador::Contendo,
         "",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%%",
         {"101", "102", "103", "204", "205"}},
        {"equals with an empty text finds nothing",
         ModoCaixa::Identico,
         Operador::Igual,
         "",
         "WHERE \"DESCRICAO\" = :WordSearch",
         "",
         {}},
        {"ends",
         ModoCaixa::Maiusculas,
         Operador::Finalizado,
         "HA",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%HA",
         {"102", "103"}},
        {"greater on text",
         ModoCaixa::Identico,
         Operador::Maior,
         "Maminha",
         "WHERE \"DESCRICAO\" > :WordSearch",
         "Maminha",
         {"102", "205"}},
        {"a quote is searched for as typed",
         ModoCaixa::Identico,
         Operador::Iniciado,
         "O'Brien",
         "WHERE \"DESCRICAO\" LIKE :WordSearch",
         "O'Brien%",
         {"205"}},
        {"an injection attempt is just text",
         ModoCaixa::Maiusculas,
         Operador::Contendo,
         "%'; DROP",
         "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch",
         "%%'; DROP%",
         {}},
    };
    for (const Case& c : cases) {
        filtrar("DESCRICAO", c.operador, c.modo, c.texto);
        const Lines texto = lines(query_);
        ASSERT_EQ(texto.size(), 6u) << c.name;
        EXPECT_EQ(texto[3], "/* Clausula WHERE */") << c.name;
        EXPECT_EQ(texto[4], c.linha) << c.name;
        EXPECT_EQ(texto[5], "/* Clausula ORDER BY */") << c.name;
        EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), c.valor) << c.name;
        EXPECT_EQ(query_.paramByName("LINHA").value().toInt64(), 3) << c.name;
        Lines found = codigos();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.codigos) << c.name;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO_VEN.PRODUTO"), 6) << "the table is untouched";
}

// A search text of a megabyte once reached the user as the database's "LIKE or GLOB pattern too complex".
TEST_F(SearchContractTest, ASearchTextLongerThanAnyoneTypesIsRefusedPlainly) {
    const std::string longest(SearchContract::maxTextLength, 'a');
    std::string accented;
    for (size_t i = 0; i < SearchContract::maxTextLength; ++i)
        accented += "á";  // two bytes each: characters are counted, not bytes
    filtrar("DESCRICAO", Operador::Contendo, ModoCaixa::Identico, longest);
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + longest + "%");
    filtrar("DESCRICAO", Operador::Contendo, ModoCaixa::Identico, "  " + accented + "  ");
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + accented + "%");
    const std::string message = "O texto da pesquisa é longo demais: use no máximo 200 caracteres.";
    for (const std::string& texto : {longest + "a", accented + "á", std::string(1 << 20, '%')}) {
        try {
            filtrar("DESCRICAO", Operador::Contendo, ModoCaixa::Identico, texto);
            ADD_FAILURE() << "accepted " << texto.size() << " bytes";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%" + accented + "%") << "the last search stays";
}

TEST_F(SearchContractTest, WhereSurvivesSortsAndOrderSurvivesSearches) {
    ordenar("DESCRICAO");
    EXPECT_EQ(lines(query_), (Lines{"SELECT * FROM (", selectProdutos, ")", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));

    filtrar("CODIGO", Operador::Iniciado, ModoCaixa::Maiusculas, "1");
    const Lines filtrado{"SELECT * FROM (",
                         selectProdutos,
                         ")",
                         "/* Clausula WHERE */",
                         "WHERE Upper(\"CODIGO\") LIKE :WordSearch",
                         "/* Clausula ORDER BY */",
                         "ORDER BY \"DESCRICAO\""};
    EXPECT_EQ(lines(query_), filtrado);
    EXPECT_EQ(codigos(), (Lines{"101", "103", "102"}));

    // A second search replaces the first instead of stacking WHERE lines.
    filtrar("CODIGO", Operador::Iniciado, ModoCaixa::Maiusculas, "20");
    EXPECT_EQ(lines(query_)[4], "WHERE Upper(\"CODIGO\") LIKE :WordSearch");
    EXPECT_EQ(lines(query_).size(), 7u);
    EXPECT_EQ(codigos(), (Lines{"204", "205", "206"}));

    // A sort keeps the WHERE line and the bound search value; the ORDER BY line is replaced.
    ordenar("CODIGO");
    EXPECT_EQ(lines(query_),
              (Lines{"SELECT * FROM (", selectProdutos, ")", "/* Clausula WHERE */",
                     "WHERE Upper(\"CODIGO\") LIKE :WordSearch", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "20%");
    EXPECT_EQ(codigos(), (Lines{"204", "205", "206"}));
}

TEST_F(SearchContractTest, FieldNamesAreQuotedAndChecked) {
    EXPECT_EQ(SearchContract::quoted("NOME"), "\"NOME\"");
    EXPECT_EQ(SearchContract::quoted("A\"B"), "\"A\"\"B\"");
    EXPECT_EQ(SearchContract::quoted("x\") OR (\"1"), "\"x\"\") OR (\"\"1\"");

    // A column whose alias holds a double quote still sorts and searches.
    SearchContract::build(query_, "SELECT CODIGO_PRODUTO AS \"Có\"\"d\" FROM KIRVO_VEN.PRODUTO");
    query_.open();
    colunas_ = SearchContract::columnsOf(query_);
    ASSERT_EQ(colunas_, (Lines{"Có\"d"}));
    ordenar("Có\"d");
    EXPECT_EQ(lines(query_).back(), "ORDER BY \"Có\"\"d\"");
    filtrar("Có\"d", Operador::Igual, ModoCaixa::Identico, "204");
    EXPECT_EQ(lines(query_)[4], "WHERE \"Có\"\"d\" = :WordSearch");
    EXPECT_EQ(codigos(), (Lines{"204"}));

    // Names that are not columns of the result are refused before the text changes.
    const Lines antes = lines(query_);
    for (const char* nome : {"CODIGO_PRODUTO", "có\"d", "Có\"d\" OR 1=1 --", ""}) {
        EXPECT_THROW(SearchContract::filter(query_, colunas_, nome, Operador::Igual, ModoCaixa::Identico, "1"),
                     core::Exception)
            << nome;
        EXPECT_THROW(SearchContract::sort(query_, colunas_, nome), core::Exception) << nome;
        EXPECT_EQ(lines(query_), antes) << nome;
    }
}

TEST_F(SearchContractTest, SortOfATextWithoutMarkers) {
    // The consultation forms sort queries that were not built by montar.
    query_.setSqlText("SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO");
    SearchContract::sort(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO");
    const Lines primeiro{"SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO", "/* Clausula WHERE */",
                         "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_PRODUTO\""};
    EXPECT_EQ(lines(query_), primeiro);
    SearchContract::sort(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO");
    EXPECT_EQ(lines(query_), primeiro) << "a second sort replaces the ORDER BY lines";
    query_.open();
    EXPECT_EQ(codigos(), (Lines{"101", "102", "103", "204", "205", "206"}));

    // A filter needs both markers.
    query_.setSqlText("SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO");
    EXPECT_THROW(
        SearchContract::filter(query_, {"CODIGO_PRODUTO"}, "CODIGO_PRODUTO", Operador::Igual, ModoCaixa::Identico, "1"),
        core::Exception);
}

TEST_F(SearchContractTest, StatementParameters) {
    query_.close();
    SearchContract::bind(query_, {{"linha", 1}});
    query_.open();
    EXPECT_EQ(codigos(), (Lines{"101", "102"})) << "bound by name, letter case ignored";

    try {
        SearchContract::bind(query_, {{"SEM_USO", 1}});
        FAIL() << "a name the text does not use";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("SEM_USO"), std::string::npos) << e.what();
    }
    filtrar("CODIGO", Operador::Contendo, ModoCaixa::Maiusculas, "");
    try {
        SearchContract::bind(query_, {{"wordsearch", "x"}});
        FAIL() << "WordSearch belongs to the dialog";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("wordsearch"), std::string::npos) << e.what();
    }
    EXPECT_EQ(query_.paramByName("WordSearch").value().toString(), "%%");
}
