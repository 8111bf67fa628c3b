/*
 * Splits a SIF list separated by ", " into page header texts, measuring each candidate join with
 * the report's text measurer. The constructor first tries the whole list on one line. If that
 * fails, it greedily fills parts of at most maxLines lines, each ending in a count of the numbers
 * still left, and also keeps a one-line shortened form. forPage picks a part by page number and
 * falls back to the shortened form.
 */
#include "tracereport/SifHeaderText.h"

#include <cstddef>

#include "platform/report/TextMeasurer.h"

namespace tracereport {

namespace {

std::vector<std::string> numbers(const std::string& list) {
    std::vector<std::string> items;
    const std::string separator = ", ";
    size_t from = 0;
    // Example: "1, 2, 3" gives "1", then "2", then the tail "3". A list with no separator, the
    // empty one included, gives exactly one item.
    for (size_t at = list.find(separator); at != std::string::npos; at = list.find(separator, from)) {
        items.push_back(list.substr(from, at - from));
        from = at + separator.size();
    }
    items.push_back(list.substr(from));
    return items;
}

// items[from, from + count) joined, and "(+N)" for those left after them.
std::string text(const std::vector<std::string>& items, size_t from, size_t count) {
    std::string joined;
    for (size_t i = from; i < from + count; ++i)
        joined += (i == from ? "" : ", ") + items[i];
    // Callers keep from + count within items.size(), so left is zero or more and never wraps.
    const size_t left = items.size() - from - count;
    if (left > 0)
        joined += " (+" + std::to_string(left) + ")";
    return joined;
}

}  // namespace

SifHeaderText::SifHeaderText(const std::string& list, const report::FontSpec& font, double widthMm, int maxLines,
                             report::TextMeasurer& measurer) {
    const std::vector<std::string> items = numbers(list);
    const auto fits = [&](size_t from, size_t count, int lines) {
        return measurer.lines(font, text(items, from, count), widthMm, true).size() <= static_cast<size_t>(lines);
    };
    // The most numbers from `from` on whose text fits in `lines` lines; at least one, so the list advances.
    const auto most = [&](size_t from, int lines) {
        size_t count = 1;
        // Grows the run one number at a time and stops at the first number that no longer fits, so
        // a long list costs one measurement per number.
        while (from + count < items.size() && fits(from, count + 1, lines))
            ++count;
        return count;
    };
    // A list that fits on one line gets no parts, so forPage returns it unchanged for every page.
    if (fits(0, items.size(), 1)) {
        shortened_ = list;
        return;
    }
    for (size_t from = 0; from < items.size();) {
        const size_t count = most(from, maxLines);
        parts_.push_back(text(items, from, count));
        from += count;
    }
    // Example: with five numbers and two fitting on one line, shortened_ is "1, 2 (+3)".
    shortened_ = text(items, 0, most(0, 1));
}

const std::string& SifHeaderText::forPage(int page) const {
    // Page 0 or below, and every page past the last part, gets the shortened form.
    if (page >= 1 && static_cast<size_t>(page) <= parts_.size())
        return parts_[static_cast<size_t>(page) - 1];
    return shortened_;
}

}  // namespace tracereport
