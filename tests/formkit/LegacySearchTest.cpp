/*
 * Tests two search dialogs and the text rewrite behind title-click sorting. TextSortedByColumn
 * takes a SELECT and a column name and returns the text ordered by that column. Each of its cases
 * gives an input, a column and the exact result. Each dialog test queues a ModalDriver callback
 * with next() before calling Open. The driver runs that callback while the modal window is shown,
 * and the callback ends the window with a key press, a button click or a modal result. After Open
 * returns, the test checks the returned value, the dialog's stored results and any recorded
 * messages.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "formkit/OrdenarPorColuna.h"
#include "formkit/TF_PesquisaGlobal.h"
#include "formkit/TF_PesquisaGlobal2.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/formkit/SearchFixture.h"

using formkit::TF_PesquisaGlobal;
using formkit::TF_PesquisaGlobal2;
using formkit::test::lines;
using Lines = std::vector<std::string>;
using widgets::Form;

namespace {

// Clicks five pixels right of the section's left edge, at half the header's height, on the
// header's viewport. A field missing from the grid fails here and skips the click.
void clickTitle(widgets::DataGrid& grid, const std::string& field) {
    QHeaderView* header = grid.horizontalHeader();
    const int column = grid.columnOf(field);
    ASSERT_GE(column, 0) << field;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Going by the cases, WHERE is matched in any case and written back as " where " with the
// condition trimmed. A marker comment records the direction, so the same column flips between ASC
// and DESC, and another column restarts at ASC. A name holding a quote is written with the quote
// doubled.
TEST(TextSortedByColumn, SplitsAtTheFirstWhereAndOrderBy) {
    struct Case {
        const char* name;
        const char* text;
        const char* column;
        const char* sorted;
    };
    const Case cases[] = {
        {"no where, no order", "SELECT A FROM T\r\n", "A", "SELECT A FROM T\r\n order by \"A\" ASC /* ORDER ASC */"},
        {"condition kept and trimmed", "SELECT A FROM T\r\nWHERE  X = :P \r\n", "A",
         "SELECT A FROM T\r\n where X = :P order by \"A\" ASC /* ORDER ASC */"},
        {"ascending by it turns descending", "SELECT A FROM T where X = 1 order by \"A\" ASC /* ORDER ASC */\r\n", "A",
         "SELECT A FROM T  where X = 1 order by \"A\" DESC /* ORDER DESC */"},
        {"descending turns ascending", "SELECT A FROM T where X = 1 order by \"A\" DESC /* ORDER DESC */\r\n", "A",
         "SELECT A FROM T  where X = 1 order by \"A\" ASC /* ORDER ASC */"},
        {"another column starts ascending", "SELECT A, B FROM T order by \"A\" ASC /* ORDER ASC */\r\n", "B",
         "SELECT A, B FROM T  order by \"B\" ASC /* ORDER ASC */"},
        {"an order that is exactly the column is dropped", "SELECT A FROM T ORDER BY \"A\"\r\n", "A",
         "SELECT A FROM T "},
        {"quotes in the name are doubled", "SELECT 1 AS \"a\"\"b\" FROM T\r\n", "a\"b",
         "SELECT 1 AS \"a\"\"b\" FROM T\r\n order by \"a\"\"b\" ASC /* ORDER ASC */"},
        {"an empty condition is left out", "SELECT A FROM T WHERE \r\n", "A",
         "SELECT A FROM T  order by \"A\" ASC /* ORDER ASC */"},
    };
    // The case name is printed when a result differs, since the loop shares one line.
    for (const Case& c : cases)
        EXPECT_EQ(formkit::TextSortedByColumn(c.text, c.column), c.sorted) << c.name;
}

// The dialog is made on the connection named "Data_Base". The destructor frees it and flushes
// events, so deferred deletions finish before the next test.
class PesquisaGlobalTest : public formkit::test::SearchFixture {
protected:
    PesquisaGlobalTest() : dialog(widgets::makeForm<TF_PesquisaGlobal>(std::string("Data_Base"))) {}
    ~PesquisaGlobalTest() override {
        dialog->free();
        widgets::flushEvents();
    }
    Lines shown(int column = 0) { return SearchFixture::column(dialog->Query(), column); }
    // Checks the mode first, because pressing Return in the edit runs the search with whichever
    // radio button is checked at that moment.
    void search(const std::string& text, widgets::RadioButton* mode) {
        mode->setChecked(true);
        dialog->Word_Search->setText(text);
        dialog->Word_Search->setFocus();
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    }

    TF_PesquisaGlobal* dialog;
    widgets::ModalDriver driver;
    widgets::RecordingDialogs recorder;
};

// The search text reaches the query only through :WordSearch, as a LIKE pattern matched against
// the upper-cased description.
const std::string selectLegacy =
    "SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE UPPER(DESCRICAO) LIKE :WordSearch";

// ResultField 2 makes Open return the description. GetResults(1) gives the first column of the
// confirmed row.
TEST_F(PesquisaGlobalTest, WordSearchOpensWithEveryRowAndSearchesByMode) {
    dialog->Query().setSqlText(selectLegacy);
    dialog->WordSearch = true;
    dialog->ResultField = 2;
    dialog->Word_Search->setText("kept from before");
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        EXPECT_EQ(f.caption(), "Pesquisa ");
        // On opening, the old text is cleared and the pattern "%%" matches every row.
        EXPECT_EQ(dialog->Word_Search->text(), "");
        EXPECT_EQ(dialog->Query().paramByName("WordSearch").value().toString(), "%%");
        EXPECT_EQ(shown(), (Lines{"101", "102", "103", "204", "205"}));
        EXPECT_TRUE(dialog->Pesquisar1->enabled);
        EXPECT_TRUE(dialog->Panel1->isVisibleTo(&f));
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(dialog->B_Pesquisa->caption(), "&Pesquisar");
        EXPECT_EQ(dialog->Label1->caption(), "Modo de Pesquisa:");
        EXPECT_EQ(dialog->RadioButton1->caption(), "Conteúdo");
        EXPECT_EQ(dialog->RadioButton2->hint(), "Considera o início do campo para executar a pesquisa");
        EXPECT_EQ(dialog->Pesquisar2->caption(), "&Localizar");

        // Content mode trims and upper-cases " nha " and wraps it as "%NHA%". End mode gives
        // "%CUT". A quote in "o'b" travels inside the parameter value, not in the SQL text.
        search(" nha ", dialog->RadioButton1);
        EXPECT_EQ(dialog->Query().paramByName("WordSearch").value().toString(), "%NHA%");
        EXPECT_EQ(shown(), (Lines{"102", "103"}));
        EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1);
        search("pi", dialog->RadioButton2);
        EXPECT_EQ(shown(), Lines{"102"});
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None) << "no row is picked by itself";
        search("cut", dialog->RadioButton3);
        EXPECT_EQ(dialog->Query().paramByName("WordSearch").value().toString(), "%CUT");
        EXPECT_EQ(shown(), Lines{"205"});
        search("o'b", dialog->RadioButton2);
        EXPECT_EQ(shown(), Lines{"205"});
        // Return in the grid confirms the current row, the only match left, 205.
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open().toString(), "O'Brien's cut");
    EXPECT_EQ(dialog->GetResults(1).toString(), "205");
    // The query is closed after Open returns.
    EXPECT_FALSE(dialog->Query().active());

    // Cancel makes Open return null but keeps the row confirmed before, and asking for column 3 of
    // a two-column result throws.
    driver.next([&](Form& f) { f.setModalResult(widgets::ModalResult::Cancel); });
    EXPECT_TRUE(dialog->Open().isNull());
    EXPECT_EQ(dialog->GetResults(1).toString(), "205") << "the last confirmed row";
    EXPECT_THROW(dialog->GetResults(3), core::Exception);
}

// Without WordSearch the search panel and menu item are off. OK returns the first row's code.
TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelIsHidden) {
    dialog->Query().setSqlText("SELECT CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO ORDER BY 1");
    driver.next([&](Form& f) {
        EXPECT_FALSE(dialog->Panel1->isVisibleTo(&f));
        EXPECT_FALSE(dialog->Pesquisar1->enabled);
        EXPECT_EQ(shown().size(), 6u);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open().toString(), "101");
}

// A title click rewrites the SQL and then restores the parameter values, so "%%" still selects
// every row. Three clicks on DESCRICAO go ascending, descending, ascending. A click on another
// column starts again at ascending.
TEST_F(PesquisaGlobalTest, TitleClicksToggleTheOrderAndAnotherTitleRestarts) {
    dialog->Query().setSqlText(selectLegacy);
    dialog->WordSearch = true;
    driver.next([&](Form& f) {
        clickTitle(*dialog->DBGrid1, "DESCRICAO");
        EXPECT_EQ(dialog->Query().sqlText(),
                  "SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO  where UPPER(DESCRICAO) LIKE :WordSearch "
                  "order by \"DESCRICAO\" ASC /* ORDER ASC */\r\n");
        EXPECT_EQ(dialog->Query().paramByName("WordSearch").value().toString(), "%%") << "parameters given back";
        EXPECT_EQ(shown(), (Lines{"204", "101", "103", "205", "102"}));
        clickTitle(*dialog->DBGrid1, "DESCRICAO");
        EXPECT_EQ(shown(), (Lines{"102", "205", "103", "101", "204"}));
        clickTitle(*dialog->DBGrid1, "DESCRICAO");
        EXPECT_EQ(shown(), (Lines{"204", "101", "103", "205", "102"}));
        clickTitle(*dialog->DBGrid1, "CODIGO_PRODUTO");
        // The head keeps the blank before "where" and each sort writes " where ": one more blank a time.
        EXPECT_EQ(dialog->Query().sqlText(),
                  "SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO     where UPPER(DESCRICAO) LIKE :WordSearch "
                  "order by \"CODIGO_PRODUTO\" ASC /* ORDER ASC */\r\n");
        EXPECT_EQ(shown(), (Lines{"101", "102", "103", "204", "205"}));
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open();
    EXPECT_TRUE(recorder.shown().empty());
}

// When the database refuses the rewritten text, the dialog runs the previous query again, still
// active with all six rows. Its only message is the filter error, which the recorder shows after
// Open.
TEST_F(PesquisaGlobalTest, ARefusedSortShowsTheErrorAndKeepsThePreviousQuery) {
    // "where" inside a literal splits the text in the wrong place: the database refuses the result.
    const std::string sql = "SELECT 'somewhere' AS LUGAR, CODIGO_PRODUTO FROM KIRVO_VEN.PRODUTO ORDER BY 2";
    dialog->Query().setSqlText(sql);
    driver.next([&](Form& f) {
        clickTitle(*dialog->DBGrid1, "CODIGO_PRODUTO");
        EXPECT_EQ(dialog->Query().sqlText(), sql + "\r\n");
        EXPECT_TRUE(dialog->Query().active());
        EXPECT_EQ(shown(1).size(), 6u);
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "Erro no filtro!");
    EXPECT_EQ(recorder.messages()[0].kind, widgets::MessageKind::Error);
}

// The same fixture shape for the second dialog, without a message recorder.
class PesquisaGlobal2Test : public formkit::test::SearchFixture {
protected:
    PesquisaGlobal2Test() : dialog(widgets::makeForm<TF_PesquisaGlobal2>(std::string("Data_Base"))) {}
    ~PesquisaGlobal2Test() override {
        dialog->free();
        widgets::flushEvents();
    }
    TF_PesquisaGlobal2* dialog;
    widgets::ModalDriver driver;
};

// :LINHA is bound through Open's parameter list, so the dialog's query only runs with that value
// supplied.
const std::string selectRowid =
    "SELECT ROWID, CODIGO_PRODUTO AS CODIGO, DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE SEQUENCIAL_LINHA <= :LINHA";

TEST_F(PesquisaGlobal2Test, AnEarlierSingleSelectDialog) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        // The dialog wraps the given SELECT in an outer SELECT with two marker lines. The search
        // and the title click replace those markers with their clauses.
        EXPECT_EQ(lines(dialog->query()),
                  (Lines{"SELECT * FROM (", selectRowid, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
        EXPECT_EQ(dialog->ComboBox2->items(),
                  (Lines{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(dialog->ComboBox2->text(), "Contendo");
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"ROWID", "CODIGO", "DESCRICAO"})) << "ROWID offered";
        EXPECT_EQ(dialog->ComboBox1->text(), "DESCRICAO");
        EXPECT_TRUE(dialog->DBGrid1->columnVisible(0)) << "and shown";
        EXPECT_EQ(dialog->B_Localiza, nullptr);
        EXPECT_EQ(dialog->B_Pesquisa->caption(), "&Pesquisar");
        EXPECT_EQ(dialog->B_Pesquisa->parentWidget(), dialog->Panel1);
        EXPECT_TRUE(dialog->B_Pesquisa->isEnabled()) << "never disabled";
        EXPECT_EQ(dialog->Pesquisar1->caption(), "&Pesquisar");
        EXPECT_EQ(dialog->Localizar1->caption(), "&Localizar");
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);

        // "pica" becomes "%PICA%" against the upper-cased DESCRICAO. Its single match leaves the
        // window open, and a title click re-sorts without losing that filter.
        dialog->Word_Search->setText("pica");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None) << "one row: the window stays open";
        EXPECT_EQ(lines(dialog->query())[4], "WHERE Upper(\"DESCRICAO\") LIKE :WordSearch");
        EXPECT_EQ(dialog->query().paramByName("WordSearch").value().toString(), "%PICA%");
        EXPECT_EQ(dialog->dataset().recordCount(), 1);
        dialog->DBGrid1->onTitleClick(*dialog->DBGrid1, "CODIGO");
        EXPECT_EQ(lines(dialog->query()).back(), "ORDER BY \"CODIGO\"");
        EXPECT_EQ(dialog->dataset().recordCount(), 1);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(selectRowid, 2, 3, 1, TF_PesquisaGlobal2::pgStyle::pgWordSearch, {{"LINHA", 2}}).toString(),
              "102");
    EXPECT_FALSE(dialog->query().active());
}

// pgSingle hides the search panel and disables its menu item, and Cancel makes Open return null.
TEST_F(PesquisaGlobal2Test, SingleStyleShowsTheGridAlone) {
    driver.next([&](Form& f) {
        EXPECT_FALSE(dialog->Panel1->isVisibleTo(&f));
        EXPECT_FALSE(dialog->Pesquisar1->enabled);
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    EXPECT_TRUE(dialog->Open(selectRowid, 2, 3, 1, TF_PesquisaGlobal2::pgStyle::pgSingle, {{"LINHA", 2}}).isNull());
}

}  // namespace
