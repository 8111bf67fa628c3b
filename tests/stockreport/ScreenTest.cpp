// The EST03 screen through the real form offscreen, with real key and mouse events on a small test
// database: captions and items, the panel's rules, the look-ups of the code boxes with their messages,
// the address panel of break 14, the multi-select lists and the filter a run receives. Pictures of the
// screen go to the screenshot folder for a person to look at.
#include <gtest/gtest.h>

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "formkit/TF_PesquisaMultiplaSelecao5.h"
#include "platform/sql/Database.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LanguageDispatcher.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "stockreport/DescriptionLabel.h"
#include "stockreport/Est03RefusedCodes.h"
#include "stockreport/TF_REstoqueGeral.h"
#include "tests/stockreport/support/Est03ScreenSupport.h"
#include "tests/support/TestDatabase.h"

using stockreport::Est03Filter;
using stockreport::TF_REstoqueGeral;
using Lines = std::vector<std::string>;

namespace {

// Companies 1 (lot panel on, default location 10) and 2 (lot panel off, default location 20) the user may
// see; company 3, with no parameters, he may not. The session's company is 1.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : session_(db_.connect()), database_("Data_Base") {
        database_.adoptHandle(session_->handle());
        session_->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(1); END;");
        db_.addCompany(1, "FRIGORIFICO UM");
        db_.addCompany(2, "FRIGORIFICO DOIS");
        db_.addCompany(3, "FRIGORIFICO TRES");
        db_.allowCompany(1);
        db_.allowCompany(2);
        db_.insert("KIRVO_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_LOTE_ABATE_TESTEIRA", 1}});
        db_.insert("KIRVO_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"IMPRIME_LOTE_ABATE_TESTEIRA", 0}});
        db_.insert("KIRVO_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ALMOXARIFADO_PADRAO", 10}});
        db_.insert("KIRVO_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ALMOXARIFADO_PADRAO", 20}});
        db_.insert("KIRVO_MAT.ALMOXARIFADO",
                   {{"CODIGO_ALMOXARIFADO", 10}, {"CODIGO_EMPRESA", 1}, {"NOME", "Central"}, {"ATIVO", 1}});
        db_.insert("KIRVO_MAT.ALMOXARIFADO",
                   {{"CODIGO_ALMOXARIFADO", 20}, {"CODIGO_EMPRESA", 2}, {"NOME", "Filial"}, {"ATIVO", 1}});
        db_.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 1}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "Bovinos"}});
        db_.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 2}, {"CODIGO_LINHA", "2"}, {"DESCRICAO", "Suínos"}});
        db_.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "Resfriado"}});
        db_.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "Congelado"}});
        product(1, "101", "Alcatra", 1, 1);
        product(2, "202", "Lombo", 2, 2);
        db_.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 5}, {"DESCRICAO", "Mix Churrasco"}});
        db_.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 1}, {"CODIGO_CAMARA", 7}, {"DESCRICAO", "Camara Sete"}});
        db_.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 2},
                                        {"CODIGO_CAMARA", 8},
                                        {"DESCRICAO", "Camara Oito"},
                                        {"POSICAO_RUA", 1},
                                        {"TAMANHO_RUA", 2}});
        address(100, 501, "Rua A 01");
        address(101, 502, "Rua A 02");
        db_.insert("KIRVO_VEN.ORDEM_VENDA",
                   {{"ID_ORDEM_VENDA", 1001}, {"DESCRICAO", "Contrato Exportação"}, {"CODIGO_EMPRESA", 1}});
        db_.insert("KIRVO_MAT.ESPECIE", {{"CODIGO_ESPECIE", "PRD"}, {"DESCRICAO", "Produção"}});
        db_.insert("KIRVO_MAT.ESPECIE", {{"CODIGO_ESPECIE", "TRF"}, {"DESCRICAO", "Transferência"}});
        db_.insert("KIRVO_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 1}, {"CODIGO_EMPRESA", 1}});
        db_.insert("KIRVO_PEC.LOTE_ABATE",
                   {{"ID_LOTE_ABATE", 1}, {"ID_ORDEM_COMPRA_GADO", 1}, {"NUMERO_LOTE", 3001}, {"SEQUENCIA", 1}});
        db_.insert("KIRVO_PEC.LOTE_ABATE",
                   {{"ID_LOTE_ABATE", 2}, {"ID_ORDEM_COMPRA_GADO", 1}, {"NUMERO_LOTE", 3002}, {"SEQUENCIA", 2}});
    }
    ~ScreenTest() override {
        if (form)
            form->free();
    }

    void product(int sequencial, const char* code, const char* description, int line, int conservation) {
        db_.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", sequencial},
                                         {"CODIGO_PRODUTO", code},
                                         {"DESCRICAO", description},
                                         {"SEQUENCIAL_LINHA", line},
                                         {"ID_TIPO_CONSERVACAO", conservation}});
    }
    void address(int id, int search, const char* description) {
        db_.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", id},
                                                       {"ID_CAMARA", 1},
                                                       {"CODIGO_ALMOXARIFADO", 10},
                                                       {"BUSCA", search},
                                                       {"DESCRICAO", description}});
    }

    TF_REstoqueGeral& openScreen(widgets::LanguageDispatcher* language = nullptr) {
        form = widgets::makeForm<TF_REstoqueGeral>(language);
        EXPECT_TRUE(widgets::showActive(*form));
        return *form;
    }

    // Types into a box as a person does and leaves it with Tab.
    void type(QWidget* box, const QString& text) {
        stockreport::test::typeKeys(box, text);
        stockreport::test::leaveFocusedBox();
    }
    // Pastes a text into a box (no key filter) and leaves it.
    void paste(widgets::Edit* box, const std::string& text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void clickOn(QWidget* widget) { stockreport::test::clickOn(widget); }
    void grouping(int index) { ASSERT_TRUE(stockreport::test::chooseGrouping(*form, index)); }
    std::vector<std::string> texts() {
        std::vector<std::string> t;
        for (const widgets::MessageSpec& m : dialogs.messages())
            t.push_back(m.text);
        return t;
    }
    std::string focused() const {
        return form->activeControl() ? form->activeControl()->objectName().toStdString() : std::string();
    }

    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
    widgets::RecordingDialogs dialogs;
    QPointer<TF_REstoqueGeral> form;
    stockreport::test::ScreenSearches searches_;
    std::vector<std::string>& handled = searches_.handled;
};

TEST_F(ScreenTest, EveryCaptionAndItemReadsAsDesigned) {
    TF_REstoqueGeral& f = openScreen();
    EXPECT_EQ(f.caption(), "EST03 - Estoque Físico de Produto Acabado");
    const std::pair<const char*, const char*> captions[] = {
        {"lblEmpresa", "Empresa"},
        {"lblAlmoxarifado", "Almoxarifado"},
        {"lblLinhaProduto", "Linha de Produto"},
        {"lblCamaraLegenda", "Câmara"},
        {"lblContratoLegenda", "Contrato"},
        {"lblConservacao", "Tipo Conservação"},
        {"lblProduto", "Código Produto"},
        {"ckbMixProduto", "    Mix de Produto"},
        {"lblSIF", "SIF"},
        {"lblTipoProduto", "Tipo Produto"},
        {"chkTendal", "Tendal"},
        {"chkDesossa", "Desossa"},
        {"chkMiudos", "Miúdos"},
        {"chkSubProduto", "Sub-Produto"},
        {"ckbDataBase", "           Data Base"},
        {"Chk_Periodo", "    Data Produção"},
        {"lblPeriodoA", "a"},
        {"chk_dataEmbalagem", " Data Embalagem"},
        {"lblEmbalagemA", "a"},
        {"lblDiasEstoque", "Dias Estoque"},
        {"lblDiasA", "à"},
        {"lblEspecieMovimento", "Espécie Movimento"},
        {"lblLoteAbate", "Lote Abate"},
        {"chkListarSomenteCaixasDisponivel", "Listar Somente Caixas em Câmaras Disponíveis para Venda"},
        {"lblProducaoBloqueada", "Produção Bloqueada"},
        {"LblQuebra", "Quebra"},
        {"Label12", "Endereço"},
        {"lblCamaraRua", "Rua"},
        {"lblCamaraColuna", "Coluna"},
        {"lblCamaraNivel", "Nível"},
        {"lblCamaraApto", "Apto"},
        {"LblOpcao", "Opção"},
        {"chkAgruparEnderecadas", "Agrupar Etiquetas Endereçadas"},
        // Descriptions at start: the storage location is the session company's default.
        {"Label4", "<Todas>"},
        {"lbl_AlmoxarifadoDescricao", "Central"},
        {"lblLinha", "<Todas>"},
        {"lblCamara", "<Todas>"},
        {"lblContrato", "<Todos>"},
        {"txtConservacao", "<Todos>"},
        {"Label8", "<Todos>"},
        {"txtMixProduto", ""},
        {"Lbl_Endereco", "<Todos>"},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name);
        auto* control = dynamic_cast<widgets::Control*>(f.findControl(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->caption(), caption);
    }
    EXPECT_EQ(f.cmbQuebra->items(),
              (Lines{"por Linha de Produto", "por Contrato", "por Data de Produção",
                     "por Data de Embalagem e Data de Produção", "por Produto e Data de Produção", "por Câmara",
                     "por Código de Rastreabilidade", "por Produto, Data de Produção e Validade",
                     "por Produto, Data de Produção e SIF", "por Família e Grupo", "por Tipo Conversão",
                     "por Classificação Abate", "por Nomenclatura e Linha de Produto", "por Lote Separação",
                     "por Camara e Endereço", "por Almoxarifado"}));
    EXPECT_EQ(f.grpbxProducaoBloqueada->items(), (Lines{"Listar", "Não Listar", "Lista somente bloqueadas"}));
    EXPECT_EQ(f.grpbxProducaoBloqueada->columns(), 3);
    EXPECT_EQ(f.rgTipoRelatorio->items(), (Lines{"Analítico", "Sintético"}));
    EXPECT_EQ(f.rgOrdenacao->items(), (Lines{"Ordem Código", "Ordem Alfabética"}));
    EXPECT_EQ(f.width(), TF_REstoqueGeral::formWidth);
    // Every search button stands in one column, the memos' beside their memos.
    for (widgets::SpeedButton* button : {f.btn_empresa, f.b_almoxarifado, f.b_Linha, f.b_Camara, f.b_Contrato,
                                         f.btnConservacao, f.btnMixProduto, f.btnEspecieMovimento, f.btnLoteAbate}) {
        SCOPED_TRACE(button->name());
        EXPECT_EQ(button->mapTo(&f, QPoint(0, 0)).x(), f.SpeedButton1->mapTo(&f, QPoint(0, 0)).x());
    }
    EXPECT_LT(f.edtEspecieMovimento->geometry().right(), f.btnEspecieMovimento->x());
    EXPECT_LT(f.memoLoteAbate->geometry().right(), f.btnLoteAbate->x());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(handled.empty());
}

// The filter a run receives, from the controls as a person left them; both buttons start the run, and the
// focus is in the movement-kind memo while it runs.
TEST_F(ScreenTest, TheRunReceivesTheFilterAsThePanelShowsIt) {
    TF_REstoqueGeral& f = openScreen();
    std::vector<std::pair<Est03Filter, bool>> runs;
    std::string focusAtRun;
    f.runReport = [&](Est03Filter& filter, stockreport::Est03Panel& panel, bool preview) {
        runs.emplace_back(filter, preview);
        focusAtRun = focused();
        panel.setStockDaysTo("10");
        panel.setWarehouse("0");
    };
    const Est03Filter initial = f.readFilter();
    EXPECT_EQ(initial.company.text, "0");
    EXPECT_EQ(initial.warehouse.text, "10");
    EXPECT_EQ(initial.warehouse.description, "Central");
    EXPECT_FALSE(initial.tendal);
    EXPECT_TRUE(initial.deboning && initial.offal && initial.byProduct);
    EXPECT_EQ(initial.stockDaysFrom, "0");
    EXPECT_EQ(initial.stockDaysTo, "9999");
    EXPECT_EQ(initial.reportType, 1);
    EXPECT_EQ(initial.grouping, 0);

    type(f.edLinha, "1");
    type(f.edCamara, "-1");
    type(f.EdtProduto, "101");
    clickOn(f.ckbMixProduto);
    type(f.edtMixProduto, "5");
    f.MemoSIF->setFocus();
    QTest::keyClicks(f.MemoSIF, "226");
    QTest::keyClick(f.MemoSIF, Qt::Key_Return);
    QTest::keyClicks(f.MemoSIF, "1751");
    clickOn(f.chkTendal);
    clickOn(f.Chk_Periodo);
    type(f.DT_Inicial, "10012024");
    type(f.DT_Final, "17012024");
    clickOn(f.rgTipoRelatorio->button(0));
    clickOn(f.rgOrdenacao->button(1));
    clickOn(f.chkAgruparEnderecadas);
    clickOn(f.grpbxProducaoBloqueada->button(2));
    grouping(5);
    f.edtEspecieMovimento->setFocus();
    QTest::keyClicks(f.edtEspecieMovimento, "PRD ");
    f.edLinha->setFocus();

    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].second);
    EXPECT_FALSE(runs[1].second);
    EXPECT_EQ(focusAtRun, "edtEspecieMovimento");
    const Est03Filter& r = runs[0].first;
    EXPECT_EQ(r.line, "1");
    EXPECT_EQ(r.lineDescription, "Bovinos");
    EXPECT_EQ(r.chamber.text, "-1");
    EXPECT_EQ(r.chamber.description, "<Sem Câmara>");
    EXPECT_EQ(r.product, "101");
    EXPECT_EQ(r.productDescription, "Alcatra");
    EXPECT_TRUE(r.productMix);
    EXPECT_EQ(r.productMixCode, "5");
    EXPECT_EQ(r.productMixDescription, "Mix Churrasco");
    EXPECT_EQ(r.sifLines, (Lines{"226", "1751"}));
    EXPECT_EQ(r.movementKindLines, (Lines{"PRD "}));
    EXPECT_TRUE(r.tendal);
    EXPECT_TRUE(r.productionPeriod);
    ASSERT_TRUE(r.startDate && r.endDate);
    EXPECT_DOUBLE_EQ(*r.endDate - *r.startDate, 7.0);
    EXPECT_FALSE(r.packingPeriod);
    EXPECT_FALSE(r.packingStartDate.has_value());
    EXPECT_EQ(r.reportType, 0);
    EXPECT_EQ(r.sortOrder, 1);
    EXPECT_TRUE(r.groupAddressed);
    EXPECT_EQ(r.blockedProduction, 2);
    EXPECT_EQ(r.grouping, 5);
    // What the run wrote back shows on the panel.
    EXPECT_EQ(f.EdtDiasEstoqueFim->text(), "10");
    EXPECT_EQ(f.Edt_Almoxarifado->text(), "0");
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// At least one product type stays ticked: unticking the last one ticks the next in the ring.
TEST_F(ScreenTest, TheProductTypesFormARing) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        bool expected[4];  // Tendal, Desossa, Miúdos, Sub-Produto
    };
    const Case cases[] = {
        {"only Miúdos left, unticked", {"chkDesossa", "chkSubProduto", "chkMiudos"}, {false, false, false, true}},
        {"only Sub-Produto left, unticked", {"chkDesossa", "chkMiudos", "chkSubProduto"}, {true, false, false, false}},
        {"only Desossa left, unticked", {"chkMiudos", "chkSubProduto", "chkDesossa"}, {false, false, true, false}},
        {"Tendal alone, unticked",
         {"chkTendal", "chkDesossa", "chkMiudos", "chkSubProduto", "chkTendal"},
         {false, true, false, false}},
        {"one of several unticked", {"chkDesossa"}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (form)
            form->free();
        TF_REstoqueGeral& f = openScreen();
        for (const char* name : c.clicks)
            clickOn(f.findControl(name));
        const bool now[] = {f.chkTendal->isChecked(), f.chkDesossa->isChecked(), f.chkMiudos->isChecked(),
                            f.chkSubProduto->isChecked()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(now[i], c.expected[i]) << i;
    }
}

TEST_F(ScreenTest, DaysPeriodsDataBaseAndMixKeepThePanelConsistent) {
    TF_REstoqueGeral& f = openScreen();
    // Emptied days come back as the starting values; letters never reach the boxes.
    type(f.EdtDiasEstoqueFim, "");
    type(f.EdtDiasEstoqueIni, "");
    EXPECT_EQ(f.EdtDiasEstoqueFim->text(), "9999");
    EXPECT_EQ(f.EdtDiasEstoqueIni->text(), "0");
    type(f.EdtDiasEstoqueIni, "a-5b");
    EXPECT_EQ(f.EdtDiasEstoqueIni->text(), "-5");
    type(f.edLinha, "x2");
    EXPECT_EQ(f.edLinha->text(), "2");

    // A period switched off keeps its dates.
    clickOn(f.Chk_Periodo);
    EXPECT_TRUE(f.DT_Inicial->isEnabled() && f.DT_Final->isEnabled());
    type(f.DT_Inicial, "01012024");
    type(f.DT_Final, "31012024");
    clickOn(f.Chk_Periodo);
    EXPECT_FALSE(f.DT_Inicial->isEnabled() || f.DT_Final->isEnabled());
    EXPECT_EQ(f.DT_Inicial->text(), "01/01/2024");
    EXPECT_EQ(f.DT_Final->text(), "31/01/2024");
    clickOn(f.chk_dataEmbalagem);
    EXPECT_TRUE(f.DT_EmbalagemInicio->isEnabled() && f.DT_EmbalagemFim->isEnabled());
    clickOn(f.chk_dataEmbalagem);
    EXPECT_FALSE(f.DT_EmbalagemInicio->isEnabled());

    // The Data Base is emptied when switched off.
    clickOn(f.ckbDataBase);
    EXPECT_TRUE(f.edtDataBase->isEnabled());
    type(f.edtDataBase, "15012024103000");
    EXPECT_FALSE(f.edtDataBase->isEmpty());
    clickOn(f.ckbDataBase);
    EXPECT_FALSE(f.edtDataBase->isEnabled());
    EXPECT_TRUE(f.edtDataBase->isEmpty());

    // The mix: writable with its description shown while ticked; emptied and hidden when unticked.
    EXPECT_TRUE(f.edtMixProduto->isReadOnly());
    EXPECT_FALSE(f.btnMixProduto->isEnabled());
    clickOn(f.ckbMixProduto);
    EXPECT_FALSE(f.edtMixProduto->isReadOnly());
    EXPECT_TRUE(f.btnMixProduto->isEnabled());
    EXPECT_TRUE(f.txtMixProduto->isVisible());
    type(f.edtMixProduto, "5");
    EXPECT_EQ(f.txtMixProduto->caption(), "Mix Churrasco");
    clickOn(f.ckbMixProduto);
    EXPECT_EQ(f.edtMixProduto->text(), "");
    EXPECT_EQ(f.txtMixProduto->caption(), "");
    EXPECT_FALSE(f.txtMixProduto->isVisible());
    EXPECT_TRUE(f.edtMixProduto->isReadOnly());
    EXPECT_TRUE(handled.empty());
}

// The lot panel and the form's height follow the company's production parameter; a company the user may
// not see, or an unknown one, is refused with nothing looked up for it and the box back to the company it
// held; the storage location is the company's default.
TEST_F(ScreenTest, TheCompanySetsTheLotPanelTheHeightAndTheDefaultStorageLocation) {
    TF_REstoqueGeral& f = openScreen();
    EXPECT_TRUE(f.pnlLote->isVisible());  // the session's company 1
    EXPECT_EQ(f.height(), 727);
    widgets::saveWidgetImage(f, widgets::screenshotPath("est03-lote-abate.png"));
    struct Case {
        const char* company;
        const char* boxText;  // the box afterwards
        const char* name;
        bool lot;
        const char* warehouse;
        const char* shownWarehouseDescription;
        bool refused;
    };
    const Case cases[] = {
        {"2", "2", "FRIGORIFICO DOIS", false, "20", "Filial", false},
        {"3", "2", "FRIGORIFICO DOIS", false, "20", "Filial", true},  // not the user's
        {"1", "1", "FRIGORIFICO UM", true, "10", "Central", false},
        {"3", "1", "FRIGORIFICO UM", true, "10", "Central", true},
        {"9", "1", "FRIGORIFICO UM", true, "10", "Central", true},  // unknown
        {"", "0", "<Todas>", true, "10", "Central", false},  // empty is 0: the session company's panel and default
        {"3", "0", "<Todas>", true, "10", "Central", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " after " + f.edt_empresa->text());
        dialogs.clear();
        type(f.edt_empresa, c.company);
        EXPECT_EQ(f.edt_empresa->text(), c.boxText);
        EXPECT_EQ(f.Label4->caption(), c.name);
        EXPECT_EQ(f.pnlLote->isVisible(), c.lot);
        EXPECT_EQ(f.height(), c.lot ? 727 : 665);
        EXPECT_EQ(f.Edt_Almoxarifado->text(), c.warehouse);
        EXPECT_EQ(f.lbl_AlmoxarifadoDescricao->caption(), c.shownWarehouseDescription);
        EXPECT_EQ(texts(), c.refused ? Lines{"Empresa não cadastrada ou sem permissão de acesso!"} : Lines{});
        if (c.refused) {
            EXPECT_EQ(focused(), "edt_empresa");
        }
    }
    dialogs.clear();
    // For company 0 a location of any company is accepted.
    type(f.Edt_Almoxarifado, "20");
    EXPECT_EQ(f.lbl_AlmoxarifadoDescricao->caption(), "Filial");
    type(f.Edt_Almoxarifado, "");
    EXPECT_EQ(f.Edt_Almoxarifado->text(), "0");
    EXPECT_EQ(f.lbl_AlmoxarifadoDescricao->caption(), "<Todos>");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(handled.empty());
}

// Codes that match nothing: the messages and focus of the look-ups, or an empty description and no
// message; "-" and "-1" in the cold room and the contract.
TEST_F(ScreenTest, CodeBoxesLookUpTheirCodesOnLeaving) {
    TF_REstoqueGeral& f = openScreen();
    clickOn(f.ckbMixProduto);
    struct Case {
        const char* name;
        std::string box;
        QString typed;
        const char* text;         // the box afterwards
        const char* label;        // its description
        const char* description;  // the description's value
        const char* message;      // empty: none
        const char* focus;        // the focused control afterwards; empty: not checked
    };
    const Case cases[] = {
        {"line", "edLinha", "2", "2", "lblLinha", "Suínos", "", ""},
        {"unknown line", "edLinha", "77", "0", "lblLinha", "<Todas>",
         "Linha de Produto não encontrada ou não cadastrada no sistema!", "edLinha"},
        {"line 00", "edLinha", "00", "0", "lblLinha", "<Todas>",
         "Linha de Produto não encontrada ou não cadastrada no sistema!", "edLinha"},
        {"line emptied", "edLinha", "", "0", "lblLinha", "<Todas>", "", ""},
        {"cold room", "edCamara", "7", "7", "lblCamara", "Camara Sete", "", ""},
        {"cold room -", "edCamara", "-", "0", "lblCamara", "<Todas>", "", ""},
        {"no cold room", "edCamara", "-1", "-1", "lblCamara", "<Sem Câmara>", "", ""},
        {"unknown cold room", "edCamara", "70", "70", "lblCamara", "", "", ""},
        {"contract", "edContrato", "1001", "1001", "lblContrato", "Contrato Exportação", "", ""},
        {"contract -", "edContrato", "-", "0", "lblContrato", "<Todos>", "", ""},
        {"no contract", "edContrato", "-1", "-1", "lblContrato", " <Sem Contrato>", "", ""},
        {"conservation", "edtConservacao", "2", "2", "txtConservacao", "Congelado", "", ""},
        {"unknown conservation", "edtConservacao", "9", "9", "txtConservacao", "", "", ""},
        {"conservation emptied", "edtConservacao", "", "0", "txtConservacao", "<Todos>", "", ""},
        {"product of the line", "EdtProduto", "202", "202", "Label8", "Lombo", "", ""},
        {"product of another line", "EdtProduto", "101", "0", "Label8", "Lombo",
         "Produto não encontrado para esta linha ou não cadastrado no sistema!", "EdtProduto"},
        {"product emptied", "EdtProduto", "", "0", "Label8", "<Todos>", "", ""},
        {"mix", "edtMixProduto", "5", "5", "txtMixProduto", "Mix Churrasco", "", ""},
        {"unknown mix", "edtMixProduto", "6", "", "txtMixProduto", "",
         "Mix de Produto não encontrado ou não cadastrado no sistema!", ""},
        {"unknown storage location", "Edt_Almoxarifado", "99", "99", "lbl_AlmoxarifadoDescricao", "",
         "Almoxarifado não localizado!", "Edt_Almoxarifado"},
    };
    type(f.edLinha, "2");  // the products of line 2 only, for the product rows below
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.box == "EdtProduto")
            type(f.edLinha, "2");
        dialogs.clear();
        type(f.findControl(c.box), c.typed);
        EXPECT_EQ(f.find<widgets::Edit>(c.box)->text(), c.text);
        EXPECT_EQ(f.find<widgets::Label>(c.label)->caption(), c.description);
        EXPECT_EQ(texts(), std::string(c.message).empty() ? Lines{} : Lines{c.message});
        if (*c.focus) {
            EXPECT_EQ(focused(), c.focus);
        }
    }
    // The storage location's message box has its own title.
    dialogs.clear();
    type(f.Edt_Almoxarifado, "98");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "..:: Atenção ::..");
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Warning);
    EXPECT_TRUE(handled.empty());
}

// Text that is not a number, pasted or sent by a script: a message naming the field, the box keeps its
// text and its description is left as it was.
TEST_F(ScreenTest, APastedTextThatIsNoNumberIsRefusedNamingTheField) {
    TF_REstoqueGeral& f = openScreen();
    struct Case {
        const char* box;
        const char* label;
        const char* field;
        const char* refusal;
    };
    const char* const notWhole = "não é um número inteiro.";
    const Case cases[] = {
        {"edCamara", "lblCamara", "Câmara", notWhole},
        {"edContrato", "lblContrato", "Contrato", notWhole},
        {"edtConservacao", "txtConservacao", "Tipo Conservação", notWhole},
        {"EdtProduto", "Label8", "Código Produto", "não é um número."},
        {"edt_empresa", "Label4", "Empresa", notWhole},
        {"Edt_Almoxarifado", "lbl_AlmoxarifadoDescricao", "Almoxarifado", notWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        handled.clear();
        const std::string before = f.find<widgets::Label>(c.label)->caption();
        paste(f.find<widgets::Edit>(c.box), "abc");
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_EQ(handled[0], std::string("O código 'abc' do campo ") + c.field + " " + c.refusal);
        EXPECT_EQ(f.find<widgets::Edit>(c.box)->text(), "abc");
        EXPECT_EQ(f.find<widgets::Label>(c.label)->caption(), before);
        paste(f.find<widgets::Edit>(c.box), "0");
    }
    EXPECT_TRUE(f.pnlLote->isVisible());  // the company's rule did not run on the bad code
}

// The product's number is read once, when the run starts: a text that is no number stops it naming the
// field, and a code the look-up found reaches the run as the number and the stored form ("0303" for 303).
TEST_F(ScreenTest, TheRunReceivesTheProductAsItsNumberAndStoredForm) {
    product(3, "0303", "Picanha", 1, 1);
    TF_REstoqueGeral& f = openScreen();
    std::vector<Est03Filter> runs;
    f.runReport = [&](Est03Filter& filter, stockreport::Est03Panel&, bool) { runs.push_back(filter); };
    paste(f.EdtProduto, "abc");
    handled.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(runs.empty());
    ASSERT_FALSE(handled.empty());
    EXPECT_EQ(handled.back(), "O código 'abc' do campo Código Produto não é um número.");

    handled.clear();
    type(f.EdtProduto, "303");
    EXPECT_EQ(f.Label8->caption(), "Picanha");
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(handled.empty());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].product, "303");
    EXPECT_EQ(runs[0].storedProductCode.number, 303);
    EXPECT_EQ(runs[0].storedProductCode.bound().toString(), "0303");
}

// Codes and days in stock that are no number are refused when the screen fills the filter value, naming the
// field and the box. A code box's own look-up refuses it first, and again when a run is asked for; days in
// stock reach the run's start, which shows the warning, focuses the box and does not run. The numbers reach
// the run beside the texts as typed.
TEST_F(ScreenTest, CodesAndDaysThatAreNoNumberAreRefusedWhenTheFilterIsFilled) {
    TF_REstoqueGeral& f = openScreen();
    std::vector<Est03Filter> runs;
    f.runReport = [&](Est03Filter& filter, stockreport::Est03Panel&, bool) { runs.push_back(filter); };
    clickOn(f.ckbMixProduto);
    paste(f.edtMixProduto, "5");
    const struct Case {
        widgets::Edit* box;
        const char* text;
        const char* message;
        const char* accepted;  // typed afterwards
    } cases[] = {
        {f.edtMixProduto, "5x", "O código '5x' do campo Mix de Produto não é um número.", "5"},
        {f.edt_empresa, "1x", "O código '1x' do campo Empresa não é um número inteiro.", "0"},
        {f.Edt_Almoxarifado, "abc", "O código 'abc' do campo Almoxarifado não é um número inteiro.", "10"},
        {f.edCamara, "7.5", "O código '7.5' do campo Câmara não é um número inteiro.", "7"},
        {f.edContrato, "abc", "O código 'abc' do campo Contrato não é um número inteiro.", "1001"},
        {f.edtConservacao, "2a", "O código '2a' do campo Tipo Conservação não é um número inteiro.", "2"},
        {f.EdtDiasEstoqueIni, "1-2", "O valor '1-2' do campo Dias Estoque não é um número.", " 3 "},
        {f.EdtDiasEstoqueFim, "99-", "O valor '99-' do campo Dias Estoque não é um número.", "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        paste(c.box, c.text);
        try {
            f.readFilter();
            ADD_FAILURE() << "the filter was filled";
        } catch (const stockreport::RefusedValue& refused) {
            EXPECT_EQ(std::string(refused.what()), c.message);
            EXPECT_EQ(refused.control(), c.box->objectName().toStdString());
        }
        dialogs.clear();
        handled.clear();
        QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
        EXPECT_TRUE(runs.empty());
        const bool days = c.box == f.EdtDiasEstoqueIni || c.box == f.EdtDiasEstoqueFim;
        // What the user sees: the box's look-up raising, or the run's start warning.
        const std::vector<std::string> seen = days ? texts() : handled;
        EXPECT_EQ(seen, std::vector<std::string>{c.message});
        if (days) {
            EXPECT_TRUE(handled.empty());
            EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Warning);
            EXPECT_EQ(focused(), c.box->objectName().toStdString());
        }
        EXPECT_EQ(c.box->text(), c.text);
        paste(c.box, c.accepted);
    }
    dialogs.clear();
    handled.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(handled.empty());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].company.value, 0);
    EXPECT_EQ(runs[0].warehouse.value, 10);
    EXPECT_EQ(runs[0].chamber.text, "7");
    EXPECT_EQ(runs[0].chamber.value, 7);
    EXPECT_EQ(runs[0].contract.value, 1001);
    EXPECT_EQ(runs[0].conservation.value, 2);
    EXPECT_EQ(runs[0].productMixCode, "5");
    EXPECT_EQ(runs[0].mixCode, 5);
    EXPECT_EQ(runs[0].stockDaysFrom, " 3 ");
    EXPECT_EQ(runs[0].minimumDays, 3);
    EXPECT_EQ(runs[0].stockDaysTo, "40");
    EXPECT_EQ(runs[0].maximumDays, 40);
}

// A date that does not exist is refused naming its field, on leaving the box and when a run starts; the
// run does not start. The dates of an option switched off are not read.
TEST_F(ScreenTest, ADateThatDoesNotExistIsRefusedNamingItsField) {
    TF_REstoqueGeral& f = openScreen();
    int runs = 0;
    f.runReport = [&](Est03Filter&, stockreport::Est03Panel&, bool) { ++runs; };
    clickOn(f.Chk_Periodo);
    type(f.DT_Inicial, "31022026");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], "A data '31/02/2026' do campo Data Produção não é válida.");
    handled.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    ASSERT_FALSE(handled.empty());
    EXPECT_EQ(handled.back(), "A data '31/02/2026' do campo Data Produção não é válida.");

    clickOn(f.Chk_Periodo);
    handled.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handled.empty());

    clickOn(f.ckbDataBase);
    type(f.edtDataBase, "30022026101010");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], "A data '30/02/2026 10:10:10' do campo Data Base não é válida.");
}

// A description longer than the row shows its whole words up to the form's edge followed by "…", and whole
// as its tool tip; the run still receives it whole for the report's header.
TEST_F(ScreenTest, ALongDescriptionEndsAtAWholeWord) {
    const std::string longText =
        "CONTRATO 1002 - UNIÃO EUROPEIA - QUARTOS E CORTES NOBRES RESFRIADOS, COTA HILTON, RASTREABILIDADE "
        "INDIVIDUAL POR ANIMAL";
    db_.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 1002}, {"DESCRICAO", longText}, {"CODIGO_EMPRESA", 1}});
    TF_REstoqueGeral& f = openScreen();
    type(f.edContrato, "1002");
    auto* description = dynamic_cast<stockreport::DescriptionLabel*>(f.lblContrato);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->caption(), longText);
    EXPECT_EQ(description->toolTip().toStdString(), longText);
    EXPECT_EQ(f.readFilter().contract.description, longText);
    const QString displayed = description->shownText();
    ASSERT_TRUE(displayed.endsWith(QStringLiteral("…"))) << displayed.toStdString();
    const QString words = displayed.chopped(1);
    EXPECT_TRUE(QString::fromStdString(longText).startsWith(words + ' ')) << displayed.toStdString();
    EXPECT_LE(description->fontMetrics().horizontalAdvance(displayed), description->contentsRect().width());
    EXPECT_LE(description->mapTo(&f, QPoint(description->width(), 0)).x(), f.width());
    widgets::saveWidgetImage(f, widgets::screenshotPath("est03-descricao-longa.png"));

    type(f.edContrato, "1001");
    EXPECT_EQ(description->shownText().toStdString(), "Contrato Exportação");
}

// A database failure during a look-up goes to the error handler and leaves the box and its description
// as they were.
TEST_F(ScreenTest, ADatabaseFailureInALookUpLeavesTheBoxAndItsDescription) {
    TF_REstoqueGeral& f = openScreen();
    type(f.edCamara, "7");
    ASSERT_EQ(f.lblCamara->caption(), "Camara Sete");
    db_.owner().execute("DROP TABLE KIRVO_MAT.CAMARA");
    type(f.edCamara, "8");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(f.edCamara->text(), "8");
    EXPECT_EQ(f.lblCamara->caption(), "Camara Sete");
    EXPECT_TRUE(dialogs.messages().empty());
}

// The run moves the focus through the panel only to a control that can take it.
TEST_F(ScreenTest, ThePanelGivesTheFocusOnlyToAControlThatCanTakeIt) {
    TF_REstoqueGeral& f = openScreen();
    f.focusControl("EdtDiasEstoqueFim");
    EXPECT_EQ(focused(), "EdtDiasEstoqueFim");
    f.focusControl("DT_Inicial");  // disabled while the period is off
    EXPECT_EQ(focused(), "EdtDiasEstoqueFim");
    f.focusControl("Edt_Endereco");  // hidden outside break 14
    EXPECT_EQ(focused(), "EdtDiasEstoqueFim");
    clickOn(f.Chk_Periodo);
    f.focusControl("DT_Inicial");
    EXPECT_EQ(focused(), "DT_Inicial");
}

// Break 14 shows the address panel (26 pixels): the code box for a cold room without positions, the four
// structure boxes for one with them; the grouping box is off with it and with Sintético.
TEST_F(ScreenTest, BreakFourteenShowsTheAddressPanelAndRuleGHoldsTheGroupingBox) {
    TF_REstoqueGeral& f = openScreen();
    EXPECT_FALSE(f.chkAgruparEnderecadas->isEnabled());  // Sintético
    clickOn(f.rgTipoRelatorio->button(0));
    EXPECT_TRUE(f.chkAgruparEnderecadas->isEnabled());
    clickOn(f.chkAgruparEnderecadas);
    grouping(3);
    EXPECT_TRUE(f.chkAgruparEnderecadas->isEnabled() && f.chkAgruparEnderecadas->isChecked());
    clickOn(f.grpbxProducaoBloqueada->button(1));
    EXPECT_TRUE(f.chkAgruparEnderecadas->isChecked());

    type(f.edCamara, "7");
    grouping(14);
    EXPECT_TRUE(f.Pnl_CamaraEndereco->isVisible());
    EXPECT_EQ(f.Pnl_CamaraEndereco->height(), 26);
    EXPECT_TRUE(f.Pnl_Endereco->isVisible());
    EXPECT_FALSE(f.Pnl_EstruturaEndereco->isVisible());
    EXPECT_FALSE(f.chkAgruparEnderecadas->isEnabled());
    EXPECT_FALSE(f.chkAgruparEnderecadas->isChecked());

    type(f.Edt_Endereco, "502");
    EXPECT_EQ(f.Lbl_Endereco->caption(), "Rua A 02");
    EXPECT_EQ(f.readFilter().warehouseAddressId, 101);
    EXPECT_EQ(f.readFilter().address.value, 502);
    type(f.Edt_Endereco, "999");
    EXPECT_EQ(texts(), Lines{"Endereço inválido ou não cadastrado."});
    EXPECT_EQ(f.Lbl_Endereco->caption(), "");
    EXPECT_EQ(f.readFilter().warehouseAddressId, 0);
    EXPECT_EQ(focused(), "Edt_Endereco");
    type(f.Edt_Endereco, "501");
    widgets::flushEvents();
    EXPECT_EQ(f.Pnl_Opcao->y(), f.Pnl_CamaraEndereco->y() + 26);
    widgets::saveWidgetImage(f, widgets::screenshotPath("est03-quebra-14-endereco.png"));

    // Another cold room refreshes the panel: positions set, so the structure boxes and address 0.
    type(f.edCamara, "8");
    EXPECT_TRUE(f.Pnl_EstruturaEndereco->isVisible());
    EXPECT_FALSE(f.Pnl_Endereco->isVisible());
    EXPECT_EQ(f.Edt_Endereco->text(), "0");
    EXPECT_EQ(f.Lbl_Endereco->caption(), "<Todos>");
    type(f.Edt_CamaraRua, "01");
    EXPECT_EQ(f.readFilter().chamberAisle, "01");
    widgets::flushEvents();
    widgets::saveWidgetImage(f, widgets::screenshotPath("est03-quebra-14-estrutura.png"));
    type(f.edCamara, "7");
    EXPECT_TRUE(f.Pnl_Endereco->isVisible());
    EXPECT_EQ(f.Edt_CamaraRua->text(), "");

    type(f.Edt_Endereco, "501");
    grouping(15);
    EXPECT_FALSE(f.Pnl_CamaraEndereco->isVisible());
    EXPECT_EQ(f.Edt_Endereco->text(), "0");
    EXPECT_EQ(f.Lbl_Endereco->caption(), "<Todos>");
    EXPECT_TRUE(f.chkAgruparEnderecadas->isEnabled());
    clickOn(f.rgTipoRelatorio->button(1));
    EXPECT_FALSE(f.chkAgruparEnderecadas->isEnabled());
    EXPECT_TRUE(handled.empty());
}

TEST_F(ScreenTest, EnterBreaksALineInTheSifMemoAndMovesOnFromTheOtherTwo) {
    TF_REstoqueGeral& f = openScreen();
    f.MemoSIF->setFocus();
    QTest::keyClicks(f.MemoSIF, "12");
    QTest::keyClick(f.MemoSIF, Qt::Key_Return);
    EXPECT_EQ(f.MemoSIF->text(), "12\n");
    EXPECT_EQ(focused(), "MemoSIF");

    const std::pair<widgets::Memo*, const char*> cases[] = {{f.edtEspecieMovimento, "chk_dataEmbalagem"},
                                                            {f.memoLoteAbate, "chkListarSomenteCaixasDisponivel"}};
    for (const auto& [memo, next] : cases) {
        SCOPED_TRACE(memo->name());
        memo->setFocus();
        EXPECT_FALSE(f.keyPreview);
        QTest::keyClicks(memo, "PRD");
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->text(), "PRD");
        EXPECT_EQ(focused(), next);
        EXPECT_TRUE(f.keyPreview);
    }
}

// F3 in each code box and in the two list memos opens the search of its trio.
TEST_F(ScreenTest, F3InEveryCodeBoxOpensItsSearch) {
    TF_REstoqueGeral& f = openScreen();
    clickOn(f.ckbMixProduto);
    const std::pair<const char*, const char*> cases[] = {
        {"edt_empresa", "F_PesquisaGlobal5"},
        {"Edt_Almoxarifado", "F_PesquisaGlobal5Report"},
        {"edLinha", "F_PesquisaGlobal5"},
        {"edCamara", "F_PesquisaGlobal5"},
        {"edContrato", "F_PesquisaGlobal5"},
        {"edtConservacao", "F_PesquisaGlobal5"},
        {"EdtProduto", "F_PesquisaGlobal5"},
        {"edtMixProduto", "F_PesquisaGlobal5"},
        {"memoLoteAbate", "F_PesquisaMultiplaSelecao5"},
        {"edtEspecieMovimento", "F_PesquisaMultiplaSelecao5"},
        {"Edt_Endereco", "F_PesquisaGlobal5Report"},
    };
    type(f.edt_empresa, "0");  // every storage location: two rows, so the search stays open
    for (const auto& [box, dialog] : cases) {
        SCOPED_TRACE(box);
        if (std::string(box) == "Edt_Endereco")
            grouping(14);
        widgets::ModalDriver driver;
        std::string shown;
        int rows = -1;
        driver.next([&](widgets::Form& d) {
            shown = d.name();
            if (auto* search = dynamic_cast<formkit::SearchForm*>(&d))
                rows = search->dataset().recordCount();
            d.close();
        });
        QWidget* control = f.findControl(box);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F3);
        EXPECT_EQ(shown, dialog);
        EXPECT_GE(rows, 1);
        EXPECT_EQ(driver.pending(), 0);
    }
    EXPECT_TRUE(handled.empty()) << handled.front();
}

// The product search lists the products of the line and conservation type typed at that moment; a
// chosen code goes into the box and is looked up.
TEST_F(ScreenTest, TheProductSearchFollowsTheLineAndTheConservationType) {
    TF_REstoqueGeral& f = openScreen();
    type(f.edLinha, "2");
    type(f.edtConservacao, "2");
    widgets::ModalDriver driver;
    std::vector<std::string> codes;
    driver.next([&](widgets::Form& d) {
        auto& search = dynamic_cast<formkit::SearchForm&>(d);
        for (int row = 0; row < search.dataset().recordCount(); ++row)
            codes.push_back(search.dataset().valueAt(row, 0).toString());
        search.dataset().moveTo(1);
        search.B_OK->click();
    });
    f.EdtProduto->setFocus();
    QTest::keyClick(f.EdtProduto, Qt::Key_F3);
    EXPECT_EQ(codes, (Lines{"0", "202"}));
    EXPECT_EQ(f.EdtProduto->text(), "202");
    EXPECT_EQ(f.Label8->caption(), "Lombo");
}

// Lots and movement kinds chosen in the multi-select search are appended; a cancelled search leaves the
// memo as it was.
TEST_F(ScreenTest, ChosenLotsAndMovementKindsAreAppendedToTheirMemos) {
    TF_REstoqueGeral& f = openScreen();
    widgets::ModalDriver driver;
    auto chooseAll = [](widgets::Form& d) {
        auto& dialog = dynamic_cast<formkit::TF_PesquisaMultiplaSelecao5&>(d);
        dialog.B_SelecionarTudo->click();
        dialog.B_OK->click();
    };
    driver.next(chooseAll);
    driver.next(chooseAll);
    driver.next([](widgets::Form& d) { d.close(); });
    for (int i = 0; i < 3; ++i)
        f.btnLoteAbate->click();
    EXPECT_EQ(f.memoLoteAbate->lines(), (Lines{"3001", "3002", "3001", "3002"}));

    driver.next(chooseAll);
    f.edtEspecieMovimento->setFocus();
    QTest::keyClicks(f.edtEspecieMovimento, "XYZ");
    clickOn(f.btnEspecieMovimento);
    EXPECT_EQ(f.edtEspecieMovimento->lines(), (Lines{"XYZ", "PRD", "TRF"}));
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(handled.empty());
}

// Pictures of the screen for a person to look at: the toolbar in the three languages.
TEST_F(ScreenTest, ScreenshotsInTheThreeLanguages) {
    const char* names[] = {"pt", "es", "en"};
    const char* preview[] = {"&Visualiza", "&Ver", "&View"};
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        widgets::LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(language);
        if (form)
            form->free();
        TF_REstoqueGeral& f = openScreen(&dispatcher);
        EXPECT_EQ(f.B_Visualiza->caption(), preview[language - 1]);
        EXPECT_EQ(f.caption(), "EST03 - Estoque Físico de Produto Acabado");
        widgets::saveWidgetImage(f, widgets::screenshotPath(std::string("est03-") + names[language - 1] + ".png"));
        form->free();
    }
}

}  // namespace
