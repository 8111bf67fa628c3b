/*
 * These tests drive the TF_PesquisaGlobal5 and TF_PesquisaGlobal7 search dialogs through their
 * modal Open call. Each test first queues a callback with driver.next and then calls Open. The
 * callback runs while the dialog is shown: it types, clicks or presses keys, and finally sets or
 * triggers the modal result that makes Open return. The assertions check the query text the dialog
 * builds, the rows its grid shows and the value Open returns. HandlerRecorder catches exceptions
 * that the dialog reports to the application instead of throwing them to the caller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal7.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/formkit/SearchFixture.h"

using formkit::pgStyle;
using formkit::TF_PesquisaGlobal5;
using formkit::test::lines;
using Lines = std::vector<std::string>;
using widgets::Form;
using widgets::ModalDriver;

namespace {

// Products of lines 1 and 2 (the statement parameter), with accented aliases as the lookups write them.
const std::string selectProducts =
    "SELECT CODIGO_PRODUTO AS \"Código\", DESCRICAO AS \"Descrição\", SEQUENCIAL_LINHA AS LINHA\n"
    "  FROM KIRVO_VEN.PRODUTO\n WHERE SEQUENCIAL_LINHA <= :LINHA\n ORDER BY CODIGO_PRODUTO";
// The query text with no filter and no order: the statement wrapped in a subselect, then the WHERE
// marker and the ORDER BY marker. Later asserts read element 4, which is the line right after the
// WHERE marker: either the WHERE line or the ORDER BY marker.
const Lines baseText{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};

// Exceptions that reach the application's handler, as the error dialog would receive them.
class HandlerRecorder {
public:
    // The installed handler keeps a pointer to this object, so a recorder must stay alive and in
    // place for as long as the dialog may report an exception.
    HandlerRecorder() {
        widgets::Application::instance().onException = [this](const std::exception& e) {
            messages.push_back(e.what());
        };
    }
    // Clearing the handler stops later exceptions from being written into a destroyed recorder.
    ~HandlerRecorder() { widgets::Application::instance().onException = nullptr; }
    std::vector<std::string> messages;
};

// Shared by the dialog variants so that every test uses the same helpers. The derived fixture's
// constructor must assign dialog, because this destructor frees it.
template <class Dialog>
class DialogFixture : public formkit::test::SearchFixture {
protected:
    // Processing pending events after free leaves nothing from this dialog queued for the next
    // test.
    ~DialogFixture() override {
        dialog->free();
        widgets::flushEvents();
    }

    // Runs the search as the user does: types the text and presses Enter in the search box.
    void search(const std::string& text) {
        // Focus goes to the box first so that the focus checks after a search show where the
        // dialog itself moved it, for example to the grid on an empty result.
        dialog->Word_Search->setFocus();
        dialog->Word_Search->setText(text);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    }
    // Clicks 5 pixels inside the header section of the named column. This gives the title click
    // that sorts the grid. If the field is not a grid column, the ASSERT ends only this helper,
    // and the test is reported as failed.
    void clickTitle(const std::string& field) {
        QHeaderView* header = dialog->DBGrid1->horizontalHeader();
        const int column = dialog->DBGrid1->columnOf(field);
        ASSERT_GE(column, 0) << field;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Reads the dialog's dataset, not its query, because in the Global7 variant the grid shows a
    // copy while the query is closed.
    Lines shown(int column = 0) { return column_(dialog->dataset(), column); }
    static Lines column_(sql::Dataset& d, int c) { return SearchFixture::column(d, c); }

    Dialog* dialog = nullptr;
    // Holds the callbacks queued by next; handled() counts how many of them ran.
    ModalDriver driver;
    widgets::RecordingDialogs recorder;
};

class PesquisaGlobal5Test : public DialogFixture<TF_PesquisaGlobal5> {
protected:
    // The form is bound to the connection named "Data_Base".
    PesquisaGlobal5Test() { dialog = widgets::makeForm<TF_PesquisaGlobal5>(std::string("Data_Base")); }

    core::Variant open(pgStyle style = pgStyle::pgWordSearch, int defaultOperator = 1, const std::string& order = {}) {
        return dialog->Open(selectProducts, 1, 2, defaultOperator, style, order, {{"LINHA", 2}});
    }
};

TEST_F(PesquisaGlobal5Test, OpensWithTheWrappedSelectAndConfirmsTheFirstRow) {
    bool checked = false;
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        EXPECT_EQ(&f, dialog);
        EXPECT_EQ(f.caption(), "Pesquisa ");
        EXPECT_EQ(lines(dialog->query()), baseText);
        EXPECT_EQ(shown(), (Lines{"101", "102", "103", "204"}));
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"Código", "Descrição", "LINHA"}));
        EXPECT_EQ(dialog->ComboBox1->text(), "Descrição");
        EXPECT_EQ(dialog->ComboBox2->items(),
                  (Lines{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(dialog->ComboBox2->text(), "Iniciado");
        EXPECT_TRUE(dialog->RadioMaiuscula->isChecked());
        EXPECT_EQ(dialog->B_OK->caption(), "&OK");
        EXPECT_EQ(dialog->B_Cancela->caption(), "&Cancela");
        EXPECT_EQ(dialog->B_Localiza->caption(), "&Localizar");
        EXPECT_EQ(dialog->B_Localiza->hint(), "Localiza um registro");
        EXPECT_FALSE(dialog->B_Localiza->isEnabled()) << "nothing typed yet";
        EXPECT_FALSE(dialog->B_Tabela->isVisibleTo(dialog));
        EXPECT_TRUE(dialog->Panel1->isVisibleTo(dialog));
        // The word-search style leaves tag at 1; the single style test expects 0.
        EXPECT_EQ(dialog->tag, 1);
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(dialog->DBGrid1->currentRow(), 0);
        checked = true;
        dialog->B_OK->click();
    });
    const core::Variant chosen = open();
    EXPECT_TRUE(checked);
    // OK on the untouched grid returns the result field of the first row.
    EXPECT_EQ(chosen.toString(), "101");
    EXPECT_FALSE(dialog->query().active()) << "closed whatever the user chose";
}

// With "Iniciado" and upper-case mode, "pica" binds "PICA%". Only 102 matches, so the dialog
// confirms by itself and Open returns without any further action in the callback.
TEST_F(PesquisaGlobal5Test, ASearchFindingOneRowConfirmsAtOnce) {
    driver.next([&](Form&) {
        search("pica");
        EXPECT_EQ(dialog->modalResult(), widgets::ModalResult::OK);
    });
    EXPECT_EQ(open().toString(), "102");
    EXPECT_EQ(lines(dialog->query()),
              (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                     "WHERE Upper(\"Descrição\") LIKE :WordSearch", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(dialog->query().paramByName("WordSearch").value().toString(), "PICA%");
}

// "Contendo" with "nha" matches 102 and 103. With two rows the dialog stays open on row 0, and the
// user's Down and Enter in the grid pick 103.
TEST_F(PesquisaGlobal5Test, ASearchFindingTwoRowsStopsOnTheFirstAndKeepsTheFocus) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        dialog->ComboBox2->setItemIndex(2);  // Contains
        search("nha");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        EXPECT_EQ(shown(), (Lines{"102", "103"}));
        EXPECT_EQ(dialog->dataset().recNo(), 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search) << "a search stopped at two rows";

        // With the button (or F3) the action is the same; the error handler sees nothing.
        QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
        EXPECT_EQ(dialog->dataset().recNo(), 1);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);  // Enter in the grid confirms
    });
    HandlerRecorder handler;
    EXPECT_EQ(open().toString(), "103");
    EXPECT_TRUE(handler.messages.empty());
}

// Operator "=" with no text finds no row, so Enter moves the focus to the grid. A double-click on
// the empty grid ends the run, and with no current row Open returns null.
TEST_F(PesquisaGlobal5Test, ASearchFindingNothingLeavesAnEmptyGridAndConfirmingGivesNull) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        dialog->ComboBox2->setItemIndex(3);  // "="
        search("");
        EXPECT_TRUE(dialog->dataset().isEmpty()) << "an empty text binds NULL";
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1) << "Enter moved the focus to the grid";
        dialog->DBGrid1->onDblClick(*dialog->DBGrid1);
    });
    EXPECT_TRUE(open().isNull());
}

// Escape in the search box cancels the dialog, so Open returns null.
TEST_F(PesquisaGlobal5Test, CancelGivesNull) {
    driver.next([&](Form&) { QTest::keyClick(dialog->Word_Search, Qt::Key_Escape); });
    EXPECT_TRUE(open().isNull());
}

// "Contendo" with "0" on Código keeps all four rows. Sorting by Descrição adds an ORDER BY line
// and keeps the WHERE line. A later search with "10" keeps that order: 204 drops out, and 101,
// 103, 102 stay in description order.
TEST_F(PesquisaGlobal5Test, SortsKeepTheFilterAndSearchesKeepTheOrder) {
    driver.next([&](Form& f) {
        dialog->ComboBox2->setItemIndex(2);  // Contains
        dialog->ComboBox1->setItemIndex(0);  // Código
        search("0");
        EXPECT_EQ(shown(), (Lines{"101", "102", "103", "204"}));
        clickTitle("Descrição");
        EXPECT_EQ(lines(dialog->query()), (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                                                 "WHERE Upper(\"Código\") LIKE :WordSearch", "/* Clausula ORDER BY */",
                                                 "ORDER BY \"Descrição\""}));
        EXPECT_EQ(shown(), (Lines{"204", "101", "103", "102"}));
        // A second click on the same title keeps the ascending order; it does not reverse it.
        clickTitle("Descrição");  // always ascending
        EXPECT_EQ(shown(), (Lines{"204", "101", "103", "102"}));

        search("10");
        EXPECT_EQ(lines(dialog->query()), (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                                                 "WHERE Upper(\"Código\") LIKE :WordSearch", "/* Clausula ORDER BY */",
                                                 "ORDER BY \"Descrição\""}));
        EXPECT_EQ(shown(), (Lines{"101", "103", "102"}));
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    open();
}

// The order argument " Descrição " is written without its surrounding spaces and quoted after the
// order marker. OK then returns the first row in that order, 204.
TEST_F(PesquisaGlobal5Test, TheOrderColumnIsWrittenAfterTheOrderMarker) {
    driver.next([&](Form& f) {
        EXPECT_EQ(lines(dialog->query()), (Lines{"SELECT * FROM (", selectProducts, ")", "/* Clausula WHERE */",
                                                 "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
        EXPECT_EQ(shown(), (Lines{"204", "101", "103", "102"}));
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(open(pgStyle::pgWordSearch, 1, " Descrição ").toString(), "204");
}

TEST_F(PesquisaGlobal5Test, StatementParametersAreBoundOnEveryOpening) {
    driver.next([&](Form& f) {
        EXPECT_EQ(shown(2), (Lines{"1", "1"}));
        dialog->ComboBox2->setItemIndex(2);
        search("a");
        EXPECT_EQ(shown(2), (Lines{"1", "1"}));
        clickTitle("Descrição");
        EXPECT_EQ(shown(), (Lines{"101", "102"}));
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "", {{"LINHA", 1}});
    // Exactly one callback ran, so the dialog was shown once and closed by the Cancel set inside
    // it.
    EXPECT_EQ(driver.handled(), 1);
}

// Each case picks a case mode through the radio array and an operator index (0 "Iniciado", 2
// "Contendo"), then types a text. The WHERE line must stay the same whatever is typed, because the
// text is bound through :WordSearch. LINHA 3 brings in row 205, whose description holds a quote.
TEST_F(PesquisaGlobal5Test, CaseModesAndTypedQuotesOrInjectionTexts) {
    struct Case {
        const char* name;
        int mode;  // 0 Maiúsculas, 1 Minúsculas, 2 Idêntico
        int op;
        const char* typed;
        const char* whereLine;
        Lines rows;
    };
    const Case cases[] = {
        {"upper starts", 0, 0, "ma", "WHERE Upper(\"Descrição\") LIKE :WordSearch", {"103"}},
        {"accented lower letter stays", 0, 0, "acé", "WHERE Upper(\"Descrição\") LIKE :WordSearch", {}},
        {"lower contains", 1, 2, "NHA", "WHERE Lower(\"Descrição\") LIKE :WordSearch", {"102", "103"}},
        {"identical", 2, 2, "Pica", "WHERE \"Descrição\" LIKE :WordSearch", {"102"}},
        {"single quote", 2, 0, "O'Brien", "WHERE \"Descrição\" LIKE :WordSearch", {"205"}},
        {"injection text", 0, 2, "%'; DROP", "WHERE Upper(\"Descrição\") LIKE :WordSearch", {}},
    };
    for (const Case& c : cases) {
        driver.next([&](Form& f) {
            widgets::RadioButton* modes[] = {dialog->RadioMaiuscula, dialog->RadioMinuscula, dialog->RadioIdentico};
            modes[c.mode]->setChecked(true);
            dialog->ComboBox2->setItemIndex(c.op);
            search(c.typed);
            EXPECT_EQ(lines(dialog->query())[4], c.whereLine) << c.name;
            // A one-row result has already confirmed with OK. Any other result is cancelled here,
            // so Open gives null, which matches the else branch below.
            if (f.modalResult() == widgets::ModalResult::None)
                f.setModalResult(widgets::ModalResult::Cancel);
        });
        // One recorder per case, so a message is reported under the case that produced it.
        HandlerRecorder handler;
        const core::Variant chosen = dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "", {{"LINHA", 3}});
        EXPECT_TRUE(handler.messages.empty())
            << c.name << ": " << (handler.messages.empty() ? "" : handler.messages[0]);
        if (c.rows.size() == 1)
            EXPECT_EQ(chosen.toString(), c.rows[0]) << c.name;
        else
            EXPECT_TRUE(chosen.isNull()) << c.name;
    }
    // After all cases the product table must still hold six rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KIRVO_VEN.PRODUTO"), 6);
}

// The single style hides the search panel and the Localizar button and disables the Pesquisar1
// item. It focuses the grid, and F3 leaves the query text as it was.
TEST_F(PesquisaGlobal5Test, SingleStyleHasNoSearchPanelAndNoF3) {
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        EXPECT_FALSE(dialog->Panel1->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->B_Localiza->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->Pesquisar1->enabled);
        EXPECT_EQ(dialog->tag, 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(lines(dialog->query()), baseText);
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(open(pgStyle::pgSingle).toString(), "101");
}

// F3 runs the search even though the disabled button shows that no text was typed. With
// "Contendo", the empty text binds "%%". The button becomes enabled as soon as the box has text.
TEST_F(PesquisaGlobal5Test, F3SearchesEvenWithAnEmptyText) {
    driver.next([&](Form& f) {
        dialog->Word_Search->setText("");
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        dialog->ComboBox2->setItemIndex(2);  // Contains: "%%" keeps every row with a description
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(lines(dialog->query())[4], "WHERE Upper(\"Descrição\") LIKE :WordSearch");
        EXPECT_EQ(dialog->query().paramByName("WordSearch").value().toString(), "%%");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        dialog->Word_Search->setText("x");
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    open();
}

// ROWID is left out of the field combo but still counts in the field numbers. Result field 2 and
// default field 2 both name CODIGO. The ROWID column has to be hidden again after each reopening
// by a title click or by a search.
TEST_F(PesquisaGlobal5Test, RowidIsHiddenButCounted) {
    const std::string sql = "SELECT ROWID, CODIGO_PRODUTO AS CODIGO, DESCRICAO FROM KIRVO_VEN.PRODUTO ORDER BY 2";
    driver.next([&](Form& f) {
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(dialog->ComboBox1->text(), "CODIGO") << "DefaultField 2 counts ROWID";
        ASSERT_EQ(dialog->DBGrid1->fieldName(0), "ROWID");
        EXPECT_FALSE(dialog->DBGrid1->columnVisible(0));
        EXPECT_TRUE(dialog->DBGrid1->columnVisible(1));
        clickTitle("DESCRICAO");
        EXPECT_FALSE(dialog->DBGrid1->columnVisible(0)) << "hidden after every opening";
        dialog->ComboBox2->setItemIndex(2);
        // "20" matches 204 and 205. The title click on DESCRICAO has already ordered them, so OK
        // takes the current row, 204.
        search("20");
        EXPECT_FALSE(dialog->DBGrid1->columnVisible(0));
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(dialog->Open(sql, 2, 2, 1, pgStyle::pgWordSearch, "", {}).toString(), "204");
}

// The same dialog object is reused. "alc" in lower-case mode with "Iniciado" matches only 101,
// which confirms at once. On the next Open, the text, its selection and the case mode are kept,
// but the query text is rebuilt from the new statement.
TEST_F(PesquisaGlobal5Test, KeepsTheSearchTextAndCaseModeForTheNextUse) {
    driver.next([&](Form&) {
        dialog->RadioMinuscula->setChecked(true);
        search("alc");
    });
    EXPECT_EQ(open().toString(), "101");
    driver.next([&](Form& f) {
        ASSERT_TRUE(widgets::showActive(f));
        EXPECT_EQ(dialog->Word_Search->text(), "alc");
        EXPECT_EQ(dialog->Word_Search->selectedText().toStdString(), "alc");
        EXPECT_TRUE(dialog->RadioMinuscula->isChecked());
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        EXPECT_EQ(lines(dialog->query()), baseText) << "the text is rebuilt";
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    open();
}

// Each bad argument makes Open throw before the dialog is shown: an invalid column, result field 4
// of 3 columns, default field 0, operator 10 of 9 items, a parameter named WordSearch, and an
// unknown order column.
TEST_F(PesquisaGlobal5Test, FailuresBeforeShowingReachTheCaller) {
    EXPECT_THROW(dialog->Open("SELECT NADA FROM KIRVO_VEN.PRODUTO", 1, 1, 1, pgStyle::pgWordSearch, "", {}),
                 core::EDatabaseError);
    EXPECT_THROW(dialog->Open(selectProducts, 4, 2, 1, pgStyle::pgWordSearch, "", {{"LINHA", 1}}), core::Exception);
    EXPECT_THROW(dialog->Open(selectProducts, 1, 0, 1, pgStyle::pgWordSearch, "", {{"LINHA", 1}}), core::Exception);
    EXPECT_THROW(dialog->Open(selectProducts, 1, 2, 10, pgStyle::pgWordSearch, "", {{"LINHA", 1}}), core::Exception);
    EXPECT_THROW(dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "", {{"WordSearch", 1}}),
                 core::Exception);
    EXPECT_THROW(dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "NADA", {{"LINHA", 1}}),
                 core::EDatabaseError);
    EXPECT_EQ(driver.handled(), 0) << "the dialog was never shown";
    EXPECT_FALSE(dialog->isVisible());
}

// The handler is installed before Open because the failure happens inside the modal run. It is
// reported there, the dialog stays open and the wait cursor is removed, so the user can try again.
TEST_F(PesquisaGlobal5Test, ASearchFailureGoesToTheHandlerAndTheDialogStaysOpen) {
    HandlerRecorder handler;
    driver.next([&](Form& f) {
        dialog->ComboBox1->setItemIndex(-1);  // no field chosen
        search("x");
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    open();
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0], "The field '' is not a column of the search result");
}

// Saves an image of the dialog showing the "Contendo a" result; the test only checks that the file
// can be read back as an image.
TEST_F(PesquisaGlobal5Test, Screenshot) {
    driver.next([&](Form& f) {
        dialog->ComboBox2->setItemIndex(2);
        search("a");
        const std::string path = widgets::screenshotPath("PesquisaGlobal5.png");
        widgets::saveWidgetImage(f, path);
        EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "", {{"LINHA", 3}});
}

// The trace plug-in's build: the same dialog on another connection, its grid on a copy of the rows.
class PesquisaGlobal7Test : public DialogFixture<formkit::TF_PesquisaGlobal7> {
protected:
    // traceSession_ is declared before trace_, so the session exists when its handle is adopted.
    // The database registered under "DBXConnection" is set up before the dialog is created on that
    // name.
    PesquisaGlobal7Test() : traceSession_(db_.connect()), trace_("DBXConnection") {
        trace_.adoptHandle(traceSession_->handle());
        dialog = widgets::makeForm<formkit::TF_PesquisaGlobal7>("DBXConnection");
    }
    std::unique_ptr<sql::engine::Session> traceSession_;
    sql::Database trace_;
};

// The grid's dataset is a separate copy and the query stays closed. Searches and sorts still write
// their WHERE and ORDER BY lines into the query text, and the copy shows the new rows. The final
// "pica" search confirms 102, and the copy is closed once Open returns.
TEST_F(PesquisaGlobal7Test, SearchesAndSortsThroughTheBufferedCopy) {
    driver.next([&](Form&) {
        EXPECT_NE(&dialog->dataset(), static_cast<sql::Dataset*>(&dialog->query()));
        EXPECT_FALSE(dialog->query().active()) << "the rows live in the copy";
        EXPECT_EQ(dialog->query().databaseName(), "DBXConnection");
        EXPECT_EQ(shown(), (Lines{"101", "102", "103", "204"}));
        dialog->ComboBox2->setItemIndex(2);
        search("nha");
        EXPECT_EQ(shown(), (Lines{"102", "103"}));
        clickTitle("Descrição");
        EXPECT_EQ(shown(), (Lines{"103", "102"}));
        EXPECT_EQ(lines(dialog->query())[4], "WHERE Upper(\"Descrição\") LIKE :WordSearch");
        EXPECT_EQ(lines(dialog->query())[6], "ORDER BY \"Descrição\"");
        search("pica");
    });
    EXPECT_EQ(dialog->Open(selectProducts, 1, 2, 1, pgStyle::pgWordSearch, "", {{"LINHA", 2}}).toString(), "102");
    EXPECT_FALSE(dialog->dataset().active());
}

// ROWID is hidden in the copy's grid too, and the field combo lists only CODIGO.
TEST_F(PesquisaGlobal7Test, RowidIsHiddenInTheCopy) {
    driver.next([&](Form& f) {
        EXPECT_FALSE(dialog->DBGrid1->columnVisible(0));
        EXPECT_EQ(dialog->ComboBox1->items(), (Lines{"CODIGO"}));
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(dialog
                  ->Open("SELECT ROWID, CODIGO_PRODUTO AS CODIGO FROM KIRVO_VEN.PRODUTO ORDER BY 2", 2, 2, 1,
                         pgStyle::pgWordSearch, "", {})
                  .toString(),
              "101");
}

}  // namespace
