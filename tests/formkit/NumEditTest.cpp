/*
 * Exercises the number box TNumEdit on a real form. Each test gets a fresh form with the box above
 * a plain edit, so focus can leave the box and come back to it. Keys reach the focused box through
 * QTest, and beeps are counted through the RecordingDialogs member, which the table-driven tests
 * clear before each case. The tests cover the key filter, reading text as a number through
 * ParseValueText, writing Value and Decimals back as fixed text, the range check on leaving, and
 * the formatted value painted while the box has no focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "formkit/TNumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"

using formkit::TAlignment;
using formkit::TNumEdit;
using widgets::RecordingDialogs;

namespace {

// A form holding the number box and a plain edit to leave it for.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout and both widgets are parented to the form, so freeing the form in TearDown
        // takes them with it. The box's name is the text read back in TheControlsNameReadsAsZero.
        form = widgets::makeForm<widgets::Form>();
        auto* layout = new QVBoxLayout(form);
        num = new TNumEdit(form, "edtNumero");
        other = new widgets::Edit(form, "other");
        layout->addWidget(num);
        layout->addWidget(other);
        form->resize(300, 100);
    }
    void TearDown() override {
        // flushEvents runs whatever the free left queued, so nothing of this form is still pending
        // when the next test builds its own.
        form->free();
        widgets::flushEvents();
    }

    // Enters the box, then puts a text and a caret (or a selection) in it as a person left them.
    void prepare(const std::string& text, int caret, int selected = 0) {
        // The key filter is checked on a focused box. ASSERT_TRUE in a void helper only returns
        // from the helper, so the calling test goes on after a failure here.
        num->setFocus();
        ASSERT_TRUE(num->hasFocus());
        // The qualified call uses the plain QLineEdit setter, so TNumEdit's own setText is skipped
        // and the text lands exactly as given.
        num->QLineEdit::setText(QString::fromStdString(text));
        // setSelection(start, length) selects from the caret forward and leaves the cursor at the
        // selection's end.
        if (selected > 0)
            num->setSelection(caret, selected);
        else
            num->setCursorPosition(caret);
    }

    // Types the keys one by one: '\b' is Backspace, '\x16' Ctrl+V; anything else is typed as it is.
    void type(const std::string& keys) {
        for (const char c : keys) {
            if (c == '\b')
                QTest::keyClick(num, Qt::Key_Backspace);
            else if (c == '\x16')
                QTest::keyClick(num, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(num, c);
        }
    }

    // Built with the fixture, before SetUp runs, so it records every beep the box gives during the
    // test.
    RecordingDialogs dialogs;
    widgets::Form* form = nullptr;
    TNumEdit* num = nullptr;
    widgets::Edit* other = nullptr;
};

// An empty text reads as 0. ShownText still formats that 0 with the default two decimals and the
// comma, and the Qt alignment follows the right-justified TAlignment.
TEST_F(NumEditTest, StartsEmptyReadingZeroWithTwoDecimalsRightAligned) {
    EXPECT_EQ(num->text(), "");
    EXPECT_EQ(num->Value(), 0);
    EXPECT_EQ(num->Decimals(), 2);
    EXPECT_EQ(num->Alignment(), TAlignment::taRightJustify);
    EXPECT_TRUE(num->ShowSeparator());
    EXPECT_EQ(num->ShownText(), "0,00");
    EXPECT_TRUE(num->alignment() & Qt::AlignRight);
}

// The key filter, key by key, on a focused box (comma locale).
TEST_F(NumEditTest, TypingFollowsTheKeyFilter) {
    struct Case {
        const char* name;
        int decimals;
        const char* text;
        int caret;
        int selected;  // characters selected from the caret; -1 selects the whole text
        const char* keys;
        const char* expectedText;
        int expectedCaret;  // -1: not checked
        int beeps;
    };
    // Worked rows: in "12,34" with the caret at 4, typing 5 inserts it and the last digit 4 falls
    // out, giving "12,35". In "12345" with the caret at 2 and Decimals 2, a comma cuts what
    // follows it to two digits, giving "12,34".
    const Case cases[] = {
        {"a full stop becomes the comma", 2, "", 0, 0, "1.5", "1,5", 3, 0},
        {"the comma is the separator", 2, "", 0, 0, "1,5", "1,5", 3, 0},
        {"no separator without decimals (full stop)", 0, "", 0, 0, "1.5", "15", 2, 1},
        {"no separator without decimals (comma)", 0, "", 0, 0, "1,5", "15", 2, 1},
        {"a letter is refused", 2, "12", 2, 0, "a", "12", 2, 1},
        {"a blank is refused", 2, "12", 2, 0, " ", "12", 2, 1},
        {"full decimals at the end refuse a digit", 2, "12,34", 5, 0, "5", "12,34", 5, 1},
        {"a digit inside full decimals pushes the last out", 2, "12,34", 4, 0, "5", "12,35", 5, 0},
        {"Backspace at the end of full decimals", 2, "12,34", 5, 0, "\b", "12,3", 4, 0},
        // Editing keys only edit: Backspace inside full decimals takes one digit, not two.
        {"Backspace inside full decimals", 2, "12,34", 4, 0, "\b", "12,4", 3, 0},
        {"digits before the separator are free", 2, "12,34", 1, 0, "9", "192,34", 2, 0},
        {"minus on a positive value", 0, "25", 1, 0, "-", "-25", 2, 0},
        {"minus on a negative value", 0, "-25", 2, 0, "-", "25", 1, 0},
        {"minus on zero", 0, "0", 1, 0, "-", "0", 1, 0},
        {"minus on a partly selected value", 0, "125", 1, 1, "-", "-125", 2, 0},
        {"minus replaces the whole text", 0, "25", 0, -1, "-", "-", 1, 0},
        {"minus in an empty box", 2, "", 0, 0, "-5", "-5", 2, 0},
        {"nothing in front of the sign", 0, "-5", 0, 0, "7", "-5", 0, 1},
        {"a digit after the sign", 0, "-5", 1, 0, "7", "-75", 2, 0},
        {"a second separator moves the caret past the first", 2, "12,3", 1, 0, ",", "12,3", 3, 0},
        {"and the digit then goes after it", 2, "12,3", 1, 0, ",4", "12,43", 4, 0},
        {"a separator keeps Decimals digits after it", 2, "12345", 2, 0, ",", "12,34", 3, 0},
        {"a separator at the end", 2, "12", 2, 0, ".", "12,", 3, 0},
        {"a separator replaces the whole text", 2, "12,5", 0, -1, ",", ",", 1, 0},
        {"a digit replaces the whole text", 2, "12,34", 0, -1, "7", "7", 1, 0},
    };
    // Key clicks reach the box only while its window is active and it holds the focus.
    ASSERT_TRUE(widgets::showActive(*form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Decimals is set before the text so that the filter applies this case's decimal count to
        // the keys.
        num->SetDecimals(c.decimals);
        // A selected value of -1 is passed here as 0 and turned into a whole-text selection just
        // below.
        prepare(c.text, c.caret, c.selected > 0 ? c.selected : 0);
        if (c.selected < 0)
            num->selectAll();
        // Clearing here makes the beep count cover this case's keys only.
        dialogs.clear();
        type(c.keys);
        EXPECT_EQ(num->text(), c.expectedText);
        if (c.expectedCaret >= 0) {
            EXPECT_EQ(num->cursorPosition(), c.expectedCaret);
        }
        EXPECT_EQ(dialogs.count(RecordingDialogs::What::Beep), c.beeps);
    }
}

// A typed full stop is turned into the comma, so both texts are read with the comma as the decimal
// separator.
TEST_F(NumEditTest, TypedTextsReadAsNumbers) {
    ASSERT_TRUE(widgets::showActive(*form));
    prepare("", 0);
    type("1.5");
    EXPECT_DOUBLE_EQ(num->Value(), 1.5);
    prepare("", 0);
    type("-12,25");
    EXPECT_DOUBLE_EQ(num->Value(), -12.25);
}

// ParseValueText keeps the digits and the first comma and skips everything else. For example,
// "1.234,56" loses its full stop and reads 1234.56, and in " -5" the minus is not the first
// character, so the result is 5.
TEST_F(NumEditTest, ParsingKeepsDigitsAndTheFirstSeparator) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},
        {"1.234,56", 1234.56},  // thousands separators skipped
        {"a1b2,3,4", 12.34},    // letters and a second separator skipped
        {"-12", -12},
        {"-", 0},     // nothing to negate
        {"12-", 12},  // only a leading minus counts
        {" -5", 5},
        {"5,", 5},
        {",5", 0.5},
        {"R$ 1.000,00", 1000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::ParseValueText(c.text), c.expected) << "'" << c.text << "'";
    // Four hundred nines are more than a double can hold, since the largest double has about 309
    // digits.
    EXPECT_THROW(TNumEdit::ParseValueText(std::string(400, '9')), core::EConvertError)
        << "digits beyond any number are a conversion error";
}

TEST_F(NumEditTest, PastedTextReadsAsTheNumberOfItsDigits) {
    ASSERT_TRUE(widgets::showActive(*form));
    // The clipboard is filled before the box is entered, so Ctrl+V pastes exactly this text.
    QApplication::clipboard()->setText(QStringLiteral("R$ 1.234,5x"));
    prepare("", 0);
    type("\x16");
    // The pasted text is kept as it is, letters and all. Value then reads only its digits and its
    // comma: "R$ 1.234,5x" gives 1234.5.
    EXPECT_EQ(num->text(), "R$ 1.234,5x") << "Ctrl+V passes the filter";
    EXPECT_DOUBLE_EQ(num->Value(), 1234.5);
}

// Copying and cutting in a full decimal part edit nothing but what is selected: no digit is pushed out
// as a typed digit would push it; with the caret at the very end the key is refused with a beep.
TEST_F(NumEditTest, CopyAndCutInAFullDecimalPart) {
    ASSERT_TRUE(widgets::showActive(*form));
    const struct {
        const char* name;
        Qt::Key key;
        int caret;
        int selected;
        const char* text;       // after the key
        const char* clipboard;  // after the key
        // "before" means the clipboard was left untouched.
        int beeps;
    } cases[] = {
        {"Ctrl+C inside", Qt::Key_C, 4, 0, "12,34", "before", 0},
        {"Ctrl+X inside", Qt::Key_X, 4, 0, "12,34", "before", 0},
        {"Ctrl+C on the decimals", Qt::Key_C, 3, 2, "12,34", "34", 0},
        {"Ctrl+X on the decimals", Qt::Key_X, 3, 2, "12,", "34", 0},
        {"Ctrl+C at the end", Qt::Key_C, 5, 0, "12,34", "before", 1},
        {"Ctrl+X at the end", Qt::Key_X, 5, 0, "12,34", "before", 1},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        // Priming the clipboard with a known text shows whether the key put anything in it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        prepare("12,34", c.caret, c.selected);
        QTest::keyClick(num, c.key, Qt::ControlModifier);
        EXPECT_EQ(num->text(), c.text) << c.name;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard) << c.name;
        EXPECT_EQ(dialogs.count(RecordingDialogs::What::Beep), c.beeps) << c.name;
    }
}

TEST_F(NumEditTest, TheControlsNameReadsAsZero) {
    // "edtNumero" is the object name given in SetUp. It contains no digit.
    num->setText("edtNumero");
    EXPECT_EQ(num->Value(), 0);
}

// SetValue writes fixed notation with exactly Decimals digits after the comma and no thousands
// separators. SetDecimals rewrites the current value, so at 0 decimals 1234567.5 rounds to
// "1234568". Negative zero is written without a sign. Decimals of 256 and -1 are refused with
// core::Exception.
TEST_F(NumEditTest, ValueAndDecimalsWriteFixedNotation) {
    num->SetValue(1234567.5);
    EXPECT_EQ(num->text(), "1234567,50");
    num->SetDecimals(3);
    EXPECT_EQ(num->text(), "1234567,500");
    num->SetDecimals(0);
    EXPECT_EQ(num->text(), "1234568");
    num->SetDecimals(2);
    num->SetValue(-0.0);
    EXPECT_EQ(num->text(), "0,00");
    EXPECT_THROW(num->SetDecimals(256), core::Exception);
    EXPECT_THROW(num->SetDecimals(-1), core::Exception);
}

TEST_F(NumEditTest, EnteringFormatsTheTextAndSelectsIt) {
    ASSERT_TRUE(widgets::showActive(*form));
    // Focusing the other edit first makes the next setFocus a real entry into the box.
    other->setFocus();
    num->setText("1,5");
    std::string seenByEnter;
    num->onEnter = [&](QObject&) { seenByEnter = num->text(); };
    num->setFocus(Qt::TabFocusReason);
    // By the time onEnter runs, "1,5" has already been rewritten with the two default decimals.
    EXPECT_EQ(seenByEnter, "1,50");
    EXPECT_EQ(num->selectedText().toStdString(), "1,50");
}

TEST_F(NumEditTest, AClickThatEntersSelectsAllAndALaterClickPlacesTheCaret) {
    ASSERT_TRUE(widgets::showActive(*form));
    num->SetValue(12.5);
    other->setFocus();
    // The click lands near the left edge, in the middle of the box's height.
    QTest::mouseClick(num, Qt::LeftButton, {}, QPoint(5, num->height() / 2));
    ASSERT_TRUE(num->hasFocus());
    EXPECT_EQ(num->selectedText().toStdString(), "12,50");
    // The box already has the focus, so this click only places the caret and clears the selection.
    QTest::mouseClick(num, Qt::LeftButton, {}, QPoint(5, num->height() / 2));
    EXPECT_FALSE(num->hasSelectedText());
}

// Leaving the box checks the range; both bounds 0 mean none.
TEST_F(NumEditTest, LeavingChecksTheRange) {
    struct Case {
        const char* name;
        double minValue, maxValue, value;
        bool withHandler;
        bool leaves;
        int beeps;
    };
    // Both bounds are inclusive. Out of range, the OnOutOfRange handler, when set, is called in
    // place of the beep, and the focus stays in the box either way.
    const Case cases[] = {
        {"above the range, with the handler", 1, 10, 11, true, false, 0},
        {"above the range, beeping", 1, 10, 11, false, false, 1},
        {"below the range", 1, 10, 0, false, false, 1},
        {"on the lower bound", 1, 10, 1, true, true, 0},
        {"on the upper bound", 1, 10, 10, true, true, 0},
        {"no range", 0, 0, -1e9, false, true, 0},
    };
    ASSERT_TRUE(widgets::showActive(*form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int exits = 0;
        int outOfRange = 0;
        num->onExit = [&](QObject&) { ++exits; };
        // The lambdas capture this iteration's counters by reference, so each case installs or
        // clears them afresh.
        num->OnOutOfRange = nullptr;
        if (c.withHandler) {
            num->OnOutOfRange = [&](QObject& sender) {
                EXPECT_EQ(&sender, static_cast<QObject*>(num));
                ++outOfRange;
            };
        }
        num->MinValue = c.minValue;
        num->MaxValue = c.maxValue;
        num->setFocus();
        num->SetValue(c.value);
        num->setCursorPosition(0);
        dialogs.clear();
        // Tab is the key that tries to move the focus on to the other edit.
        QTest::keyClick(num, Qt::Key_Tab);
        if (c.leaves) {
            EXPECT_TRUE(other->hasFocus());
            EXPECT_EQ(exits, 1);
        } else {
            EXPECT_TRUE(num->hasFocus());
            EXPECT_EQ(form->activeControl(), num);
            EXPECT_EQ(num->selectedText(), num->QLineEdit::text()) << "the whole text selected";
            EXPECT_EQ(exits, 0) << "OnExit is not raised";
            EXPECT_EQ(outOfRange, c.withHandler ? 1 : 0);
        }
        EXPECT_EQ(dialogs.count(RecordingDialogs::What::Beep), c.beeps);
        // Back to the box for the next case without a range in the way.
        num->MinValue = num->MaxValue = 0;
        num->onExit = nullptr;
        other->setFocus();
    }
}

TEST_F(NumEditTest, WithoutTheFocusTheValueShowsFormatted) {
    struct Case {
        const char* name;
        int decimals;
        bool separator;
        double value;
        const char* shown;
    };
    // Without the focus the value is shown with full stops between thousands and a comma before
    // the decimals. ShowSeparator false drops only the thousands marks.
    const Case cases[] = {
        {"thousands separators", 2, true, 1234567.5, "1.234.567,50"},
        {"no separators", 2, false, 1234567.5, "1234567,50"},
        {"negative", 1, true, -1234.5, "-1.234,5"},
        {"no decimals", 0, true, 1234567, "1.234.567"},
    };
    ASSERT_TRUE(widgets::showActive(*form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        num->SetDecimals(c.decimals);
        num->SetShowSeparator(c.separator);
        num->SetValue(c.value);
        EXPECT_EQ(num->ShownText(), c.shown);
    }
    num->SetDecimals(2);
    num->SetValue(1234567.5);
    num->setFocus();
    // text() gives the plain fixed number once the box has the focus, not the formatted ShownText.
    EXPECT_EQ(num->text(), "1234567,50") << "with the focus the box shows the plain number";
}

// Where the dark pixels of the painted value begin and end.
struct InkSpan {
    // -1 in both fields means no dark pixel was found.
    int left = -1;
    int right = -1;
};

// Grabs the box as an image. For each column inside a 3-pixel frame, it looks for a pixel darker
// than grey level 110, stops at the first one found in that column, and records the leftmost and
// rightmost columns that had one.
InkSpan inkOf(TNumEdit& box) {
    const QImage image = box.grab().toImage();
    InkSpan span;
    // Inside the frame only.
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                if (span.left < 0)
                    span.left = x;
                span.right = x;
                break;
            }
    return span;
}

TEST_F(NumEditTest, UnfocusedPaintingAlignsTheValue) {
    ASSERT_TRUE(widgets::showActive(*form));
    other->setFocus();
    // A fixed width of 200 leaves room for the three alignments to place the value visibly apart.
    num->setFixedWidth(200);
    num->SetValue(1234567.5);
    // Pending layout and paint events are run so the first grab shows the box at its new width.
    widgets::flushEvents();

    // The box paints the formatted value, not its text: the separators take room.
    num->SetShowSeparator(false);
    const InkSpan plain = inkOf(*num);
    num->SetShowSeparator(true);
    const InkSpan separated = inkOf(*num);
    // The thousands marks must make the painted value more than 2 pixels wider than the plain one.
    EXPECT_GT(separated.right - separated.left, plain.right - plain.left + 2);

    num->SetAlignment(TAlignment::taLeftJustify);
    const InkSpan left = inkOf(*num);
    num->SetAlignment(TAlignment::taRightJustify);
    const InkSpan right = inkOf(*num);
    num->SetAlignment(TAlignment::taCenter);
    const InkSpan centre = inkOf(*num);

    ASSERT_GE(left.left, 0) << "the value is painted";
    const int width = left.right - left.left;
    // Left and right alignment must each bring the ink within 10 pixels of its edge, and centring
    // must leave margins that differ by at most 4 pixels.
    EXPECT_LT(left.left, 10);
    EXPECT_GT(right.right, num->width() - 10);
    EXPECT_NEAR(right.right - right.left, width, 1) << "the same text, moved";
    EXPECT_NEAR(centre.left - 0, num->width() - 1 - centre.right, 4) << "as much room on both sides";

    num->setEnabled(false);
    const QImage disabled = num->grab().toImage();
    int darkest = 255;
    // This scan covers every column, frame included, to find the darkest pixel in the disabled
    // box.
    for (int x = 0; x < disabled.width(); ++x)
        for (int y = 3; y < disabled.height() - 3; ++y)
            darkest = std::min(darkest, qGray(disabled.pixel(x, y)));
    EXPECT_GT(darkest, 60) << "a disabled box paints its value in grey";
}

TEST_F(NumEditTest, TypingStopsWhenTheVisibleWidthIsFull) {
    ASSERT_TRUE(widgets::showActive(*form));
    // At 60 pixels only a few digits fit, so the typing below runs into the width limit.
    num->setFixedWidth(60);
    widgets::flushEvents();
    prepare("", 0);
    type("12345678901234567890");
    const int typed = static_cast<int>(num->text().size());
    EXPECT_GT(typed, 2);
    EXPECT_LT(typed, 20);
    // The raw text's advance in the box's font must stay under the widget's width.
    EXPECT_LT(num->fontMetrics().horizontalAdvance(num->QLineEdit::text()), num->width());
    // Keys refused because the box is full give no beep.
    EXPECT_EQ(dialogs.count(RecordingDialogs::What::Beep), 0);
    type("\b7");
    // Backspace frees room for one digit, and the 7 then fills it, so the length returns to the
    // first count.
    EXPECT_EQ(static_cast<int>(num->text().size()), typed) << "room made is room to type";
}

}  // namespace
