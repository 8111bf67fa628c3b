#include <gtest/gtest.h>

#include "platform/report/Report.h"
#include "stockreport/Est03Layout.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/support/Est03LayoutFixture.h"

using namespace stockreport;
using reporttest::findText;
using stockreport::test::Est03LayoutFixture;

namespace {

const Est03Layout& layout(const char* nome) {
    for (const Est03Layout& definicao : est03Layouts())
        if (std::string(definicao.layout) == nome)
            return definicao;
    throw std::runtime_error(nome);
}

bool mostra(const report::Document& document, const std::string& text) { return findText(document, text) != nullptr; }

TEST(Est03Eventos, TitleTakesTheModeSuffix) {
    Est03LayoutFixture fixture;
    EXPECT_TRUE(mostra(fixture.gera(layout("ppReport_Linha")), "Estoque Físico por Linha de Produto (Analítico)"));
    fixture.filtro.tipoRelatorio = 1;
    EXPECT_TRUE(mostra(fixture.gera(layout("ppReport_Linha")), "Estoque Físico por Linha de Produto (Sintético)"));
    EXPECT_TRUE(mostra(fixture.gera(layout("ppReport_DataEmbalagem")),
                       "Estoque Físico por Data de Embalagem / Produção (Sintético)"));
    // The address layouts keep their fixed titles.
    EXPECT_TRUE(mostra(fixture.gera(layout("ppR_CamaraEnderecoAnalitico")),
                       "Estoque Físico por Câmara e Endereço (Analítico)"));
}

TEST(Est03Eventos, BlockedProductionLegendFollowsTheOption) {
    const struct {
        int opcao;
        const char* legenda;  // null: box and legend hidden
    } cases[] = {{0, "Listar Caixas com produção \"Bloqueada\""},
                 {1, nullptr},
                 {2, "Listar Caixas somente com produção \"Bloqueada\""}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filtro.producaoBloqueada = c.opcao;
        const report::Document document = fixture.gera(layout("ppReport_Camara"));
        int ticked = 0;
        for (const report::PageItem& item : document.page(0).items())
            if (const auto* box = std::get_if<report::CheckBoxItem>(&item))
                ticked += box->checked ? 1 : 0;
        if (c.legenda) {
            EXPECT_TRUE(mostra(document, c.legenda)) << c.opcao;
            EXPECT_EQ(ticked, 1) << c.opcao;
        } else {
            EXPECT_FALSE(mostra(document, "Listar Caixas com produção \"Bloqueada\"")) << c.opcao;
            EXPECT_EQ(ticked, 0) << c.opcao;
        }
    }
}

// "Estoque em:" shows only without a base date, and without a production period unless the layout keeps it;
// "Produção:" and "Data Base:" only when in use. The family and conservation headers hide it with a base
// date too, like the rest.
TEST(Est03Eventos, StockDatePeriodAndBaseDate) {
    const struct {
        const char* layout;
        bool periodo;
        bool dataBase;
        bool estoqueEm;
    } cases[] = {{"ppReport_Linha", false, false, true},
                 {"ppReport_Linha", true, false, false},
                 {"ppReport_Linha", false, true, false},
                 {"ppReport_DataEmbalagem", true, false, true},
                 {"ppReport_DataEmbalagem", false, true, false},
                 {"ppReport_Grupo", false, true, false},
                 {"ppReport_TipoConservacao", false, true, false},
                 {"ppReport_LinhaAbate", false, true, false},
                 {"ppR_CamaraEnderecoSintetico", true, false, false}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filtro.periodoProducao = c.periodo;
        fixture.filtro.dataInicial = core::EncodeDate(2024, 1, 1);
        fixture.filtro.dataFinal = core::EncodeDate(2024, 1, 15);
        fixture.filtro.dataBase = c.dataBase;
        fixture.filtro.dataBaseValor = core::EncodeDateTime(2024, 1, 16, 18, 30, 0);
        const report::Document document = fixture.gera(layout(c.layout));
        const std::string nome = std::string(c.layout) + (c.periodo ? " period" : "") + (c.dataBase ? " base" : "");
        EXPECT_EQ(mostra(document, "Estoque em:"), c.estoqueEm) << nome;
        EXPECT_EQ(mostra(document, "17/01/2024 10:00") && mostra(document, "Estoque em:"), c.estoqueEm) << nome;
        EXPECT_EQ(mostra(document, "Produção:"), c.periodo) << nome;
        EXPECT_EQ(mostra(document, "01/01/2024 a 15/01/2024"), c.periodo) << nome;
        EXPECT_EQ(mostra(document, "Data Base:"), c.dataBase) << nome;
        EXPECT_EQ(mostra(document, "16/01/2024 18:30:00"), c.dataBase) << nome;
    }
}

TEST(Est03Eventos, FilterValuesAndHeaderTexts) {
    Est03LayoutFixture fixture;
    fixture.filtro.camara = "5";
    fixture.filtro.roomCode = 5;
    fixture.filtro.camaraDescricao = "CAMARA FRIA";
    fixture.filtro.diasEstoqueIni = "3";
    fixture.filtro.diasEstoqueFim = "40";
    fixture.filtro.minimumDays = 3;
    fixture.filtro.maximumDays = 40;
    fixture.filtro.mixProduto = true;
    fixture.filtro.periodoEmbalagem = true;
    fixture.filtro.dataEmbalagemInicio = core::EncodeDate(2024, 1, 2);
    fixture.filtro.dataEmbalagemFim = core::EncodeDate(2024, 1, 3);
    fixture.execucao.cabecalhoMixProduto = "4 - MIX CHURRASCO";
    fixture.execucao.cabecalhoSIF = "12, 34";
    fixture.execucao.cabecalhoEspecieMovimento = "PRODUCAO";
    fixture.filtro.somenteCaixasDisponiveis = true;
    const report::Document document = fixture.gera(layout("ppReport_Linha"));
    for (const char* text : {"5 - CAMARA FRIA", "3 à 40", "Mix de Produto:", "4 - MIX CHURRASCO", "12, 34", "PRODUCAO",
                             "Embalagem:", "02/01/2024 a 03/01/2024"})
        EXPECT_TRUE(mostra(document, text)) << text;
    int ticked = 0;
    for (const report::PageItem& item : document.page(0).items())
        if (const auto* box = std::get_if<report::CheckBoxItem>(&item))
            ticked += box->checked ? 1 : 0;
    EXPECT_EQ(ticked, 2);  // available boxes and blocked production
}

// A SIF list longer than its box wraps at blanks and pushes the rest of the header down.
TEST(Est03Eventos, LongSifListGrowsTheHeader) {
    Est03LayoutFixture fixture;
    const double antes = findText(fixture.gera(layout("ppReport_Linha")), "EST03")->box.top;
    std::string sif = "1";
    for (int n = 2; n <= 40; ++n)
        sif += ", " + std::to_string(n * 100);
    fixture.execucao.cabecalhoSIF = sif;
    const report::Document document = fixture.gera(layout("ppReport_Linha"));
    EXPECT_GT(findText(document, "EST03")->box.top, antes + 3);
    EXPECT_GT(findText(document, "Cx")->box.top, antes + 3);
}

// Items 4, 7 and 8 arrange the product sheet: SIF and validity date shown or hidden, day columns moved.
TEST(Est03Eventos, ProductSheetColumnsByGroupingItem) {
    const double margem = 6.35;
    const struct {
        int quebra;
        bool sif;
        bool validade;
        double diasProducao;
        const char* titulo;
    } cases[] = {{4, false, false, 104.87, "Estoque Físico por Produto e Data de Produção (Analítico)"},
                 {7, false, true, 126.56, "Estoque Físico Produto, Data Produção e Validade (Analítico)"},
                 {8, true, false, 119.78, "Estoque Físico Produto, Data Produção e SIF (Analítico)"}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filtro.quebra = c.quebra;
        const report::Document document = fixture.gera(layout("ppReport_Produto"));
        EXPECT_TRUE(mostra(document, c.titulo)) << c.quebra;
        EXPECT_EQ(mostra(document, "SIF"), c.sif) << c.quebra;
        EXPECT_EQ(mostra(document, "123"), c.sif) << c.quebra;
        EXPECT_EQ(mostra(document, "Data Validade"), c.validade) << c.quebra;
        EXPECT_EQ(mostra(document, "09/02/2024"), c.validade) << c.quebra;
        ASSERT_TRUE(mostra(document, "Dias Produção"));
        EXPECT_NEAR(findText(document, "Dias Produção")->box.left, margem + c.diasProducao, 0.01) << c.quebra;
        if (c.validade) {
            EXPECT_NEAR(findText(document, "Data Validade")->box.left, margem + 105.30, 0.01);
        }
    }
}

TEST(Est03Eventos, AddressHeaderTexts) {
    Est03LayoutFixture fixture;
    fixture.filtro.quebra = 14;
    fixture.filtro.estruturaEndereco = true;
    fixture.filtro.camaraRua = "3";
    const report::Document estrutura = fixture.gera(layout("ppR_CamaraEnderecoAnalitico"));
    EXPECT_TRUE(mostra(estrutura, "Rua: 3 Coluna:  <Todas>  Nível:  <Todos>  Apto:  <Todos> "));
    EXPECT_TRUE(mostra(estrutura, "( 0 ) - <Todas>"));
    EXPECT_TRUE(mostra(estrutura, "TESTE"));  // the database user in the footer

    fixture.filtro.estruturaEndereco = false;
    fixture.filtro.endereco = "12";
    fixture.filtro.enderecoDescricao = "DOCA 1";
    fixture.filtro.empresa = "1";
    fixture.filtro.companyCode = 1;
    fixture.filtro.empresaDescricao = "FRIGORIFICO KALUMBRA";
    const report::Document codigo = fixture.gera(layout("ppR_CamaraEnderecoSintetico"));
    EXPECT_TRUE(mostra(codigo, "12 - DOCA 1"));
    EXPECT_TRUE(mostra(codigo, "( 1 ) - FRIGORIFICO KALUMBRA"));
}

// The detail event: lists by mode, their queries reopened per row only when shown, the first list's title.
TEST(Est03Eventos, BoxListsByMode) {
    {
        Est03LayoutFixture fixture;
        fixture.filtro.tipoRelatorio = 1;
        const report::Document document = fixture.gera(layout("ppReport_Linha"));
        EXPECT_FALSE(mostra(document, "Etiqueta"));
        EXPECT_FALSE(mostra(document, "1001"));
        EXPECT_EQ(fixture.lista.openCount(), 0);
        EXPECT_EQ(fixture.enderecadas.openCount(), 0);
    }
    {
        Est03LayoutFixture fixture;
        fixture.filtro.agruparEnderecadas = false;
        const report::Document document = fixture.gera(layout("ppReport_Linha"));
        // PERNIL has no box outside a chamber: its empty list prints nothing, not even its title.
        EXPECT_EQ(reporttest::countText(document, "Etiquetas"), 2);
        EXPECT_EQ(reporttest::countText(document, "Endereçadas"), 1);  // the block caption only
        EXPECT_TRUE(mostra(document, "2003"));                         // every box of the row in the one list
        EXPECT_EQ(fixture.lista.openCount(), 3);
        EXPECT_EQ(fixture.enderecadas.openCount(), 0);
    }
    {
        Est03LayoutFixture fixture;
        const report::Document document = fixture.gera(layout("ppReport_Linha"));
        EXPECT_EQ(reporttest::countText(document, "Não Endereçadas"), 2 + 1);  // and the block caption
        EXPECT_EQ(reporttest::countText(document, "Endereçadas"), 2 + 1);
        EXPECT_EQ(fixture.enderecadas.openCount(), 3);
        // Five boxes fill a row of four columns and start a second one at the first column.
        const auto* quinta = findText(document, "3005");
        const auto* primeira = findText(document, "3001");
        ASSERT_TRUE(quinta && primeira);
        EXPECT_NEAR(quinta->box.left, primeira->box.left, 0.01);
        EXPECT_GT(quinta->box.top, primeira->box.top);
        EXPECT_NEAR(findText(document, "3002")->box.left - primeira->box.left, 49.325, 0.01);
    }
    {
        // The chamber layout has only the first list, always titled "Etiquetas".
        Est03LayoutFixture fixture;
        const report::Document document = fixture.gera(layout("ppReport_Camara"));
        EXPECT_EQ(reporttest::countText(document, "Etiquetas"), 2);
        EXPECT_EQ(fixture.enderecadas.openCount(), 0);
    }
}

}  // namespace
