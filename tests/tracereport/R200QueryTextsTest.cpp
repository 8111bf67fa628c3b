// The texts of the R200 queries: each kept as a golden file with its blocks all live and all off
// (KIRVO_UPDATE_GOLDEN=1 rewrites them), and each opened on the fixture both ways.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostdb/SqlBlocks.h"
#include "platform/sql/Query.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Connection.h"
#include "tracereport/R200QueryTexts.h"

namespace {

using tracereport::R200QueryTexts;

struct QueryText {
    std::string name;
    std::string text;
    std::vector<std::string> blocks;
};

std::vector<QueryText> queries() {
    return {{"Q_Rastreabilidade", R200QueryTexts::traceability(), R200QueryTexts::masterBlocks()},
            {"Q_RastreabilidadeAna", R200QueryTexts::analytic(false), R200QueryTexts::analyticBlocks(false)},
            {"Q_RastreabilidadeAnaEnderecadas", R200QueryTexts::analytic(true), R200QueryTexts::analyticBlocks(true)}};
}

std::string switchedOff(const QueryText& c) {
    return hostdb::SwitchTextBlocks(c.text, c.blocks, false, tracereport::colonEscape);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(R200QueryTexts, EveryQueryMatchesItsGoldenTextWithBlocksOnAndOff) {
    const bool update = std::getenv("KIRVO_UPDATE_GOLDEN") != nullptr;
    for (const QueryText& c : queries()) {
        const std::pair<std::string, std::string> files[] = {{c.name + ".sql", c.text + "\n"},
                                                             {c.name + ".off.sql", switchedOff(c) + "\n"}};
        for (const auto& [file, text] : files) {
            const std::filesystem::path path = std::filesystem::path(KIRVO_GOLDEN_DIR) / file;
            if (update) {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << text;
                continue;
            }
            ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (KIRVO_UPDATE_GOLDEN=1 writes it)";
            EXPECT_EQ(readFile(path), text) << file << " differs from the composed text";
        }
    }
}

// Each block named in the list is in the text once, and no block of the text is missing from the list:
// the handlers switch exactly the blocks the text has (the master 21, each list 25).
TEST(R200QueryTexts, TheBlockListsNameEveryBlockOfTheirText) {
    const std::vector<size_t> howMany{21, 25, 25};
    size_t i = 0;
    for (const QueryText& c : queries()) {
        EXPECT_EQ(c.blocks.size(), howMany[i++]) << c.name;
        size_t marks = 0;
        for (size_t pos = c.text.find("(I)*/"); pos != std::string::npos; pos = c.text.find("(I)*/", pos + 1))
            ++marks;
        EXPECT_EQ(marks, c.blocks.size()) << c.name;
        for (const std::string& b : c.blocks)
            EXPECT_NE(c.text.find("/*" + b + "(I)*/"), std::string::npos) << c.name << " " << b;
        EXPECT_EQ(switchedOff(c).find("(I)*/"), std::string::npos) << c.name;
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

TEST(R200QueryTexts, EveryQueryOpensWithEveryBlockOnAndEveryBlockOff) {
    r200test::R200Fixture fixture;
    for (const QueryText& c : queries()) {
        for (const auto& [testCase, text] :
             {std::pair<const char*, std::string>{"on", c.text}, {"off", switchedOff(c)}}) {
            sql::Query q(tracereport::DBXConnection);
            q.setSqlText(text);
            bindAll(q);
            EXPECT_NO_THROW(q.open()) << c.name << " with every block " << testCase;
        }
    }
}

}  // namespace
