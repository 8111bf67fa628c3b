/*
 * These tests cover the multiple-selection search dialog, whose Open returns an optional list of
 * result-field values. Open returns no list on cancel. On OK it returns the marked rows in result
 * order, the clicked row, every row after select-all, an empty list when several rows are shown
 * and none is marked, or the only row of a one-row result. Each test gets its own window, which
 * the fixture releases. One test checks that the F_PesquisaMultiplaSelecao5 global is null after
 * release and event processing.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "formkit/TF_PesquisaMultiplaSelecao5.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/formkit/SearchFixture.h"

using formkit::pgStyleMultiplaSelecao;
using formkit::TF_PesquisaMultiplaSelecao5;
using formkit::test::lines;
using Lines = std::vector<std::string>;
using widgets::Form;

namespace {

// ROWID is the first column, so result field 2 is CODIGO and default field 3 is DESCRICAO.
const std::string selectProducts =
    "SELECT ROWID, CODIGO_PRODUTO AS CODIGO, DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE SEQUENCIAL_LINHA <= :LINHA "
    "ORDER BY CODIGO_PRODUTO";

// A window for each use, as the lookups create it and release it afterwards.
class PesquisaMultiplaSelecao5Test : public formkit::test::SearchFixture {
protected:
    PesquisaMultiplaSelecao5Test() : dialog(widgets::makeForm<TF_PesquisaMultiplaSelecao5>(std::string("Data_Base"))) {}
    // The global test relies on release followed by flushEvents to clear
    // F_PesquisaMultiplaSelecao5.
    ~PesquisaMultiplaSelecao5Test() override {
        dialog->release();
        widgets::flushEvents();
    }

    // LINHA 3 shows five rows: 101, 102, 103, 204, 205. Operator 3 is the third item, "Contendo".
    std::optional<Lines> open(int line = 3) {
        return dialog->Open(selectProducts, 2, 3, 3, pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, "",
                            {{"LINHA", line}});
    }
    // Clicks the center of the CODIGO cell (column 1), because column 0 is the visible ROWID. Ctrl
    // in the modifiers adds a row to the marks.
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        widgets::DataGrid& grid = *dialog->DBGrid1;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                          grid.visualRect(grid.model()->index(row, 1)).center());
    }
    void search(const std::string& text) {
        dialog->Word_Search->setFocus();
        dialog->Word_Search->setText(text);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    }

    TF_PesquisaMultiplaSelecao5* dialog;
    widgets::ModalDriver driver;
};

TEST_F(PesquisaMultiplaSelecao5Test, StartsAfreshWithTheSelectAllButtonAndRowidShown) {
    driver.next([&](Form& f) {
        EXPECT_EQ(f.caption(), "Pesquisa ");
        EXPECT_EQ(f.palette().color(QPalette::Window), QColor(255, 255, 255));
        EXPECT_EQ(dialog->B_SelecionarTudo->caption(), "Selecionar &Tudo");
        EXPECT_EQ(dialog->Word_Search->text(), "");
        EXPECT_TRUE(dialog->RadioMaiuscula->isChecked());
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        EXPECT_TRUE(dialog->DBGrid1->columnVisible(0)) << "ROWID stays visible in this grid";
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"CODIGO", "DESCRICAO"})) << "but not in the field list";
        EXPECT_EQ(dialog->ComboBox1->text(), "DESCRICAO");
        EXPECT_EQ(dialog->ComboBox2->text(), "Contendo");
        EXPECT_EQ(lines(dialog->query()),
                  (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    EXPECT_FALSE(open().has_value()) << "cancel gives no list";
}

// After the release, a new window is created because the fixture's destructor releases dialog
// again.
TEST_F(PesquisaMultiplaSelecao5Test, TheGlobalHoldsTheCallersWindowUntilItIsReleased) {
    formkit::F_PesquisaMultiplaSelecao5 = dialog;
    driver.next([&](Form& f) { f.setModalResult(widgets::ModalResult::Cancel); });
    EXPECT_FALSE(
        formkit::F_PesquisaMultiplaSelecao5
            ->Open(selectProducts, 2, 3, 3, pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, "", {{"LINHA", 3}})
            .has_value());
    dialog->release();
    widgets::flushEvents();
    EXPECT_EQ(formkit::F_PesquisaMultiplaSelecao5, nullptr) << "no dangling window for the next caller";
    dialog = widgets::makeForm<TF_PesquisaMultiplaSelecao5>(std::string("Data_Base"));
}

// The rows are marked in the order 4, 0, 2, but the list comes back in result order: 101, 103,
// 205.
TEST_F(PesquisaMultiplaSelecao5Test, MarkedRowsComeInResultOrderNotClickOrder) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        click(4);
        click(0, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(open(), (Lines{"101", "103", "205"}));
}

// After the marks are changed by hand, only row 1 is marked while the cursor stays on row 3. The
// marked row wins, so the result is 102.
TEST_F(PesquisaMultiplaSelecao5Test, OneMarkedRowGivesThatRowWhereverTheCursorIs) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        click(3);
        dialog->DBGrid1->setMarked(1, true);
        dialog->DBGrid1->setMarked(3, false);  // only row 1 is marked, the cursor stands on row 3
        ASSERT_EQ(dialog->dataset().recNo(), 3);
        dialog->B_OK->click();
    });
    EXPECT_EQ(open(), (Lines{"102"}));
}

TEST_F(PesquisaMultiplaSelecao5Test, APlainClickAndEnterGiveTheClickedRow) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        click(2);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(open(), (Lines{"103"}));
}

// With five rows shown and nothing marked, OK gives an empty list, not a missing one.
TEST_F(PesquisaMultiplaSelecao5Test, NoMarkWithSeveralRowsGivesAnEmptyList) {
    driver.next([&](Form&) { dialog->B_OK->click(); });
    EXPECT_EQ(open(), Lines{});
}

// The earlier click does not matter: a search that finds one row confirms with that row.
TEST_F(PesquisaMultiplaSelecao5Test, ASearchFindingOneRowGivesItAtOnce) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        click(0);
        search("pica");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::OK);
    });
    EXPECT_EQ(open(), (Lines{"102"}));
    EXPECT_EQ(lines(dialog->query())[4], "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch");
}

// "a" matches four rows (not 205). Select-all marks them all and leaves the cursor on the last
// one.
TEST_F(PesquisaMultiplaSelecao5Test, SelectAllGivesEveryRowOfTheCurrentResult) {
    driver.next([&](Form& f) {
        search("a");  // Contains: four rows hold an A
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        dialog->B_SelecionarTudo->click();
        EXPECT_EQ(dialog->dataset().recNo(), 3) << "the last row stays current";
        EXPECT_EQ(dialog->DBGrid1->markedRows().size(), 4u);
        dialog->B_OK->click();
    });
    EXPECT_EQ(open(), (Lines{"101", "102", "103", "204"}));
}

// Both a new search and a title click clear the marks. OK with several rows and no marks then
// gives an empty list.
TEST_F(PesquisaMultiplaSelecao5Test, SearchingOrSortingAgainDropsTheMarks) {
    driver.next([&](Form& f) {
        dialog->B_SelecionarTudo->click();
        search("a");
        EXPECT_TRUE(dialog->DBGrid1->markedRows().empty());
        dialog->DBGrid1->markAll();
        dialog->DBGrid1->onTitleClick(*dialog->DBGrid1, "DESCRICAO");
        EXPECT_EQ(lines(dialog->query()).back(), "ORDER BY \"DESCRICAO\"");
        EXPECT_TRUE(dialog->DBGrid1->markedRows().empty());
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(open(), Lines{});
}

// Here result field 2 is DESCRICAO, and the statement selects only rows where it is null. The
// single row is returned without any mark.
TEST_F(PesquisaMultiplaSelecao5Test, AOneRowResultIsGivenWithoutAMark) {
    driver.next([&](Form&) { dialog->B_OK->click(); });
    EXPECT_EQ(dialog->Open("SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE DESCRICAO IS NULL", 2, 1, 3,
                           pgStyleMultiplaSelecao::pgSingleMultiplaSelecao, "", {}),
              (Lines{""}))
        << "a null becomes an empty string";
}

}  // namespace
