// The component pack's translation file: what a good file gives, each way a file can be malformed,
// and the two encodings it is read in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "stockplugin/PackLocalizer.h"
#include "tests/support/ScratchFolder.h"

using namespace stockplugin;

namespace {

// The shared good file: a comment line, a [Languages] list of three names and one section for each
// name; its FilterTitle line carries spaces and a second "=" to show where a key ends and its text
// begins.
const std::string threeLanguages =
    "; the pack's texts\n"
    "[Languages]\n"
    "Portuguese\n"
    "Spanish\n"
    "English\n"
    "\n"
    "[Portuguese]\n"
    "GridGroupByBox=Arraste um cabeçalho aqui\n"
    "[Spanish]\n"
    "GridGroupByBox=Arrastre un encabezado aquí\n"
    "FilterTitle = Filtro=personalizado\n"
    "[English]\n"
    "GridGroupByBox=Drag a column header here\n";

// A path that does not exist is not an error: loadOptionalFile returns quietly, languageIndex
// stays -1, and every lookup hands back the default passed to it.
TEST(PackLocalizer, AMissingFileLeavesItInactive) {
    testsupport::ScratchFolder folder;
    PackLocalizer localizer;
    localizer.loadOptionalFile(folder.path() + "/traducaodevexpress.ini");
    EXPECT_FALSE(localizer.active());
    EXPECT_EQ(localizer.languageIndex(), -1);
    EXPECT_EQ(localizer.text("GridGroupByBox", "built-in"), "built-in");
}

TEST(PackLocalizer, TheSecondListedLanguageIsSelected) {
    testsupport::ScratchFolder folder;
    PackLocalizer localizer;
    localizer.loadOptionalFile(folder.write("t.ini", threeLanguages));

    EXPECT_TRUE(localizer.active());
    EXPECT_EQ(localizer.languages(), (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
    // The index counts from zero, so 1 is the second name of the list, Spanish, even though
    // Portuguese comes first in the file.
    EXPECT_EQ(localizer.languageIndex(), 1);
    EXPECT_EQ(localizer.languageName(), "Spanish");
    EXPECT_EQ(localizer.text("GridGroupByBox", "built-in"), "Arrastre un encabezado aquí");
    // The key ends at the first "=", the text keeps everything after it.
    EXPECT_EQ(localizer.text("FilterTitle", "built-in"), " Filtro=personalizado");
    // A key missing from the selected section falls back to the caller's default, not to another
    // language's text.
    EXPECT_EQ(localizer.text("Untranslated", "built-in"), "built-in");
}

// With a single listed language there is no second one, so index 0 is taken.
TEST(PackLocalizer, AFileWithOneLanguageSelectsIt) {
    testsupport::ScratchFolder folder;
    PackLocalizer localizer;
    localizer.loadOptionalFile(folder.write("t.ini", "[Languages]\nEnglish\n[English]\nK=v\n"));
    EXPECT_EQ(localizer.languageIndex(), 0);
    EXPECT_EQ(localizer.text("K", ""), "v");
}

TEST(PackLocalizer, ReadsUtf8WithOrWithoutItsMarkAndWindows1252Otherwise) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The same key and text in three byte forms: plain UTF-8, UTF-8 behind its byte-order mark,
    // and a byte that is not valid UTF-8, which makes the whole file read as Windows-1252; each
    // must give the same text.
    const Case cases[] = {
        {"UTF-8", "[Languages]\nPortuguese\nSpanish\n[Portuguese]\n[Spanish]\nK=Espa\xC3\xB1ol\n"},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF[Languages]\nPortuguese\nSpanish\n[Portuguese]\n[Spanish]\nK=Espa\xC3\xB1ol\n"},
        {"Windows-1252", "[Languages]\nPortuguese\nSpanish\n[Portuguese]\n[Spanish]\nK=Espa\xF1ol\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder folder;
        PackLocalizer localizer;
        localizer.loadOptionalFile(folder.write("t.ini", c.bytes));
        EXPECT_EQ(localizer.text("K", ""), "Español");
    }
}

TEST(PackLocalizer, AMalformedFileRaisesNamingTheFileAndTheLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"text before a section", "K=v\n[Languages]\nSpanish\n[Spanish]\n", "line 1: text before the first section"},
        {"unclosed header", "[Languages\nSpanish\n", "line 1: a section header must end with ']'"},
        {"nameless section", "[Languages]\nSpanish\n[ ]\n", "line 3: a section needs a name"},
        {"section twice", "[Languages]\nSpanish\n[Spanish]\n[spanish]\n",
         "line 4: the section [spanish] is given twice"},
        {"no language list", "[Spanish]\nK=v\n", "the [Languages] section is missing"},
        {"empty language list", "[Languages]\n[Spanish]\n", "line 1: the [Languages] section lists no language"},
        {"key in the language list", "[Languages]\n1=Spanish\n", "line 2: the [Languages] section lists names"},
        {"language listed twice", "[Languages]\nSpanish\nSpanish\n", "line 3: the language 'Spanish' is listed twice"},
        {"language without section", "[Languages]\nSpanish\nEnglish\n[Spanish]\n",
         "the language 'English' has no section of its own"},
        {"section not listed", "[Languages]\nSpanish\n[Spanish]\n[English]\n",
         "line 4: the section [English] is not in the [Languages] list"},
        {"line without equals", "[Languages]\nSpanish\n[Spanish]\nK\n", "line 4: expected key=text"},
        {"empty key", "[Languages]\nSpanish\n[Spanish]\n=v\n", "line 4: a text needs a key"},
        {"key twice", "[Languages]\nSpanish\n[Spanish]\nK=a\nK=b\n", "line 5: the key 'K' is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder folder;
        const std::string path = folder.write("traducaodevexpress.ini", c.text);
        PackLocalizer localizer;
        try {
            localizer.loadOptionalFile(path);
            FAIL() << "accepted";
        } catch (const core::Exception& e) {
            // Every error must name the file as its path in single quotes, as well as the rule's
            // own message.
            EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // A failed load leaves the localizer inactive, so no part of a broken file is served.
        EXPECT_FALSE(localizer.active());
    }
}

TEST(PackLocalizer, AnUnreadableFileRaises) {
    testsupport::ScratchFolder folder;
    // A folder where the file should be exists but cannot be read as a file.
    folder.write("traducaodevexpress.ini/inside", "");
    PackLocalizer localizer;
    try {
        localizer.loadOptionalFile(folder.path() + "/traducaodevexpress.ini");
        FAIL() << "accepted";
    } catch (const core::Exception& e) {
        // An unreadable path gets its own message, distinct from those of a malformed file.
        EXPECT_NE(std::string(e.what()).find("Cannot read the translation file"), std::string::npos) << e.what();
    }
}

}  // namespace
