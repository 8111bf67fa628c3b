/*
 * Drives the TF_PesquisaGlobal5Report search dialog against the storage locations of company 1,
 * using the test database reached through SearchFixture. Each test fills parametrosPesquisa
 * through set, queues with ModalDriver::next what to do while the dialog is shown, and then calls
 * Open. Open returns the chosen codes, or no value when nothing is confirmed. The tests check the
 * query the dialog builds around the caller's SELECT, the Ativos/Inativos filter, single and
 * multiple selection, the reset of the parameters after each use, and failures reported through
 * the application's exception handler.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTableView>
#include <QTest>

#include "formkit/TF_PesquisaGlobal5Report.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/formkit/SearchFixture.h"

using formkit::TF_PesquisaGlobal5Report;
using formkit::test::lines;
using Lines = std::vector<std::string>;
using widgets::Form;

namespace {

// Storage locations of company 1: Central, Anexo and Externo active; Antigo and Desativado not.
const std::string selectWarehouses =
    "SELECT CODIGO_ALMOXARIFADO AS CODIGO, NOME, ATIVO FROM KIRVO_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = :EMPRESA "
    "ORDER BY CODIGO_ALMOXARIFADO";
// The leading constant SEL column becomes the selection mark column, which pushes the code to
// column 1.
const std::string selectMulti =
    "SELECT '0' AS SEL, CODIGO_ALMOXARIFADO AS CODIGO, NOME, ATIVO FROM KIRVO_MAT.ALMOXARIFADO "
    "WHERE CODIGO_EMPRESA = :EMPRESA ORDER BY CODIGO_ALMOXARIFADO";

// Collects the what() of every exception passed to the application's onException while the
// recorder lives, and clears the handler when it is destroyed. Tests create it just before Open,
// so it catches only Open's failures.
class HandlerRecorder {
public:
    HandlerRecorder() {
        widgets::Application::instance().onException = [this](const std::exception& e) {
            messages.push_back(e.what());
        };
    }
    ~HandlerRecorder() { widgets::Application::instance().onException = nullptr; }
    std::vector<std::string> messages;
};

class PesquisaGlobal5ReportTest : public formkit::test::SearchFixture {
protected:
    PesquisaGlobal5ReportTest() : dialog(widgets::makeForm<TF_PesquisaGlobal5Report>(std::string("Data_Base"))) {}
    // The dialog is freed and the pending events run, so each test starts from a new dialog.
    ~PesquisaGlobal5ReportTest() override {
        dialog->free();
        widgets::flushEvents();
    }

    // Open resets the parameters after each use, so tests call this again before every Open.
    // :EMPRESA is always bound to company 1.
    void set(const std::string& sql, bool multi = false) {
        dialog->parametrosPesquisa.Sql = sql;
        dialog->parametrosPesquisa.ParametrosSql = {{"EMPRESA", 1}};
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = multi;
    }
    // The codes in the grid's order.
    Lines shown() {
        // Maps each grid row to its dataset row, so the order is the one on screen. The code sits
        // in column 0, or in column 1 when multi-select puts SEL first.
        Lines codes;
        widgets::TableView& view = *dialog->cxGrid1DBTableView1;
        const int code = dialog->parametrosPesquisa.utilizaMultiplasSelecao ? 1 : 0;
        for (int r = 0; r < view.rowCount(); ++r)
            codes.push_back(dialog->dataset().valueAt(view.datasetRow(r), code).toString());
        return codes;
    }
    // Calls the grid's draw handler directly with an unselected cell and returns only the text
    // colour it chose.
    QColor textColour(int datasetRow) {
        widgets::CellColors colours;
        dialog->cxGrid1DBTableView1->onCustomDrawCell(*dialog->cxGrid1DBTableView1, datasetRow, false, colours);
        return colours.text;
    }
    // A real mouse click acts as a user change of the box, unlike setChecked, which
    // AShowFindingOneRowClosesAtOnceWithIt shows is reset on showing.
    void userClick(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2)); }
    // Return in the search box runs the search for the text just set.
    void search(const std::string& text) {
        dialog->Word_Search->setFocus();
        dialog->Word_Search->setText(text);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    }
    void doubleClickRow(int viewRow) {
        QTableView& view = dialog->cxGrid1DBTableView1->view();
        // Aims at the centre of column 2 in that row, clear of the selection column 0.
        const QRect cell = view.visualRect(view.model()->index(viewRow, 2));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    }

    TF_PesquisaGlobal5Report* dialog;
    widgets::ModalDriver driver;
    // Records message boxes and beeps raised while the dialog runs.
    widgets::RecordingDialogs recorder;
};

TEST_F(PesquisaGlobal5ReportTest, OpensFilteredByTheActiveRowsWithTheBaseText) {
    set(selectWarehouses);
    // The queued action runs while Open shows the dialog modally. Its checks see the dialog after
    // its first search.
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        EXPECT_EQ(f.caption(), "Pesquisa ");
        // The caller's SELECT becomes the subquery T. The default field NOME is compared through
        // the bound :WordSearch parameter, and the active filter is the last line.
        EXPECT_EQ(lines(dialog->query()),
                  (Lines{"SELECT T.*  FROM (", selectWarehouses, ") T ", "/* Clausula WHERE */",
                         "WHERE Upper(\"NOME\") LIKE :WordSearch", "/* Clausula ORDER BY */", " AND \"ATIVO\" = 1 "}));
        // An empty search box binds the pattern "%%".
        EXPECT_EQ(dialog->query().paramByName("WordSearch").value().toString(), "%%");
        EXPECT_EQ(shown(), (Lines{"10", "11", "14"}));
        EXPECT_TRUE(dialog->pnlAtivo->isVisibleTo(&f));
        EXPECT_EQ(dialog->chkAtivos->caption(), "Ativos");
        EXPECT_EQ(dialog->chkInativos->caption(), "Inativos");
        EXPECT_TRUE(dialog->chkAtivos->isChecked());
        EXPECT_FALSE(dialog->chkInativos->isChecked());
        EXPECT_FALSE(dialog->pnlMultiplasSelecao->isVisibleTo(&f));
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"CODIGO", "NOME"})) << "the active flag is not offered";
        EXPECT_EQ(dialog->ComboBox1->text(), "NOME");
        EXPECT_EQ(dialog->ComboBox2->text(), "Contendo");
        EXPECT_TRUE(dialog->B_Localiza->isVisibleTo(&f));
        EXPECT_TRUE(dialog->Pesquisar1->enabled);
        widgets::TableView& view = *dialog->cxGrid1DBTableView1;
        EXPECT_FALSE(view.column(0).visible) << "no selection column in single mode";
        EXPECT_EQ(view.column(1).field, 0);
        EXPECT_TRUE(view.column(1).visible);
        EXPECT_EQ(view.column(2).field, 1);
        EXPECT_TRUE(view.column(2).visible);
        // ATIVO is bound to a data column that is hidden, and the unused columns up to 10 stay
        // hidden too.
        EXPECT_EQ(view.column(3).field, 2) << "ATIVO lands in the last bound data column...";
        EXPECT_FALSE(view.column(3).visible) << "...which is hidden";
        EXPECT_EQ(view.column(10).field, 2);
        EXPECT_FALSE(view.column(10).visible);
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None) << "three rows: the show's search stopped";
        view.view().setFocus();
        // Down moves to the second row and Return confirms it, so Open returns code 11.
        QTest::keyClick(&view.view(), Qt::Key_Down);
        EXPECT_EQ(dialog->dataset().recNo(), 1);
        QTest::keyClick(&view.view(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(), Lines{"11"});
    // After Open the query is closed and Sql is emptied.
    EXPECT_FALSE(dialog->query().active());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.empty()) << "reset after a confirmed use";
}

TEST_F(PesquisaGlobal5ReportTest, TheTwoBoxesFilterAtOnceAndRefuseToBeBothOff) {
    set(selectWarehouses);
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        userClick(dialog->chkInativos);
        // With both boxes ticked the filter line is empty and all five rows show. Row 2 is an
        // inactive row and is drawn in red.
        EXPECT_EQ(lines(dialog->query()).back(), "") << "both ticked: an empty line";
        EXPECT_EQ(shown(), (Lines{"10", "11", "12", "13", "14"}));
        EXPECT_EQ(textColour(2), widgets::clRed());
        EXPECT_EQ(textColour(0), widgets::clBlack());
        userClick(dialog->chkAtivos);
        EXPECT_EQ(lines(dialog->query()).back(), " AND \"ATIVO\" = 0 ");
        EXPECT_EQ(shown(), (Lines{"12", "13"}));
        EXPECT_EQ(textColour(0), widgets::clRed());
        widgets::CellColors selected;
        dialog->cxGrid1DBTableView1->onCustomDrawCell(*dialog->cxGrid1DBTableView1, 0, true, selected);
        EXPECT_EQ(selected.text, widgets::clWhite());
        EXPECT_EQ(selected.background, QColor(10, 36, 106));

        // Unticking the last ticked box shows one information message with an OK button and runs
        // no search, so the query lines and rows stay as they were.
        const Lines before = lines(dialog->query());
        userClick(dialog->chkInativos);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(recorder.messages()[0].kind, widgets::MessageKind::Information);
        ASSERT_EQ(recorder.messages()[0].buttons.size(), 1u);
        EXPECT_EQ(recorder.messages()[0].buttons[0].first, widgets::mbOK);
        EXPECT_EQ(lines(dialog->query()), before) << "no search ran";
        EXPECT_EQ(shown(), (Lines{"12", "13"}));

        // A user's box change picks a single remaining row as any search does.
        search("desat");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None) << "Ativos and Inativos both off: no search";
        // Ticking Inativos again runs the "desat" search, which finds one row, 13, and closes the
        // dialog with it.
        userClick(dialog->chkInativos);
    });
    EXPECT_EQ(dialog->Open(), Lines{"13"});
}

TEST_F(PesquisaGlobal5ReportTest, AShowFindingOneRowClosesAtOnceWithIt) {
    set(selectWarehouses);
    // With "centr" already in the box, the search made while showing finds only row 10, so Open
    // returns without the driver being used.
    dialog->Word_Search->setText("centr");
    EXPECT_EQ(dialog->Open(), Lines{"10"});
    EXPECT_EQ(driver.handled(), 0) << "the window ended while being shown";

    // The show's box reset picks nothing by itself: one inactive row under Inativos is not confirmed by it.
    set(selectWarehouses);
    // These programmatic ticks are put back to Ativos alone when the dialog is shown, so the
    // inactive "antigo" finds nothing.
    dialog->chkAtivos->setChecked(false);
    dialog->chkInativos->setChecked(true);
    dialog->Word_Search->setText("antigo");
    driver.next([&](Form& f) {
        EXPECT_EQ(shown(), Lines{}) << "Ativos alone after the reset";
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    EXPECT_FALSE(dialog->Open().has_value());
}

TEST_F(PesquisaGlobal5ReportTest, SingleModeConfirmingNothingGivesOneEmptyString) {
    set(selectWarehouses);
    dialog->Word_Search->setText("não existe");
    // In single mode, OK with no row gives one empty string, while Escape gives no value at all.
    driver.next([&](Form&) { dialog->B_OK->click(); });
    EXPECT_EQ(dialog->Open(), Lines{""});
    set(selectWarehouses);
    driver.next([&](Form&) { QTest::keyClick(dialog->Word_Search, Qt::Key_Escape); });
    EXPECT_FALSE(dialog->Open().has_value());
}

TEST_F(PesquisaGlobal5ReportTest, MultiSelectMarksInTheSelectionColumn) {
    set(selectMulti, true);
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        widgets::TableView& view = *dialog->cxGrid1DBTableView1;
        EXPECT_TRUE(dialog->pnlMultiplasSelecao->isVisibleTo(&f));
        EXPECT_EQ(dialog->b_SelecionarTodos->hint(), "Selecionar Todos");
        EXPECT_EQ(dialog->b_DesmarcarTodos->hint(), "Desmarcar Todos");
        EXPECT_EQ(dialog->b_InverterSelecao->hint(), "Inverter Seleção");
        EXPECT_TRUE(view.column(0).visible);
        // The selection column is shown with an empty caption and bound to field 0, SEL.
        EXPECT_EQ(view.column(0).caption, std::optional<std::string>(""));
        EXPECT_EQ(view.column(0).field, 0);
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"CODIGO", "NOME"})) << "SEL and ATIVO are not offered";
        EXPECT_EQ(dialog->ComboBox1->text(), "NOME");
        EXPECT_EQ(shown(), (Lines{"10", "11", "14"}));

        dialog->b_SelecionarTodos->click();
        EXPECT_TRUE(view.isChecked(0, 0) && view.isChecked(1, 0) && view.isChecked(2, 0));
        dialog->b_InverterSelecao->click();
        EXPECT_FALSE(view.isChecked(0, 0) || view.isChecked(1, 0) || view.isChecked(2, 0));
        // Marking row 2 and inverting leaves rows 0 and 1 marked and row 2 clear.
        view.setChecked(2, 0, true);
        dialog->b_InverterSelecao->click();
        EXPECT_EQ((std::vector<bool>{view.isChecked(0, 0), view.isChecked(1, 0), view.isChecked(2, 0)}),
                  (std::vector<bool>{true, true, false}));
        dialog->b_DesmarcarTodos->click();
        EXPECT_FALSE(view.isChecked(0, 0) || view.isChecked(1, 0) || view.isChecked(2, 0));
        view.setChecked(2, 0, true);
        EXPECT_EQ(dialog->dataset().valueAt(2, 0).toString(), "1") << "the mark lives in the dataset";
        doubleClickRow(0);  // marks that row too and confirms
    });
    // Marked rows come back in dataset order: 10 from the double click and 14 from the earlier
    // mark.
    EXPECT_EQ(dialog->Open(), (Lines{"10", "14"}));
    // The marks live only in the dataset, and the table still holds its five rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO_MAT.ALMOXARIFADO"), 5);
}

TEST_F(PesquisaGlobal5ReportTest, MultiSelectOneRowOrNoMark) {
    set(selectMulti, true);
    // A single remaining row is returned even without a mark.
    dialog->Word_Search->setText("extern");
    EXPECT_EQ(dialog->Open(), Lines{"14"}) << "one row, unmarked";

    set(selectMulti, true);
    dialog->Word_Search->setText("");
    driver.next([&](Form&) { dialog->B_OK->click(); });
    // With several rows and none marked, OK returns an empty list.
    EXPECT_EQ(dialog->Open(), Lines{}) << "several rows, none marked";
}

TEST_F(PesquisaGlobal5ReportTest, ParametersAreResetAfterACancelledUse) {
    set(selectMulti, true);
    dialog->parametrosPesquisa.ResultField = 2;
    dialog->parametrosPesquisa.DefaultField = 1;
    dialog->parametrosPesquisa.DefaultOperator = 1;
    // A lowercase flag name still matches the ATIVO column, and the filter line spells it as the
    // result's column.
    dialog->parametrosPesquisa.nomeCampoAtivo = "ativo";
    dialog->parametrosPesquisa.Style = formkit::pgStyle::pgSingle;
    driver.next([&](Form& f) {
        EXPECT_EQ(lines(dialog->query()).back(), " AND \"ATIVO\" = 1 ") << "the named flag, as the result spells it";
        f.close();
    });
    EXPECT_FALSE(dialog->Open().has_value());
    const formkit::TParametrosPesquisa& p = dialog->parametrosPesquisa;
    // After a cancelled use every parameter is back to its default: Sql empty, ResultField 1,
    // DefaultField 2, DefaultOperator 3, no flag name, pgWordSearch, single selection and no SQL
    // parameters.
    EXPECT_EQ(p.Sql, "");
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_EQ(p.nomeCampoAtivo, "");
    EXPECT_EQ(p.Style, formkit::pgStyle::pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_TRUE(p.ParametrosSql.empty());
}

TEST_F(PesquisaGlobal5ReportTest, TheActiveFilterNeedsARealColumn) {
    // ATIVO in the text but not among the result's columns: no filter, and searches work.
    set("SELECT CODIGO_ALMOXARIFADO AS CODIGO, NOME AS INATIVO_DESC FROM KIRVO_MAT.ALMOXARIFADO "
        "WHERE ATIVO = 1 AND CODIGO_EMPRESA = :EMPRESA ORDER BY 1");
    dialog->parametrosPesquisa.DefaultField = 1;
    dialog->parametrosPesquisa.DefaultOperator = 1;
    dialog->Word_Search->setText("1");
    driver.next([&](Form& f) {
        EXPECT_FALSE(dialog->pnlAtivo->isVisibleTo(&f));
        EXPECT_EQ(lines(dialog->query()).back(), "/* Clausula ORDER BY */");
        // There is no Ativos/Inativos panel and no filter line, and searching for "14" leaves one
        // row, which confirms the dialog.
        EXPECT_EQ(shown(), (Lines{"10", "11", "14"}));
        search("14");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::OK);
    });
    HandlerRecorder handler;
    EXPECT_EQ(dialog->Open(), Lines{"14"});
    EXPECT_TRUE(handler.messages.empty());
}

TEST_F(PesquisaGlobal5ReportTest, FailuresWhilePreparingAreReportedAndGiveNoList) {
    struct Case {
        const char* name;
        std::string sql;
        std::string ativo;
        const char* message;
    };
    // Each case must fail before the dialog is shown: a bad column, a flag name that is not an
    // identifier or not a result column, and eleven columns against the grid's ten.
    const Case cases[] = {
        {"failing SELECT", "SELECT NADA FROM KIRVO_MAT.ALMOXARIFADO WHERE 1 = :EMPRESA", "", "NADA"},
        {"flag name that is no identifier", selectWarehouses, "ATIVO = 1 OR 1", "is not an identifier"},
        {"flag name that is no column", selectWarehouses, "SITUACAO", "is not a column"},
        {"eleven columns",
         "SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K FROM DUAL WHERE 1 = :EMPRESA", "",
         "at most 10"},
    };
    for (const Case& c : cases) {
        set(c.sql);
        dialog->parametrosPesquisa.nomeCampoAtivo = c.ativo;
        HandlerRecorder handler;
        EXPECT_FALSE(dialog->Open().has_value()) << c.name;
        ASSERT_EQ(handler.messages.size(), 1u) << c.name;
        // The handler receives exactly one message, and it must contain the case's fragment.
        EXPECT_NE(handler.messages[0].find(c.message), std::string::npos) << c.name << ": " << handler.messages[0];
        EXPECT_TRUE(dialog->parametrosPesquisa.Sql.empty()) << c.name;
        EXPECT_FALSE(dialog->query().active()) << c.name;
    }
    // No case reached the modal stage, so the driver's queue was never used.
    EXPECT_EQ(driver.handled(), 0);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PesquisaGlobal5ReportTest, TypedQuotesAndInjectionTextsAreSearchedForAsTyped) {
    db_.insert("KIRVO_MAT.ALMOXARIFADO",
               {{"CODIGO_ALMOXARIFADO", 20}, {"CODIGO_EMPRESA", 1}, {"NOME", "D'Ávila"}, {"ATIVO", 1}});
    // The typed text is bound to :WordSearch, so quotes and SQL-like texts are matched as plain
    // text.
    for (const char* typed : {"d'á", "%'; DROP", "'"}) {
        set(selectWarehouses);
        dialog->Word_Search->setText(typed);
        driver.next([&](Form& f) { f.setModalResult(widgets::ModalResult::Cancel); });
        HandlerRecorder handler;
        const auto chosen = dialog->Open();
        EXPECT_TRUE(handler.messages.empty()) << typed;
        if (std::string(typed) == "'")
            EXPECT_EQ(chosen, Lines{"20"}) << "the only name with a quote, picked on showing";
        else
            EXPECT_FALSE(chosen.has_value()) << typed;
    }
    // Six rows, the five warehouses plus the inserted one, show the table is unchanged after the
    // searches.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO_MAT.ALMOXARIFADO"), 6);
}

TEST_F(PesquisaGlobal5ReportTest, Screenshot) {
    set(selectWarehouses);
    // Saves one image with both boxes ticked in single mode and one with a mark in multi mode, and
    // cancels each time, so Open's results are ignored.
    driver.next([&](Form& f) {
        userClick(dialog->chkInativos);
        const std::string path = widgets::screenshotPath("PesquisaGlobal5Report.png");
        widgets::saveWidgetImage(f, path);
        EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open();
    set(selectMulti, true);
    driver.next([&](Form& f) {
        dialog->cxGrid1DBTableView1->setChecked(1, 0, true);
        const std::string path = widgets::screenshotPath("PesquisaGlobal5ReportMulti.png");
        widgets::saveWidgetImage(f, path);
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open();
}

}  // namespace
