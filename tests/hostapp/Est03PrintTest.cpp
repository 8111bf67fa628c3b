// kirvo-host printing EST03 without a person: every grouping in both modes as a PDF on the demo database,
// read back with pdftotext; the preview window's picture; a message of the run as the exit reason.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo/DemoBuilder.h"
#include "platform/sql/engine/Session.h"
#include "tests/support/ScratchFolder.h"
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
    const char* titles[] = {"Estoque Físico por Linha de Produto",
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
    const std::regex labelProduction(R"(\d{2}/\d{2}/\d{4}\s+-\s+\d+)");
    const std::regex weightNumber(R"(\d+\s+-\s+\d{1,3}(\.\d{3})*,\d{3})");
    for (int grouping = 0; grouping <= 15; ++grouping)
        for (int mode : {0, 1}) {
            SCOPED_TRACE("grouping " + std::to_string(grouping) + (mode == 0 ? " Analítico" : " Sintético"));
            const std::string pdf = path("est03-" + std::to_string(grouping) + "-" + std::to_string(mode) + ".pdf");
            // Grouping 11 is for Tendal products alone; addressed labels go apart in the analytic mode of the
            // groupings with box lists.
            const std::string kinds = grouping == 11 ? " --set chkTendal=1 --set chkDesossa=0 --set chkMiudos=0 "
                                                       "--set chkSubProduto=0"
                                                     : "";
            ASSERT_EQ(
                host("--set cmbQuebra=" + std::to_string(grouping) + " --set rgTipoRelatorio=" + std::to_string(mode) +
                     (mode == 0 && grouping != 14 ? " --set chkAgruparEnderecadas=1" : "") + kinds + " --print-to " +
                     shellWord(pdf)),
                0)
                << err;
            const std::string text = pdfText(pdf);
            EXPECT_NE(text.find(std::string(titles[grouping]) + (mode == 0 ? " (Analítico)" : " (Sintético)")),
                      std::string::npos);
            EXPECT_NE(text.find("EST03"), std::string::npos);
            EXPECT_NE(text.find("KALUMBRA Software"), std::string::npos);
            const bool dated =
                grouping == 2 || grouping == 3 || grouping == 4 || grouping == 7 || grouping == 8 || grouping == 13;
            const bool addBoxLists = std::regex_search(text, dated ? weightNumber : labelProduction);
            if (grouping != 14) {
                EXPECT_EQ(addBoxLists, mode == 0);
            }
        }
}

TEST_F(Est03PrintTest, AMessageOfTheRunEndsItWithoutAFile) {
    const std::string pdf = path("mix.pdf");
    EXPECT_EQ(host("--set ckbMixProduto=1 --print-to " + shellWord(pdf)), 1);
    EXPECT_NE(err.find("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Rua, Column, Nível and Apto of a cold room with an address structure narrow grouping 14 and head it; a
// street that holds nothing gives the no-data message and no file.
TEST_F(Est03PrintTest, TheAddressStructureNarrowsGroupingFourteen) {
    const std::string pdf = path("estrutura.pdf");
    ASSERT_EQ(host("--set cmbQuebra=14 --set rgTipoRelatorio=0 --set edCamara=1 --set Edt_CamaraRua=02 "
                   "--set Edt_CamaraNivel=1 --print-to " +
                   shellWord(pdf)),
              0)
        << err;
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Endereço: Rua: 02 +Coluna: +<Todas> +Nível: 1 +Apto: +<Todos>)")))
        << text;
    // Room 1's addresses read "CC.RR.LL.N.AA": every one listed is on street 02, level 1.
    const std::regex address(R"(\b\d{2}\.(\d{2})\.\d{2}\.(\d)\.\d{2}\b)");
    int addresses = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), address); it != std::sregex_iterator(); ++it) {
        ++addresses;
        EXPECT_EQ((*it)[1].str(), "02") << it->str();
        EXPECT_EQ((*it)[2].str(), "1") << it->str();
    }
    EXPECT_GT(addresses, 0);
    EXPECT_EQ(text.find("Sem Endereço"), std::string::npos);

    const std::string empty = path("estrutura-vazia.pdf");
    EXPECT_EQ(host("--set cmbQuebra=14 --set edCamara=1 --set Edt_CamaraRua=77 --print-to " + shellWord(empty)), 1);
    EXPECT_NE(err.find("Atenção! Para os parâmetros informados não existe dados para ser impresso!"), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(empty));
}

// A product line (by its stored code, digits or not) or a storage address typed into its box narrows the rows
// printed to that line's products or that address's boxes.
TEST_F(Est03PrintTest, ALineOrAnAddressTypedNarrowsTheRowsPrinted) {
    const std::string line = path("linha.pdf");
    ASSERT_EQ(host("--set edLinha=10 --print-to " + shellWord(line)), 0) << err;
    const std::string offal = pdfText(line);
    EXPECT_NE(offal.find("FÍGADO BOVINO CONGELADO"), std::string::npos) << offal;
    EXPECT_EQ(offal.find("PICANHA BOVINA RESFRIADA"), std::string::npos) << offal;

    // The run looks a line up by its stored code, which need not be a number.
    sql::engine::Session::openAsOwner(database_)->execute(
        "UPDATE KIRVO_VEN.LINHA SET CODIGO_LINHA = 'M10' WHERE CODIGO_LINHA = '10'");
    const std::string lineWithLetterPdf = path("linha-m10.pdf");
    ASSERT_EQ(host("--set edLinha=M10 --print-to " + shellWord(lineWithLetterPdf)), 0) << err;
    const std::string m10 = pdfText(lineWithLetterPdf);
    EXPECT_NE(m10.find("FÍGADO BOVINO CONGELADO"), std::string::npos) << m10;
    EXPECT_EQ(m10.find("PICANHA BOVINA RESFRIADA"), std::string::npos) << m10;
    sql::engine::Session::openAsOwner(database_)->execute(
        "UPDATE KIRVO_VEN.LINHA SET CODIGO_LINHA = '10' WHERE CODIGO_LINHA = 'M10'");

    const std::string address = path("endereco.pdf");
    ASSERT_EQ(host("--set cmbQuebra=14 --set rgTipoRelatorio=0 --set edCamara=2 --set Edt_Endereco=2001 --print-to " +
                   shellWord(address)),
              0)
        << err;
    const std::string addressPdfText = pdfText(address);
    const std::regex boxLine(R"(\n(\d{4}) (?:PORTA|DOCA))");
    int boxes = 0;
    for (auto it = std::sregex_iterator(addressPdfText.begin(), addressPdfText.end(), boxLine);
         it != std::sregex_iterator(); ++it) {
        ++boxes;
        EXPECT_EQ((*it)[1].str(), "2001") << it->str();
    }
    EXPECT_GT(boxes, 0) << addressPdfText;
}

// The SIF list and the movement-kind list, one entry a line, narrow the rows printed and head the page. A SIF
// line that is no number is left out with a warning; a movement kind is staged as typed, trailing blank and all.
TEST_F(Est03PrintTest, TheSifAndMovementKindListsNarrowTheRowsPrinted) {
    const std::string sif = path("sif.pdf");
    ASSERT_EQ(host("--set cmbQuebra=8 --set MemoSIF=" + shellWord("1751\nabc") + " --print-to " + shellWord(sif)), 0)
        << err;
    EXPECT_NE(err.find("Campo Inválido: abc"), std::string::npos) << err;
    const std::string sifText = pdfText(sif);
    EXPECT_NE(sifText.find("SIF: 1751\n"), std::string::npos) << sifText;
    // Grouping 8's rows: production date, then the SIF.
    const std::regex sifOfRow(R"(\d{2}/\d{2}/\d{4} +(\d+) )");
    int rows = 0;
    for (auto it = std::sregex_iterator(sifText.begin(), sifText.end(), sifOfRow); it != std::sregex_iterator(); ++it) {
        ++rows;
        EXPECT_EQ((*it)[1].str(), "1751") << it->str();
    }
    EXPECT_GT(rows, 0) << sifText;

    // The demo's transfers: a box of product 310 (19,350 kg) and one of 3002; its return ("DEV "): a box of 310
    // (20,100 kg). No box of product 101 moved by either.
    const std::string kinds = path("especie.pdf");
    ASSERT_EQ(host("--set edtEspecieMovimento=" + shellWord("TRF\nDEV ") + " --print-to " + shellWord(kinds)), 0)
        << err;
    const std::string kindsText = pdfText(kinds);
    EXPECT_TRUE(std::regex_search(kindsText, std::regex("Espécie Movimento: TRF, DEV\n"))) << kindsText;
    // A product row: code, description, boxes, pieces and kilograms of the labels not addressed.
    const std::regex productRow(R"(\n +(\d+) [A-ZÇÃÉÍÓ ]+? +\d+ +\d+ +([\d.]+,\d{3}))");
    std::map<std::string, std::string> kilograms;
    for (auto it = std::sregex_iterator(kindsText.begin(), kindsText.end(), productRow); it != std::sregex_iterator();
         ++it)
        kilograms[(*it)[1].str()] = (*it)[2].str();
    EXPECT_EQ(kilograms["310"], "39,450") << kindsText;
    EXPECT_TRUE(kilograms.count("3002")) << kindsText;
    EXPECT_FALSE(kilograms.count("101")) << kindsText;
}

// Codes the report cannot use are refused with a message naming what is wrong, before any file is written:
// a company the user may not see, a line that does not exist, days, a storage location or a date that are
// not what their field takes; a code of a box that is neither "all" (0), nor "none" (-1) where the box offers
// it, nor one its look-up finds (a storage location of company 3, which DEMO may not see, included).
TEST_F(Est03PrintTest, CodesTheReportCannotUseAreRefusedWithAMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"--set edt_empresa=3", "Empresa não cadastrada ou sem permissão de acesso!"},
        {"--set edLinha=99", "Linha de Produto não encontrada ou não cadastrada no sistema!"},
        {"--set edLinha=00", "Linha de Produto não encontrada ou não cadastrada no sistema!"},
        {"--set edLinha=abc", "Linha de Produto não encontrada ou não cadastrada no sistema!"},
        {"--set EdtDiasEstoqueIni=1-2", "O valor '1-2' do campo Dias Estoque não é um número."},
        {"--set EdtDiasEstoqueFim=9-", "O valor '9-' do campo Dias Estoque não é um número."},
        {"--set Edt_Almoxarifado=abc", "O código 'abc' do campo Almoxarifado não é um número inteiro."},
        {"--set Edt_Almoxarifado=-1", "Almoxarifado não localizado!"},
        {"--set Edt_Almoxarifado=5", "Almoxarifado não localizado!"},
        {"--set edCamara=-2", "Câmara não encontrada ou não cadastrada no sistema!"},
        {"--set edCamara=999", "Câmara não encontrada ou não cadastrada no sistema!"},
        {"--set edContrato=-2", "Contrato não encontrado ou não cadastrado no sistema!"},
        {"--set edtConservacao=-1", "Tipo de Conservação não encontrado ou não cadastrado no sistema!"},
        {"--set cmbQuebra=14 --set Edt_Endereco=-5", "Endereço inválido ou não cadastrado."},
        {"--set Chk_Periodo=1 --set DT_Inicial=31/02/2026", "A data '31/02/2026' do campo Data Produção não é válida."},
        {"--set chk_dataEmbalagem=1 --set DT_EmbalagemFim=30/02/2026",
         "A data '30/02/2026' do campo Data Embalagem não é válida."},
    };
    for (const auto& [settings, message] : cases) {
        SCOPED_TRACE(settings);
        const std::string pdf = path("recusa.pdf");
        EXPECT_EQ(host(std::string(settings) + " --print-to " + shellWord(pdf)), 1);
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_EQ(err.find("Could not convert"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

// "(0) - Todas" prints the companies DEMO may see: not the storage location of company 3, in no grouping that
// names locations.
TEST_F(Est03PrintTest, AllCompaniesPrintsOnlyTheCompaniesTheUserMaySee) {
    for (int grouping : {0, 15}) {
        SCOPED_TRACE("grouping " + std::to_string(grouping));
        const std::string pdf = path("todas-" + std::to_string(grouping) + ".pdf");
        ASSERT_EQ(host("--set Edt_Almoxarifado=0 --set cmbQuebra=" + std::to_string(grouping) + " --print-to " +
                       shellWord(pdf)),
                  0)
            << err;
        const std::string text = pdfText(pdf);
        EXPECT_NE(text.find("(0) - Todas"), std::string::npos) << text;
        EXPECT_EQ(text.find("EXPORTADORA"), std::string::npos) << text;
        if (grouping == 15) {
            EXPECT_NE(text.find("Almoxarifado"), std::string::npos) << text;
        }
    }
}

TEST_F(Est03PrintTest, PreviewToSavesTheWindowWithItsFirstPage) {
    const std::string png = path("preview.png");
    ASSERT_EQ(host("--set rgTipoRelatorio=0 --preview-to " + shellWord(png), "KIRVO_PREVIEW_ZOOM='Página Inteira'"), 0)
        << err;
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 400);
}

// The demo of 5,000 labels, where product 101 is stored as "0101".
class Est03ProductPrintTest : public Est03PrintTest {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder();
        database_ = folder_->path() + "/demo.db";
        host::DemoOptions options;
        options.labels = 5000;
        settings_ = host::buildDemo(database_, options);
    }
};

// Product 101 typed on the form finds the boxes of the product stored as "0101" in every grouping and mode,
// in every storage location of the companies DEMO may see: its 426 boxes, 212 not addressed and 214 addressed
// (company 3's location holds 20 more, not addressed). Grouping 11 is for Tendal products alone.
TEST_F(Est03ProductPrintTest, AProductStoredWithLeadingZerosPrintsItsBoxesInEveryGrouping) {
    const std::regex label(R"(\b1000\d{5}\b)");
    // The product's rows (the page headers print "101 - PICANHA ...").
    const std::regex productRow(R"(\b0*101 PICANHA BOVINA RESFRIADA)");
    for (int grouping = 0; grouping <= 15; ++grouping) {
        if (grouping == 11)
            continue;
        for (int mode : {0, 1}) {
            SCOPED_TRACE("grouping " + std::to_string(grouping) + (mode == 0 ? " Analítico" : " Sintético"));
            const std::string pdf = path("produto-" + std::to_string(grouping) + "-" + std::to_string(mode) + ".pdf");
            ASSERT_EQ(
                host("--set cmbQuebra=" + std::to_string(grouping) + " --set rgTipoRelatorio=" + std::to_string(mode) +
                     " --set Edt_Almoxarifado=0 --set EdtProduto=101 --print-to " + shellWord(pdf)),
                0)
                << err;
            const std::string text = pdfText(pdf);
            EXPECT_TRUE(std::regex_search(text, productRow));
            if (mode == 0) {
                std::set<std::string> listed;
                for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator();
                     ++it)
                    listed.insert(it->str());
                // Grouping 13 lists the boxes of separation lots alone.
                if (grouping == 13)
                    EXPECT_FALSE(listed.empty());
                else
                    EXPECT_EQ(listed.size(), 426u);
            } else if (grouping == 0) {
                EXPECT_TRUE(std::regex_search(
                    text, std::regex(R"(RESFRIADA +212 +[\d.]+ +[\d.]+,\d{3} +214 +[\d.]+ +[\d.]+,\d{3} +426 )")))
                    << text;
            } else if (grouping == 14) {
                EXPECT_TRUE(std::regex_search(text, std::regex(R"(TOTAL: +426 )"))) << text;
            }
        }
    }
}

// The default demo where two boxes of product 101 leave what its other boxes share: box 7 is made of a
// material of family 1's group 3, and box 46 is booked on line 1 on the production day of box 10.
class Est03MixedLabelsPrintTest : public Est03PrintTest {
protected:
    static void SetUpTestSuite() {
        Est03PrintTest::SetUpTestSuite();
        auto owner = sql::engine::Session::openAsOwner(database_);
        owner->execute("UPDATE KIRVO.V_POSICAO_ETIQUETA SET CODIGO_MATERIAL = 50004 WHERE ID = 7");
        ASSERT_EQ(owner->rowsAffected(), 1);
        owner->execute(
            "UPDATE KIRVO.V_POSICAO_ETIQUETA SET SEQUENCIAL_LINHA = 101, "
            "DATA_PRODUCAO = (SELECT E.DATA_PRODUCAO FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 10), "
            "DATA_ETIQUETA = (SELECT E.DATA_ETIQUETA FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 10) "
            "WHERE ID = 46 AND CODIGO_PRODUTO = '0101'");
        ASSERT_EQ(owner->rowsAffected(), 1);
    }
};

// Each summary row of the groupings whose lists key on family and group or on the line lists exactly as
// many boxes as it counts: the lists follow the row's own material and line.
TEST_F(Est03MixedLabelsPrintTest, EachRowListsExactlyItsOwnBoxes) {
    // A summary row ends with the average weight; its boxes stand fourth from the end.
    const std::regex summaryRow(R"([ \t]\d+,\d{1,2}[ \t]*$)");
    const std::regex number(R"([\d.,]+)");
    const std::regex label(R"(\b1000\d{5}\b)");
    for (int grouping : {2, 3, 9, 10}) {
        SCOPED_TRACE("grouping " + std::to_string(grouping));
        const std::string pdf = path("mistas-" + std::to_string(grouping) + ".pdf");
        ASSERT_EQ(
            host("--set cmbQuebra=" + std::to_string(grouping) +
                 " --set rgTipoRelatorio=0 --set Edt_Almoxarifado=0 --set EdtProduto=101 --print-to " + shellWord(pdf)),
            0)
            << err;
        std::istringstream text(pdfText(pdf));
        std::vector<std::pair<int, int>> lines;  // boxes counted, boxes listed
        std::string line;
        while (std::getline(text, line)) {
            if (std::regex_search(line, summaryRow)) {
                std::vector<std::string> numbers;
                for (auto n = std::sregex_iterator(line.begin(), line.end(), number); n != std::sregex_iterator(); ++n)
                    numbers.push_back(n->str());
                ASSERT_GE(numbers.size(), 4u) << line;
                lines.emplace_back(std::stoi(numbers[numbers.size() - 4]), 0);
            } else if (!lines.empty()) {
                lines.back().second += static_cast<int>(
                    std::distance(std::sregex_iterator(line.begin(), line.end(), label), std::sregex_iterator()));
            }
        }
        ASSERT_FALSE(lines.empty());
        int boxes = 0;
        for (const auto& [counted, listed] : lines) {
            EXPECT_EQ(listed, counted);
            boxes += counted;
        }
        EXPECT_EQ(boxes,
                  11);  // product 101's boxes in stock of the companies DEMO may see (one more is in company 3's)
    }
}

}  // namespace
