/*
 * Tests how sql::Query holds its SQL as lines and reparses its parameter list after every change
 * to the text, mostly without touching a database. Covers joining lines with CRLF and line edits,
 * the order of discovered parameters and merged duplicates, which values survive a rewrite,
 * rewrite caching by text and key, lookup errors, the Variant types from Param setters, and open
 * against a database name that is not registered.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sql/Query.h"

namespace {

// Names are collected in index order, which is the order of first appearance in the text.
std::vector<std::string> paramNames(sql::Query& query) {
    std::vector<std::string> names;
    for (int i = 0; i < query.paramCount(); ++i)
        names.push_back(query.param(i).name());
    return names;
}

TEST(QueryParams, TextIsTheLinesEachFollowedByCrLf) {
    sql::Query query{"Data_Base"};
    query.addLine("SELECT * FROM T");
    query.addLine("WHERE A = :A");
    EXPECT_EQ(query.sqlText(), "SELECT * FROM T\r\nWHERE A = :A\r\n");
    query.insertLine(1, "/* Clausula WHERE */");
    query.deleteLine(0);
    EXPECT_EQ(query.sqlText(), "/* Clausula WHERE */\r\nWHERE A = :A\r\n");
    // With two lines, index 2 is out of range for deleteLine, and -1 is out of range for
    // insertLine; both throw.
    EXPECT_THROW(query.deleteLine(2), core::EDatabaseError);
    EXPECT_THROW(query.insertLine(-1, "x"), core::EDatabaseError);
}

TEST(QueryParams, EveryKindOfTextChangeParsesAgain) {
    sql::Query query{"Data_Base"};
    query.setSqlText("SELECT :A FROM DUAL");
    EXPECT_EQ(paramNames(query), std::vector<std::string>{"A"});
    query.addLine("WHERE :B = 1");
    EXPECT_EQ(paramNames(query), (std::vector<std::string>{"A", "B"}));
    query.insertLine(0, "-- :C stays a comment");
    query.insertLine(0, "/* */ :D");
    EXPECT_EQ(paramNames(query), (std::vector<std::string>{"D", "A", "B"}));
    query.deleteLine(0);
    EXPECT_EQ(paramNames(query), (std::vector<std::string>{"A", "B"}));
    core::StringList lines;
    // :X and :x are one parameter; the first spelling is kept.
    lines.add("SELECT :X, :x, :Y");
    query.setSql(lines);
    EXPECT_EQ(paramNames(query), (std::vector<std::string>{"X", "Y"}));
    query.clearSql();
    EXPECT_EQ(query.paramCount(), 0);
}

// The optional-block switch rewrites the whole text after values were set: a parameter whose name is still
// in the text keeps its value, one whose block was switched off (its colons doubled) is dropped.
TEST(QueryParams, ValuesSurviveTextChangesWhileTheNameRemains) {
    sql::Query query{"Data_Base"};
    query.setSqlText(
        "SELECT * FROM V WHERE V.EMPRESA = :P_EMPRESA\r\n"
        "/*P_LINHA(I)*/ AND V.SEQUENCIAL_LINHA = :P_LINHA /*P_LINHA(F)*/");
    query.paramByName("P_EMPRESA").setValue(core::Variant(3.0));
    // Parameter lookup ignores case, so "p_linha" finds P_LINHA.
    query.paramByName("p_linha").setValue(core::Variant(7.0));

    // Adding a line reparses the text, but both names remain, so both values stay.
    query.addLine("ORDER BY 1");
    EXPECT_EQ(query.paramByName("P_LINHA").value(), core::Variant(7.0));
    EXPECT_EQ(query.paramByName("P_EMPRESA").value(), core::Variant(3.0));

    query.setSqlText(
        "SELECT * FROM V WHERE V.EMPRESA = :P_EMPRESA\r\n"
        "/*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA P_LINHA(R)*/");
    // Inside the switched-off block the colons are doubled (::P_LINHA), so only P_EMPRESA is
    // found.
    EXPECT_EQ(paramNames(query), std::vector<std::string>{"P_EMPRESA"});
    EXPECT_EQ(query.findParam("P_LINHA"), nullptr);
    EXPECT_EQ(query.paramByName("P_EMPRESA").value(), core::Variant(3.0));

    // Back on: the name returns without the value it had before it left.
    query.setSqlText(
        "SELECT * FROM V WHERE V.EMPRESA = :P_EMPRESA\r\n"
        "/*P_LINHA(I)*/ AND V.SEQUENCIAL_LINHA = :P_LINHA /*P_LINHA(F)*/");
    EXPECT_TRUE(query.paramByName("P_LINHA").isNull());
    EXPECT_EQ(query.paramByName("P_EMPRESA").value(), core::Variant(3.0));
}

// A rewrite is a function of the text: the query makes each one once per text and key, and a text reached
// again, by a rewrite or set whole, has the same parameters with the values the rules give them.
TEST(QueryParams, RewritesAreMadeOncePerTextAndKey) {
    sql::Query query{"Data_Base"};
    query.setSqlText("SELECT :A FROM T /*B*/ WHERE X = :B");
    int made = 0;
    const auto dropB = [&](const std::string& text) {
        ++made;
        return text.substr(0, text.find("/*B*/")) + "/*B*/";
    };
    const auto addC = [&](const std::string& text) {
        ++made;
        return text.substr(0, text.size() - 2) + " AND Y = :C";
    };
    query.paramByName("A").setAsInteger(1);
    query.paramByName("B").setAsInteger(2);
    for (int round = 0; round < 3; ++round) {
        query.rewriteSql("drop", dropB);
        EXPECT_EQ(query.sqlText(), "SELECT :A FROM T /*B*/\r\n");
        EXPECT_EQ(paramNames(query), std::vector<std::string>{"A"});
        query.rewriteSql("add", addC);
        EXPECT_EQ(query.sqlText(), "SELECT :A FROM T /*B*/ AND Y = :C\r\n");
        EXPECT_EQ(paramNames(query), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(query.paramByName("A").value(), core::Variant::integer(1, core::varInteger));
        // C is null again in every round: the setSqlText in the previous round dropped C because
        // its text has no :C.
        EXPECT_TRUE(query.paramByName("C").isNull()) << "round " << round;
        query.paramByName("C").setAsInteger(3);
        query.setSqlText("SELECT :A FROM T /*B*/ WHERE X = :B");
        // B was dropped by the "drop" rewrite, so it comes back null and has to be set again.
        EXPECT_TRUE(query.paramByName("B").isNull());
        query.paramByName("B").setAsInteger(2);
    }
    // Three rounds produce only two calls: one for each key on its text. Later rounds reuse the
    // stored results.
    EXPECT_EQ(made, 2);

    // The same key on another text is another rewrite; a text edited line by line is one too.
    query.addLine("-- more");
    query.rewriteSql("drop", dropB);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(query.sqlText(), "SELECT :A FROM T /*B*/\r\n");
    // The rewritten text is stored as lines, here one line without its CRLF.
    EXPECT_EQ(query.sql().lines(), std::vector<std::string>{"SELECT :A FROM T /*B*/"});
}

TEST(QueryParams, ValueSurvivesAChangeOfSpelling) {
    sql::Query query{"Data_Base"};
    query.setSqlText("WHERE A = :Chave");
    query.paramByName("CHAVE").setAsInteger(4);
    query.setSqlText("WHERE A = :CHAVE");
    // The value is carried to the new spelling, and the name takes the spelling in the current
    // text.
    EXPECT_EQ(query.param(0).name(), "CHAVE");
    EXPECT_EQ(query.param(0).value(), core::Variant::integer(4, core::varInteger));
}

TEST(QueryParams, UnknownParameterNamesTheName) {
    sql::Query query{"Data_Base"};
    query.setSqlText("SELECT :A FROM DUAL");
    try {
        query.paramByName("WordSearch");
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'WordSearch' not found");
    }
}

TEST(QueryParams, SettersGiveTheVariantTypes) {
    sql::Param p("P");
    EXPECT_TRUE(p.isNull());
    p.setAsDate(45000.75);
    // setAsDate keeps only the start of the day, rounding down: 45000.75 gives 45000.
    EXPECT_EQ(p.value(), core::Variant::date(45000));
    p.setAsDate(-1.25);  // before 1899-12-30: still the start of the day
    // The value is rounded down, not toward zero, so -1.25 gives -2.
    EXPECT_EQ(p.value(), core::Variant::date(-2));
    p.setAsDateTime(45000.75);
    EXPECT_EQ(p.value(), core::Variant::date(45000.75));
    p.setAsInteger(5);
    EXPECT_EQ(p.value().type(), core::varInteger);
    p.setAsFloat(5);
    EXPECT_EQ(p.value().type(), core::varDouble);
    p.setAsString("x");
    EXPECT_EQ(p.value().type(), core::varUString);
    p.clear();
    EXPECT_TRUE(p.isNull());
}

TEST(QueryParams, OpenWithoutADatabaseNamesIt) {
    sql::Query query("No_Such_Base");
    query.setSqlText("SELECT 1 FROM DUAL");
    try {
        query.open();
        FAIL() << "no error";
    } catch (const core::EDatabaseError& e) {
        // The error message contains the database name that was asked for, and the query stays
        // closed.
        EXPECT_NE(std::string(e.what()).find("No_Such_Base"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(query.active());
}

}  // namespace
