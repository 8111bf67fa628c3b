/*
 * Tests the cursor, lookup and value rules of sql::Dataset through an in-memory subclass whose
 * open hands fixed columns and rows to setResult. Each test builds a MemoryDataset, opens it and
 * then checks one area: recNo/bof/eof after moves and bookmarks, reads and edits by position,
 * close and reopen, suffixes for repeated column names, type coercion when the result is set, and
 * the string, number, date and display readers of a field. Cursor checks go through expectCursor,
 * so recNo, bof and eof are always compared together.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Dataset.h"

namespace {

using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
using Rows = std::vector<std::vector<core::Variant>>;

// A dataset filled from memory, the way a buffered copy fills itself.
class MemoryDataset : public sql::Dataset {
public:
    // Columns and rows are kept after open, so a later open after close replays the same result.
    MemoryDataset(Columns columns, Rows rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}
    // setResult runs before afterOpen, so a result it refuses (rows of the wrong width) throws
    // before the handler can run.
    void open() override {
        setResult(columns_, rows_);
        if (afterOpen)
            afterOpen(*this);
    }

private:
    Columns columns_;
    Rows rows_;
};

// One Float column CODIGO holding 1, 2 and 3, so row index n holds n + 1.
MemoryDataset threeRows() {
    return MemoryDataset({{"CODIGO", sql::FieldType::Float}},
                         {{core::Variant(1.0)}, {core::Variant(2.0)}, {core::Variant(3.0)}});
}

struct CursorState {
    int recNo;
    bool bof;
    bool eof;
};

void expectCursor(const sql::Dataset& d, CursorState s) {
    EXPECT_EQ(d.recNo(), s.recNo);
    EXPECT_EQ(d.bof(), s.bof);
    EXPECT_EQ(d.eof(), s.eof);
}

// An open but empty result has no current row: recNo is -1 and both bof and eof are true.
TEST(DatasetCursor, EmptyResultHasBothEndsAndNoRow) {
    MemoryDataset d({{"A", sql::FieldType::String}}, {});
    d.open();
    EXPECT_TRUE(d.active());
    EXPECT_TRUE(d.isEmpty());
    expectCursor(d, {-1, true, true});
    // Each move is a no-op on zero rows and leaves the cursor as it was.
    d.next();
    d.prior();
    d.last();
    d.first();
    d.moveTo(0);
    expectCursor(d, {-1, true, true});
    // The field exists without a row; it reads as null, and asString gives an empty string.
    EXPECT_TRUE(d.fieldByName("A").isNull());
    EXPECT_EQ(d.fieldByName("A").asString(), "");
}

TEST(DatasetCursor, WalksThreeRowsLikeTheLibraryDataset) {
    MemoryDataset d = threeRows();
    int scrolls = 0;
    // The handler is set before open, so the move to the first row on open is counted too.
    d.afterScroll = [&](sql::Dataset&) { ++scrolls; };
    d.open();
    expectCursor(d, {0, true, false});

    std::vector<double> seen;
    // The lowercase name finds CODIGO, so field lookup ignores case.
    for (d.first(); !d.eof(); d.next())
        seen.push_back(d.fieldByName("codigo").asFloat());
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
    expectCursor(d, {2, false, true});  // next on the last row sets eof and stays there

    d.next();  // at eof nothing moves and nothing fires
    // The count is taken after one next at eof, so the following next proves a blocked move fires
    // nothing.
    const int atEof = scrolls;
    d.next();
    EXPECT_EQ(scrolls, atEof);
    expectCursor(d, {2, false, true});

    d.prior();
    expectCursor(d, {1, false, false});
    d.prior();
    d.prior();  // prior on the first row sets bof and stays
    expectCursor(d, {0, true, false});

    d.last();
    expectCursor(d, {2, false, true});
    d.first();
    expectCursor(d, {0, true, false});
}

// The handler is set after open, so the scroll from opening is not counted.
TEST(DatasetCursor, MoveToAndBookmarks) {
    MemoryDataset d = threeRows();
    d.open();
    int scrolls = 0;
    d.afterScroll = [&](sql::Dataset&) { ++scrolls; };
    d.moveTo(1);
    expectCursor(d, {1, false, false});
    const auto mark = d.bookmark();
    // Out-of-range targets are clamped: 10 goes to the last index 2 with eof, and -4 goes to 0
    // with bof.
    d.moveTo(10);
    expectCursor(d, {2, false, true});
    d.moveTo(-4);
    expectCursor(d, {0, true, false});
    d.gotoBookmark(mark);
    expectCursor(d, {1, false, false});
    // Row 1 holds 2.0, and asInteger returns 2.
    EXPECT_EQ(d.fieldByName("CODIGO").asInteger(), 2);
    // Four moves fire one scroll each: moveTo(1), moveTo(10), moveTo(-4) and gotoBookmark.
    EXPECT_EQ(scrolls, 4);
}

TEST(Dataset, ValuesByPositionAndInMemoryEdits) {
    MemoryDataset d = threeRows();
    d.open();
    EXPECT_EQ(d.valueAt(2, 0), core::Variant(3.0));
    // An in-memory edit stores the Variant as given; a boolean stays a boolean in a Float column,
    // because coercion happens only in setResult.
    d.setValueAt(2, 0, core::Variant(true));
    EXPECT_EQ(d.valueAt(2, 0), core::Variant(true));
    // Both indexes are bounds-checked: row 3 of three rows and column 1 of one column both throw.
    EXPECT_THROW(d.valueAt(3, 0), core::EDatabaseError);
    EXPECT_THROW(d.valueAt(0, 1), core::EDatabaseError);
    EXPECT_THROW(d.setValueAt(-1, 0, core::Variant(1)), core::EDatabaseError);
    EXPECT_THROW(d.field(1), core::EDatabaseError);
}

TEST(Dataset, UnknownFieldNamesTheField) {
    MemoryDataset d = threeRows();
    d.open();
    // findField reports a missing name with nullptr, while fieldByName throws an error that quotes
    // the name.
    EXPECT_EQ(d.findField("NOPE"), nullptr);
    try {
        d.fieldByName("NOPE");
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'NOPE' not found");
    }
}

// close empties fields and rows and resets the cursor to the empty state; open fills them again
// from the kept data.
TEST(Dataset, CloseClearsRowsAndFieldsAndReopenRefills) {
    MemoryDataset d = threeRows();
    d.open();
    d.close();
    EXPECT_FALSE(d.active());
    EXPECT_EQ(d.fieldCount(), 0);
    EXPECT_EQ(d.recordCount(), 0);
    expectCursor(d, {-1, true, true});
    d.open();
    EXPECT_EQ(d.recordCount(), 3);
    expectCursor(d, {0, true, false});
}

// Names collide without regard to case. "a" meets "A" and becomes "a_1", keeping its own spelling.
// "A_1" then meets "a_1" and becomes "A_1_1".
TEST(Dataset, RepeatedColumnNamesGetASuffix) {
    MemoryDataset d({{"A", sql::FieldType::Float}, {"a", sql::FieldType::Float}, {"A_1", sql::FieldType::Float}},
                    {{core::Variant(1.0), core::Variant(2.0), core::Variant(3.0)}});
    d.open();
    EXPECT_EQ(d.field(0).fieldName(), "A");
    EXPECT_EQ(d.field(1).fieldName(), "a_1");
    EXPECT_EQ(d.field(2).fieldName(), "A_1_1");
    // The lookup for "A_1" matches field 1 ("a_1"), which holds 2.
    EXPECT_EQ(d.fieldByName("A_1").asFloat(), 2);
}

TEST(Dataset, RowOfTheWrongWidthIsRefused) {
    // One value for two columns: open throws, and the dataset stays inactive.
    MemoryDataset d({{"A", sql::FieldType::Float}, {"B", sql::FieldType::Float}}, {{core::Variant(1.0)}});
    EXPECT_THROW(d.open(), core::EDatabaseError);
    EXPECT_FALSE(d.active());
}

// Values are brought to their field's type once, when the result is set: grids and reports read valueAt.
TEST(Dataset, ValuesTakeTheirFieldsType) {
    // Each value is coerced to its column's type. int64 10 becomes a double. 2.0 becomes the
    // integer 2. 45000.5 becomes a date. int64 12 becomes the text "12". The Date column cuts
    // 45000.5 down to the day 45000.
    MemoryDataset d({{"F", sql::FieldType::Float},
                     {"I", sql::FieldType::Integer},
                     {"D", sql::FieldType::DateTime},
                     {"S", sql::FieldType::String},
                     {"DAY", sql::FieldType::Date}},
                    {{core::Variant(int64_t{10}), core::Variant(2.0), core::Variant(45000.5),
                      core::Variant(int64_t{12}), core::Variant(45000.5)}});
    d.open();
    EXPECT_EQ(d.valueAt(0, 0).type(), core::varDouble);
    EXPECT_EQ(d.valueAt(0, 1), core::Variant::integer(2, core::varInteger));
    EXPECT_EQ(d.valueAt(0, 2), core::Variant::date(45000.5));
    EXPECT_EQ(d.valueAt(0, 3), core::Variant("12"));
    EXPECT_EQ(d.valueAt(0, 4), core::Variant::date(45000));
    EXPECT_EQ(d.fieldByName("F").value().type(), core::varDouble);
}

struct AsStringCase {
    const char* name;
    sql::FieldType type;
    core::Variant value;
    std::string expected;
};

// asString uses a decimal comma with no trailing zeros. Dates print as dd/mm/yyyy, with a time
// only when it is not midnight. A Date field never shows the time. Blob bytes, including a NUL,
// come back unchanged.
TEST(Field, AsStringByType) {
    const double day = core::EncodeDate(2024, 3, 5);
    const AsStringCase cases[] = {
        {"null float", sql::FieldType::Float, core::Variant::null(), ""},
        {"null date", sql::FieldType::DateTime, core::Variant::null(), ""},
        {"null text", sql::FieldType::String, core::Variant::null(), ""},
        {"whole number without decimals", sql::FieldType::Float, core::Variant(10.0), "10"},
        {"decimal comma", sql::FieldType::Float, core::Variant(2.5), "2,5"},
        {"negative", sql::FieldType::Float, core::Variant(-0.125), "-0,125"},
        {"integer stored as int64", sql::FieldType::Float, core::Variant(int64_t{42}), "42"},
        {"integer field", sql::FieldType::Integer, core::Variant(int64_t{-7}), "-7"},
        {"date at midnight", sql::FieldType::DateTime, core::Variant(day), "05/03/2024"},
        {"date with time", sql::FieldType::DateTime, core::Variant(day + core::EncodeTime(13, 4, 5)),
         "05/03/2024 13:04:05"},
        {"date field drops the time", sql::FieldType::Date, core::Variant(day + 0.5), "05/03/2024"},
        {"text as is", sql::FieldType::String, core::Variant("Açougue 1,5"), "Açougue 1,5"},
        {"blob bytes", sql::FieldType::Blob, core::Variant::bytes(std::string("B\0M", 3)), std::string("B\0M", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataset d({{"X", c.type}}, {{c.value}});
        d.open();
        EXPECT_EQ(d.fieldByName("X").asString(), c.expected);
    }
}

// Text is parsed with a decimal comma, so "1,25" reads as 1.25. A null reads as 0. asInteger
// rounds half to even: 2.5 gives 2, -3.5 gives -4, and -2.7 gives -3.
TEST(Field, NumericReadsAndConversionErrors) {
    MemoryDataset d({{"N", sql::FieldType::Float}, {"T", sql::FieldType::String}, {"Z", sql::FieldType::Float}},
                    {{core::Variant(2.5), core::Variant("1,25"), core::Variant::null()},
                     {core::Variant(-3.5), core::Variant("abc"), core::Variant(-2.7)}});
    d.open();
    EXPECT_EQ(d.fieldByName("T").asFloat(), 1.25);
    EXPECT_EQ(d.fieldByName("Z").asFloat(), 0);
    EXPECT_EQ(d.fieldByName("Z").asInteger(), 0);
    EXPECT_EQ(d.fieldByName("N").asInteger(), 2);  // rounds half to even, as the library's Round
    d.next();
    EXPECT_EQ(d.fieldByName("N").asInteger(), -4);
    EXPECT_EQ(d.fieldByName("Z").asInteger(), -3);
    // Text that is not a number or date, here "abc", makes all three readers throw EConvertError.
    EXPECT_THROW(d.fieldByName("T").asFloat(), core::EConvertError);
    EXPECT_THROW(d.fieldByName("T").asInteger(), core::EConvertError);
    EXPECT_THROW(d.fieldByName("T").asDateTime(), core::EConvertError);
}

TEST(Field, DateReads) {
    const double moment = core::EncodeDateTime(2023, 12, 31, 23, 59, 59);
    MemoryDataset d({{"D", sql::FieldType::DateTime}, {"T", sql::FieldType::String}},
                    {{core::Variant(moment), core::Variant("01/02/2024")}});
    d.open();
    EXPECT_DOUBLE_EQ(d.fieldByName("D").asDateTime(), moment);
    EXPECT_EQ(d.fieldByName("D").value().type(), core::varDate);
    // Text dates are read day first, so "01/02/2024" is 1 February 2024.
    EXPECT_DOUBLE_EQ(d.fieldByName("T").asDateTime(), core::EncodeDate(2024, 2, 1));
}

TEST(Field, DisplayTextAppliesTheDisplayFormat) {
    const double moment = core::EncodeDateTime(2024, 3, 5, 8, 30, 0);
    MemoryDataset d(
        {{"PESO", sql::FieldType::Float}, {"DATA", sql::FieldType::DateTime}, {"NOME", sql::FieldType::String}},
        {{core::Variant(1234.5), core::Variant(moment), core::Variant("x")},
         {core::Variant::null(), core::Variant::null(), core::Variant::null()}});
    d.open();
    // With no format, displayText matches asString.
    EXPECT_EQ(d.fieldByName("PESO").displayText(), "1234,5");
    // displayFormat is set on the field reached by fieldByName, and it stays set when the cursor
    // moves to the next row.
    d.fieldByName("PESO").displayFormat = "#,##0.000";
    d.fieldByName("DATA").displayFormat = "dd/mm/yy hh:nn";
    d.fieldByName("NOME").displayFormat = "0.00";
    // "#,##0.000" puts a dot between thousands and a comma before three decimals, so 1234.5 shows
    // as "1.234,500".
    EXPECT_EQ(d.fieldByName("PESO").displayText(), "1.234,500");
    EXPECT_EQ(d.fieldByName("DATA").displayText(), "05/03/24 08:30");
    // A numeric format on a String field leaves the text unchanged.
    EXPECT_EQ(d.fieldByName("NOME").displayText(), "x");
    d.next();
    // Null values show as empty strings whatever the format.
    EXPECT_EQ(d.fieldByName("PESO").displayText(), "");
    EXPECT_EQ(d.fieldByName("DATA").displayText(), "");
}

}  // namespace
