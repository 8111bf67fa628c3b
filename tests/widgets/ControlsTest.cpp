/*
 * Tests the library's controls on a fresh form for each test. add<T> builds a control with the
 * form as its Qt parent, forwards the name and caption arguments, and lays it out vertically. The
 * fixture's onException collects messages in handled, so each test can tell an error that reached
 * its caller from one sent to the application handler. TearDown clears the handler before freeing
 * the form, which takes every added control with it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = makeForm<Form>();
        layout = new QVBoxLayout(form);
        Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    void TearDown() override {
        Application::instance().onException = nullptr;
        form->free();
        test::flushEvents();
    }
    template <class T, class... Args>
    T* add(Args&&... args) {
        T* control = new T(form, std::forward<Args>(args)...);
        layout->addWidget(control);
        return control;
    }
    Form* form = nullptr;
    QVBoxLayout* layout = nullptr;
    std::vector<std::string> handled;
};

// Clicking from code runs onClick even on a disabled button, with the button as sender. A mouse
// click counts only once the button is enabled again.
TEST_F(ControlsTest, SpeedButtonClickFromCodeRunsEvenWhenDisabledButTheMouseDoesNot) {
    auto* button = add<SpeedButton>("B_Visualiza", "&Visualiza");
    ASSERT_TRUE(test::showActive(*form));
    int clicks = 0;
    button->onClick = [&](QObject& sender) {
        EXPECT_EQ(&sender, button);
        ++clicks;
    };
    button->setEnabled(false);
    button->click();
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, SpeedButtonErrorsReachTheCallerFromCodeAndTheHandlerFromTheMouse) {
    auto* button = add<SpeedButton>("B_Imprime", "&Imprime");
    ASSERT_TRUE(test::showActive(*form));
    button->onClick = [](QObject&) { throw core::Exception("sem impressora"); };
    // An error from onClick reaches the caller of click(), not the handler. The same error from a
    // mouse click goes to onException.
    EXPECT_THROW(button->click(), core::Exception);
    EXPECT_TRUE(handled.empty());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(handled, std::vector<std::string>{"sem impressora"});
}

TEST_F(ControlsTest, SpeedButtonLeavesTheFocusWhereItWas) {
    auto* edit = add<Edit>("edt");
    auto* button = add<SpeedButton>("btn", "&Localizar");
    ASSERT_TRUE(test::showActive(*form));
    int exits = 0;
    edit->onExit = [&](QObject&) { ++exits; };
    edit->setFocus();
    // Clicking the speed button leaves the edit active, does not run its onExit, and keeps the
    // caption's ampersand.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form->activeControl(), edit);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(button->caption(), "&Localizar");
}

TEST_F(ControlsTest, CheckBoxOnClickFiresFromCodeAndFromTheUser) {
    auto* box = add<CheckBox>("chkTendal", "Tendal");
    ASSERT_TRUE(test::showActive(*form));
    std::vector<bool> states;
    box->onClick = [&](QObject&) { states.push_back(box->isChecked()); };
    // onClick fires only when the state changes, so the repeated setChecked(true) adds nothing and
    // the mouse toggle adds false.
    box->setChecked(true);
    box->setChecked(true);  // no change, no click
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, CheckBoxesCanKeepOneCheckedFromTheirHandlers) {
    // Unchecking the last checked box checks the next one, whose own handler then finds a checked box.
    std::vector<CheckBox*> ring = {add<CheckBox>("a", "A"), add<CheckBox>("b", "B"), add<CheckBox>("c", "C")};
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i]->onClick = [&ring, i](QObject&) {
            for (CheckBox* b : ring)
                if (b->isChecked())
                    return;
            ring[(i + 1) % ring.size()]->setChecked(true);
        };
    // Trace: checking c runs c's handler, which sees c checked and returns. Unchecking c finds no
    // box checked, so it checks a (index (2 + 1) % 3 = 0), and a's own handler then returns at
    // once.
    ring[2]->setChecked(true);
    ring[2]->setChecked(false);
    EXPECT_TRUE(ring[0]->isChecked());
    EXPECT_FALSE(ring[1]->isChecked());
    EXPECT_FALSE(ring[2]->isChecked());
}

TEST_F(ControlsTest, CheckBoxErrorFromCodeReachesTheCaller) {
    auto* box = add<CheckBox>("ckb", "x");
    box->onClick = [](QObject&) { throw core::Exception("regra"); };
    // The error reaches the caller of setChecked and skips onException, yet the box stays checked.
    EXPECT_THROW(box->setChecked(true), core::Exception);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(handled.empty());
}

TEST_F(ControlsTest, RadioButtonClickFiresWhenItBecomesChecked) {
    auto* upper = add<RadioButton>("RadioMaiuscula", "&Maiúsculas");
    auto* lower = add<RadioButton>("RadioMinuscula", "Mi&núsculas");
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> clicks;
    upper->onClick = [&](QObject&) { clicks.push_back("upper"); };
    lower->onClick = [&](QObject&) { clicks.push_back("lower"); };
    // Checking from code logs "upper". The mouse on lower logs "lower" and unchecks upper, and
    // that uncheck adds no entry.
    upper->setChecked(true);
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->rect().center());
    EXPECT_FALSE(upper->isChecked());
    EXPECT_EQ(clicks, (std::vector<std::string>{"upper", "lower"}));
}

TEST_F(ControlsTest, RadioGroupItemIndexAndClick) {
    auto* group = add<RadioGroup>("grpbxProducaoBloqueada");
    group->setColumns(3);
    group->setItems({"Listar", "Não Listar", "Lista somente bloqueadas"});
    ASSERT_TRUE(test::showActive(*form));
    std::vector<int> clicks;
    group->onClick = [&](QObject&) { clicks.push_back(group->itemIndex()); };
    // A new group has no item chosen (-1). setItemIndex from code fires onClick, and so does the
    // mouse, giving {0, 2}.
    EXPECT_EQ(group->itemIndex(), -1);
    group->setItemIndex(0);
    QTest::mouseClick(group->button(2), Qt::LeftButton, {}, group->button(2)->rect().center());
    EXPECT_EQ(group->itemIndex(), 2);
    EXPECT_FALSE(group->button(0)->isChecked());
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    // Three columns put the three items on one row.
    EXPECT_EQ(group->button(0)->y(), group->button(2)->y());
    EXPECT_LT(group->button(0)->x(), group->button(1)->x());
    // Index 3 is past the three items and must raise.
    EXPECT_THROW(group->setItemIndex(3), core::Exception);
}

TEST_F(ControlsTest, ComboBoxChangeFiresForTheUserOnlyAndCloseUpWhenTheListCloses) {
    auto* combo = add<ComboBox>("cmbQuebra");
    combo->setItems({"por Linha de Produto", "por Contrato", "por Data de Produção"});
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> log;
    combo->onChange = [&](QObject&) { log.push_back("change " + std::to_string(combo->itemIndex())); };
    combo->onCloseUp = [&](QObject&) { log.push_back("closeup"); };
    // Choosing an item from code fires no onChange. Key_Down moves to index 1 and logs "change 1",
    // and closing the list logs "closeup".
    combo->setItemIndex(0);
    EXPECT_TRUE(log.empty());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), "por Contrato");
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(log, (std::vector<std::string>{"change 1", "closeup"}));
}

TEST_F(ControlsTest, EditMaxLengthAutoSelectAndChange) {
    auto* first = add<Edit>("edLinha");
    auto* second = add<Edit>("edCamara");
    ASSERT_TRUE(test::showActive(*form));
    int changes = 0;
    second->onChange = [&](QObject&) { ++changes; };
    first->setMaxLength(3);
    first->setFocus();
    // With a maximum of 3, typing "12345" keeps "123".
    QTest::keyClicks(first, "12345");
    EXPECT_EQ(first->text(), "123");
    // setText counts as a change, and so does typing.
    second->setText("0");
    EXPECT_EQ(changes, 1);
    second->setFocus();  // entered by code: the whole text is selected
    // Because setFocus selected the whole text, typing "7" replaces "0" rather than adding to it.
    EXPECT_EQ(second->selectedText().toStdString(), "0");
    QTest::keyClicks(second, "7");
    EXPECT_EQ(second->text(), "7");
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, MemoLinesAndReturns) {
    auto* sif = add<Memo>("MemoSIF");
    auto* lots = add<Memo>("memoLoteAbate");
    // With wantReturns off, Return adds no line. addLine keeps duplicates, as the {"7", "8", "8"}
    // check shows.
    lots->wantReturns = false;
    ASSERT_TRUE(test::showActive(*form));
    sif->setFocus();
    QTest::keyClicks(sif, "123");
    QTest::keyClick(sif, Qt::Key_Return);
    QTest::keyClicks(sif, "456");
    EXPECT_EQ(sif->lines(), (std::vector<std::string>{"123", "456"}));
    lots->setFocus();
    QTest::keyClicks(lots, "7");
    QTest::keyClick(lots, Qt::Key_Return);
    EXPECT_EQ(lots->lines(), std::vector<std::string>{"7"});
    lots->addLine("8");
    lots->addLine("8");
    EXPECT_EQ(lots->lines(), (std::vector<std::string>{"7", "8", "8"}));
    // Tab leaves a memo.
    QTest::keyClick(lots, Qt::Key_Tab);
    EXPECT_NE(form->activeControl(), lots);
}

TEST_F(ControlsTest, CaptionsHintsAndTags) {
    auto* label = add<Label>("lblLinha", "<Todas>");
    auto* button = add<SpeedButton>("B_Sair", "&Sair");
    button->setHint("Fechar a janela");
    button->tag = 7;
    label->setCaption("<Todos>");
    EXPECT_EQ(label->caption(), "<Todos>");
    EXPECT_EQ(button->hint(), "Fechar a janela");
    EXPECT_EQ(button->tag, 7);
    EXPECT_EQ(button->name(), "B_Sair");
}

}  // namespace
