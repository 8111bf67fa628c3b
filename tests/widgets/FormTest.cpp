/*
 * Tests Form as a window: the modal loop with its result and close query, the key chain with key
 * preview, enter and exit events across containers, lookup by name, and deferred or close-driven
 * freeing. The fixture builds a SampleForm whose panel nests two edits, so focus moves can stay
 * inside a container or cross out of it. The fixture also routes errors given to the application
 * handler into handled. ModalDriver queues callbacks that run on the form while showModal has it
 * up and looping. Tests that send keys first show the form and make it active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

// A form with a panel holding two edits, a memo and a third edit outside the panel.
class SampleForm : public Form {
public:
    // The panel is the only nested container: first and second sit inside it, while memo and third
    // sit on the form, which is what the enter and exit tests rely on.
    SampleForm() {
        setName("SampleForm");
        auto* layout = new QVBoxLayout(this);
        panel = new Panel(this, "panel");
        auto* panelLayout = new QVBoxLayout(panel);
        first = new Edit(panel, "first");
        second = new Edit(panel, "second");
        panelLayout->addWidget(first);
        panelLayout->addWidget(second);
        memo = new Memo(this, "memo");
        third = new Edit(this, "third");
        layout->addWidget(panel);
        layout->addWidget(memo);
        layout->addWidget(third);
    }
    Panel* panel;
    Edit* first;
    Edit* second;
    Memo* memo;
    Edit* third;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = makeForm<SampleForm>();
        // Collecting messages instead of showing them lets a test tell an error that reached the
        // application from one thrown back to its caller.
        Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    void TearDown() override {
        // Cleared because the lambda captures this fixture.
        Application::instance().onException = nullptr;
        // The QPointer is null when a test has already freed the form, as the release and
        // CloseAction::Free tests do.
        if (form)
            form->free();
        // Runs deferred deletions so no form outlives its test.
        test::flushEvents();
    }
    QPointer<SampleForm> form;
    std::vector<std::string> handled;
};

TEST_F(FormTest, ModalResultSetWhileShowingEndsTheModalShowingAtOnce) {
    int closes = 0;
    // A result set during onShow is enough: showModal returns it without waiting. The form still
    // closes through the normal path, so onClose runs once.
    form->onShow = [](QObject& sender) { static_cast<Form&>(sender).setModalResult(ModalResult::OK); };
    form->onClose = [&](QObject&, CloseAction&) { ++closes; };
    EXPECT_EQ(form->showModal(), ModalResult::OK);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->inModalLoop());
    EXPECT_EQ(closes, 1);
}

TEST_F(FormTest, ModalLoopRunsUntilAResultIsSetAndTheCloseQueryAgrees) {
    ModalDriver driver;
    int queries = 0;
    // The first query refuses and every later one agrees, as queries becomes 1, then 2.
    form->onCloseQuery = [&](QObject&, bool& canClose) { canClose = ++queries > 1; };
    driver.next([](Form& f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.inModalLoop());
        f.setModalResult(ModalResult::Yes);  // refused by the first close query: the loop goes on
        // Queued with the form as context, so it runs from the modal loop after the refused result
        // and ends the loop with No.
        QTimer::singleShot(0, &f, [&f] { f.setModalResult(ModalResult::No); });
    });
    EXPECT_EQ(form->showModal(), ModalResult::No);
    EXPECT_EQ(queries, 2);
    // The driver ran its one queued callback.
    EXPECT_EQ(driver.handled(), 1);
}

TEST_F(FormTest, EscapeAndEnterDoNothingUnlessTheFormSaysSo) {
    ModalDriver driver;
    bool stillOpenAfterKeys = false;
    driver.next([&](Form& f) {
        auto& sample = static_cast<SampleForm&>(f);
        sample.first->setFocus();
        QTest::keyClick(sample.first, Qt::Key_Escape);
        QTest::keyClick(sample.first, Qt::Key_Return);
        // Neither key set a result, so the form stays up and looping.
        stillOpenAfterKeys = f.isVisible() && f.inModalLoop() && f.modalResult() == ModalResult::None;
        f.close();
    });
    // Closing a modal form without a result gives Cancel.
    EXPECT_EQ(form->showModal(), ModalResult::Cancel);
    EXPECT_TRUE(stillOpenAfterKeys);
}

TEST_F(FormTest, ShowModalOfAVisibleFormRaises) {
    form->show();
    EXPECT_THROW(form->showModal(), core::Exception);
}

// The key chain: form key down (key preview), control key down, form key press, control key press;
// any handler cancels the rest by setting the key to 0.
TEST_F(FormTest, KeyChainRunsFormFirstAndStopsWhereAHandlerCancels) {
    struct Case {
        const char* name;
        std::string cancelAt;
        std::vector<std::string> expected;
        std::string text;
    };
    // Each expected log ends at the cancelling handler. The letter reaches the text only when
    // nothing cancels; clearing the character in the edit's own key press is enough to stop it.
    const Case cases[] = {
        {"nothing cancelled", "", {"formDown", "editDown", "formPress", "editPress"}, "a"},
        {"form key down", "formDown", {"formDown"}, ""},
        {"edit key down", "editDown", {"formDown", "editDown"}, ""},
        {"form key press", "formPress", {"formDown", "editDown", "formPress"}, ""},
        {"edit key press", "editPress", {"formDown", "editDown", "formPress", "editPress"}, ""},
    };
    ASSERT_TRUE(test::showActive(*form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        // Handlers are set again on each pass because each lambda captures this pass's case and
        // log.
        form->keyPreview = true;
        form->onKeyDown = [&](QObject&, int& key, Qt::KeyboardModifiers) {
            log.push_back("formDown");
            if (c.cancelAt == "formDown")
                key = 0;
        };
        form->first->onKeyDown = [&](QObject& sender, int& key, Qt::KeyboardModifiers) {
            EXPECT_EQ(&sender, form->first);
            log.push_back("editDown");
            if (c.cancelAt == "editDown")
                key = 0;
        };
        form->onKeyPress = [&](QObject&, QChar& key) {
            log.push_back("formPress");
            if (c.cancelAt == "formPress")
                key = QChar();
        };
        form->first->onKeyPress = [&](QObject&, QChar& key) {
            log.push_back("editPress");
            if (c.cancelAt == "editPress")
                key = QChar();
        };
        // Emptied on each pass so the expected text concerns only this key.
        form->first->setText("");
        form->first->setFocus();
        QTest::keyClick(form->first, Qt::Key_A);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(form->first->text(), c.text);
    }
}

TEST_F(FormTest, WithoutKeyPreviewOnlyTheControlSeesTheKey) {
    ASSERT_TRUE(test::showActive(*form));
    int formKeys = 0;
    int editKeys = 0;
    form->onKeyDown = [&](QObject&, int&, Qt::KeyboardModifiers) { ++formKeys; };
    form->first->onKeyDown = [&](QObject&, int&, Qt::KeyboardModifiers) { ++editKeys; };
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_B);
    // The form's handler is set but never called, because keyPreview stays false.
    EXPECT_EQ(formKeys, 0);
    EXPECT_EQ(editKeys, 1);
    EXPECT_EQ(form->first->text(), "b");
}

TEST_F(FormTest, KeyPressHandlerCanReplaceTheCharacter) {
    ASSERT_TRUE(test::showActive(*form));
    form->first->onKeyPress = [](QObject&, QChar& key) {
        if (key == '.')
            key = ',';
    };
    form->first->setFocus();
    QTest::keyClicks(form->first, "1.5");
    EXPECT_EQ(form->first->text(), "1,5");
}

TEST_F(FormTest, EnterDroppedByTheFormMovesToTheNextControl) {
    ASSERT_TRUE(test::showActive(*form));
    form->keyPreview = true;
    form->onKeyPress = [this](QObject&, QChar& key) {
        if (key == QChar(keyEnter)) {
            // Clearing the character keeps it from the control, so the memo gets no new line when
            // the keypad Enter moves the focus on.
            key = QChar();
            form->selectNext();
        }
    };
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Return);
    EXPECT_EQ(form->activeControl(), form->second);
    QTest::keyClick(form->second, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(form->activeControl(), form->memo);
    EXPECT_TRUE(form->memo->lines().empty());
}

TEST_F(FormTest, ClearingTheActiveControlRunsItsExitCheckAndItsErrorReachesTheCaller) {
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> log;
    form->first->onExit = [&](QObject&) {
        log.push_back("first exit");
        throw core::Exception("Código inválido");
    };
    form->panel->onExit = [&](QObject&) { log.push_back("panel exit"); };
    form->first->setFocus();
    ASSERT_EQ(form->activeControl(), form->first);
    try {
        // Called directly, the exit check's error is thrown back to this caller, and the remaining
        // exits do not run.
        form->setActiveControl(nullptr);
        FAIL() << "the exit error did not reach the caller";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Código inválido");
    }
    EXPECT_EQ(log, std::vector<std::string>{"first exit"});  // the failing check ends the exits there
    EXPECT_TRUE(handled.empty());                            // nothing went to the application handler
}

TEST_F(FormTest, ClearingTheActiveControlRunsTheExitsFromInnerToOuter) {
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> log;
    form->first->onExit = [&](QObject&) { log.push_back("first"); };
    form->panel->onExit = [&](QObject&) { log.push_back("panel"); };
    form->first->setFocus();
    form->setActiveControl(nullptr);
    // Exits run from the control outward, so the panel's exit follows first's.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "panel"}));
    EXPECT_EQ(form->activeControl(), nullptr);
    // The control is entered again when it takes the focus back.
    int enters = 0;
    form->first->onEnter = [&](QObject&) { ++enters; };
    // After the active control is cleared, taking the focus counts as a fresh enter.
    form->first->setFocus();
    EXPECT_EQ(enters, 1);
}

TEST_F(FormTest, FocusMovesRunEnterAndExitOnlyAcrossContainers) {
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> log;
    // Each returned lambda copies its text and captures log by reference.
    auto logged = [&](const std::string& text) { return [&log, text](QObject&) { log.push_back(text); }; };
    form->first->onExit = logged("first exit");
    form->second->onEnter = logged("second enter");
    form->second->onExit = logged("second exit");
    form->panel->onEnter = logged("panel enter");
    form->panel->onExit = logged("panel exit");
    form->third->onEnter = logged("third enter");
    form->first->setFocus();
    // Drops the events the first focus produced, so the log covers only the moves.
    log.clear();
    QTest::keyClick(form->first, Qt::Key_Tab);
    QTest::keyClick(form->second, Qt::Key_Tab);
    form->third->setFocus();
    // From first to second inside the panel, only the edits' events run. Leaving the panel adds
    // its exit after second's, and memo has no handlers, so reaching third logs only its enter.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first exit", "second enter", "second exit", "panel exit", "third enter"}));
}

TEST_F(FormTest, AnExitErrorDuringAFocusMoveGoesToTheApplicationHandler) {
    ASSERT_TRUE(test::showActive(*form));
    form->first->onExit = [](QObject&) { throw core::Exception("Produto não encontrado"); };
    form->first->setFocus();
    form->second->setFocus();
    // A focus move has no caller to throw to, so the error went to the application handler.
    EXPECT_EQ(handled, std::vector<std::string>{"Produto não encontrado"});
}

// A message box an exit check shows is a window of its own, though parented to the form: the focus it
// takes is no focus move inside the form, so the check does not run again while its message is shown.
TEST_F(FormTest, AMessageBoxShownByAnExitCheckDoesNotRunTheCheckAgain) {
    ASSERT_TRUE(test::showActive(*form));
    int exits = 0;
    form->first->onExit = [&](QObject&) {
        ++exits;
        // The box is parented to the form but is a window of its own; the timer clicks OK once
        // exec is running.
        QMessageBox box(QMessageBox::Warning, "Aviso", "Produto não encontrado", QMessageBox::Ok, form);
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
        box.exec();
    };
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Tab);
    // The Tab ran the check once; the box taking and returning the focus did not run it again.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(handled.empty());
}

TEST_F(FormTest, SelectNextSkipsControlsThatCannotTakeTheFocus) {
    ASSERT_TRUE(test::showActive(*form));
    form->second->setEnabled(false);
    form->memo->hide();
    form->first->setFocus();
    // second is disabled and memo is hidden, so both are passed over and third is chosen.
    form->selectNext();
    EXPECT_EQ(form->activeControl(), form->third);
    // Starting from third with false as the second argument, the control reached is first.
    form->selectNext(form->third, false);
    EXPECT_EQ(form->activeControl(), form->first);
}

TEST_F(FormTest, ChildrenAreFoundByName) {
    EXPECT_EQ(form->findControl("second"), form->second);
    EXPECT_EQ(form->find<Memo>("memo"), form->memo);
    // find<T> checks the type as well as the name: "second" exists but is an Edit.
    EXPECT_EQ(form->find<Memo>("second"), nullptr);
    EXPECT_EQ(form->findControl("nothing"), nullptr);
}

TEST_F(FormTest, ReleaseFreesTheFormLaterWithItsDestroyHandler) {
    int destroyed = 0;
    form->onDestroy = [&](QObject&) { ++destroyed; };
    form->release();
    // release only schedules the freeing; the form stays alive until events are processed.
    EXPECT_FALSE(form.isNull());
    test::flushEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FormTest, ClosingAModelessFormHidesItAndNeverEndsTheHostsLoop) {
    int closes = 0;
    form->onClose = [&](QObject&, CloseAction& action) {
        ++closes;
        // A modeless form's default close action is Hide.
        EXPECT_EQ(action, CloseAction::Hide);
    };
    ASSERT_TRUE(test::showActive(*form));
    // Inside the running loop of a host that quits on its last window, closing the only window (as its
    // close button does) must not count as the last window closing.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // With quit-on-last-window on, the spy checks that closing the only window does not emit
    // lastWindowClosed or end the loop.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, form, [this] {
        // Calls QWidget::close directly, as the window's close button would, rather than the
        // form's own close.
        form->QWidget::close();
        // This second timer ends the nested loop after the close has been handled.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    // Switched back off so that later tests do not quit when their forms close.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(lastClosed.count(), 0);
}

TEST_F(FormTest, CloseQueryCanKeepAModelessFormOpenAndCloseActionFreeReleasesIt) {
    ASSERT_TRUE(test::showActive(*form));
    bool allow = false;
    form->onCloseQuery = [&](QObject&, bool& canClose) { canClose = allow; };
    form->onClose = [](QObject&, CloseAction& action) { action = CloseAction::Free; };
    form->close();
    // The refusing close query keeps the form shown.
    EXPECT_TRUE(form->isVisible());
    allow = true;
    form->close();
    // Once the close is allowed and onClose asks for Free, the freeing is deferred until the
    // events are flushed.
    test::flushEvents();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
