/*
 * Query helpers for tests that read the text items of a generated Document. They collect texts per
 * page or across all pages, count and locate matches, and read the value printed right of a
 * caption. Each helper reads a Page's texts() list or its findText lookup; the Document-level
 * helpers go through the pages in order.
 */
#include "tests/report/support/DocumentText.h"

#include <cmath>

namespace reporttest {

std::vector<std::string> texts(const report::Page& page) {
    std::vector<std::string> result;
    for (const report::TextItem* item : page.texts())
        result.push_back(item->text);
    return result;
}

// Flattens pages in document order, keeping each page's texts() order.
std::vector<std::string> allTexts(const report::Document& document) {
    std::vector<std::string> result;
    for (const report::Page& page : document.pages())
        for (const report::TextItem* item : page.texts())
            result.push_back(item->text);
    return result;
}

// Counts through findAll, so a text matches only when it equals the whole string.
int countText(const report::Document& document, const std::string& text) {
    return static_cast<int>(findAll(document, text).size());
}

// Returns the 0-based index of the first page whose findText finds the text, or -1 when no page
// does.
int pageOf(const report::Document& document, const std::string& text) {
    for (int p = 0; p < document.pageCount(); ++p)
        if (document.page(p).findText(text))
            return p;
    return -1;
}

// Returns the first hit in page order, or nullptr when there is none.
const report::TextItem* findText(const report::Document& document, const std::string& text) {
    for (const report::Page& page : document.pages())
        if (const report::TextItem* found = page.findText(text))
            return found;
    return nullptr;
}

std::vector<const report::TextItem*> findAll(const report::Document& document, const std::string& text) {
    std::vector<const report::TextItem*> result;
    for (const report::Page& page : document.pages())
        for (const report::TextItem* item : page.texts())
            if (item->text == text)
                result.push_back(item);
    return result;
}

// Returns an empty string both when the caption is absent and when nothing stands right of it.
std::string textBeside(const report::Page& page, const std::string& caption) {
    const report::TextItem* label = page.findText(caption);
    if (!label)
        return {};
    const report::TextItem* nearest = nullptr;
    for (const report::TextItem* item : page.texts()) {
        // A text counts as on the caption's line when its top is within 0.5 mm of the caption's
        // top.
        const bool onLine = std::abs(item->box.top - label->box.top) < 0.5;
        // Only texts starting strictly right of the caption qualify, which excludes the caption
        // itself. The smallest such left wins: with the caption at left 10 and texts at 40 and 80,
        // the result is the text at 40.
        if (onLine && item->box.left > label->box.left && (!nearest || item->box.left < nearest->box.left))
            nearest = item;
    }
    return nearest ? nearest->text : std::string();
}

}  // namespace reporttest
