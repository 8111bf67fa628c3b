/*
 * Finds a page's text items by scanning its items in drawing order.
 */
#include "platform/report/Page.h"

namespace report {

std::vector<const TextItem*> Page::texts() const {
    // The pointers point into items_, so they hold only while the page's item list is not changed.
    std::vector<const TextItem*> result;
    for (const PageItem& item : items_)
        if (const auto* text = std::get_if<TextItem>(&item))
            result.push_back(text);
    return result;
}

const TextItem* Page::findText(const std::string& text) const {
    for (const PageItem& item : items_)
        if (const auto* found = std::get_if<TextItem>(&item); found && found->text == text)
            return found;
    return nullptr;
}

}  // namespace report
