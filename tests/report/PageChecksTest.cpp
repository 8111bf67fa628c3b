// The page checks that the layouts' tests rely on find the faults a reader would see, and only those.
#include <gtest/gtest.h>

#include "tests/report/support/PageChecks.h"

using namespace report;

namespace {

// One A4 page whose footer line is "Rodapé" at 280 mm.
Document page(const std::vector<TextItem>& texts, const FontSpec& font = {"Arial", 8}) {
    Document document;
    const uint16_t index = document.fontIndex(font);
    Page& page = document.addPage(210, 297);
    for (TextItem text : texts) {
        text.font = index;
        page.items().push_back(text);
    }
    page.items().push_back(TextItem{{6.35, 280, 40, 3.8}, "Rodapé", index});
    return document;
}

TextItem text(const char* value, double left, double top, double width, Alignment alignment = Alignment::Left) {
    return TextItem{{left, top, width, 3.8}, value, 0, alignment};
}

TEST(PageChecks, CrowdedAndClippedTexts) {
    struct Case {
        const char* name;
        std::vector<TextItem> texts;
        size_t crowded;
        size_t clipped;
    };
    // "Kg" (3.45 mm in 8 pt) right-aligned to 189.6 mm and "Média" (7.68 mm) right-aligned to 197.3 mm leave
    // 0.02 mm between them; 1 mm further apart they read as two words.
    const Case cases[] = {
        {"touching on one line",
         {text("Kg", 173.1, 60, 16.5, Alignment::Right), text("Média", 188.8, 60, 8.5, Alignment::Right)},
         1,
         0},
        {"apart on one line",
         {text("Kg", 173.1, 60, 15.5, Alignment::Right), text("Média", 188.8, 60, 8.5, Alignment::Right)},
         0,
         0},
        {"one under the other", {text("Kg", 173.1, 60, 16.5), text("Kg", 173.1, 63.6, 16.5)}, 0, 0},
        {"overlapping lines", {text("Kg", 173.1, 60, 16.5), text("Kg", 173.1, 61, 16.5)}, 1, 0},
        {"wider than its box", {text("127,48", 190.8, 60, 6.5, Alignment::Right)}, 0, 1},
        {"blank texts take no room", {text("   ", 10, 60, 1), text("Kg", 10, 60, 16.5)}, 0, 0},
    };
    for (const Case& c : cases) {
        const Document document = page(c.texts);
        EXPECT_EQ(reporttest::crowdedTexts(document).size(), c.crowded) << c.name;
        EXPECT_EQ(reporttest::clippedTexts(document).size(), c.clipped) << c.name;
    }
}

TEST(PageChecks, HeldTextsAtTheEdgesOfTheBody) {
    const auto title = [](const TextItem& item, const FontSpec&) { return item.text == "Etiquetas"; };
    struct Case {
        const char* name;
        std::vector<TextItem> texts;
        size_t endings;
        size_t openings;
    };
    // The header ends with "Média" at 60 mm; the body runs from there to the footer at 280 mm.
    const Case cases[] = {
        {"title on the last line",
         {text("Média", 180, 60, 17), text("101", 10, 70, 10), text("Etiquetas", 10, 270, 30)},
         1,
         0},
        {"title followed by its boxes",
         {text("Média", 180, 60, 17), text("101", 10, 70, 10), text("Etiquetas", 10, 266, 30),
          text("1001", 10, 270, 30)},
         0,
         0},
        {"title on the first line",
         {text("Média", 180, 60, 17), text("Etiquetas", 10, 64, 30), text("1001", 10, 70, 30)},
         0,
         1},
    };
    for (const Case& c : cases) {
        const Document document = page(c.texts);
        EXPECT_EQ(reporttest::pagesEndingWithHeldText(document, "Rodapé", title).size(), c.endings) << c.name;
        EXPECT_EQ(reporttest::pagesStartingWith(document, "Média", title).size(), c.openings) << c.name;
    }
    EXPECT_EQ(reporttest::pagesEndingWithHeldText(page({}), "Sem rodapé", title).size(), 1u) << "missing footer";
}

}  // namespace
