/*
 * Checks the core text helpers: ASCII-only and Unicode case mapping, ASCII-only case-insensitive
 * comparison, trimming, line splitting and joining, bounded message prefixes, and conversion
 * between code page 1252 and UTF-8. Most tests run a table of cases in a loop. Each case's name or
 * input is streamed into the failure message, so a failing row can be identified.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// The ASCII variants change only A–Z and a–z, so multi-byte accented letters pass through
// untouched, as in "AçãO". The Unicode variants map them too.
TEST(CaseMapping, AsciiOnlyVersusUnicode) {
    EXPECT_EQ(UpperCaseAscii("ação"), "AçãO");
    EXPECT_EQ(LowerCaseAscii("AÇÃO Az"), "aÇÃo az");
    EXPECT_EQ(UpperCaseUnicode("ação é Ü"), "AÇÃO É Ü");
    EXPECT_EQ(LowerCaseUnicode("AÇÃO Ñ"), "ação ñ");
    EXPECT_EQ(UpperCaseAscii(""), "");
    EXPECT_EQ(UpperCaseUnicode(""), "");
}

TEST(SameText, IgnoresAsciiCaseOnly) {
    EXPECT_TRUE(SameText("Data_Base", "DATA_BASE"));
    EXPECT_TRUE(SameText("", ""));
    // Different lengths compare unequal even when the shorter text is a case-insensitive prefix of
    // the longer.
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_FALSE(SameText("ação", "AÇÃO"));  // accented letters are not folded
    EXPECT_FALSE(SameText("a[", "A{"));      // '[' and '{' are not a case pair
}

TEST(Trim, RemovesBlanksAndControlCharacters) {
    // Every byte up to ' ' counts as blank, so the control bytes \x01 and \x1f are stripped on the
    // right just as tab, CR and LF are on the left. A text made only of blanks trims to empty on
    // every side.
    const struct {
        const char* text;
        const char* both;
        const char* left;
        const char* right;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x \x01\x1f", "x", "x \x01\x1f", "\t\r\n x"},
        {"", "", "", ""},
        {" \t ", "", "", ""},
        {"\xc3\xa9", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9"},  // UTF-8 bytes are above ' ' and stay
    };
    for (const auto& c : cases) {
        // The cases carry no name, so streaming c.text identifies the failing row.
        EXPECT_EQ(Trim(c.text), c.both) << c.text;
        EXPECT_EQ(TrimLeft(c.text), c.left) << c.text;
        EXPECT_EQ(TrimRight(c.text), c.right) << c.text;
    }
}

TEST(SplitLines, AllLineBreaks) {
    using Lines = std::vector<std::string>;
    // A trailing break ends the last line rather than starting an empty one. So "a\n\n" gives one
    // empty line after "a", and "\r\n" alone gives a single empty line. CR LF is one break, but LF
    // CR is two.
    const struct {
        const char* name;
        const char* text;
        Lines expected;
    } cases[] = {
        {"empty", "", {}},
        {"one line", "abc", {"abc"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"trailing break adds nothing", "a\r\n", {"a"}},
        {"blank line kept", "a\r\n\r\nb", {"a", "", "b"}},
        {"two trailing breaks keep one empty line", "a\n\n", {"a", ""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"only a break", "\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.expected) << c.name;
    // JoinLines puts CR LF between lines by default, so it undoes SplitLines for text without a
    // trailing break. An empty list gives an empty string.
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb");
    EXPECT_EQ(JoinLines({"a", "b"}, ", "), "a, b");
    EXPECT_EQ(JoinLines({}), "");
}

TEST(MessagePrefix, CutsLongValuesAtACharacterBoundary) {
    // The limit counts bytes. A value within it is returned as is. A longer value is cut to at
    // most limit bytes, backed off so that a two-byte sequence is never split, and then "..." is
    // appended. With limit 4, "abc" plus a two-byte character would need bytes 4 and 5, so only
    // "abc" is kept.
    const struct {
        const char* name;
        std::string value;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"short value unchanged", "ORCL", 64, "ORCL"},
        {"exactly the limit unchanged", "abcd", 4, "abcd"},
        {"longer value cut", "abcdef", 4, "abcd..."},
        {"two-byte character not split",
         "abc\xC3\xA7"
         "de",
         4, "abc..."},
        {"two-byte character kept whole",
         "ab\xC3\xA7"
         "de",
         4, "ab\xC3\xA7..."},
        {"empty", "", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessagePrefix(c.value, c.limit), c.expected) << c.name;
    // A huge value gives a message of bounded size.
    EXPECT_EQ(MessagePrefix(std::string(1 << 20, 'x')).size(), 64u + 3u);
}

TEST(Cp1252, EveryByteRoundTrips) {
    // The string holds all 256 byte values, so every byte, undefined ones included, must map to
    // UTF-8 and back to itself.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, TheWindowsRange) {
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "€");
    EXPECT_EQ(Cp1252ToUtf8("\x85\x8a\x93\x94\x96\x97\x99\x9f"), "…Š“”–—™Ÿ");
    // The bytes the code page leaves undefined become the C1 control code point of the same value.
    // This is what lets them round-trip in the test above.
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
    EXPECT_EQ(Cp1252ToUtf8("a\xe7\xe3o \xa0"), "ação \u00a0");
    EXPECT_EQ(Utf8ToCp1252("ação €"), "a\xe7\xe3o \x80");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Each code point outside the code page becomes one '?', whatever its UTF-8 length, so the
    // four-byte emoji gives a single '?'.
    EXPECT_EQ(Utf8ToCp1252("Ω→x"), "??x");
    EXPECT_EQ(Utf8ToCp1252("\U0001F600"), "?");
    // Malformed UTF-8: a lone continuation byte, a truncated sequence, an overlong '/', a surrogate.
    EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");
    EXPECT_EQ(Utf8ToCp1252("a\xc3"), "a?");
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "??");
    EXPECT_EQ(Utf8ToCp1252("\xed\xa0\x80"), "???");
}

// Texts of the older programs reach the reports in their code page; UTF-8 stays as it is.
TEST(Cp1252, BytesThatAreNoUtf8AreReadInTheCodePage) {
    // ToValidUtf8 keeps each valid UTF-8 sequence and reads every other byte alone as a code page
    // 1252 character. The truncated, overlong and surrogate cases show invalid bytes decoded one
    // at a time instead of being replaced.
    const struct {
        const char* why;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"valid UTF-8 stays", "ação € \U0001F600", "ação € \U0001F600"},
        {"a Windows-1252 word", "A\xe7\xe3o", "Ação"},
        {"both in one text", "ação/a\xe7\xe3o", "ação/ação"},
        {"a truncated sequence at the end", "a\xc3", "aÃ"},
        {"an overlong '/' and a surrogate", "\xc0\xaf|\xed\xa0\x80", "À¯|í\u00a0€"},
        {"the Windows range", "\x93x\x94", "“x”"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure inside this loop body with the case's reason.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ToValidUtf8(c.bytes), c.utf8);
    }
}

}  // namespace
