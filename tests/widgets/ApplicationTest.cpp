/*
 * Tests the single widgets::Application: it keeps one QApplication, sets a form's global reference
 * before the form's creation handler runs, and frees the forms it owns exactly once. They also
 * cover how guard routes a thrown error to onException or to a plain error box, how
 * HourglassCursor nests and unwinds, that processMessages runs queued work, and how formOf finds a
 * widget's form. Every test shares the one instance, so TearDown clears onException and flushes
 * events, which keeps a handler from reaching the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/HourglassCursor.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

class ReportForm;
// createForm writes this pointer, and ReportForm's creation handler compares against it.
ReportForm* reportForm = nullptr;

// Its creation handler reads the global reference, as forms created through the application may.
class ReportForm : public Form {
public:
    ReportForm() {
        // Records whether createForm had already stored this form in the global when the creation
        // handler ran.
        onCreate = [this](QObject&) { referenceSeenAtCreation = reportForm == this; };
    }
    bool referenceSeenAtCreation = false;
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::instance().onException = nullptr;
        test::flushEvents();
    }
};

TEST_F(ApplicationTest, CreateHandleKeepsOneQApplication) {
    QCoreApplication* before = QCoreApplication::instance();
    ASSERT_NE(before, nullptr);
    // Calling createHandle must reuse the existing QCoreApplication rather than make a second one.
    Application::instance().createHandle();
    EXPECT_EQ(QCoreApplication::instance(), before);
    // The tests play a host without a QApplication: the library made its own, which never quits by
    // itself when windows close.
    EXPECT_TRUE(Application::instance().ownsQApplication());
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(ApplicationTest, CreateFormSetsTheReferenceBeforeTheCreationHandlerAndOwnsTheForm) {
    // createForm returns the new form and also assigns it to the reference it was given.
    ReportForm* form = Application::instance().createForm(reportForm);
    EXPECT_EQ(form, reportForm);
    EXPECT_TRUE(form->referenceSeenAtCreation);
    EXPECT_TRUE(form->created());
    const std::vector<Form*> owned = Application::instance().ownedForms();
    EXPECT_NE(std::find(owned.begin(), owned.end(), form), owned.end());

    int destroyed = 0;
    form->onDestroy = [&](QObject&) { ++destroyed; };
    QPointer<Form> watch(form);
    // freeForms deletes each owned form, which nulls the QPointer, runs onDestroy once and empties
    // the owned list.
    Application::instance().freeForms();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Application::instance().ownedForms().empty());
}

TEST_F(ApplicationTest, AFormFreedEarlierIsNotFreedAgain) {
    // The form is freed by hand first. freeForms must then skip it rather than free it a second
    // time.
    Form* form = Application::instance().createOwnedForm<Form>();
    form->free();
    EXPECT_NO_FATAL_FAILURE(Application::instance().freeForms());
}

// An error thrown by onCreate does not leave makeForm. It reaches onException, and the form still
// exists to be freed.
TEST_F(ApplicationTest, CreationHandlerErrorsGoToTheApplicationHandler) {
    std::vector<std::string> handled;
    Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
    struct Failing : Form {
        Failing() {
            onCreate = [](QObject&) { throw core::Exception("falha na criação"); };
        }
    };
    Failing* form = makeForm<Failing>();
    EXPECT_EQ(handled, std::vector<std::string>{"falha na criação"});
    form->free();
}

// What the guard does with what a dispatched handler throws.
TEST_F(ApplicationTest, GuardSendsErrorsToTheHandlerAndSilentAbortsNowhere) {
    // Each case gives the messages onException should receive. A throw of something that is not an
    // exception arrives as "Unknown error", and EAbort or a clean return reaches nothing.
    struct Case {
        const char* name;
        std::function<void()> handler;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"library error",
         [] { throw core::EDatabaseError("ORA-00942: table or view does not exist"); },
         {"ORA-00942: table or view does not exist"}},
        {"standard error", [] { throw std::runtime_error("bad_alloc-like"); }, {"bad_alloc-like"}},
        {"unknown throw", [] { throw 42; }, {"Unknown error"}},
        {"silent abort", [] { throw core::EAbort(); }, {}},
        {"no error", [] {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> handled;
        // Each case gets a fresh vector and handler, so messages from earlier cases cannot build
        // up.
        Application::instance().onException = [&](const std::exception& e) { handled.push_back(e.what()); };
        guard(c.handler);
        EXPECT_EQ(handled, c.expected);
    }
}

TEST_F(ApplicationTest, WithoutAHandlerErrorsShowThePlainErrorBox) {
    // With no onException set, the one box recorded carries the error text, the application title,
    // the error kind and only an OK button.
    RecordingDialogs dialogs;
    guard([] { throw core::Exception("Data inválida"); });
    const std::vector<MessageSpec> shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Data inválida");
    EXPECT_EQ(shown[0].title, Application::instance().title);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    ASSERT_EQ(shown[0].buttons.size(), 1u);
    EXPECT_EQ(shown[0].buttons[0].first, mbOK);
}

TEST_F(ApplicationTest, AFailingHandlerFallsBackToThePlainErrorBox) {
    RecordingDialogs dialogs;
    // When the handler itself throws, the box shows the handler's error ("handler broke") rather
    // than the original "first".
    Application::instance().onException = [](const std::exception&) { throw core::Exception("handler broke"); };
    guard([] { throw core::Exception("first"); });
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "handler broke");
}

TEST_F(ApplicationTest, HourglassIsRestoredWhenTheGuardedWorkFails) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        HourglassCursor hourglass;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { HourglassCursor nested; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw core::Exception("query failed");
    } catch (const core::Exception&) {
    }
    // Unwinding from the throw destroyed the hourglass, so no override cursor is left.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ApplicationTest, ProcessMessagesRunsPendingWork) {
    bool ran = false;
    // A zero-delay timer only fires from the event loop, so ran turns true only if processMessages
    // ran pending events.
    QTimer::singleShot(0, [&] { ran = true; });
    Application::instance().processMessages();
    EXPECT_TRUE(ran);
}

TEST_F(ApplicationTest, FormsOfThisLibraryAreFoundFromTheirWidgets) {
    Form* form = makeForm<Form>();
    auto* inner = new QWidget(form);
    auto* deeper = new QWidget(inner);
    // formOf walks up through parent widgets to the Form, while a parentless QWidget gives
    // nullptr.
    EXPECT_EQ(Application::instance().formOf(deeper), form);
    EXPECT_EQ(Application::instance().formOf(form), form);
    QWidget stranger;
    EXPECT_EQ(Application::instance().formOf(&stranger), nullptr);
    form->free();
}

}  // namespace
