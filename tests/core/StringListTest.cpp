/*
 * Tests StringList, a list of lines read from text broken at CRLF, LF or CR and written back with
 * CRLF after every line. Lines of the form name=value are looked up by name, ignoring case, and
 * the first match wins. An out-of-range insert or remove throws core::Exception carrying the
 * index, while nameAt throws std::out_of_range.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Connection parameters as the host writes them.
class Params : public ::testing::Test {
protected:
    // Five lines with all three kinds of break, a name repeated in a different case, a value
    // holding '=' and a line with no '='.
    StringList list{"SERVER=base.db\r\nuser_name=kirvo\nPassword=x=y\rServer=second\r\nREADONLY\r\n"};
};

TEST_F(Params, ReadsLinesAtEveryBreak) {
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list[0], "SERVER=base.db");
    EXPECT_EQ(list[4], "READONLY");
}

TEST_F(Params, ValuesByNameFirstOccurrenceWins) {
    EXPECT_EQ(list.value("server"), "base.db");
    EXPECT_EQ(list.value("User_Name"), "kirvo");
    EXPECT_EQ(list.value("PASSWORD"), "x=y");  // only the first '=' separates
    EXPECT_EQ(list.value("missing"), "");
    EXPECT_EQ(list.indexOfName("Server"), 0);
    EXPECT_EQ(list.indexOfName("missing"), -1);
}

TEST_F(Params, LineWithoutEqualsIsAllName) {
    EXPECT_EQ(list.indexOfName("readonly"), 4);
    EXPECT_EQ(list.nameAt(4), "READONLY");
    EXPECT_EQ(list.valueAt(4), "");
    EXPECT_EQ(list.nameAt(2), "Password");
    EXPECT_EQ(list.valueAt(2), "x=y");
}

// setValue keeps the first match's position but writes the name as given. An unknown name is
// appended with its value, even an empty one.
TEST_F(Params, SetValueReplacesTheFirstOrAppends) {
    list.setValue("server", "other.db");
    EXPECT_EQ(list[0], "server=other.db");
    EXPECT_EQ(list[3], "Server=second");
    list.setValue("ROLE", "");
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(list[5], "ROLE=");
    EXPECT_EQ(list.indexOfName("role"), 5);
}

TEST_F(Params, TextEndsEveryLineWithCrLf) {
    EXPECT_EQ(list.text(), "SERVER=base.db\r\nuser_name=kirvo\r\nPassword=x=y\r\nServer=second\r\nREADONLY\r\n");
    EXPECT_EQ(StringList(list.text()).lines(), list.lines());
}

// Empty text gives no lines. A trailing break ends the last line without adding an empty one, so
// "a\r\n\r\n" is two lines.
TEST(StringList, EmptyAndBlankLines) {
    StringList list;
    EXPECT_EQ(list.text(), "");
    list.setText("");
    EXPECT_EQ(list.count(), 0);
    list.setText("\r\n");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0], "");
    list.setText("a\r\n\r\n");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(), "a\r\n\r\n");
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// Inserting at the count appends, as with index 2 here; index 5 is past the end.
TEST(StringList, InsertAndRemoveCheckTheIndex) {
    StringList list;
    list.add("b");
    list.insert(0, "a");
    list.insert(2, "c");
    EXPECT_EQ(list.text(), "a\r\nb\r\nc\r\n");
    list.remove(1);
    EXPECT_EQ(list.text(), "a\r\nc\r\n");
    try {
        list.insert(5, "x");
        FAIL() << "inserted past the end";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(list.insert(-1, "x"), Exception);
    EXPECT_THROW(list.remove(2), Exception);
    EXPECT_THROW(list.nameAt(2), std::out_of_range);
    EXPECT_EQ(list.count(), 2);
}

}  // namespace
