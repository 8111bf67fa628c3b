// The texts of the R200 queries: each kept as a golden file with its blocks all live and all off
// (KIRVO_UPDATE_GOLDEN=1 rewrites them), and each opened on the fixture both ways.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostdb/BlocoSql.h"
#include "platform/sql/Query.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Textos.h"

namespace {

using tracereport::R200Textos;

struct Consulta {
    std::string nome;
    std::string texto;
    std::vector<std::string> blocos;
};

std::vector<Consulta> consultas() {
    return {{"Q_Rastreabilidade", R200Textos::rastreabilidade(), R200Textos::blocosMestre()},
            {"Q_RastreabilidadeAna", R200Textos::analitico(false), R200Textos::blocosAnalitico(false)},
            {"Q_RastreabilidadeAnaEnderecadas", R200Textos::analitico(true), R200Textos::blocosAnalitico(true)}};
}

std::string desligado(const Consulta& c) {
    return hostdb::AlternaBlocoTexto(c.texto, c.blocos, false, tracereport::escapeDoisPontos);
}

std::string lerArquivo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(R200Textos, EveryQueryMatchesItsGoldenTextWithBlocksOnAndOff) {
    const bool atualizar = std::getenv("KIRVO_UPDATE_GOLDEN") != nullptr;
    for (const Consulta& c : consultas()) {
        const std::pair<std::string, std::string> arquivos[] = {{c.nome + ".sql", c.texto + "\n"},
                                                                {c.nome + ".off.sql", desligado(c) + "\n"}};
        for (const auto& [arquivo, texto] : arquivos) {
            const std::filesystem::path path = std::filesystem::path(KIRVO_GOLDEN_DIR) / arquivo;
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

// Each block named in the list is in the text once, and no block of the text is missing from the list:
// the handlers switch exactly the blocks the text has (the master 21, each list 25).
TEST(R200Textos, TheBlockListsNameEveryBlockOfTheirText) {
    const std::vector<size_t> quantos{21, 25, 25};
    size_t i = 0;
    for (const Consulta& c : consultas()) {
        EXPECT_EQ(c.blocos.size(), quantos[i++]) << c.nome;
        size_t marcas = 0;
        for (size_t pos = c.texto.find("(I)*/"); pos != std::string::npos; pos = c.texto.find("(I)*/", pos + 1))
            ++marcas;
        EXPECT_EQ(marcas, c.blocos.size()) << c.nome;
        for (const std::string& b : c.blocos)
            EXPECT_NE(c.texto.find("/*" + b + "(I)*/"), std::string::npos) << c.nome << " " << b;
        EXPECT_EQ(desligado(c).find("(I)*/"), std::string::npos) << c.nome;
    }
}

// Binds every parameter of a text with a value of its kind.
void bindAll(sql::Query& q) {
    for (int i = 0; i < q.paramCount(); ++i) {
        sql::Param& p = q.param(i);
        const std::string& n = p.name();
        if (n == "P_RASTREABILIDADE" || n == "P_ETIQUETA" || n == "P_HABILITACAO")
            p.setAsString("1");
        else if (n.find("DATA") != std::string::npos)
            p.setAsDate(testsupport::TestDatabase::now());
        else if (n == "P_DIA_ESTOQUE_FIM")
            p.setAsFloat(9999);
        else
            p.setAsFloat(n == "P_CODIGO_PRODUTO" ? 0 : 1);
    }
}

TEST(R200Textos, EveryQueryOpensWithEveryBlockOnAndEveryBlockOff) {
    r200test::R200Fixture fixture;
    for (const Consulta& c : consultas()) {
        for (const auto& [caso, texto] : {std::pair<const char*, std::string>{"on", c.texto}, {"off", desligado(c)}}) {
            sql::Query q(tracereport::DBXConnection);
            q.setSqlText(texto);
            bindAll(q);
            EXPECT_NO_THROW(q.open()) << c.nome << " with every block " << caso;
        }
    }
}

}  // namespace
