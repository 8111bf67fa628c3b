#include <gtest/gtest.h>

#include "hostdb/SqlBlocks.h"
#include "platform/sql/Query.h"

using hostdb::SubstituiTexto;
using hostdb::SwitchTextBlocks;

namespace {

// Shorthands using "::" as the escape, so switched-off text shows each colon of the block doubled.
std::string off(const std::string& text, std::vector<std::string> names) {
    return SwitchTextBlocks(text, names, false, "::");
}

std::string on(const std::string& text, std::vector<std::string> names) {
    return SwitchTextBlocks(text, names, true, "::");
}

// While the markers are plain comments, the block's condition runs with :P_LINHA bound.
const std::string kLineBlock = "/*P_LINHA(I)*/ AND V.SEQUENCIAL_LINHA      = :P_LINHA /*P_LINHA(F)*/";

}  // namespace

// "aaaa" with "aa" to "a": the pair at 0 is replaced and the search resumes at 2, giving "aa".
// "ab" with "a" to "aa" gives "aab", because the search never looks inside inserted text.
TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char* name;
        std::string text, oldText, newText, expected;
    } cases[] = {
        {"overlapping pairs are taken once", "aaaa", "aa", "a", "aa"},
        {"three colons lose one", ":::", "::", ":", "::"},
        {"inserted text is not searched again", "ab", "a", "aa", "aab"},
        {"empty old text changes nothing", "abc", "", "x", "abc"},
        {"no occurrence", "abc", "z", "x", "abc"},
        {"case matters", "ABC abc", "abc", "x", "ABC x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(c.text, c.oldText, c.newText), c.expected) << c.name;
}

// The CR LF line ends outside the block pass through untouched.
TEST(AlternaBloco, SwitchingOffMakesOneCommentWithoutParameters) {
    const std::string text = "SELECT 1 FROM DUAL WHERE 1 = 1\r\n" + kLineBlock + "\r\n";
    const std::string switched = off(text, {"P_LINHA"});
    EXPECT_EQ(
        switched,
        "SELECT 1 FROM DUAL WHERE 1 = 1\r\n/*P_LINHA(R) AND V.SEQUENCIAL_LINHA      = ::P_LINHA P_LINHA(R)*/\r\n");
    EXPECT_EQ(on(switched, {"P_LINHA"}), text);
}

// Off turns ":=" into "::=" and a literal "::" into "::::", and on turns each "::" back into ":".
// So any content, colons included, survives the round trip.
TEST(AlternaBloco, OffThenOnRestoresAnyContentExactly) {
    struct Case {
        const char* name;
        std::string content, offContent;
    } cases[] = {
        {"assignment colon", " X := 1 ", " X ::= 1 "},
        {"literal double colon", " '::' ", " '::::' "},
        {"two parameters", " :A + :B ", " ::A + ::B "},
        {"empty content", "", ""},
    };
    for (const auto& c : cases) {
        const std::string live = "/*B(I)*/" + c.content + "/*B(F)*/";
        const std::string dead = off(live, {"B"});
        EXPECT_EQ(dead, "/*B(R)" + c.offContent + "B(R)*/") << c.name;
        EXPECT_EQ(on(dead, {"B"}), live) << c.name;
    }
}

// Switching off a block that is already off, switching on one that is live, and naming a block
// that is absent all return the text unchanged.
TEST(AlternaBloco, RepeatedSwitchAndUnknownNamesChangeNothing) {
    const std::string dead = off(kLineBlock, {"P_LINHA"});
    EXPECT_EQ(off(dead, {"P_LINHA"}), dead);
    EXPECT_EQ(on(kLineBlock, {"P_LINHA"}), kLineBlock);
    EXPECT_EQ(off(kLineBlock, {"P_CAMARA"}), kLineBlock);
    EXPECT_EQ(off(kLineBlock, {"p_linha"}), kLineBlock) << "names match with letter case";
}

// Colons outside the markers, like :A in both selects, keep their single form; both P blocks
// switch.
TEST(AlternaBloco, SwitchesEveryOccurrenceAndLeavesOutsideColonsAlone) {
    const std::string text =
        "SELECT :A FROM X WHERE 1=1 /*P(I)*/ AND B = :P /*P(F)*/\r\n"
        "UNION ALL SELECT :A FROM Y WHERE 1=1 /*P(I)*/ AND C = :P /*P(F)*/";
    const std::string dead = off(text, {"P"});
    EXPECT_EQ(dead,
              "SELECT :A FROM X WHERE 1=1 /*P(R) AND B = ::P P(R)*/\r\n"
              "UNION ALL SELECT :A FROM Y WHERE 1=1 /*P(R) AND C = ::P P(R)*/");
    EXPECT_EQ(on(dead, {"P"}), text);
}

TEST(AlternaBloco, SeveralNamesInOneCall) {
    const std::string text = "/*A(I)*/ :X /*A(F)*/ /*B(I)*/ :Y /*B(F)*/ /*C(I)*/ :Z /*C(F)*/";
    EXPECT_EQ(off(text, {"A", "C"}), "/*A(R) ::X A(R)*/ /*B(I)*/ :Y /*B(F)*/ /*C(R) ::Z C(R)*/");
}

// A name needs both of its markers; a lone start or end marker is left as written.
TEST(AlternaBloco, OnlyOneMarkerLeavesTheTextAsItIs) {
    const std::string startOnly = "/*A(I)*/ AND X = :X";
    const std::string endOnly = "AND X = :X /*A(F)*/";
    EXPECT_EQ(off(startOnly, {"A"}), startOnly);
    EXPECT_EQ(off(endOnly, {"A"}), endOnly);
}

TEST(AlternaBloco, EndMarkerBeforeStartMarkerLeavesThatNameAndGoesOn) {
    // A broken text must not hang the switch; the other names are still switched.
    const std::string text = "/*A(F)*/ :X /*A(I)*/ /*B(I)*/ :Y /*B(F)*/";
    // A's end marker comes before its start, so A stays as written and B is still switched.
    EXPECT_EQ(off(text, {"A", "B"}), "/*A(F)*/ :X /*A(I)*/ /*B(R) ::Y B(R)*/");
}

// With "**" as the escape, each colon in the block becomes "**" rather than "::".
TEST(AlternaBloco, StarEscapeOfTheSecondPlugin) {
    const std::string dead = SwitchTextBlocks(kLineBlock, {"P_LINHA"}, false, "**");
    EXPECT_EQ(dead, "/*P_LINHA(R) AND V.SEQUENCIAL_LINHA      = **P_LINHA P_LINHA(R)*/");
    EXPECT_EQ(SwitchTextBlocks(dead, {"P_LINHA"}, true, "**"), kLineBlock);
}

namespace {

// A query switched over and over, as a report reopens a box list per row, always gets the text the plain
// switch gives and the parameters of that text, whichever combination came before.
TEST(AlternaBlocoSQL, RepeatedSwitchesOfAQueryGiveThePlainSwitchText) {
    // One parameter outside any block stays live throughout; P_LINHA and P_CAMARA live only inside
    // their blocks.
    const std::string base = "SELECT * FROM V WHERE V.E = :P_EMPRESA\r\n" + kLineBlock +
                             "\r\n/*P_CAMARA(I)*/ AND V.C = :P_CAMARA /*P_CAMARA(F)*/\r\n";
    const std::vector<std::string> all = {"P_LINHA", "P_CAMARA"};
    // The list revisits earlier states, so each step starts from whatever the one before left in
    // the query.
    const std::vector<std::vector<std::string>> combinations = {{}, {"P_LINHA"}, {"P_CAMARA"}, all, {"P_LINHA"}, {}};
    sql::Query query{"Data_Base"};
    query.setSqlText(base);
    for (int round = 0; round < 2; ++round)
        for (const auto& live : combinations) {
            // The value is set before the text is rewritten, and the check below shows the rewrite
            // keeps it.
            query.paramByName("P_EMPRESA").setAsInteger(round);
            // Each step first switches every block off, then turns the live ones back on. The
            // expected text is derived from base, so any drift across rounds would show.
            hostdb::AlternaBlocoSQL(query, all, false, "**");
            if (!live.empty())
                hostdb::AlternaBlocoSQL(query, live, true, "**");
            const std::string expected = SwitchTextBlocks(SwitchTextBlocks(base, all, false, "**"), live, true, "**");
            EXPECT_EQ(query.sqlText(), expected);
            std::vector<std::string> names;
            for (int i = 0; i < query.paramCount(); ++i)
                names.push_back(query.param(i).name());
            // Expected order: P_EMPRESA first, then the live names in the order of all, which is
            // also their order in the text.
            std::vector<std::string> wanted = {"P_EMPRESA"};
            for (const auto& name : all)
                if (std::find(live.begin(), live.end(), name) != live.end())
                    wanted.push_back(name);
            EXPECT_EQ(names, wanted);
            EXPECT_EQ(query.paramByName("P_EMPRESA").value(), core::Variant::integer(round, core::varInteger));
        }
}

}  // namespace
