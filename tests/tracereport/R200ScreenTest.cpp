// The R200 screen: its captions and start state, the code boxes' look-ups and searches, the rules that
// keep the panel consistent, and the filter value a run receives.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <set>

#include "formkit/TF_PesquisaGlobal7Report.h"
#include "formkit/TNumEdit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/support/TestDatabase.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Lookups.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

using tracereport::TF_RRastreabilidadeEstoqueFisicoProduto;

namespace {

class R200ScreenTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so db exists before db.connect() runs.
    // connection is built under the tracereport::DBXConnection name and adopts this session's
    // handle. The tests' own sql::Query objects open against that same name.
    R200ScreenTest() : session(db.connect()), connection(tracereport::DBXConnection) {
        connection.adoptHandle(session->handle());
        db.addCompany(1, "Frigorífico Um");
        db.addCompany(2, "Outra Empresa");
        // Only company 1 is allowed for this user. Company 2 exists in the table, yet its code is
        // refused exactly like an unknown one in the not-found and not-visible tests.
        db.allowCompany(1);
        // Company 1's parameter row sets warehouse 10 ("Central") as its default. Leaving the
        // company box reloads this warehouse whatever was chosen before.
        db.insert("KIRVO_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ALMOXARIFADO_PADRAO", 10}});
        db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 10}, {"CODIGO_EMPRESA", 1}, {"NOME", "Central"}});
        db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 11}, {"CODIGO_EMPRESA", 1}, {"NOME", "Anexo"}});
        db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 1}, {"CODIGO_CAMARA", 5}, {"DESCRICAO", "Câmara Fria"}});
        // Lines "07" and "08" have keys 70 and 80. A search result can then show whether the box
        // keeps the typed code (8) or the stored key (80).
        db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 70}, {"CODIGO_LINHA", "07"}, {"DESCRICAO", "Bovinos"}});
        db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 80}, {"CODIGO_LINHA", "08"}, {"DESCRICAO", "Suínos"}});
        db.insert(
            "KIRVO_VEN.PRODUTO",
            {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "101"}, {"DESCRICAO", "Alcatra"}, {"SEQUENCIAL_LINHA", 70}});
        // Sets company 1 as the session's company before any form exists. With the company box at
        // 0, the default warehouse still comes from company 1.
        session->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(1); END;");

        // The grid search dialog is created first and published through
        // formkit::F_PesquisaGlobal7Report, which the F3 searches use. A test that nulls this
        // global gets the "does not exist" failure.
        dialog = widgets::Application::instance().createOwnedForm<formkit::TF_PesquisaGlobal7Report>(
            std::string(tracereport::DBXConnection));
        formkit::F_PesquisaGlobal7Report = dialog;
        // showActive makes the form the active window, so focus checks, setActiveControl and QTest
        // key clicks reach it.
        form = widgets::Application::instance().createForm(tracereport::F_RRastreabilidadeEstoqueFisicoProduto);
        widgets::showActive(*form);
    }
    // Frees the form before the dialog it searches with. The global is then cleared so nothing
    // reaches the freed dialog, and pending events are flushed so deferred work ends before the
    // next test builds its fixture.
    ~R200ScreenTest() override {
        form->free();
        dialog->free();
        formkit::F_PesquisaGlobal7Report = nullptr;
        widgets::flushEvents();
    }

    // Types a code into a box and leaves it, as a person does; the exit's abort reaches the caller.
    void leave(widgets::Edit* box, const std::string& text) {
        // Focusing the box and then clearing the active control runs the box's exit handling,
        // where the look-up happens. Setting the text alone would not exercise it.
        form->setActiveControl(box);
        box->setText(text);
        form->setActiveControl(nullptr);
    }
    // Keeps only each recorded message's text, in the order shown. Tests can then compare the
    // whole list, which also proves no extra box appeared.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const widgets::MessageSpec& m : recorder.messages())
            texts.push_back(m.text);
        return texts;
    }

    // Declared first, so it is built before session and connection and destroyed after them.
    testsupport::TestDatabase db;
    std::unique_ptr<sql::engine::Session> session;
    sql::Database connection;
    widgets::RecordingDialogs recorder;
    // Each driver.next callback takes over the next modal dialog opened. handled() counts the
    // dialogs taken so far, so comparing it before and after an F3 tells whether a search opened.
    widgets::ModalDriver driver;
    formkit::TF_PesquisaGlobal7Report* dialog = nullptr;
    TF_RRastreabilidadeEstoqueFisicoProduto* form = nullptr;
};

// The label and check box captions are gathered into a set and checked by membership, not by
// position or order. The leading spaces of the two date captions are part of the expected text, so
// trimming them would fail the test.
TEST_F(R200ScreenTest, CaptionsAndStartState) {
    EXPECT_EQ(form->caption(), "R200 - Rastreabilidade - Estoque Físico Produto");
    EXPECT_EQ(form->B_Visualiza->caption(), "&Visualiza");
    EXPECT_EQ(form->B_Imprime->caption(), "&Imprime");
    EXPECT_EQ(form->B_Sair->caption(), "&Sair");

    std::set<std::string> captions;
    for (widgets::Label* label : form->pnlFiltro->findChildren<widgets::Label*>())
        captions.insert(label->caption());
    for (widgets::CheckBox* box : form->pnlFiltro->findChildren<widgets::CheckBox*>())
        captions.insert(box->caption());
    for (const char* caption : {"Empresa",
                                "Almoxarifado",
                                "Linha de Produto",
                                "Câmara",
                                "Contrato",
                                "Tipo Conservação",
                                "Código Produto",
                                "Mix de Produto",
                                "Pallet",
                                "Etiqueta",
                                "SIF (Embalagem)",
                                "Tipo Produto",
                                "Tendal",
                                "Desossa",
                                "Miúdos",
                                "Sub-Produto",
                                "        Data Base",
                                "       Data Abate",
                                "Data Produção",
                                "a",
                                "Dias Estoque",
                                "à",
                                "Destino",
                                "Ordem de Produção",
                                "Ordem de Venda",
                                "Listar Somente Caixas em Câmaras Disponíveis para Venda",
                                "Listar Caixas com Produção \"Bloqueada\"",
                                "Opção",
                                "Listar SIF",
                                "Agrupar Etiquetas Endereçadas"})
        EXPECT_EQ(captions.count(caption), 1u) << '"' << caption << '"';
    // Both option groups are compared item by item. The leading space in each SIF option is
    // expected.
    EXPECT_EQ(form->rgOpcaoRelatorio->items(),
              (std::vector<std::string>{"Analítico", "Sintético", "Sintético por Seq. Abate"}));
    EXPECT_EQ(form->cxRGListarSIF->items(), (std::vector<std::string>{" Local de Embalagem", " Origem Matéria-Prima"}));

    // Start state.
    const tracereport::R200Filter f = form->Filter();
    EXPECT_EQ(f.company.description, "<Todas>");
    EXPECT_EQ(f.warehouse.description, "<Todos>");
    EXPECT_EQ(f.label.text, "0");
    EXPECT_EQ(f.pallet.description, "<Todas>");
    EXPECT_EQ(f.stockDaysFrom, 0);
    EXPECT_EQ(f.stockDaysTo, 9999);
    EXPECT_TRUE(f.tendal && f.deboning && f.offal && f.byProduct);
    EXPECT_EQ(f.reportOption, 1);
    EXPECT_EQ(f.sifSource, 0);
    EXPECT_FALSE(f.groupAddressed);
    // With report option 1 the group-addressed box starts disabled. Only option 0 enables it, as
    // the consistency test shows.
    EXPECT_FALSE(form->ckbAgruparEnderecadas->isEnabled());
    EXPECT_FALSE(form->btnMixProduto->isEnabled());
    EXPECT_FALSE(form->txtMixProduto->isVisibleTo(form));
    EXPECT_FALSE(form->edtMixProduto->isReadOnly()) << "editable until the check box is first toggled";
    for (widgets::DateEdit* date : {form->edtDataBase, form->edtDataAbateIni, form->edtDataAbateFim,
                                    form->edtDataProducaoIni, form->edtDataProducaoFim})
        EXPECT_FALSE(date->isEnabled()) << date->name();
    // The SIF memo (71×58) and the form (597×665) are pinned to exact sizes, so any layout change
    // must update these numbers.
    EXPECT_EQ(form->edtSIF->width(), 71);
    EXPECT_EQ(form->edtSIF->height(), 58);
    EXPECT_EQ(form->focusWidget(), form->edtEmpresa);
    EXPECT_EQ(form->size(), QSize(597, 665));
}

TEST_F(R200ScreenTest, LeavingTheCompanyBoxAlwaysReloadsTheDefaultWarehouse) {
    leave(form->edtEmpresa, "0");
    EXPECT_EQ(form->txtEmpresa->caption(), "<Todos>") << "the second-to-last letter of Empresa is s";
    EXPECT_EQ(form->edtEmpresa->tag, 0);
    // The session's company (1) gives the default warehouse.
    EXPECT_EQ(form->edtAlmoxarifado->Value(), 10);
    EXPECT_EQ(form->txtAlmoxarifado->caption(), "Central");

    leave(form->edtAlmoxarifado, "11");
    EXPECT_EQ(form->txtAlmoxarifado->caption(), "Anexo");
    // Leaving with a real company sets the tag to its code (1). It also discards the warehouse 11
    // chosen just before, without any message.
    leave(form->edtEmpresa, "1");
    EXPECT_EQ(form->txtEmpresa->caption(), "Frigorífico Um");
    EXPECT_EQ(form->edtEmpresa->tag, 1);
    EXPECT_EQ(form->edtAlmoxarifado->Value(), 10) << "the warehouse chosen is replaced";
    EXPECT_EQ(form->txtAlmoxarifado->caption(), "Central");
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(R200ScreenTest, CodesThatAreNotFoundWarnAndAbort) {
    struct Case {
        widgets::Edit* box;
        widgets::Label* description;
        const char* code;
        const char* message;
    };
    // Each case types a code that has no visible row. Company 2 exists but is filtered out by the
    // permission function.
    const Case cases[] = {
        // Company 2 exists but this user may not see it: it is unknown.
        {form->edtEmpresa, form->txtEmpresa, "2", "ATENÇÃO! Empresa não localizada.Por favor verifique."},
        {form->edtPallet, form->txtPallet, "99", "ATENÇÃO! Pallet não localizada.Por favor verifique."},
        {form->edtCamara, form->txtCamara, "6", "ATENÇÃO! Camara não localizada.Por favor verifique."},
        {form->edtEtiqueta, form->txtEtiqueta, "000123", "ATENÇÃO! Etiqueta não localizada.Por favor verifique."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared per case, so each case's message list is checked on its own.
        recorder.clear();
        // The tag is preset to a nonzero value. Seeing 0 afterwards proves the failed look-up
        // reset the key.
        c.box->tag = 5;
        // The warning is shown first, and then EAbort propagates out of leave. The description is
        // blanked and the typed text stays.
        EXPECT_THROW(leave(c.box, c.code), core::EAbort);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(recorder.messages().front().kind, widgets::MessageKind::Warning);
        EXPECT_EQ(c.description->caption(), "");
        EXPECT_EQ(c.box->tag, 0);
        EXPECT_EQ(c.box->text(), c.code) << "the box keeps what was typed";
        // Putting "0" back and leaving again gives a look-up that succeeds without a message, so
        // the next case starts from a consistent box.
        c.box->setText("0");
        form->setActiveControl(nullptr);
    }
}

TEST_F(R200ScreenTest, SpecialCodesAndTheDescriptionsOfZero) {
    // -1 is a special code for chamber and contract. The box shows a fixed "<Sem …>" text with a
    // leading space and keeps -1 as its tag.
    leave(form->edtCamara, "-1");
    EXPECT_EQ(form->txtCamara->caption(), " <Sem Câmara>");
    EXPECT_EQ(form->edtCamara->tag, -1);
    // A real chamber is shown as description, dash and code: "Câmara Fria - 5".
    leave(form->edtCamara, "5");
    EXPECT_EQ(form->txtCamara->caption(), "Câmara Fria - 5");
    leave(form->edtContrato, "-1");
    EXPECT_EQ(form->txtContrato->caption(), " <Sem Contrato>");
    // A label number is looked up as typed, leading zeros included.
    db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 1},
                                         {"NUMERO_CAIXA", "000123"},
                                         {"SEQUENCIAL_PRODUTO", 1},
                                         {"CODIGO_ALMOXARIFADO", 10},
                                         {"DATA_PRODUCAO", core::Variant::date(core::EncodeDate(2024, 1, 10))}});
    leave(form->edtEtiqueta, "000123");
    // rfind(…, 0) == 0 is a prefix check. The description must start with the product name and a
    // dash, and the rest of it is not pinned.
    EXPECT_EQ(form->txtEtiqueta->caption().rfind("Alcatra-", 0), 0u) << form->txtEtiqueta->caption();

    struct Zero {
        widgets::Edit* box;
        widgets::Label* description;
        const char* shown;
    };
    // The second-to-last letter of the base name decides.
    const Zero zeros[] = {
        {form->edtConservacao, form->txtConservacao, "<Todas>"},
        {form->edtOrdemProducao, form->txtOrdemProducao, "<Todas>"},
        {form->edtCamara, form->txtCamara, "<Todos>"},
        {form->edtPallet, form->txtPallet, "<Todos>"},
        {form->edtEtiqueta, form->txtEtiqueta, "<Todos>"},
        {form->edtDestino, form->txtDestino, "<Todos>"},
        {form->edtLinhaProduto, form->txtLinhaProduto, "<Todos>"},
    };
    // Each box is tried with "0" and with an empty text. Both must give the same all-word
    // description, and "0" must give tag 0. No message may appear for any of them.
    for (const Zero& z : zeros) {
        leave(z.box, "0");
        EXPECT_EQ(z.description->caption(), z.shown) << z.box->name();
        EXPECT_EQ(z.box->tag, 0);
        leave(z.box, "");
        EXPECT_EQ(z.description->caption(), z.shown) << z.box->name() << " empty";
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(R200ScreenTest, TheLineSearchFillsTheCodeAndKeepsTheLinesKey) {
    // The callback runs while the search dialog is modal. It asserts both lines are listed, moves
    // to record 1 (the second row, zero-based as in the loops further down) and accepts with OK.
    driver.next([&](widgets::Form& f) {
        ASSERT_EQ(dialog->dataset().recordCount(), 2);
        dialog->dataset().moveTo(1);
        f.setModalResult(widgets::ModalResult::OK);
    });
    form->setActiveControl(form->edtLinhaProduto);
    // F3 in the line box opens the search. Accepting "08" puts the number 8 in the box, "Suínos"
    // in the description and key 80 in the tag, and Filter() passes that key on.
    QTest::keyClick(form->edtLinhaProduto, Qt::Key_F3);
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(form->edtLinhaProduto->Value(), 8);
    EXPECT_EQ(form->txtLinhaProduto->caption(), "Suínos");
    EXPECT_EQ(form->edtLinhaProduto->tag, 80) << "SEQUENCIAL_LINHA, not the code";
    EXPECT_EQ(form->Filter().productLine.tag, 80);
}

TEST_F(R200ScreenTest, F3InTheMixBoxSearchesOnlyWhileTheMixIsTicked) {
    form->setActiveControl(form->edtMixProduto);
    // Before the mix box is ticked, F3 opens no dialog and shows no message.
    QTest::keyClick(form->edtMixProduto, Qt::Key_F3);
    EXPECT_EQ(driver.handled(), 0);
    EXPECT_TRUE(recorder.messages().empty());

    form->edtMixProduto->setText("3");
    // Clicking at (5,5) hits the box's left edge and ticks it. Ticking enables the search button,
    // shows the description and clears the "3" typed before.
    QTest::mouseClick(form->ckbMixProduto, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->btnMixProduto->isEnabled());
    EXPECT_TRUE(form->txtMixProduto->isVisibleTo(form));
    EXPECT_EQ(form->edtMixProduto->text(), "");
    // The search opened this time is cancelled. The count of 1 shows that F3 now reaches the
    // dialog.
    driver.next([](widgets::Form& f) { f.setModalResult(widgets::ModalResult::Cancel); });
    form->setActiveControl(form->edtMixProduto);
    QTest::keyClick(form->edtMixProduto, Qt::Key_F3);
    EXPECT_EQ(driver.handled(), 1);

    // Unticking leaves the box read-only and disables the button. After the first toggle the box
    // no longer returns to the editable start state.
    QTest::mouseClick(form->ckbMixProduto, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->edtMixProduto->isReadOnly());
    EXPECT_FALSE(form->btnMixProduto->isEnabled());
}

TEST_F(R200ScreenTest, AFailingF3SearchShowsWhichFieldWithTheReasonUnderIt) {
    // With no dialog published, F3 shows one error box: the field name in parentheses, a line
    // break, then the reason.
    formkit::F_PesquisaGlobal7Report = nullptr;
    form->setActiveControl(form->edtEmpresa);
    QTest::keyClick(form->edtEmpresa, Qt::Key_F3);
    ASSERT_EQ(messageTexts(), std::vector<std::string>{"Falha na pesquisa do Campo (Empresa).\nThe grid search "
                                                       "dialog F_PesquisaGlobal7Report does not exist"});
    EXPECT_EQ(recorder.messages().front().kind, widgets::MessageKind::Error);
    // Restored at once so the rest of the test, and the fixture's teardown, use the real dialog.
    formkit::F_PesquisaGlobal7Report = dialog;

    // The database refuses the destination search (its table is gone): F3 names the field, with the
    // database's reason under it, in one box; the dialog never stays open.
    db.owner().execute("DROP TABLE KIRVO_FIS.PAIS");
    std::vector<std::string> handled;
    // A handler is installed only around the key press. If the failure escaped the keyboard path
    // it would land here, and the test expects nothing to.
    widgets::Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
    recorder.clear();
    form->setActiveControl(form->edtDestino);
    QTest::keyClick(form->edtDestino, Qt::Key_F3);
    widgets::Application::instance().onException = nullptr;
    EXPECT_TRUE(handled.empty()) << handled.front();
    EXPECT_EQ(driver.handled(), 0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string text = recorder.messages().front().text;
    // One message box must start with the field line, and the database's own text naming the table
    // must follow.
    EXPECT_EQ(text.rfind("Falha na pesquisa do Campo (Destino).\n", 0), 0u) << text;
    EXPECT_NE(text.find("KIRVO_FIS.PAIS"), std::string::npos) << text;

    // The mouse still hands the failure to the application's handler.
    recorder.clear();
    widgets::Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
    // The button click takes the other route. The same failure reaches the application handler
    // once and no message box is recorded.
    QTest::mouseClick(form->btnDestino, Qt::LeftButton);
    widgets::Application::instance().onException = nullptr;
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_NE(handled.front().find("KIRVO_FIS.PAIS"), std::string::npos) << handled.front();
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(R200ScreenTest, TheFullWidthCheckBoxesToggleWhereverTheirRowIsClicked) {
    // The click handler is called by hand after setItemIndex. Option 0 enables the group-addressed
    // box so all three boxes can be clicked.
    form->rgOpcaoRelatorio->setItemIndex(0);
    form->rgOpcaoRelatorioClick(*form->rgOpcaoRelatorio);
    for (widgets::CheckBox* box :
         {form->ckbListarSomenteCaixasDisponivel, form->ckbListarCaixaProducaoBloqueda, form->ckbAgruparEnderecadas}) {
        SCOPED_TRACE(box->name());
        ASSERT_FALSE(box->isChecked());
        // Right of the caption, near the row's end.
        const QPoint rowEnd(box->width() - 12, box->height() / 2);
        ASSERT_GT(rowEnd.x(), box->fontMetrics().horizontalAdvance(box->text()) + 40);
        QTest::mouseClick(box, Qt::LeftButton, {}, rowEnd);
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, rowEnd);
        EXPECT_FALSE(box->isChecked());
    }
    // The other boxes keep their bounds as they are.
    EXPECT_TRUE(form->ckbTendal->isChecked());
}

TEST_F(R200ScreenTest, ANineDigitLabelShowsWhole) {
    form->setActiveControl(form->edtEtiqueta);
    form->edtEtiqueta->setText("");
    // Typed key by key, so the cursor ends after the ninth digit.
    QTest::keyClicks(form->edtEtiqueta, "987654321");
    ASSERT_EQ(form->edtEtiqueta->cursorPosition(), 9);
    // With the cursor after the last digit, the box's left edge still shows the first digit (painting
    // scrolls the text to the cursor).
    form->edtEtiqueta->grab();
    const int middle = form->edtEtiqueta->height() / 2;
    // A point 4 px inside the left edge maps to cursor position 0. Nothing has scrolled off the
    // left, so all nine digits fit in view.
    EXPECT_EQ(form->edtEtiqueta->cursorPositionAt(QPoint(4, middle)), 0);
    // Its button and description stay right of it.
    EXPECT_GE(form->btnEtiqueta->x(), form->edtEtiqueta->geometry().right());
    EXPECT_GE(form->txtEtiqueta->x(), form->btnEtiqueta->geometry().right());
}

TEST_F(R200ScreenTest, EnterInTheSifMemoMovesOnWithoutALineBreak) {
    form->setActiveControl(form->edtSIF);
    QTest::keyClicks(form->edtSIF, "4101");
    // Return in the memo adds no line break: the text stays "4101" and focus moves on to
    // ckbTendal.
    QTest::keyClick(form->edtSIF, Qt::Key_Return);
    EXPECT_EQ(form->edtSIF->text(), "4101");
    EXPECT_EQ(form->focusWidget(), form->ckbTendal);
}

TEST_F(R200ScreenTest, CheckBoxesAndOptionsKeepThePanelConsistent) {
    // Ticking Data Base enables its date and also ticks the blocked-production box.
    QTest::mouseClick(form->ckbDataBase, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->edtDataBase->isEnabled());
    EXPECT_TRUE(form->ckbListarCaixaProducaoBloqueda->isChecked());
    form->edtDataBase->setValue(core::EncodeDate(2024, 1, 10));
    // Unticking disables the date and empties it, but the blocked-production box stays as it was.
    QTest::mouseClick(form->ckbDataBase, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->edtDataBase->isEnabled());
    EXPECT_TRUE(form->edtDataBase->isEmpty());
    EXPECT_TRUE(form->ckbListarCaixaProducaoBloqueda->isChecked()) << "keeps its state";

    // The production period's check box drives both ends together. Unticking empties the start
    // date that was set.
    QTest::mouseClick(form->ckbDataProducao, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->edtDataProducaoIni->isEnabled() && form->edtDataProducaoFim->isEnabled());
    form->edtDataProducaoIni->setValue(core::EncodeDate(2024, 1, 10));
    QTest::mouseClick(form->ckbDataProducao, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->edtDataProducaoIni->isEnabled());
    EXPECT_TRUE(form->edtDataProducaoIni->isEmpty());

    // Option 0 enables grouping unticked, and option 2 disables it ticked. Each change needs the
    // click handler to run.
    form->rgOpcaoRelatorio->setItemIndex(0);
    form->rgOpcaoRelatorioClick(*form->rgOpcaoRelatorio);
    EXPECT_TRUE(form->ckbAgruparEnderecadas->isEnabled());
    EXPECT_FALSE(form->ckbAgruparEnderecadas->isChecked());
    form->rgOpcaoRelatorio->setItemIndex(2);
    form->rgOpcaoRelatorioClick(*form->rgOpcaoRelatorio);
    EXPECT_FALSE(form->ckbAgruparEnderecadas->isEnabled());
    EXPECT_TRUE(form->ckbAgruparEnderecadas->isChecked());
}

TEST_F(R200ScreenTest, ViewAndPrintHandTheFilterToTheRun) {
    std::vector<std::pair<bool, tracereport::R200Filter>> runs;
    // The run records the preview flag and a copy of the filter, then writes 30 into stock days
    // through the panel. View passes true and Print passes false.
    form->runReport = [&](tracereport::R200Filter& f, tracereport::R200Panel& panel, bool preview) {
        runs.emplace_back(preview, f);
        panel.setStockDaysTo(30);
    };
    // The memo's lines, blank one included, reach sifLines unchanged. The destination 55 is only
    // set as text, without the box being left, and is still read into destination.value.
    form->edtSIF->setLines({"4101", "", "SIF"});
    form->edtDestino->setText("55");
    form->B_Visualiza->click();
    form->B_Imprime->click();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].first);
    EXPECT_FALSE(runs[1].first);
    EXPECT_EQ(runs[0].second.sifLines, (std::vector<std::string>{"4101", "", "SIF"}));
    EXPECT_EQ(runs[0].second.destination.value, 55);
    // Print's filter carries 30, so the panel wrote back what the first run set and the next
    // Filter() read it.
    EXPECT_EQ(runs[1].second.stockDaysTo, 30) << "the panel shows what the run wrote";

    // Without a run the click says so, through the application's handler.
    form->runReport = nullptr;
    std::vector<std::string> handled;
    widgets::Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    widgets::Application::instance().onException = nullptr;
    EXPECT_EQ(handled, std::vector<std::string>{"The R200 report run is not available in this build"});
}

TEST_F(R200ScreenTest, TheLabelSearchIsRestrictedByTheProductionPeriodOnlyWhenBothDatesAreSet) {
    // Inserts a label with product 1, warehouse 10, a January 2024 production day and a shipped
    // flag. Only shipped labels appear in the search.
    const auto box = [&](int id, const char* number, int day, int shipped) {
        db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", id},
                                             {"NUMERO_CAIXA", number},
                                             {"SEQUENCIAL_PRODUTO", 1},
                                             {"CODIGO_ALMOXARIFADO", 10},
                                             {"EXPEDIDO", shipped},
                                             {"DATA_PRODUCAO", core::Variant::date(core::EncodeDate(2024, 1, day))}});
    };
    box(1, "A10", 10, 1);
    box(2, "A15", 15, 1);
    box(3, "A16", 16, 0);  // in stock: never listed
    // Builds the "Etiqueta" search from a filter and binds its parameters by name. It returns
    // column 0 of each row in the query's own order, which puts A15 before A10.
    const auto labels = [&](const tracereport::R200Filter& f) {
        const auto command = tracereport::R200Lookups::search("Etiqueta", f);
        sql::Query query(tracereport::DBXConnection);
        query.setSqlText(command->sql);
        for (const formkit::SqlParameter& p : command->parameters)
            query.paramByName(p.name).setValue(p.value);
        query.open();
        std::vector<std::string> numbers;
        for (query.first(); !query.eof(); query.next())
            numbers.push_back(query.field(0).asString());
        return numbers;
    };
    tracereport::R200Filter f;
    EXPECT_EQ(labels(f), (std::vector<std::string>{"A15", "A10"}));
    // Ticking the period with only the start date (the 14th) set does not narrow the list.
    f.productionDate = true;
    f.productionDateFrom = core::EncodeDate(2024, 1, 14);
    EXPECT_EQ(labels(f), (std::vector<std::string>{"A15", "A10"})) << "one date empty: no period";
    // With both ends set (14th to 16th), A10 (day 10) falls outside and only A15 remains.
    f.productionDateTo = core::EncodeDate(2024, 1, 16);
    EXPECT_EQ(labels(f), std::vector<std::string>{"A15"});
    f.productionDate = false;
    EXPECT_EQ(labels(f), (std::vector<std::string>{"A15", "A10"})) << "the box unticked: no period";
}

TEST_F(R200ScreenTest, TheSearchesCarryTheirColumnCaptions) {
    const tracereport::R200Filter f;
    // The search texts are checked for their column captions and the special-code rows. The
    // company look-up is pinned to the exact text, keyed by :CHAVE and filtered by the permission
    // function.
    EXPECT_NE(tracereport::R200Lookups::search("Contrato", f)->sql.find("\"Odem Venda\""), std::string::npos);
    EXPECT_NE(tracereport::R200Lookups::search("Camara", f)->sql.find("' <Sem Câmara>'"), std::string::npos);
    EXPECT_NE(tracereport::R200Lookups::search("Contrato", f)->sql.find("' <Sem Contrato>'"), std::string::npos);
    EXPECT_EQ(tracereport::R200Lookups::query("Empresa", f)->sql,
              "SELECT RAZAO_SOCIAL DESCRICAO FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CHAVE AND "
              "KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1");
    // Every search and look-up runs on the fixture.
    for (const char* base : {"Empresa", "Almoxarifado", "LinhaProduto", "Camara", "Contrato", "Conservacao", "Produto",
                             "MixProduto", "Pallet", "Etiqueta", "Destino", "OrdemProducao", "OrdemVenda"}) {
        // Both the search and the look-up command are opened for each base. Only their opening
        // without an exception is checked; rows are not inspected.
        for (const auto& command :
             {tracereport::R200Lookups::search(base, f), tracereport::R200Lookups::query(base, f)}) {
            ASSERT_TRUE(command) << base;
            sql::Query query(tracereport::DBXConnection);
            query.setSqlText(command->sql);
            for (const formkit::SqlParameter& p : command->parameters)
                query.paramByName(p.name).setValue(p.value);
            // CHAVE is bound only where the text declares it. An unbound key would make the
            // look-ups fail to open.
            if (query.findParam("CHAVE"))
                query.paramByName("CHAVE").setAsInteger(1);
            EXPECT_NO_THROW(query.open()) << base << "\n" << command->sql;
        }
    }
}

// With the company box at 0 ("Todas": every company the user may see) a code tied to company 2, which this user
// may not see, is neither listed by its box's search nor found when typed: it is refused like an unknown one.
TEST_F(R200ScreenTest, CodesOfACompanyTheUserMayNotSeeAreNeitherListedNorFound) {
    // Warehouse 20 belongs to company 2, which this user may not see.
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 20}, {"CODIGO_EMPRESA", 2}, {"NOME", "Outra"}});
    db.insert("KIRVO_FIS.PAIS", {{"ID_PAIS", 7}, {"CODIGO_PAIS", 249}, {"DESCRICAO", "ESTADOS UNIDOS"}});
    db.insert("KIRVO_PCP.LINHA_PRODUCAO", {{"ID_LINHA_PRODUCAO", 1}, {"DESCRICAO", "Desossa"}});
    // Orders 501 and 502 belong to company 1 and 601 to company 2. Each order number is reused as
    // the sale order, the production table row, the label id and the label number, so one code per
    // company serves every box.
    for (const auto& [order, company] : {std::pair{501, 1}, {502, 1}, {601, 2}}) {
        db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", order},
                                            {"DESCRICAO", "Pedido " + std::to_string(order)},
                                            {"CODIGO_EMPRESA", company},
                                            {"PAIS_DESTINO", 7}});
        db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", order},
                                           {"CODIGO_EMPRESA", company},
                                           {"DESCRICAO", "Ordem " + std::to_string(order)},
                                           {"ID_LINHA_PRODUCAO", 1}});
        // Shipped without an exit date, as the label search lists them.
        db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", order},
                                             {"NUMERO_CAIXA", std::to_string(order)},
                                             {"SEQUENCIAL_PRODUTO", 1},
                                             {"CODIGO_ALMOXARIFADO", company == 1 ? 10 : 20},
                                             {"EXPEDIDO", 1},
                                             {"DATA_PRODUCAO", core::Variant::date(db.now() - 1)}});
    }
    struct Case {
        formkit::TNumEdit* numberBox;  // or the label box
        const char* base;
        std::set<std::string> listed;  // what the search lists
        const char* other;             // company 2's code
    };
    const Case cases[] = {
        {form->edtAlmoxarifado, "Almoxarifado", {"10", "11"}, "20"},
        {form->edtContrato, "Contrato", {"-1", "501", "502"}, "601"},
        {form->edtOrdemProducao, "OrdemProducao", {"501", "502"}, "601"},
        {form->edtOrdemVenda, "OrdemVenda", {"501", "502"}, "601"},
        {nullptr, "Etiqueta", {"501", "502"}, "601"},
    };
    // The company box must be at 0, so the searches cover every company the user may see.
    ASSERT_EQ(form->edtEmpresa->Value(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        widgets::Edit* box = c.numberBox ? static_cast<widgets::Edit*>(c.numberBox) : form->edtEtiqueta;
        recorder.clear();
        // Typing company 2's code aborts with the usual not-found warning, built from the base
        // name.
        EXPECT_THROW(leave(box, c.other), core::EAbort);
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{"ATENÇÃO! " + std::string(c.base) + " não localizada.Por favor verifique."});
        // Resets the box with a code that succeeds silently before the search is tried.
        box->setText("0");
        form->setActiveControl(nullptr);

        std::set<std::string> listed;
        // The callback reads column 0 of every listed row into a set, then cancels.
        driver.next([&](widgets::Form& f) {
            sql::Dataset& rows = dialog->dataset();
            for (int line = 0; line < rows.recordCount(); ++line) {
                rows.moveTo(line);
                listed.insert(rows.field(0).asString());
            }
            f.setModalResult(widgets::ModalResult::Cancel);
        });
        // Read before F3 so the check below proves exactly one dialog opened.
        const int searches = driver.handled();
        form->setActiveControl(box);
        QTest::keyClick(box, Qt::Key_F3);
        EXPECT_EQ(driver.handled(), searches + 1);
        EXPECT_EQ(listed, c.listed);
        // Re-activates the form after the modal dialog closes, so the next case's focus and key
        // clicks reach it.
        widgets::showActive(*form);
        box->setText("0");
        form->setActiveControl(nullptr);
    }
}

}  // namespace
