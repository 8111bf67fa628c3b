// The texts of the EST03 queries: each one kept as a golden file with its blocks all live and all off
// (KIRVO_UPDATE_GOLDEN=1 rewrites them), and every one of them opened on the fixture both ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "hostdb/BlocoSql.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03Consultas.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using stockreport::Est03Consultas;

std::filesystem::path goldenFolder() { return std::filesystem::path(KIRVO_SOURCE_DIR) / "tests/stockreport/golden"; }

std::string lerArquivo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of a text's optional blocks read from its markers, each once, in the order of their first occurrence.
std::vector<std::string> marcadores(const std::string& texto) {
    static const std::regex marcador(R"(/\*([A-Z_]+)\((I|R)\))");
    std::vector<std::string> nomes;
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), marcador); it != std::sregex_iterator(); ++it) {
        const std::string nome = (*it)[1];
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end())
            nomes.push_back(nome);
    }
    return nomes;
}

std::string desligado(const std::string& texto) {
    return hostdb::AlternaBlocoTexto(texto, marcadores(texto), false, "::");
}

// The handlers switch the blocks a query's list names: it names every block of the text, in its order.
TEST(Est03Textos, EveryQueryListsTheBlocksItsTextCarries) {
    for (const std::string& nome : Est03Consultas::nomes())
        EXPECT_EQ(Est03Consultas::blocos(nome), marcadores(Est03Consultas::textoOriginal(nome))) << nome;
}

TEST(Est03Textos, EveryQueryMatchesItsGoldenTextWithBlocksOnAndOff) {
    const bool atualizar = std::getenv("KIRVO_UPDATE_GOLDEN") != nullptr;
    for (const std::string& nome : Est03Consultas::nomes()) {
        const std::string ligado = Est03Consultas::textoOriginal(nome) + "\n";
        const std::pair<std::string, std::string> arquivos[] = {{nome + ".sql", ligado},
                                                                {nome + ".off.sql", desligado(ligado)}};
        for (const auto& [arquivo, texto] : arquivos) {
            const std::filesystem::path path = goldenFolder() / arquivo;
            if (atualizar) {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << texto;
                continue;
            }
            ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (KIRVO_UPDATE_GOLDEN=1 writes it)";
            EXPECT_EQ(lerArquivo(path), texto) << arquivo << " differs from the composed text";
        }
    }
}

TEST(Est03Textos, TheFamilyHasItsFortyQueries) {
    const std::vector<std::string> nomes = Est03Consultas::nomes();
    EXPECT_EQ(nomes.size(), 14u + 25u + 1u);
    for (int quebra = 0; quebra <= 15; ++quebra) {
        EXPECT_FALSE(Est03Consultas::nomeResumo(quebra).empty()) << quebra;
        const bool temLista = quebra != 14;
        EXPECT_EQ(!Est03Consultas::nomeLista(quebra, false).empty(), temLista) << quebra;
        EXPECT_EQ(!Est03Consultas::nomeLista(quebra, true).empty(), temLista && quebra != 5) << quebra;
    }
    EXPECT_EQ(Est03Consultas::nomeResumo(7), "Q_Produto");
    EXPECT_EQ(Est03Consultas::nomeLista(11, true), "qryLinhaAbateAnaliticoEnd");
    EXPECT_EQ(Est03Consultas::nomeLista(12, true), "Q_NomenclaturaAnaEnderecada");
    EXPECT_TRUE(Est03Consultas::nomeResumo(16).empty());
}

// Binds every parameter of a text with a value of its kind.
void bindAll(sql::Query& q) {
    for (int i = 0; i < q.paramCount(); ++i) {
        sql::Param& p = q.param(i);
        const std::string& n = p.name();
        const bool texto = n == "P_CODIGO_SIF" || n == "P_RASTREABILIDADE" || n == "P_ETIQUETA_LOTE" ||
                           n.rfind("P_PESQUISA_CAMARA_", 0) == 0;
        if (texto)
            p.setAsString("1");
        else if (n.find("DATA") != std::string::npos && n.rfind("FILTRA", 0) != 0)
            p.setAsDate(testsupport::TestDatabase::now());
        else if (n == "P_DIA_ESTOQUE_FIM")
            p.setAsFloat(9999);
        else
            p.setAsFloat(n == "P_CODIGO_PRODUTO" ? 0 : 1);
    }
}

TEST(Est03Textos, EveryQueryOpensWithEveryBlockOnAndEveryBlockOff) {
    est03test::Est03Fixture fixture;
    for (const std::string& nome : Est03Consultas::nomes()) {
        const std::string original = Est03Consultas::textoOriginal(nome);
        // Every filter block live and one order only (two ORDER BY clauses are no statement).
        std::vector<std::string> ordens;
        for (const std::string& b : Est03Consultas::blocos(nome))
            if (b.rfind("P_ORDER_", 0) == 0 && b != "P_ORDER_CODIGO")
                ordens.push_back(b);
        const std::pair<const char*, std::string> casos[] = {
            {"on", hostdb::AlternaBlocoTexto(original, ordens, false, "::")}, {"off", desligado(original)}};
        for (const auto& [caso, texto] : casos) {
            sql::Query q{"Data_Base"};
            q.setSqlText(texto);
            bindAll(q);
            EXPECT_NO_THROW(q.open()) << nome << " with every block " << caso;
        }
    }
}

}  // namespace
