// kirvo-host printing EST03 without a person: every grouping in both modes as a PDF on the demo database,
// read back with pdftotext; the preview window's picture; a message of the run as the exit reason.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "host/demo/DemoBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/stockplugin/support/StockPluginTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testsupport::ScratchFolder;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string shellWord(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

class Est03PrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder();
        database_ = folder_->path() + "/demo.db";
        settings_ = host::buildDemo(database_, {});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Runs kirvo-host on the demo database with the arguments; its exit code, standard error in err.
    int host(const std::string& arguments, const std::string& environment = "") {
        const std::string errPath = folder_->path() + "/stderr";
        // Thirty-two full runs of the host: under the sanitizers, the leak check at each exit has been seen to
        // crash its own tracer on a loaded machine; the host's leaks are checked by its own tests.
        const std::string command =
            "env ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" KIRVO_PASSWORD=" + shellWord(settings_.password) +
            " KIRVO_ROLE_PASSWORD=" + shellWord(settings_.rolePassword) + " QT_QPA_PLATFORM=offscreen " + environment +
            " " + shellWord(KIRVO_HOST_PROGRAM) + " --database " + shellWord(database_) + " --user " +
            shellWord(settings_.user) + " --plugin " + shellWord(KIRVO_STOCKPLUGIN) + " --report est03 --modal " +
            arguments + " >/dev/null 2>" + shellWord(errPath);
        const int status = std::system(command.c_str());
        err = readFile(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string pdfText(const std::string& pdf) {
        std::string text;
        if (FILE* pipe = popen(("pdftotext -layout " + shellWord(pdf) + " -").c_str(), "r")) {
            char buffer[4096];
            size_t read = 0;
            while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                text.append(buffer, read);
            pclose(pipe);
        }
        return text;
    }

    std::string path(const std::string& name) const { return folder_->path() + "/" + name; }

    std::string err;
    static ScratchFolder* folder_;
    static std::string database_;
    static host::DemoSettings settings_;
};

ScratchFolder* Est03PrintTest::folder_ = nullptr;
std::string Est03PrintTest::database_;
host::DemoSettings Est03PrintTest::settings_;

TEST_F(Est03PrintTest, EveryGroupingInBothModesPrintsItsLayout) {
    // The title words by grouping item; the mode's suffix follows, but for the address layouts' fixed titles.
    const char* titulos[] = {"Estoque Físico por Linha de Produto",
                             "Estoque Físico por Contrato",
                             "Estoque Físico por Data de Produção",
                             "Estoque Físico por Data de Embalagem / Produção",
                             "Estoque Físico por Produto e Data de Produção",
                             "Estoque Físico por Câmara",
                             "Estoque Físico por Código de Rastreabilidade",
                             "Estoque Físico Produto, Data Produção e Validade",
                             "Estoque Físico Produto, Data Produção e SIF",
                             "Estoque Físico por Família e Grupo",
                             "Estoque Físico por Tipo Conservação",
                             "Estoque Físico por Classificação Abate",
                             "Estoque Físico por Nomenclatura e Linha Produto",
                             "Lote Separação",
                             "Estoque Físico por Câmara e Endereço",
                             "Estoque Físico por Almoxarifado"};
    // A box entry of a list: production date, a dash and the box number; or, in the lists of the groupings
    // whose rows carry a production date, the box number, a dash and the weight.
    const std::regex producaoEtiqueta(R"(\d{2}/\d{2}/\d{4}\s+-\s+\d+)");
    const std::regex numeroPeso(R"(\d+\s+-\s+\d{1,3}(\.\d{3})*,\d{3})");
    for (int quebra = 0; quebra <= 15; ++quebra)
        for (int modo : {0, 1}) {
            SCOPED_TRACE("grouping " + std::to_string(quebra) + (modo == 0 ? " Analítico" : " Sintético"));
            const std::string pdf = path("est03-" + std::to_string(quebra) + "-" + std::to_string(modo) + ".pdf");
            // Grouping 11 is for Tendal products alone; addressed labels go apart in the analytic mode of the
            // groupings with box lists.
            const std::string tipos = quebra == 11 ? " --set chkTendal=1 --set chkDesossa=0 --set chkMiudos=0 "
                                                     "--set chkSubProduto=0"
                                                   : "";
            ASSERT_EQ(host("--set cmbQuebra=" + std::to_string(quebra) + " --set rgTipoRelatorio=" +
                           std::to_string(modo) + (modo == 0 && quebra != 14 ? " --set chkAgruparEnderecadas=1" : "") +
                           tipos + " --print-to " + shellWord(pdf)),
                      0)
                << err;
            const std::string text = pdfText(pdf);
            EXPECT_NE(text.find(std::string(titulos[quebra]) + (modo == 0 ? " (Analítico)" : " (Sintético)")),
                      std::string::npos);
            EXPECT_NE(text.find("EST03"), std::string::npos);
            EXPECT_NE(text.find("KALUMBRA Software"), std::string::npos);
            const bool datada = quebra == 2 || quebra == 3 || quebra == 4 || quebra == 7 || quebra == 8 || quebra == 13;
            const bool listas = std::regex_search(text, datada ? numeroPeso : producaoEtiqueta);
            if (quebra != 14)
                EXPECT_EQ(listas, modo == 0);
        }
}

TEST_F(Est03PrintTest, AMessageOfTheRunEndsItWithoutAFile) {
    const std::string pdf = path("mix.pdf");
    EXPECT_EQ(host("--set ckbMixProduto=1 --print-to " + shellWord(pdf)), 1);
    EXPECT_NE(err.find("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Est03PrintTest, PreviewToSavesTheWindowWithItsFirstPage) {
    const std::string png = path("preview.png");
    ASSERT_EQ(host("--set rgTipoRelatorio=0 --preview-to " + shellWord(png), "KIRVO_PREVIEW_ZOOM='Página Inteira'"), 0)
        << err;
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 400);
}

}  // namespace
