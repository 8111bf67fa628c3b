// The kit's base forms through real forms offscreen: Enter and Esc handling with real key events, the
// single-line border, the toolbar order, the search button's exit check and the sort by column title on a
// query of the test database.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formkit/TCF_Global_Form7.h"
#include "formkit/TCF_Print_Form7.h"
#include "formkit/TF_Consult_Form5.h"
#include "formkit/TF_Print_Form5.h"
#include "formkit/TF_Single_Form5.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace formkit;

namespace {

using widgets::test::flushEvents;
using widgets::test::showActive;

// A form of one of the kit's classes with two edits, a memo and a three-column grid between them, in that
// tab order.
template <class Base>
class WithFields : public Base {
public:
    template <class... Args>
    explicit WithFields(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->setName("F_Teste");
        this->setCaption("Formulário de teste");
        edt1 = new widgets::Edit(this, "edt1");
        memo = new widgets::Memo(this, "memo");
        grid = new widgets::DataGrid(this, "grid");
        edt2 = new widgets::Edit(this, "edt2");
        for (QWidget* w : {static_cast<QWidget*>(edt1), static_cast<QWidget*>(memo), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(edt2)})
            this->strip().content().addWidget(w);
        dataset.open();
        grid->setDataset(&dataset);
        this->resize(420, 360);
    }
    // The dataset is a member, so it is destroyed before the base class destroys its child grid.
    // Detaching it here keeps the grid from pointing at a dead dataset in the meantime.
    ~WithFields() override { grid->setDataset(nullptr); }

    // The grid starts with two rows and columns CODIGO, NOME and ROWID at indexes 0 to 2. ROWID is
    // column 2, the one the hidden-column Enter case hides.
    widgets::test::MemoryDataset dataset{
        {{"CODIGO", sql::FieldType::Integer}, {"NOME", sql::FieldType::String}, {"ROWID", sql::FieldType::String}},
        {{core::Variant(1), core::Variant("Alcatra"), core::Variant("AAA")},
         {core::Variant(2), core::Variant("Picanha"), core::Variant("AAB")}}};
    widgets::Edit* edt1;
    widgets::Memo* memo;
    widgets::DataGrid* grid;
    widgets::Edit* edt2;
};

using FormFactory = std::function<widgets::Form*()>;

// Each call to the returned lambda builds a new form, so a case table can hold one factory and the
// fixture can rebuild per case.
template <class Base>
FormFactory factoryOf() {
    return [] { return widgets::makeForm<WithFields<Base>>(); };
}

class BaseFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exceptions that reach the application's handler are collected in handled instead of
        // being shown. Tests assert on it, and TearDown clears the hook before the vector goes
        // away with the fixture.
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        // form is a QPointer and reads null once the form was destroyed by other code, so free
        // runs only on a live form. The flush lets queued events run here and not in the next
        // test.
        if (form)
            form->free();
        flushEvents();
    }
    // create frees the previous case's form first, so a case loop keeps at most one form alive. T
    // must be a class the built form really is, because the cast result is dereferenced directly.
    template <class T>
    T& create(const FormFactory& factory) {
        if (form)
            form->free();
        form = factory();
        return *dynamic_cast<T*>(form.data());
    }

    QPointer<widgets::Form> form;
    std::vector<std::string> handled;
};

TEST_F(BaseFormsTest, EnterMovesToTheNextFieldExceptInAMemoAndMovesAGridsColumn) {
    struct Case {
        const char* name;
        FormFactory factory;
        const char* start;
        int gridColumn;  // selected before Enter (grid rows only)
        bool hideRowId;  // the grid's last column hidden
        const char* focusAfter;
        bool lineBreak;  // the memo, holding "linha", got a line break
        int gridColumnAfter;
    };
    const Case cases[] = {
        {"edit of a single form", factoryOf<TF_Single_Form5>(), "edt1", 0, false, "memo", false, 0},
        {"memo of a single form gets its line break", factoryOf<TF_Single_Form5>(), "memo", 0, false, "memo", true, 0},
        {"grid of a single form, middle column", factoryOf<TF_Single_Form5>(), "grid", 0, false, "grid", false, 1},
        {"grid of a single form, last column wraps", factoryOf<TF_Single_Form5>(), "grid", 2, false, "grid", false, 0},
        {"grid skips a hidden last column", factoryOf<TF_Single_Form5>(), "grid", 1, true, "grid", false, 0},
        {"last edit of a consult form", factoryOf<TF_Consult_Form5>(), "edt2", 0, false, "edt1", false, 0},
        {"memo of a consult form", factoryOf<TF_Consult_Form5>(), "memo", 0, false, "memo", true, 0},
        {"edit of the report form", factoryOf<TF_Print_Form5>(), "edt1", 0, false, "memo", false, 0},
        {"memo of the report form", factoryOf<TF_Print_Form5>(), "memo", 0, false, "memo", true, 0},
        {"grid of the report form wraps", factoryOf<TF_Print_Form5>(), "grid", 2, false, "grid", false, 0},
        {"memo of the trace base form moves on", factoryOf<TCF_Global_Form7>(), "memo", 0, false, "grid", false, 0},
        {"grid of the trace base form wraps", factoryOf<TCF_Global_Form7>(), "grid", 2, false, "grid", false, 0},
        {"memo of the trace report form moves on", factoryOf<TCF_Print_Form7>(), "memo", 0, false, "grid", false, 0},
    };
    // Cases run one after another on fresh forms. A failing EXPECT keeps the loop going, while a
    // failing ASSERT stops the whole test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::Form& f = create<widgets::Form>(c.factory);
        ASSERT_TRUE(showActive(f));
        auto* memo = f.find<widgets::Memo>("memo");
        auto* grid = f.find<widgets::DataGrid>("grid");
        auto* edit = f.find<widgets::Edit>(c.start);
        // The cursor sits at the end of "linha", so a line break from Enter yields exactly
        // "linha\n" and any other outcome leaves the text unchanged.
        memo->setPlainText("linha");
        memo->moveCursor(QTextCursor::End);
        // With ROWID hidden, Enter from column 1 has no visible column after it and must wrap to
        // 0, as the case table expects.
        if (c.hideRowId)
            grid->setColumnVisible(2, false);
        QWidget* start = f.findControl(c.start);
        start->setFocus();
        // The column is selected after focusing, so the focus change itself cannot reset it before
        // the key.
        if (start == grid)
            grid->setSelectedColumn(c.gridColumn);
        // edit is null unless the start control is an Edit, so only edit cases get a spy on
        // returnPressed.
        std::unique_ptr<QSignalSpy> returnPressed;
        if (edit)
            returnPressed = std::make_unique<QSignalSpy>(edit, &QLineEdit::returnPressed);

        // A real key press and release go to the start widget, so the form's Enter handling is
        // tested as a user would trigger it.
        QTest::keyClick(start, Qt::Key_Return);

        ASSERT_NE(f.activeControl(), nullptr);
        EXPECT_EQ(f.activeControl()->objectName().toStdString(), c.focusAfter);
        EXPECT_EQ(memo->toPlainText().toStdString(), c.lineBreak ? "linha\n" : "linha");
        if (start == grid) {
            EXPECT_EQ(grid->selectedColumn(), c.gridColumnAfter);
        }
        if (returnPressed) {
            EXPECT_EQ(returnPressed->count(), 0);  // the edit never saw the key
        }
    }
    // Checked once after all cases, so an exception from any of them fails the test.
    EXPECT_TRUE(handled.empty());
}

TEST_F(BaseFormsTest, EscOrTheExitButtonClosesASingleFormDescendantFromAnyControl) {
    struct Case {
        const char* name;
        FormFactory factory;
        const char* control;  // null: a mouse click on B_Sair
    };
    const Case cases[] = {
        {"Esc in an edit", factoryOf<TF_Single_Form5>(), "edt2"},
        {"Esc in a memo", factoryOf<TF_Single_Form5>(), "memo"},
        {"Esc in a grid", factoryOf<TF_Single_Form5>(), "grid"},
        {"Esc in a consult form", factoryOf<TF_Consult_Form5>(), "edt1"},
        {"exit button", factoryOf<TF_Single_Form5>(), nullptr},
        {"exit button of a consult form", factoryOf<TF_Consult_Form5>(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The consult cases rely on TF_Consult_Form5 being a TF_Single_Form5, since the cast
        // result is used directly and f.B_Sair is read from it.
        auto& f = create<TF_Single_Form5>(c.factory);
        // The callback given to next receives the form while showModal is running, so the key or
        // click is sent inside the modal display.
        widgets::ModalDriver driver;
        bool closedByTheKey = false;
        driver.next([&](widgets::Form& shown) {
            ASSERT_EQ(&shown, &f);
            if (c.control) {
                QWidget* control = shown.findControl(c.control);
                control->setFocus();
                QTest::keyClick(control, Qt::Key_Escape);
            } else {
                QTest::mouseClick(f.B_Sair, Qt::LeftButton);
            }
            // Only a modal result set by the key or the click counts. Otherwise the form is closed
            // by hand so showModal returns and the expectations fail instead of the test hanging.
            closedByTheKey = shown.modalResult() != widgets::ModalResult::None;
            if (!closedByTheKey)
                shown.close();  // ends the showing so the test goes on
        });
        // Both Esc and the exit button must end the display with Cancel.
        EXPECT_EQ(f.showModal(), widgets::ModalResult::Cancel);
        EXPECT_TRUE(closedByTheKey);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_TRUE(handled.empty());
}

// A single-line border keeps the size the form has when shown (its own code may still change it); the
// single and consult forms are sizeable.
TEST_F(BaseFormsTest, OnlyTheSingleLineBorderKeepsTheUserFromResizing) {
    struct Case {
        const char* name;
        FormFactory factory;
        bool fixed;
    };
    const Case cases[] = {
        {"root form", [] { return widgets::makeForm<TF_Global_Form5>(); }, true},
        {"single form", factoryOf<TF_Single_Form5>(), false},
        {"consult form", factoryOf<TF_Consult_Form5>(), false},
        {"report form", factoryOf<TF_Print_Form5>(), true},
        {"trace base form", factoryOf<TCF_Global_Form7>(), true},
        {"trace report form", factoryOf<TCF_Print_Form7>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::Form& f = create<widgets::Form>(c.factory);
        ASSERT_TRUE(showActive(f));
        // A fixed form has equal minimum and maximum sizes and is exactly that size once shown. A
        // sizeable form fails both comparisons.
        EXPECT_EQ(f.minimumSize() == f.maximumSize(), c.fixed);
        EXPECT_EQ(f.minimumSize() == f.size(), c.fixed);
        // The form's own code can still set a height: the height must be 300 after the change for
        // fixed and sizeable forms alike.
        f.setFixedHeight(300);
        flushEvents();
        EXPECT_EQ(f.height(), 300);
    }
}

// Buttons stand left to right as they were put on the tool bar; hidden ones take no place.
TEST_F(BaseFormsTest, ToolbarItemsStandInTheirOrderAndHiddenOnesTakeNoPlace) {
    struct Case {
        const char* name;
        FormFactory factory;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"single form", factoryOf<TF_Single_Form5>(), {"B_Sair"}},
        {"consult form",
         factoryOf<TF_Consult_Form5>(),
         {"B_Sair", "ToolButton1", "B_Localiza", "b_detalhe", "b_imprime"}},
        {"report form", factoryOf<TF_Print_Form5>(), {"B_Visualiza", "B_Imprime", "B_Sair", "ToolButton1"}},
        {"trace report form",
         factoryOf<TCF_Print_Form7>(),
         {"Template_Separator1", "B_Visualiza", "B_Imprime", "Template_Separator2", "B_Sair"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::Form& f = create<widgets::Form>(c.factory);
        ASSERT_TRUE(showActive(f));
        QWidget* bar = f.findControl("ToolBar1");
        ASSERT_NE(bar, nullptr);
        std::vector<QWidget*> shown;
        // Only direct children of the bar are items. Panel_Separator_1 is left out even when
        // visible, so it never appears in the expected orders.
        for (QWidget* item : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (item->isVisible() && item->objectName() != "Panel_Separator_1")
                shown.push_back(item);
        // Sorting by x turns the found children into the left-to-right order a user sees, whatever
        // their child order.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        std::vector<std::string> names;
        for (QWidget* item : shown)
            names.push_back(item->objectName().toStdString());
        EXPECT_EQ(names, c.order);
        // Each item must start at or after the previous item's right edge. For example, an item at
        // x 0 and 30 wide forces the next to x 30 or more.
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_GE(shown[i]->x(), shown[i - 1]->x() + shown[i - 1]->width());  // no overlap
    }
}

// The strip stays at the top of a form whose panels do not fill it, and the panels stand right below it.
TEST_F(BaseFormsTest, TheToolbarStripAndThePanelsBelowItStayAtTheTopOfATallForm) {
    struct Case {
        const char* name;
        FormFactory factory;
        bool withPanel;
    };
    const Case cases[] = {
        {"report form with a 70-pixel panel",
         [] {
             // The 70-pixel panel goes into the strip's content after the form's own construction,
             // like a descendant's filter panel.
             auto* f = widgets::makeForm<TF_Print_Form5>();
             auto* panel = new widgets::Panel(f, "pnlFiltro");
             panel->setFixedHeight(70);
             f->strip().content().addWidget(panel);
             return f;
         },
         true},
        {"bare consult form", [] { return widgets::makeForm<TF_Consult_Form5>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::Form& f = create<widgets::Form>(c.factory);
        // The form is made 480 by 400 before showing, taller than the strip plus the panel, so any
        // stretching or centering would move them off these rectangles.
        f.resize(480, 400);
        ASSERT_TRUE(showActive(f));
        QWidget* strip = f.findControl("Panel_ToolBar");
        ASSERT_NE(strip, nullptr);
        // The strip sits at the top-left, spanning the full width, 37 pixels high. The panel must
        // start right below it, at y 37.
        EXPECT_EQ(strip->geometry(), QRect(0, 0, 480, 37));
        if (c.withPanel) {
            QWidget* panel = f.findControl("pnlFiltro");
            EXPECT_EQ(panel->geometry(), QRect(0, 37, 480, 70));
        }
        // A screenshot per case is written under a name telling the two layouts apart.
        widgets::saveWidgetImage(f, widgets::screenshotPath(std::string("toolbar-strip-") +
                                                            (c.withPanel ? "print-form5" : "consult-form5") + ".png"));
    }
}

// A consultation form whose search handler calls the base one first, as descendants do.
class SearchingConsultForm : public WithFields<TF_Consult_Form5> {
public:
    // The base handler runs first, and busca is logged only if it returned normally. The log
    // therefore shows whether the base let the search go on.
    void B_LocalizaClick(QObject& sender) override {
        TF_Consult_Form5::B_LocalizaClick(sender);
        log.push_back("busca");
    }
    std::vector<std::string> log;
};

TEST_F(BaseFormsTest, TheSearchButtonRunsTheFocusedFieldsExitCheckBeforeTheSearch) {
    auto& f = create<SearchingConsultForm>([] { return widgets::makeForm<SearchingConsultForm>(); });
    ASSERT_TRUE(showActive(f));
    // The exit check logs itself and raises unless edt1 holds "10", so "10" passes and "x" fails.
    f.edt1->onExit = [&f](QObject&) {
        f.log.push_back("saída edt1");
        if (f.edt1->text() != "10")
            throw core::Exception("Código inválido");
    };
    f.edt1->setText("10");
    f.edt1->setFocus();
    QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
    // With "10", the exit check runs before the search. Afterwards no control is active, because
    // the focus left edt1.
    EXPECT_EQ(f.log, (std::vector<std::string>{"saída edt1", "busca"}));
    EXPECT_EQ(f.activeControl(), nullptr);

    f.log.clear();
    f.edt1->setText("x");
    f.edt1->setFocus();
    QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(f.log, std::vector<std::string>{"saída edt1"});  // the failing check ends the search
    // The raised message reached the application's handler exactly once, and busca is missing, so
    // the exception stopped the descendant's handler after the base call.
    EXPECT_EQ(handled, std::vector<std::string>{"Código inválido"});
}

// A consultation form whose grid sorts its query by the clicked column title.
class ProductConsultForm : public TF_Consult_Form5 {
public:
    // The query is given its text and opened before the grid is attached, so the grid starts on
    // the open result. Title clicks are forwarded to CliqueTitulo with the clicked field's name.
    explicit ProductConsultForm(const core::StringList& sql) {
        setCaption("Consulta de produtos");
        Q_Consult.setSql(sql);
        Q_Consult.open();
        grid = new widgets::DataGrid(this, "grid");
        strip().content().addWidget(grid);
        grid->onTitleClick = [this](widgets::DataGrid& g, const std::string& field) { CliqueTitulo(g, field); };
        grid->setDataset(&Q_Consult);
        resize(520, 300);
    }
    // Q_Consult is a member destroyed before the base class frees the grid, so the grid is
    // detached first.
    ~ProductConsultForm() override { grid->setDataset(nullptr); }

    // The query names the same database as the fixture's database_, which supplies its connection.
    sql::Query Q_Consult{"Data_Base"};
    widgets::DataGrid* grid;
};

class TitleClickTest : public BaseFormsTest {
protected:
    TitleClickTest() : session_(db_.connect()), database_("Data_Base") {
        database_.adoptHandle(session_->handle());
        product(1, "103", "Picanha", 1);
        product(2, "101", "Maminha", 2);
        product(3, "102", "Alcatra", 1);
        product(4, "104", "Fraldinha", 2);
    }
    void product(int sequencial, const char* code, const char* description, int line) {
        db_.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", sequencial},
                                         {"CODIGO_PRODUTO", code},
                                         {"DESCRICAO", description},
                                         {"SEQUENCIAL_LINHA", line}});
    }
    // The lines are copied into a StringList captured by value, so the factory owns its SQL text.
    ProductConsultForm& openForm(const std::vector<std::string>& lines) {
        core::StringList sql;
        for (const std::string& line : lines)
            sql.add(line);
        return create<ProductConsultForm>([sql] { return widgets::makeForm<ProductConsultForm>(sql); });
    }
    // The click lands in the middle of the column's header section. For example, a section at
    // viewport x 100 and 80 wide is clicked at x 140. A failing ASSERT returns only from this
    // helper, not from the test.
    static void clickTitle(widgets::DataGrid& grid, const std::string& field) {
        QHeaderView* header = grid.horizontalHeader();
        const int column = grid.columnOf(field);
        ASSERT_GE(column, 0) << field;
        const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                           header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
    }
    // The column as the grid shows it, top to bottom.
    static std::vector<std::string> shownColumn(widgets::DataGrid& grid, const std::string& field) {
        std::vector<std::string> values;
        const int column = grid.columnOf(field);
        for (int line = 0; line < grid.model()->rowCount(); ++line)
            values.push_back(grid.model()->index(line, column).data().toString().toStdString());
        return values;
    }

    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

TEST_F(TitleClickTest, ATitleClickOnATextWithoutMarkersAppendsBothMarkersAndTheOrder) {
    auto& f = openForm({"SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO"});
    ASSERT_TRUE(showActive(f));
    clickTitle(*f.grid, "DESCRICAO");
    // gtest streams the message only on failure, when handled is non-empty, so front() is then
    // valid.
    EXPECT_TRUE(handled.empty()) << handled.front();
    // A text with neither marker gets both marker comments appended, then an ORDER BY naming the
    // column in double quotes.
    EXPECT_EQ(f.Q_Consult.sql().lines(),
              (std::vector<std::string>{"SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    // The descriptions come back in ascending order, so the query was reopened with the new order.
    EXPECT_EQ(shownColumn(*f.grid, "DESCRICAO"),
              (std::vector<std::string>{"Alcatra", "Fraldinha", "Maminha", "Picanha"}));

    // A second click replaces the order lines instead of adding more; the sort is always ascending.
    clickTitle(*f.grid, "CODIGO_PRODUTO");
    clickTitle(*f.grid, "CODIGO_PRODUTO");
    EXPECT_EQ(
        f.Q_Consult.sql().lines(),
        (std::vector<std::string>{"SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_PRODUTO\""}));
    // Ascending codes 101 to 104 confirm that the second click on the same title did not reverse
    // the order.
    EXPECT_EQ(shownColumn(*f.grid, "CODIGO_PRODUTO"), (std::vector<std::string>{"101", "102", "103", "104"}));
    // No override cursor is left once the sort is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TitleClickTest, TheSortKeepsTheSearchLineAndItsBoundValue) {
    auto& f = openForm({"SELECT * FROM (", "SELECT CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA FROM KIRVO_VEN.PRODUTO",
                        ")", "/* Clausula WHERE */", "WHERE \"SEQUENCIAL_LINHA\" = :WordSearch",
                        "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_PRODUTO\""});
    f.Q_Consult.close();
    f.Q_Consult.paramByName("WordSearch").setAsInteger(2);
    f.Q_Consult.open();
    ASSERT_TRUE(showActive(f));
    clickTitle(*f.grid, "DESCRICAO");
    // Only the ORDER BY line is replaced. The WHERE line with its parameter stays as it was.
    EXPECT_EQ(f.Q_Consult.sql().lines(),
              (std::vector<std::string>{"SELECT * FROM (",
                                        "SELECT CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA FROM KIRVO_VEN.PRODUTO",
                                        ")", "/* Clausula WHERE */", "WHERE \"SEQUENCIAL_LINHA\" = :WordSearch",
                                        "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(shownColumn(*f.grid, "DESCRICAO"), (std::vector<std::string>{"Fraldinha", "Maminha"}));
}

TEST_F(TitleClickTest, ANameHoldingADoubleQuoteIsWrittenWithTheQuoteDoubled) {
    // In the SQL the alias is written with doubled quotes. The grid's field name holds single
    // quotes.
    auto& f = openForm({"SELECT CODIGO_PRODUTO, DESCRICAO AS \"Nome \"\"curto\"\"\" FROM KIRVO_VEN.PRODUTO"});
    ASSERT_EQ(f.grid->fieldName(1), "Nome \"curto\"");
    // CliqueTitulo is called directly, without a header click or showing the form.
    f.CliqueTitulo(*f.grid, "Nome \"curto\"");
    EXPECT_EQ(f.Q_Consult.sql().lines().back(), "ORDER BY \"Nome \"\"curto\"\"\"");
    EXPECT_EQ(shownColumn(*f.grid, "Nome \"curto\""),
              (std::vector<std::string>{"Alcatra", "Fraldinha", "Maminha", "Picanha"}));
}

TEST_F(TitleClickTest, FailuresReachTheCallerWithTheCursorRestored) {
    auto& f = openForm({"SELECT CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO"});
    const std::vector<std::string> before = f.Q_Consult.sql().lines();

    // A name that is no column of the result never reaches the text.
    EXPECT_THROW(f.CliqueTitulo(*f.grid, "DESCRICAO; DROP TABLE X"), core::Exception);
    // The text is unchanged, the query stays open and no cursor is left over.
    EXPECT_EQ(f.Q_Consult.sql().lines(), before);
    EXPECT_TRUE(f.Q_Consult.active());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The opening fails: under the hourglass, and the error reaches the caller after the cursor is back.
    Qt::CursorShape durante = Qt::ArrowCursor;
    // The hook records the cursor shape while the opening runs, then fails the opening.
    f.Q_Consult.beforeOpen = [&](sql::Dataset&) {
        if (QGuiApplication::overrideCursor())
            durante = QGuiApplication::overrideCursor()->shape();
        throw core::EDatabaseError("ORA-00942: table or view does not exist");
    };
    try {
        f.CliqueTitulo(*f.grid, "DESCRICAO");
        // ADD_FAILURE does not leave the test, so the cursor checks below still run if no
        // exception came.
        ADD_FAILURE() << "the opening's error did not reach the caller";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
    }
    // The wait cursor was on during the opening and is gone afterwards.
    EXPECT_EQ(durante, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A grid that shows no query.
    widgets::test::MemoryDataset memory({{"A", sql::FieldType::String}}, {{core::Variant("a")}});
    memory.open();
    widgets::DataGrid other(&f, "outra");
    other.setDataset(&memory);
    // A grid whose dataset is not a query makes CliqueTitulo raise.
    EXPECT_THROW(f.CliqueTitulo(other, "A"), core::Exception);
    other.setDataset(nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The trace base form's flag operations on a query's fields.
TEST_F(TitleClickTest, FlagOperationsSetProviderFlagsOfTheNamedFields) {
    sql::Query q{"Data_Base"};
    q.setSqlText("SELECT SEQUENCIAL_PRODUTO AS ID, DESCRICAO AS NOME, CODIGO_PRODUTO AS CODIGO FROM KIRVO_VEN.PRODUTO");
    q.open();
    // NOME starts with update, where and hidden flags set and marked required, so the calls below
    // can be seen adding and removing flags.
    q.fieldByName("NOME").providerFlags = sql::pfInUpdate | sql::pfInWhere | sql::pfHidden;
    q.fieldByName("NOME").required = true;

    // ID ends with update, where and key. NOME loses where but keeps update and hidden. CODIGO
    // ends with update only.
    TCF_Global_Form7::SetFlagKey(q, {"ID"});
    EXPECT_EQ(q.fieldByName("ID").providerFlags, sql::pfInUpdate | sql::pfInWhere | sql::pfInKey);
    EXPECT_EQ(q.fieldByName("NOME").providerFlags, sql::pfInUpdate | sql::pfHidden);
    EXPECT_EQ(q.fieldByName("CODIGO").providerFlags, static_cast<sql::ProviderFlags>(sql::pfInUpdate));

    // Key names compare exactly; a key the dataset lacks changes nothing.
    EXPECT_THROW(TCF_Global_Form7::SetFlagKey(q, {"id"}), core::EDatabaseError);
    EXPECT_EQ(q.fieldByName("ID").providerFlags, sql::pfInUpdate | sql::pfInWhere | sql::pfInKey);

    // The given flags replace each named field's flags entirely, and NOME is no longer required.
    TCF_Global_Form7::SetFlagField(q, {"NOME", "CODIGO"}, sql::pfInWhere);
    EXPECT_EQ(q.fieldByName("NOME").providerFlags, static_cast<sql::ProviderFlags>(sql::pfInWhere));
    EXPECT_FALSE(q.fieldByName("NOME").required);
    EXPECT_EQ(q.fieldByName("CODIGO").providerFlags, static_cast<sql::ProviderFlags>(sql::pfInWhere));

    // A missing name raises there; the fields before it keep their new flags.
    EXPECT_THROW(TCF_Global_Form7::SetFlagField(q, {"ID", "FALTA", "NOME"}, sql::pfHidden), core::EDatabaseError);
    // ID, named before the missing FALTA, already has hidden alone. NOME, named after it, keeps
    // its earlier where flag.
    EXPECT_EQ(q.fieldByName("ID").providerFlags, static_cast<sql::ProviderFlags>(sql::pfHidden));
    EXPECT_EQ(q.fieldByName("NOME").providerFlags, static_cast<sql::ProviderFlags>(sql::pfInWhere));
}

}  // namespace
