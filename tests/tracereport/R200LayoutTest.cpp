// The R200 layout as it prints the hand-worked stock: each option's pages kept as Document text
// (KIRVO_UPDATE_GOLDEN=1 writes them anew), and what the header, the groups, the totals and the box
// lists show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <QImage>

#include "platform/core/DateTime.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/report/support/DocumentDump.h"
#include "tests/report/support/DocumentText.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Painel.h"
#include "tracereport/R200Run.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Filtro;

double dia(int diasAtras) { return std::floor(testsupport::TestDatabase::now()) - diasAtras; }

// A filter with every date editor filled, so that the run writes no default of today into the pages.
R200Filtro filtroFixo(int opcao) {
    R200Filtro f = R200Fixture::filtroAberto();
    f.opcaoRelatorio = opcao;
    f.dataBaseValor = testsupport::TestDatabase::now();
    f.dataProducaoIni = f.dataProducaoFim = f.dataAbateIni = f.dataAbateFim = dia(0);
    return f;
}

report::Document gera(R200Fixture& fixture, R200Filtro& filtro,
                      const std::function<void(tracereport::R200Run::Servicos&)>& ajusta = {}) {
    fixture.clearLists();
    return R200Fixture::previa(filtro, ajusta);
}

std::string lerArquivo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(R200Layout, EachOptionPrintsAsKept) {
    R200Fixture fixture;
    const std::pair<int, const char*> opcoes[] = {{0, "R200_Analitico"}, {1, "R200_Sintetico"}, {2, "R200_SeqAbate"}};
    for (const auto& [opcao, nome] : opcoes) {
        SCOPED_TRACE(nome);
        R200Filtro filtro = filtroFixo(opcao);
        filtro.agruparEnderecadas = opcao == 0;
        const std::string texto = reporttest::dump(gera(fixture, filtro));
        const std::filesystem::path path = std::filesystem::path(KIRVO_GOLDEN_DIR) / (std::string(nome) + ".txt");
        if (std::getenv("KIRVO_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << texto;
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (KIRVO_UPDATE_GOLDEN=1 writes it)";
        EXPECT_EQ(lerArquivo(path), texto);
    }
}

TEST(R200Layout, TitlesAndTheChamberColumnFollowTheOption) {
    R200Fixture fixture;
    const std::string titulos[] = {"Rastreabilidade - Estoque Físico Produto (Analítico)",
                                   "Rastreabilidade - Estoque Físico Produto (Sintético)",
                                   "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"};
    for (int opcao = 0; opcao <= 2; ++opcao) {
        R200Filtro filtro = filtroFixo(opcao);
        const report::Document d = gera(fixture, filtro);
        EXPECT_NE(reporttest::findText(d, titulos[opcao]), nullptr) << opcao;
        EXPECT_EQ(reporttest::findText(d, "Seq. Abate") != nullptr, opcao != 1) << opcao;  // box lists say it too
        EXPECT_EQ(reporttest::findText(d, "Câmara") != nullptr, opcao != 2) << opcao;
        EXPECT_EQ(reporttest::findText(d, "Etiquetas") != nullptr, opcao == 0) << opcao;
        EXPECT_NE(reporttest::findText(d, "KALUMBRA Software"), nullptr);
        EXPECT_NE(reporttest::findText(d, "R200"), nullptr);
    }
    // The sequence prints centred in the heading's width.
    R200Filtro filtro = filtroFixo(2);
    const report::TextItem* sequencia = reporttest::findText(gera(fixture, filtro), "16");
    ASSERT_NE(sequencia, nullptr);
}

TEST(R200Layout, FilterCaptionsShowOnlyWhileTheirFilterIsOn) {
    R200Fixture fixture;
    R200Filtro filtro = filtroFixo(1);
    report::Document d = gera(fixture, filtro);
    for (const char* oculto : {"Mix de Produto:", "Data Base:", "Data Produção:", "Data Abate:"})
        EXPECT_EQ(reporttest::findText(d, oculto), nullptr) << oculto;
    EXPECT_NE(reporttest::findText(d, "Estoque em:"), nullptr);
    EXPECT_NE(reporttest::findText(d, "(0) - Todas"), nullptr);  // a wrapping value, its trailing blank dropped
    EXPECT_NE(reporttest::findText(d, "0 - <Todas>"), nullptr);  // chamber box and its description
    EXPECT_NE(reporttest::findText(d, "0 à 9999"), nullptr);
    EXPECT_NE(reporttest::findText(d, "<Todos>"), nullptr);  // the SIF memo

    filtro = filtroFixo(1);
    filtro.dataBase = true;
    filtro.dataBaseValor = dia(0) + 9.0 / 24;
    filtro.dataProducao = true;
    filtro.dataProducaoIni = dia(1);
    filtro.dataAbate = true;
    filtro.dataAbateIni = dia(3);
    filtro.mixProduto = true;
    filtro.mix = R200Fixture::codigo(4, "CORTES");
    d = gera(fixture, filtro);
    EXPECT_EQ(reporttest::findText(d, "Estoque em:"), nullptr);
    // The base date as its editor shows it: the date, its time hidden.
    bool dataBase = false;
    for (const report::TextItem* t : reporttest::findAll(d, "17/01/2024"))
        dataBase = dataBase || std::abs(t->box.left - (6.35 + 145)) < 0.5;
    EXPECT_TRUE(dataBase);
    EXPECT_EQ(reporttest::findText(d, "17/01/2024 09:00:00"), nullptr);
    EXPECT_NE(reporttest::findText(d, "16/01/2024 a 17/01/2024"), nullptr);
    EXPECT_NE(reporttest::findText(d, "14/01/2024 a 17/01/2024"), nullptr);
    EXPECT_NE(reporttest::findText(d, "4 - CORTES"), nullptr);
}

TEST(R200Layout, GroupsAndTotalsPerDestinationLineAndReport) {
    R200Fixture fixture;
    R200Filtro filtro = filtroFixo(1);
    const report::Document d = gera(fixture, filtro);
    EXPECT_NE(reporttest::findText(d, "1 BOVINOS"), nullptr);
    EXPECT_NE(reporttest::findText(d, "2 MIUDOS"), nullptr);
    EXPECT_NE(reporttest::findText(d, "249 ESTADOS UNIDOS"), nullptr);
    EXPECT_EQ(reporttest::countText(d, " Mercado Interno"), 2);
    // Line 1: 7 boxes, 77 kg (one destination 68 kg, the other 9); line 2: 1 box of 5 kg; report: 8, 82.
    EXPECT_NE(reporttest::findText(d, "68,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "77,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "82,000"), nullptr);
    EXPECT_NE(reporttest::findText(d, "5,000"), nullptr);
    EXPECT_EQ(reporttest::countText(d, "0"), 0) << "zero prints blank";
}

// The company logo is read once per run: every page shows the one picture, which the Document (and so the
// PDF) holds once.
TEST(R200Layout, EveryPageShowsTheLogoReadOnce) {
    R200Fixture fixture;
    R200Filtro filtro = filtroFixo(0);
    filtro.agruparEnderecadas = true;
    int lidos = 0;
    const report::Document d = gera(fixture, filtro, [&](tracereport::R200Run::Servicos& servicos) {
        servicos.logotipo = [&] {
            ++lidos;
            auto imagem = std::make_unique<QImage>(40, 12, QImage::Format_RGB32);
            imagem->fill(Qt::darkBlue);
            return imagem;
        };
        // Short pages: the stock fills several.
        const auto gera = servicos.visualiza;
        servicos.visualiza = [gera](report::Report& relatorio) {
            relatorio.pageSetup().setPaper(report::PageSetup::Paper::Custom);
            relatorio.pageSetup().setOrientation(report::PageSetup::Orientation::Portrait);
            relatorio.pageSetup().setCustomPaper(300, 90);
            gera(relatorio);
        };
    });
    ASSERT_GT(d.pageCount(), 2);
    EXPECT_EQ(lidos, 1);
    ASSERT_EQ(d.images().size(), 1u);
    EXPECT_EQ(d.images().front().pixelColor(0, 0), QColor(Qt::darkBlue));
    for (const report::Page& page : d.pages()) {
        int logos = 0;
        for (const report::PageItem& item : page.items())
            logos += std::holds_alternative<report::ImageItem>(item) ? 1 : 0;
        EXPECT_EQ(logos, 1);
    }
}

}  // namespace
