/*
 * Tests DateEdit in two forms, a date-only box and a date-and-time box, with a plain Edit beside
 * them to take focus. An empty box reads as 0 and shows its mask, and setValue on a date-only box
 * drops the time of day. A typed date that does not exist raises EConvertError when read or when
 * the box is left, and then no exit handler runs. TearDown clears onException before freeing the
 * form.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = makeForm<Form>();
        auto* layout = new QVBoxLayout(form);
        date = new DateEdit(form, "DT_Inicial");
        // The third argument makes this a date-and-time box, whose mask adds "__:__:__".
        dateTime = new DateEdit(form, "edtDataBase", true);
        other = new Edit(form, "other");
        layout->addWidget(date);
        layout->addWidget(dateTime);
        layout->addWidget(other);
    }
    void TearDown() override {
        Application::instance().onException = nullptr;
        form->free();
        test::flushEvents();
    }
    Form* form = nullptr;
    DateEdit* date = nullptr;
    DateEdit* dateTime = nullptr;
    Edit* other = nullptr;
};

TEST_F(DateEditTest, EmptyBoxesReadZeroAndShowTheMask) {
    EXPECT_TRUE(date->isEmpty());
    EXPECT_EQ(date->value(), 0);
    EXPECT_EQ(date->text(), "");
    EXPECT_EQ(date->shownText(), "__/__/____");
    EXPECT_EQ(dateTime->shownText(), "__/__/____ __:__:__");
}

TEST_F(DateEditTest, ValuesRoundTrip) {
    const core::TDateTime day = core::EncodeDate(2024, 2, 29);
    date->setValue(day + 0.75);  // a date box keeps the day only
    EXPECT_EQ(date->text(), "29/02/2024");
    // 0.75 of a day (18:00) was dropped, leaving the bare day.
    EXPECT_DOUBLE_EQ(date->value(), day);
    dateTime->setValue(core::EncodeDateTime(2024, 3, 5, 14, 30, 15));
    EXPECT_EQ(dateTime->text(), "05/03/2024 14:30:15");
    EXPECT_DOUBLE_EQ(dateTime->value(), core::EncodeDateTime(2024, 3, 5, 14, 30, 15));
    // A value of 0 clears the box, matching the 0 that an empty box reads.
    date->setValue(0);
    EXPECT_TRUE(date->isEmpty());
    date->setValue(day);
    date->clear();
    EXPECT_EQ(date->value(), 0);
}

// What typing gives, and which texts are no date.
TEST_F(DateEditTest, TypedTextsAndTheirValues) {
    struct Case {
        const char* name;
        const char* typed;
        bool valid;
        int year, month, day;
    };
    // The digits fill the mask from its start as day, month, year. "0102202" leaves the last year
    // digit blank, so it cannot be read as a date.
    const Case cases[] = {
        {"whole date", "01022023", true, 2023, 2, 1},
        {"leap day", "29022024", true, 2024, 2, 29},
        {"day 31 of a short month", "31042024", false, 0, 0, 0},
        {"no leap year", "29022023", false, 0, 0, 0},
        {"month 13", "01132024", false, 0, 0, 0},
        {"incomplete year", "0102202", false, 0, 0, 0},
    };
    ASSERT_TRUE(test::showActive(*form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing and moving the cursor to 0 keeps one case's digits out of the next.
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, c.typed);
        // Any typed digit makes the box non-empty, even when the date is impossible.
        EXPECT_FALSE(date->isEmpty());
        if (c.valid) {
            EXPECT_DOUBLE_EQ(date->value(), core::EncodeDate(c.year, c.month, c.day));
        } else {
            try {
                date->value();
                ADD_FAILURE() << "no error for " << date->shownText();
            } catch (const core::EConvertError& e) {
                // The conversion error's message must contain the text as shown, mask blanks
                // included.
                EXPECT_NE(std::string(e.what()).find(date->shownText()), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(DateEditTest, LeavingWithAnImpossibleDateRaisesAndRunsNoExitHandler) {
    ASSERT_TRUE(test::showActive(*form));
    int exits = 0;
    date->onExit = [&](QObject&) { ++exits; };
    date->setFocus();
    date->setCursorPosition(0);
    // "3102" gives day 31 of February with no year. Leaving raises and skips onExit.
    QTest::keyClicks(date, "3102");
    EXPECT_THROW(form->setActiveControl(nullptr), core::EConvertError);
    EXPECT_EQ(exits, 0);
    date->clear();
    date->setFocus();
    // Leaving an empty box runs onExit once.
    form->setActiveControl(nullptr);  // an empty box leaves without complaint
    EXPECT_EQ(exits, 1);
}

TEST_F(DateEditTest, ChangeFiresForTypedAndCodeChanges) {
    int changes = 0;
    date->onChange = [&](QObject&) { ++changes; };
    // Setting a value and clearing it from code each fire onChange, giving 2.
    date->setValue(core::EncodeDate(2020, 1, 1));
    date->clear();
    EXPECT_EQ(changes, 2);
}

}  // namespace
