// Showing a report form: the server-clock rule with its exact edges, modal and modeless display, and
// freeing the form on every path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "stockplugin/DataModuleLibrary.h"
#include "stockplugin/ExibeFormulario.h"
#include "stockplugin/LifeCycle.h"
#include "tests/support/TestDatabase.h"

using namespace stockplugin;

namespace {

const std::string clockWarning = "Data/hora do servidor é muito diferente do computador local.";
constexpr double second = 1.0 / 86400.0;
constexpr double threeHours = 3 * 3600 * second;

// A report form that counts its showings and its destruction.
class ReportForm : public widgets::Form {
public:
    // Each showing increments shown and records whether it ran inside a modal loop. Destruction
    // increments destroyed. Both counters belong to the fixture, which outlives the forms freed in
    // TearDown.
    ReportForm(int& shown, int& destroyed) {
        onShow = [this, &shown](QObject&) {
            ++shown;
            shownModally = inModalLoop();
        };
        onDestroy = [&destroyed](QObject&) { ++destroyed; };
    }
    bool shownModally = false;
};

// createForm fills this pointer, and the modal test reads the shown form through it.
ReportForm* F_Report = nullptr;

class ExibeFormularioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's clock reads the local one (the test database pins it to a day in the past).
        session->setClockOffset(0);
        // The library is loaded before it receives the session's handle.
        OnLibraryLoad();
        DBSync(session->handle());
    }
    void TearDown() override {
        // Forms still owned by the application are freed after the library exits.
        LibExit();
        widgets::Application::instance().freeForms();
    }

    ReportForm* createForm() { return widgets::Application::instance().createForm(F_Report, shown, destroyed); }

    testsupport::TestDatabase db;
    // session is declared after db, so it connects to an already built test database.
    std::unique_ptr<sql::engine::Session> session = db.connect();
    widgets::RecordingDialogs dialogs;
    int shown = 0;
    int destroyed = 0;
};

TEST_F(ExibeFormularioTest, TheServerClockMayDifferByThreeHoursAndNotASecondMore) {
    struct Case {
        const char* name;
        double serverAhead;  // days
        bool formShown;
    };
    const Case cases[] = {
        {"same time", 0, true},
        {"exactly three hours ahead", threeHours, true},
        {"exactly three hours behind", -threeHours, true},
        {"three hours and a second ahead", threeHours + second, false},
        {"three hours and a second behind", -threeHours - second, false},
        {"a day ahead", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's clock is the local one plus the offset, both read to the second: the run counts
        // only when both were read within one second, which the local clock before and after proves.
        bool decided = false;
        // Up to five tries per case. A try counts only when the local clock read the same second
        // before and after the display.
        for (int attempt = 0; attempt < 5 && !decided; ++attempt) {
            shown = destroyed = 0;
            dialogs.clear();
            session->setClockOffset(c.serverAhead);
            widgets::ModalDriver driver;
            // If the form is shown, the driver closes it with OK so ExibeFormulario returns.
            driver.next([](widgets::Form& form) { form.setModalResult(widgets::ModalResult::OK); });
            QPointer<ReportForm> form = createForm();

            const core::TDateTime before = core::Now();
            ExibeFormulario(form, true);
            decided = core::Now() == before;

            // The form is freed exactly once whether it was shown or refused.
            EXPECT_TRUE(form.isNull()) << "the form outlived its modal display";
            EXPECT_EQ(destroyed, 1);
            if (!decided)
                continue;
            EXPECT_EQ(shown, c.formShown ? 1 : 0);
            if (c.formShown) {
                EXPECT_TRUE(dialogs.shown().empty());
                continue;
            }
            // A refused display shows exactly one warning with an OK button only.
            ASSERT_EQ(dialogs.messages().size(), 1u);
            const widgets::MessageSpec message = dialogs.messages()[0];
            EXPECT_EQ(message.text, clockWarning);
            EXPECT_EQ(message.kind, widgets::MessageKind::Warning);
            ASSERT_EQ(message.buttons.size(), 1u);
            EXPECT_EQ(message.buttons[0].first, widgets::mbOK);
        }
        EXPECT_TRUE(decided) << "the clock never stood still for one display";
    }
}

TEST_F(ExibeFormularioTest, AValueThatIsNotANumberCountsAsADifference) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double now = core::EncodeDateTime(2024, 1, 17, 10, 0, 0);
    // A NaN or infinite value on either side counts as a difference. Exactly 0.125 day apart does
    // not, and one second more does.
    EXPECT_TRUE(ClocksDiffer(nan, now));
    EXPECT_TRUE(ClocksDiffer(now, nan));
    EXPECT_TRUE(ClocksDiffer(infinity, now));
    EXPECT_TRUE(ClocksDiffer(now, -infinity));
    EXPECT_FALSE(ClocksDiffer(now + threeHours, now));
    EXPECT_FALSE(ClocksDiffer(now, now + threeHours));
    EXPECT_TRUE(ClocksDiffer(now + threeHours + second, now));
}

TEST_F(ExibeFormularioTest, AModalDisplayShowsTheFormInItsOwnLoopAndFreesIt) {
    widgets::ModalDriver driver;
    driver.next([](widgets::Form& form) { form.setModalResult(widgets::ModalResult::Cancel); });
    QPointer<ReportForm> form = createForm();
    bool modal = false;
    // This replaces the form's own onShow, so the shown counter stays 0 here. The modal flag is
    // read through F_Report.
    form->onShow = [&](QObject&) { modal = F_Report->inModalLoop(); };

    ExibeFormulario(form, true);

    EXPECT_TRUE(modal);
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ExibeFormularioTest, AModelessDisplayReturnsAtOnceAndMakesNoClockComparison) {
    // The server is a whole day ahead, yet no warning is expected, because the modeless path makes
    // no comparison.
    session->setClockOffset(1);
    widgets::ModalDriver driver;
    QPointer<ReportForm> form = createForm();

    ExibeFormulario(form, false);

    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->inModalLoop());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(driver.handled(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
    // It lives with its owner, the application, which frees it at unload.
    widgets::Application::instance().freeForms();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ExibeFormularioTest, AFailingServerClockReadReachesTheCallerAndFreesTheUnshownForm) {
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        shown = destroyed = 0;
        // With Database1 closed, reading the server clock fails for both modal and modeless
        // display. The error reaches the caller, and the form is freed without being shown.
        DataModule_Library->Database1.close();
        QPointer<ReportForm> form = createForm();
        try {
            ExibeFormulario(form, modal);
            FAIL() << "the form was shown without the server's clock";
        } catch (const core::EDatabaseError& e) {
            EXPECT_STREQ(e.what(), "Database 'Data_Base' is not connected");
        }
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(ExibeFormularioTest, ClosingAModelessFormNeverEndsTheHostsEventLoop) {
    // With quit-on-last-window-closed on, closing the only window could end the loop. The count of
    // lastWindowClosed shows whether that signal ever fired.
    QApplication::setQuitOnLastWindowClosed(true);
    int lastWindowClosed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastWindowClosed; });
    QPointer<ReportForm> form = createForm();
    ExibeFormulario(form, false);

    // The form is closed on one event-loop turn and exit(7) runs on a later one. A result of 7
    // means only the explicit exit ended the loop, and the form outlives its close.
    QTimer::singleShot(0, [&] {
        form->close();
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    const int result = QApplication::exec();

    QObject::disconnect(counting);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(lastWindowClosed, 0);
    EXPECT_FALSE(form.isNull());
}

}  // namespace
