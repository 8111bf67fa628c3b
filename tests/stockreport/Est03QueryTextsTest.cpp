// The texts of the EST03 queries: each one kept as a golden file with its blocks all live and all off
// (KIRVO_UPDATE_GOLDEN=1 rewrites them), and every one of them opened on the fixture both ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "hostdb/SqlBlocks.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03Queries.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using stockreport::Est03Queries;

std::filesystem::path goldenFolder() { return std::filesystem::path(KIRVO_SOURCE_DIR) / "tests/stockreport/golden"; }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of a text's optional blocks read from its markers, each once, in the order of their first occurrence.
std::vector<std::string> markers(const std::string& text) {
    static const std::regex marker(R"(/\*([A-Z_]+)\((I|R)\))");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::string switchedOff(const std::string& text) { return hostdb::SwitchTextBlocks(text, markers(text), false, "::"); }

// The handlers switch the blocks a query's list names: it names every block of the text, in its order.
TEST(Est03QueryTexts, EveryQueryListsTheBlocksItsTextCarries) {
    for (const std::string& name : Est03Queries::names())
        EXPECT_EQ(Est03Queries::blocks(name), markers(Est03Queries::originalText(name))) << name;
}

TEST(Est03QueryTexts, EveryQueryMatchesItsGoldenTextWithBlocksOnAndOff) {
    const bool update = std::getenv("KIRVO_UPDATE_GOLDEN") != nullptr;
    for (const std::string& name : Est03Queries::names()) {
        const std::string on = Est03Queries::originalText(name) + "\n";
        const std::pair<std::string, std::string> files[] = {{name + ".sql", on}, {name + ".off.sql", switchedOff(on)}};
        for (const auto& [file, text] : files) {
            const std::filesystem::path path = goldenFolder() / file;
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

TEST(Est03QueryTexts, TheFamilyHasItsFortyQueries) {
    const std::vector<std::string> names = Est03Queries::names();
    EXPECT_EQ(names.size(), 14u + 25u + 1u);
    for (int grouping = 0; grouping <= 15; ++grouping) {
        EXPECT_FALSE(Est03Queries::summaryName(grouping).empty()) << grouping;
        const bool hasList = grouping != 14;
        EXPECT_EQ(!Est03Queries::boxListName(grouping, false).empty(), hasList) << grouping;
        EXPECT_EQ(!Est03Queries::boxListName(grouping, true).empty(), hasList && grouping != 5) << grouping;
    }
    EXPECT_EQ(Est03Queries::summaryName(7), "Q_Produto");
    EXPECT_EQ(Est03Queries::boxListName(11, true), "qryLinhaAbateAnaliticoEnd");
    EXPECT_EQ(Est03Queries::boxListName(12, true), "Q_NomenclaturaAnaEnderecada");
    EXPECT_TRUE(Est03Queries::summaryName(16).empty());
}

// Binds every parameter of a text with a value of its kind.
void bindAll(sql::Query& q) {
    for (int i = 0; i < q.paramCount(); ++i) {
        sql::Param& p = q.param(i);
        const std::string& n = p.name();
        const bool text = n == "P_CODIGO_SIF" || n == "P_RASTREABILIDADE" || n == "P_ETIQUETA_LOTE" ||
                          n.rfind("P_PESQUISA_CAMARA_", 0) == 0;
        if (text)
            p.setAsString("1");
        else if (n.find("DATA") != std::string::npos && n.rfind("FILTRA", 0) != 0)
            p.setAsDate(testsupport::TestDatabase::now());
        else if (n == "P_DIA_ESTOQUE_FIM")
            p.setAsFloat(9999);
        else
            p.setAsFloat(n == "P_CODIGO_PRODUTO" ? 0 : 1);
    }
}

TEST(Est03QueryTexts, EveryQueryOpensWithEveryBlockOnAndEveryBlockOff) {
    est03test::Est03Fixture fixture;
    for (const std::string& name : Est03Queries::names()) {
        const std::string original = Est03Queries::originalText(name);
        // Every filter block live and one order only (two ORDER BY clauses are no statement).
        std::vector<std::string> orderBlocks;
        for (const std::string& b : Est03Queries::blocks(name))
            if (b.rfind("P_ORDER_", 0) == 0 && b != "P_ORDER_CODIGO")
                orderBlocks.push_back(b);
        const std::pair<const char*, std::string> cases[] = {
            {"on", hostdb::SwitchTextBlocks(original, orderBlocks, false, "::")}, {"off", switchedOff(original)}};
        for (const auto& [testCase, text] : cases) {
            sql::Query q{"Data_Base"};
            q.setSqlText(text);
            bindAll(q);
            EXPECT_NO_THROW(q.open()) << name << " with every block " << testCase;
        }
    }
}

}  // namespace
