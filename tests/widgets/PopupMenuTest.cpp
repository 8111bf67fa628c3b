/*
 * Tests popup menus as holders of keyboard shortcuts. An enabled item fires on its shortcut
 * without the menu being shown, and the focused control's own menu is checked before the form's. A
 * key taken by an enabled item never reaches the control's key-down handler. SearchForm records
 * each item click as a text in clicks, so a test can read which menu answered. Item handler errors
 * go to the application handler, which TearDown clears because one test installs a lambda
 * capturing a local.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/PopupMenu.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

// A search dialog's keys: the form's menu has F3 (search), Enter (OK) and Esc (cancel); the search
// text's own menu has Enter (search there).
class SearchForm : public Form {
public:
    SearchForm() {
        auto* layout = new QVBoxLayout(this);
        words = new Edit(this, "Word_Search");
        other = new Edit(this, "other");
        layout->addWidget(words);
        layout->addWidget(other);
        formMenu = new PopupMenu(this, "PopupMenu1");
        // The F3 item is kept so that tests can disable it or replace its handler.
        search = &formMenu->addItem("Pesquisar1", "&Localizar", QKeySequence(Qt::Key_F3), log("form F3"));
        formMenu->addSeparator("N1");
        formMenu->addItem("OK1", "OK", QKeySequence(Qt::Key_Return), log("form Enter"));
        formMenu->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape), log("form Esc"));
        // The form's menu answers for every control. words also has editMenu, which takes Enter
        // while words has the focus.
        popupMenu = formMenu;
        editMenu = new PopupMenu(this, "PopupMenu2");
        editMenu->addItem("Localizar1", "Localizar", QKeySequence(Qt::Key_Return), log("edit Enter"));
        words->popupMenu = editMenu;
    }
    NotifyEvent log(const std::string& text) {
        // The lambda captures this, so clicks lives on the form and can be read after each key.
        return [this, text](QObject&) { clicks.push_back(text); };
    }
    Edit* words;
    Edit* other;
    PopupMenu* formMenu;
    PopupMenu* editMenu;
    MenuItem* search;
    std::vector<std::string> clicks;
};

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = makeForm<SearchForm>();
        // The form is shown and active so that key clicks reach the focused edit and its
        // shortcuts.
        ASSERT_TRUE(test::showActive(*form));
    }
    void TearDown() override {
        Application::instance().onException = nullptr;
        form->free();
        test::flushEvents();
    }
    SearchForm* form = nullptr;
};

TEST_F(PopupMenuTest, ShortcutsWorkWithoutShowingTheMenuAndTheFocusedControlsMenuWins) {
    struct Case {
        const char* name;
        bool inWords;
        Qt::Key key;
        std::string expected;
    };
    // Enter and keypad Enter in words hit editMenu's item. F3 in words falls through to the form's
    // menu, since editMenu has no F3. Esc goes to the form's menu.
    const Case cases[] = {
        {"Enter in the search text", true, Qt::Key_Return, "edit Enter"},
        {"keypad Enter in the search text", true, Qt::Key_Enter, "edit Enter"},
        {"Enter elsewhere", false, Qt::Key_Return, "form Enter"},
        {"F3 in the search text", true, Qt::Key_F3, "form F3"},
        {"F3 elsewhere", false, Qt::Key_F3, "form F3"},
        {"Esc", true, Qt::Key_Escape, "form Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass so that each case expects exactly one click.
        form->clicks.clear();
        Edit* target = c.inWords ? form->words : form->other;
        target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(form->clicks, std::vector<std::string>{c.expected});
    }
}

TEST_F(PopupMenuTest, AShortcutTakesTheKeyBeforeTheControlsKeyDown) {
    int keyDowns = 0;
    form->words->onKeyDown = [&](QObject&, int&, Qt::KeyboardModifiers) { ++keyDowns; };
    form->words->setFocus();
    QTest::keyClick(form->words, Qt::Key_Return);
    // The Return shortcut took the key, so onKeyDown never saw it. The plain letter matched no
    // item, reached onKeyDown and was typed.
    EXPECT_EQ(keyDowns, 0);
    QTest::keyClick(form->words, Qt::Key_A);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(form->words->text(), "a");
}

TEST_F(PopupMenuTest, ADisabledItemDoesNothingAndTheKeyGoesOn) {
    form->search->enabled = false;
    int keyDowns = 0;
    form->other->onKeyDown = [&](QObject&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            ++keyDowns;
    };
    form->other->setFocus();
    QTest::keyClick(form->other, Qt::Key_F3);
    // A disabled item neither fires nor takes the key, so F3 reaches the edit's key-down handler.
    EXPECT_TRUE(form->clicks.empty());
    EXPECT_EQ(keyDowns, 1);
    form->search->click();  // from code, too, a disabled item does nothing
    EXPECT_TRUE(form->clicks.empty());
}

TEST_F(PopupMenuTest, ShortcutsWithModifiers) {
    auto* menu = new PopupMenu(form, "Print_PopupMenu");
    std::vector<std::string> clicks;
    const auto log = [&](const std::string& text) { return [&clicks, text](QObject&) { clicks.push_back(text); }; };
    menu->addItem("Visualiza1", "&Visualiza", QKeySequence(Qt::CTRL | Qt::Key_I), log("view"));
    menu->addItem("Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), log("print"));
    menu->addItem("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G), log("page"));
    menu->addItem("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), log("zoom"));
    menu->addItem("Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4), log("exit"));
    // This menu replaces the form's, so only its Ctrl shortcuts are matched.
    form->popupMenu = menu;
    form->other->setFocus();
    for (Qt::Key key : {Qt::Key_I, Qt::Key_P, Qt::Key_G, Qt::Key_Z, Qt::Key_F4})
        QTest::keyClick(form->other, key, Qt::ControlModifier);
    // The same letter without Ctrl matches no item and is typed into the edit.
    QTest::keyClick(form->other, Qt::Key_P);  // without Ctrl: typed
    EXPECT_EQ(clicks, (std::vector<std::string>{"view", "print", "page", "zoom", "exit"}));
    EXPECT_EQ(form->other->text(), "p");
}

TEST_F(PopupMenuTest, AnErrorInAShortcutHandlerGoesToTheApplicationHandler) {
    std::vector<std::string> handled;
    Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
    form->search->onClick = [](QObject&) { throw core::Exception("consulta falhou"); };
    form->other->setFocus();
    QTest::keyClick(form->other, Qt::Key_F3);
    EXPECT_EQ(handled, std::vector<std::string>{"consulta falhou"});
}

TEST_F(PopupMenuTest, ItemsAreFoundByName) {
    EXPECT_EQ(form->formMenu->item("Pesquisar1"), form->search);
    // Separators are items too and are found by their names.
    EXPECT_TRUE(form->formMenu->item("N1")->isSeparator());
    EXPECT_EQ(form->formMenu->item("nothing"), nullptr);
}

}  // namespace
