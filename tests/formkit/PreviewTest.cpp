/*
 * Drives the report preview window offscreen through its keyboard, buttons, zoom list and popup
 * shortcuts against a five-page report. The fixture builds an in-memory dataset and a report whose
 * beforePrint hook counts generations and can be made to throw, and it records exceptions passed
 * to the application's onException hook. Each test calls preview(), which creates the window,
 * registers a body with the modal driver and then calls Execute. Execute blocks in the window's
 * modal loop, and the driver runs the body once the window is active. Esc closes the window if the
 * body left it open, so checks placed after preview() see the window after Execute returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "formkit/TCF_Preview7.h"
#include "formkit/TF_Preview.h"
#include "formkit/TNumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemValue.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using formkit::TF_Preview;
using report::Viewer;
using widgets::Application;
using widgets::RecordingDialogs;

namespace {

// 49 rows of 5 mm fit between the header and the footer of a page: five pages.
constexpr int kRows = 220;
// The fixture is rebuilt for every test, so generations_, errors_ and the report start fresh each
// time. preview_ is a QPointer, so it reads null once the window is deleted.
class PreviewTest : public ::testing::Test {
protected:
    // The dataset has one string field, NAME, which matches the field of the DataText below. It is
    // opened before the pipeline is attached.
    PreviewTest() : data_({{"NAME", sql::FieldType::String}}, rows()) {
        data_.open();
        report_.setPipeline(report::Pipeline("p", data_));
        // Margins of 10 on each side, a header 20 high and a footer 10 high, together with the
        // page size, decide how many 5-high detail rows fit on a page.
        report_.pageSetup().setMargins(10, 10, 10, 10);
        report_.pageHeader().setHeight(20);
        report_.pageHeader().add<report::Label>("title", 0, 0, 150, 10).setText("RELATÓRIO DE TESTE");
        report_.detail().setHeight(5);
        report_.detail().add<report::DataText>("name", 0, 0, 80, 5).setField("NAME");
        report_.pageFooter().setHeight(10);
        // The footer's system value of kind PageSetDescription is filled in by the report for each
        // page.
        report_.pageFooter()
            .add<report::SystemValue>("page", 0, 0, 60, 5)
            .setKind(report::SystemValue::Kind::PageSetDescription);
        // Runs once for each generation, so generations_ counts renders. With failure_ set, it
        // throws before any page exists, which leaves pageCount at 0 in the failure test.
        report_.beforePrint = [this](report::Report&) {
            ++generations_;
            if (failure_)
                throw core::Exception("O relatório falhou");
        };
        // Each exception that reaches onException is recorded as its what() text, so tests can
        // assert both the count and the message.
        Application::instance().onException = [this](const std::exception& e) { errors_.push_back(e.what()); };
    }

    // The hook is cleared first because it captures this. The window is freed only if it still
    // exists, and flushEvents lets that deletion run before the next test.
    ~PreviewTest() override {
        Application::instance().onException = nullptr;
        if (preview_)
            preview_->free();
        widgets::flushEvents();
    }

    // The rows read "Linha 1" to "Linha 220", one per detail band.
    static widgets::test::MemoryDataset::Rows rows() {
        widgets::test::MemoryDataset::Rows rows;
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({core::Variant("Linha " + std::to_string(i))});
        return rows;
    }

    // Creates the window as a report form does and previews the report; `body` runs inside the window's
    // modal loop once the window is active, then the window is closed with Esc if it is still open.
    template <class Window = TF_Preview>
    void preview(const std::function<void(TF_Preview&)>& body, Window*& reference) {
        // createForm stores the new window in reference, the global the window class is reached
        // through. preview_ keeps it for the destructor and for checks after Execute.
        Application::instance().createForm(reference);
        preview_ = reference;
        // The driver calls this for the next modal form it sees. body is captured by reference,
        // which is valid because Execute below blocks until the window closes.
        driver_.next([&](widgets::Form& form) {
            auto& window = static_cast<TF_Preview&>(form);
            // Waiting for activation and then flushing events lets the opening work, rendering and
            // focusing the page box, finish before body inspects the window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            widgets::flushEvents();
            body(window);
            // The close is conditional so that bodies which already closed the window, for example
            // with Esc, do not send a key to some other focused control.
            if (window.inModalLoop())
                press(Qt::Key_Escape);
        });
        // Blocks in the modal loop. The report is rendered here, so beforePrint has run before
        // body starts.
        reference->Execute(report_);
    }
    // The default target is formkit::F_Preview. Passing CF_Preview7 instead exercises the second
    // window class.
    void preview(const std::function<void(TF_Preview&)>& body) { preview(body, formkit::F_Preview); }

    // A key as a person presses it: to the control with the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the focused widget rather than to the window, so focus must be where a
        // user would have it. ASSERT_NE only ends this helper, not the test.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    }
    // keyClicks sends each character of text as a separate key press to the focused widget.
    static void type(const char* text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
    }

    widgets::test::MemoryDataset data_;
    report::Report report_;
    RecordingDialogs dialogs_;
    widgets::ModalDriver driver_;
    // Guarded pointer, so the tests and the destructor can tell whether the window was deleted.
    QPointer<TF_Preview> preview_;
    std::vector<std::string> errors_;
    // Incremented by beforePrint on every render.
    int generations_ = 0;
    // Set before preview() to make every render throw.
    bool failure_ = false;
};

TEST_F(PreviewTest, OpeningRendersTheReportAndShowsPageOne) {
    preview([&](TF_Preview& w) {
        // Exactly one render has happened by the time the window is active.
        EXPECT_EQ(generations_, 1);
        EXPECT_EQ(w.caption(), "Visualização");
        EXPECT_TRUE(w.isMaximized());
        EXPECT_TRUE(w.NumEdit1->hasFocus()) << "the page box is the first control";
        // At 49 rows a page, 220 rows need five pages: four full pages hold 196 rows, leaving 24
        // for page five.
        EXPECT_EQ(w.ppViewer1->pageCount(), 5);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.NumEdit1->Value(), 1);
        EXPECT_EQ(w.L_Status->caption(), "Página 1 de 5");
        EXPECT_EQ(w.AdrockComboBox1->text(), "Largura da Página");
        EXPECT_EQ(w.ppViewer1->zoomSetting(), Viewer::ZoomSetting::PageWidth);
        EXPECT_EQ(w.ppViewer1->deadSpace(), 30);
        // Moving the focus to the viewer and back must not call beforePrint again.
        w.ppViewer1->setFocus();
        w.NumEdit1->setFocus();
        EXPECT_EQ(generations_, 1) << "later entries render nothing";
    });
    // One modal form was handled, so the body actually ran.
    EXPECT_EQ(driver_.handled(), 1);
    EXPECT_FALSE(preview_->isVisible());
    // The window outlives Execute, so its viewer can still be inspected; only its reference to the
    // report is dropped.
    EXPECT_EQ(preview_->ppViewer1->report(), nullptr) << "the viewer lets the report go";
    EXPECT_TRUE(errors_.empty());
}

// Every button of the toolbar shows a picture, also where no icon theme is installed (as here).
TEST_F(PreviewTest, EveryToolbarButtonShowsAPicture) {
    preview([&](TF_Preview& w) {
        int buttons = 0;
        // Only buttons visible within the window are checked, so hidden ones neither fail the test
        // nor count toward the minimum of six.
        for (widgets::SpeedButton* button : w.Panel_ToolBar->findChildren<widgets::SpeedButton*>()) {
            if (!button->isVisibleTo(&w))
                continue;
            ++buttons;
            // The icon is rendered at the button's icon size. Any pixel with nonzero alpha counts
            // as drawn, so a fully transparent pixmap fails.
            const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = picture.pixelColor(x, y).alpha() > 0;
            EXPECT_TRUE(drawn) << button->name();
        }
        EXPECT_GE(buttons, 6);
        // Saves the toolbar for a person to look at; nothing is asserted about the file.
        widgets::saveWidgetImage(*w.Panel_ToolBar, widgets::screenshotPath("TF_Preview_toolbar.png"));
    });
    EXPECT_EQ(driver_.handled(), 1);
}

// Page Down walks down a page in steps of ten increments, then turns to the next page at its top; Page Up
// walks back, turning to the previous page at its bottom.
TEST_F(PreviewTest, PageDownAndPageUpScrollThenTurnThePage) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        // bottom is the largest vertical position: the scroll range minus the visible height.
        const int bottom = v.verticalRange() - v.clientHeight();
        ASSERT_GT(bottom, 10 * v.verticalIncrement()) << "the page must be taller than the window";
        // With an increment of 20, one Page Down moves 200, which is ten increments.
        ASSERT_EQ(v.verticalIncrement(), 20);

        press(Qt::Key_PageDown);
        EXPECT_EQ(v.absolutePageNo(), 1);
        EXPECT_EQ(v.verticalPosition(), 200);
        int presses = 1;
        // The limit of 100 presses stops the loop if the position ever stops moving. Each step
        // adds 200 or whatever is left up to bottom: with bottom = 650 the positions are 200, 400,
        // 600, 650.
        while (v.verticalPosition() < bottom && presses < 100) {
            const int before = v.verticalPosition();
            press(Qt::Key_PageDown);
            ++presses;
            EXPECT_EQ(v.verticalPosition(), std::min(before + 200, bottom));
            EXPECT_EQ(v.absolutePageNo(), 1);
        }
        // This is bottom / 200 rounded up: for bottom = 650, (650 + 199) / 200 = 4 presses.
        EXPECT_EQ(presses, (bottom + 199) / 200);
        // A Page Down when already at the bottom turns the page instead of scrolling.
        press(Qt::Key_PageDown);
        EXPECT_EQ(v.absolutePageNo(), 2) << "at the bottom the next page follows";
        EXPECT_EQ(v.verticalPosition(), 0);
        EXPECT_EQ(w.NumEdit1->Value(), 2);
        EXPECT_EQ(w.L_Status->caption(), "Página 2 de 5");

        // From the top of page 2, Page Up goes back across the page boundary rather than stopping
        // at position 0.
        press(Qt::Key_PageUp);
        EXPECT_EQ(v.absolutePageNo(), 1) << "at the top the previous page comes";
        EXPECT_EQ(v.verticalPosition(), bottom) << "shown from its bottom";
        press(Qt::Key_PageUp);
        EXPECT_EQ(v.verticalPosition(), bottom - 200);
        EXPECT_EQ(v.absolutePageNo(), 1);
    });
}

// The ends of the document stay put: there is no page to turn to.
TEST_F(PreviewTest, PageKeysStopAtTheEndsOfTheDocument) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        // At the top of page 1 there is no earlier page, so Page Up changes nothing.
        press(Qt::Key_PageUp);
        EXPECT_EQ(v.absolutePageNo(), 1);
        EXPECT_EQ(v.verticalPosition(), 0);
        // Ctrl+End reaches the last page and End its bottom. That position becomes the reference
        // for the final Page Down.
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_End);
        const int bottom = v.verticalPosition();
        press(Qt::Key_PageDown);
        EXPECT_EQ(v.absolutePageNo(), 5);
        EXPECT_EQ(v.verticalPosition(), bottom);
    });
}

// Each key of the page box from a known place: page 2, scrolled a little both ways, at 150%.
TEST_F(PreviewTest, KeyTableOfThePageBox) {
    // Each case starts from page 2 at vertical and horizontal position 100, and its fields give
    // the state expected after the key.
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;      // expected afterwards
        int vertical;  // -1: the bottom of the page
        int horizontal;
    };
    // Up and Down move from 100 by 20, to 80 and 120, even at 150%. Home, End and their Ctrl forms
    // leave the horizontal position at 100.
    const Case cases[] = {
        {"Ctrl+End: last page", Qt::Key_End, Qt::ControlModifier, 5, 0, 100},
        {"End alone: bottom of the page", Qt::Key_End, Qt::NoModifier, 2, -1, 100},
        {"Ctrl+Shift+End is End", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 2, -1, 100},
        {"Ctrl+Home: first page", Qt::Key_Home, Qt::ControlModifier, 1, 0, 100},
        {"Home alone: top of the page", Qt::Key_Home, Qt::NoModifier, 2, 0, 100},
        {"Up: one increment up", Qt::Key_Up, Qt::NoModifier, 2, 80, 100},
        {"Down: one increment down", Qt::Key_Down, Qt::NoModifier, 2, 120, 100},
        {"Left: one increment left", Qt::Key_Left, Qt::NoModifier, 2, 100, 80},
        {"Right: one increment right", Qt::Key_Right, Qt::NoModifier, 2, 100, 120},
    };
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        // At 150% the page can scroll sideways, which the ASSERT on horizontalPosition confirms
        // before each key.
        v.setZoomPercentage(150);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Resetting the page and both positions for every case makes the outcome independent
            // of case order.
            v.gotoPage(2);
            v.setVerticalPosition(100);
            v.setHorizontalPosition(100);
            ASSERT_EQ(v.horizontalPosition(), 100);
            press(c.key, c.modifiers);
            EXPECT_EQ(v.absolutePageNo(), c.page);
            EXPECT_EQ(w.NumEdit1->Value(), c.page);
            // -1 is resolved after the key, against the range of the page shown at that moment.
            EXPECT_EQ(v.verticalPosition(), c.vertical < 0 ? v.verticalRange() - v.clientHeight() : c.vertical);
            EXPECT_EQ(v.horizontalPosition(), c.horizontal);
        }
    });
}

TEST_F(PreviewTest, TypingAPageNumberAndEnterOrTabGoesThere) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        // The page box has had the focus since opening, so the digit goes into it.
        type("3");
        press(Qt::Key_Return);
        EXPECT_EQ(v.absolutePageNo(), 3);
        EXPECT_TRUE(w.NumEdit1->hasFocus()) << "Enter stays in the box";
        EXPECT_EQ(w.L_Status->caption(), "Página 3 de 5");

        w.NumEdit1->selectAll();
        type("4");
        // Tab commits the number and also moves the focus to the zoom list, the next control.
        press(Qt::Key_Tab);
        EXPECT_EQ(v.absolutePageNo(), 4);
        EXPECT_TRUE(w.AdrockComboBox1->hasFocus());

        w.NumEdit1->setFocus();
        type("99");
        // Keypad Enter commits like Return. 99 is past the last page, so the viewer stops at 5 and
        // the box is set back to match.
        press(Qt::Key_Enter);
        EXPECT_EQ(v.absolutePageNo(), 5);
        EXPECT_EQ(w.NumEdit1->Value(), 5) << "the box shows the page the viewer went to";
        EXPECT_EQ(dialogs_.count(RecordingDialogs::What::Beep), 0) << "Enter is no refused character";
    });
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreviewTest, APageNumberThatIsNoWholeNumberIsAConversionError) {
    preview([&](TF_Preview& w) {
        // The value is pasted through the clipboard, so the box receives the whole text at once.
        QApplication::clipboard()->setText(QStringLiteral("2,5"));
        w.NumEdit1->selectAll();
        press(Qt::Key_V, Qt::ControlModifier);
        // Enter makes the box convert its text. The conversion error goes to onException, and the
        // page stays at 1.
        press(Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_TRUE(w.isVisible());
    });
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "'2,5' is not a valid integer value");
}

TEST_F(PreviewTest, NavigationButtons) {
    struct Case {
        const char* name;
        // A pointer to member, so each case names a button of whichever window preview() created.
        widgets::SpeedButton* TF_Preview::*button;
        int expected;
    };
    // The cases run in order on one window, and each starts where the previous one ended: from
    // page 1, last gives 5, previous 4, first 1, next 2.
    const Case cases[] = {
        {"last", &TF_Preview::SpeedButton6, 5},
        {"previous", &TF_Preview::SpeedButton4, 4},
        {"first", &TF_Preview::SpeedButton3, 1},
        {"next", &TF_Preview::SpeedButton5, 2},
    };
    preview([&](TF_Preview& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QTest::mouseClick(w.*c.button, Qt::LeftButton);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), c.expected);
            EXPECT_EQ(w.NumEdit1->Value(), c.expected);
        }
        EXPECT_TRUE(w.NumEdit1->hasFocus()) << "the buttons leave the focus alone";
    });
}

// The zoom list, driven from the keyboard: Ctrl+Z reaches it, an arrow chooses the next item, and the
// page box takes the focus back after each choice.
TEST_F(PreviewTest, ZoomListAndNormalSizeIsOneHundredPercent) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        // Each choice opens the list with Ctrl+Z, moves one item with key and expects the focus
        // back on the page box. ASSERT_TRUE only leaves this lambda.
        const auto choose = [&](int key) {
            press(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(w.AdrockComboBox1->hasFocus());
            press(key);
            EXPECT_TRUE(w.NumEdit1->hasFocus());
        };
        // The list starts on Largura da Página, so each Down walks the items in their stored
        // order.
        choose(Qt::Key_Down);
        EXPECT_EQ(w.AdrockComboBox1->text(), "Página Inteira");
        EXPECT_EQ(v.zoomSetting(), Viewer::ZoomSetting::WholePage);

        choose(Qt::Key_Down);
        EXPECT_EQ(w.AdrockComboBox1->text(), "Tamanho Normal");
        EXPECT_EQ(v.zoomSetting(), Viewer::ZoomSetting::Percentage);
        // The scale and range at Tamanho Normal are the baseline the percentages are compared
        // against.
        const double normal = v.pixelsPerMm();
        const int normalRange = v.verticalRange();

        const int percentages[] = {10, 25, 50, 75, 100, 150};
        for (const int percentage : percentages) {
            choose(Qt::Key_Down);
            EXPECT_EQ(w.AdrockComboBox1->text(), std::to_string(percentage) + "%");
            EXPECT_EQ(v.zoomSetting(), Viewer::ZoomSetting::Percentage);
            EXPECT_EQ(v.zoomPercentage(), percentage);
            // The scale is linear in the percentage: at 50 the expected value is half the normal
            // pixels per millimetre.
            EXPECT_NEAR(v.pixelsPerMm(), normal * percentage / 100, 1e-9);
            if (percentage == 100) {
                EXPECT_EQ(v.verticalRange(), normalRange) << "\"100%\" is the normal size";
            }
        }

        // Home jumps back to the first item, page width.
        choose(Qt::Key_Home);
        EXPECT_EQ(w.AdrockComboBox1->text(), "Largura da Página");
        EXPECT_EQ(v.zoomSetting(), Viewer::ZoomSetting::PageWidth);
    });
}

TEST_F(PreviewTest, PopupShortcutsPrintGoToThePageBoxAndClose) {
    // The temporary folder receives the PDF and is removed when the test ends.
    QTemporaryDir folder;
    std::vector<std::string> told;
    preview([&](TF_Preview& w) {
        report::OutputServices services;
        services.documentsFolder = folder.path().toStdString();
        // With no printer reported as installed, printing writes Report.pdf into documentsFolder
        // and notifies once, as the checks below expect.
        services.printersInstalled = [] { return false; };
        services.notify = [&](const std::string& message) { told.push_back(message); };
        w.ppViewer1->setOutputServices(services);

        w.AdrockComboBox1->setFocus();
        // Ctrl+G works from another control and returns the focus to the page box.
        press(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(w.NumEdit1->hasFocus());

        // Printing renders again through beforePrint, hence a second generation.
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(generations_, 2) << "printing generates afresh";
        EXPECT_EQ(told.size(), 1u);
        EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Report.pdf"))).size() > 0);

        press(Qt::Key_Escape);
        EXPECT_EQ(w.modalResult(), widgets::ModalResult::Cancel) << "Esc closes the window";
    });
    EXPECT_TRUE(errors_.empty());
    // Checked after Execute: the window still exists and preview_ still points to it.
    EXPECT_EQ(preview_->PopupMenu1->item("Sair1")->shortcut(), QKeySequence(Qt::Key_Escape));
}

// The caller releases the window after Execute, whatever happened inside.
TEST_F(PreviewTest, ARenderingFailureLeavesTheWindowOpenAndTheCallerReleasesIt) {
    // Every render throws from beforePrint.
    failure_ = true;
    bool openAfterFailure = false;
    preview([&](TF_Preview& w) {
        // Recorded inside the body because the window is closed by the time Execute returns.
        openAfterFailure = w.isVisible() && w.inModalLoop();
        EXPECT_EQ(w.ppViewer1->pageCount(), 0);
    });
    EXPECT_TRUE(openAfterFailure);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "O relatório falhou");
    // release followed by processing events deletes the window, as the null QPointer then shows.
    preview_->release();
    widgets::flushEvents();
    EXPECT_TRUE(preview_.isNull());
}

TEST_F(PreviewTest, ExecuteOnAVisibleWindowRaisesAndTheReportIsLetGo) {
    // The window is created and shown outside any modal driver, so Execute is called on a window
    // that is already visible.
    Application::instance().createForm(formkit::F_Preview);
    preview_ = formkit::F_Preview;
    preview_->show();
    // The refusal comes as core::Exception, and the viewer is still left without a report.
    EXPECT_THROW(preview_->Execute(report_), core::Exception);
    EXPECT_EQ(preview_->ppViewer1->report(), nullptr);
}

TEST_F(PreviewTest, AWindowShownAgainRendersAgain) {
    // The first showing moves to the last page before it closes.
    preview([&](TF_Preview& w) { w.ppViewer1->lastPage(); });
    ASSERT_EQ(generations_, 1);
    // A second body, for the next modal showing of the same window.
    driver_.next([&](widgets::Form& form) {
        auto& w = static_cast<TF_Preview&>(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        widgets::flushEvents();
        // Showing again renders afresh and starts at page 1, not at the page left before.
        EXPECT_EQ(generations_, 2);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.NumEdit1->Value(), 1);
        // close ends the modal loop, so the Execute below returns.
        w.close();
    });
    preview_->Execute(report_);
    // The fixture's driver counted both showings.
    EXPECT_EQ(driver_.handled(), 2);
}

TEST_F(PreviewTest, TheSecondPluginsWindowIsTheSameUnderItsOwnNames) {
    // The window type is deduced from CF_Preview7, while the shared body reaches it through
    // TF_Preview.
    preview(
        [&](TF_Preview& w) {
            EXPECT_EQ(w.name(), "CF_Preview7");
            EXPECT_EQ(w.formClass(), "TCF_Preview7");
            EXPECT_EQ(w.caption(), "Visualização");
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
            // Ctrl+End reaching page 5 shows that the key handling matches TF_Preview.
            press(Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(w.NumEdit1->Value(), 5);
        },
        formkit::CF_Preview7);
    // Only one render, the same as with the first window class.
    EXPECT_EQ(generations_, 1);
}

}  // namespace
