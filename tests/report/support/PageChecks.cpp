/*
 * Layout checks that turn a Document into fault lines of the form "page N: ...". inks measures
 * each non-blank text with a TextMeasurer and places its visible span by alignment, clipped to its
 * box, then sorts the spans by top. crowdedTexts and clippedTexts work from these spans.
 * edgeFaults finds the body line nearest a header or footer anchor text and asks a caller-given
 * HeldText predicate about each text on that line. pagesHoldingOnly applies such a predicate to
 * the whole body, and summary folds the fault lines into one message grouped by what they say.
 */
#include "tests/report/support/PageChecks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/report/TextMeasurer.h"

namespace reporttest {

namespace {

// Comparisons allow this much slack so that rounded positions that touch are not reported.
constexpr double kTolerance = 0.01;  // mm: rounding of positions and metrics

// left and right give the visible span after clipping to the box, and top and bottom give the
// line. width keeps the unclipped measured width, which clippedTexts compares with the box.
struct Ink {
    const report::TextItem* text;
    double left, right, top, bottom, width;
};

// Only spaces count as blank. An empty string is blank too, because all_of is true on an empty
// range; tabs are not.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A right-aligned 12 mm text in a box at left 100 and width 30 spans 118 to 130. A 40 mm text in
// the same box would start at 90, is clamped to 100, and its right is min(140, 130) = 130. The
// bottom is the box top plus the smaller of the box height and the font's line height.
std::vector<Ink> inks(const report::Document& document, const report::Page& page, report::TextMeasurer& measure) {
    std::vector<Ink> result;
    for (const report::TextItem* text : page.texts()) {
        if (blank(text->text))
            continue;
        const report::FontSpec& font = document.fonts().at(text->font);
        const double width = measure.width(font, text->text);
        const report::Rect& box = text->box;
        double left = box.left;
        if (text->alignment == report::Alignment::Right)
            left = box.right() - width;
        else if (text->alignment == report::Alignment::Center)
            left = box.left + (box.width - width) / 2;
        // What shows is clipped by the box.
        left = std::max(left, box.left);
        const double right = std::min(left + width, box.right());
        const double bottom = box.top + std::min(box.height, measure.lineHeight(font));
        result.push_back({text, left, right, box.top, bottom, width});
    }
    // std::sort is not stable, so texts with equal tops may come out in any order; crowdedTexts
    // relies only on tops never decreasing.
    std::sort(result.begin(), result.end(), [](const Ink& a, const Ink& b) { return a.top < b.top; });
    return result;
}

// Shows the box's left and top with two fixed decimals, not the ink's position, so the text can be
// found in a dump.
std::string quoted(const report::TextItem& text) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << '"' << text.text << "\" at " << text.box.left << "," << text.box.top;
    return out.str();
}

}  // namespace

// Measures every page again on each call, using one TextMeasurer for the whole document.
std::vector<std::string> crowdedTexts(const report::Document& document, double minGapMm) {
    report::TextMeasurer measure;
    std::vector<std::string> faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::vector<Ink> page = inks(document, document.page(p), measure);
        for (size_t i = 0; i < page.size(); ++i)
            for (size_t j = i + 1; j < page.size() && page[j].top < page[i].bottom - kTolerance; ++j) {
                const Ink& a = page[i];
                const Ink& b = page[j];
                // A negative gap means the inks overlap. With a spanning 10 to 30 and b from 30.3
                // to 50, the gap is 30.3 - 30 = 0.3, below the default 0.5, so the pair is
                // reported as "run together".
                const double gap = std::max(a.left, b.left) - std::min(a.right, b.right);
                if (gap < minGapMm - kTolerance)
                    faults.push_back("page " + std::to_string(p + 1) + ": " + quoted(*a.text) + " and " +
                                     quoted(*b.text) + (gap < 0 ? " overlap" : " run together"));
            }
    }
    return faults;
}

std::vector<std::string> clippedTexts(const report::Document& document) {
    report::TextMeasurer measure;
    std::vector<std::string> faults;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const Ink& ink : inks(document, document.page(p), measure))
            if (ink.width > ink.text->box.width + kTolerance) {
                std::ostringstream out;
                out.precision(2);
                out << std::fixed << "page " << p + 1 << ": " << quoted(*ink.text) << " is " << ink.width
                    << " mm wide in a box of " << ink.text->box.width;
                faults.push_back(out.str());
            }
    return faults;
}

namespace {

// The page body's line next to an anchor text (the page footer's first text, or the page header's last): the
// texts that start within half a millimetre of the body text nearest to it. Held ones are faults.
enum class Edge { LastAbove, FirstBelow };

// A page without the anchor gets a fault of its own and is skipped. For LastAbove the body is the
// texts whose top lies above the anchor's, and the nearest is the largest such top. For FirstBelow
// the body starts more than kLine below the anchor, which excludes the anchor's own line, and the
// nearest is the smallest top.
std::vector<std::string> edgeFaults(const report::Document& document, const std::string& anchorText, Edge edge,
                                    const HeldText& held, const std::string& verb) {
    constexpr double kLine = 0.5;
    std::vector<std::string> faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const report::Page& page = document.page(p);
        const std::string where = "page " + std::to_string(p + 1) + ": ";
        const report::TextItem* anchor = page.findText(anchorText);
        if (!anchor) {
            faults.push_back(where + "no \"" + anchorText + "\"");
            continue;
        }
        const auto inBody = [&](const report::TextItem& text) {
            return !blank(text.text) && (edge == Edge::LastAbove ? text.box.top < anchor->box.top - kTolerance
                                                                 : text.box.top > anchor->box.top + kLine);
        };
        // When no text is in the body, nearest stays empty. The second loop never reads it,
        // because inBody fails before the comparison.
        std::optional<double> nearest;
        for (const report::TextItem* text : page.texts())
            if (inBody(*text) &&
                (!nearest || (edge == Edge::LastAbove ? text->box.top > *nearest : text->box.top < *nearest)))
                nearest = text->box.top;
        // With the footer at 280 and body tops 250.0, 262.0 and 262.3, the nearest is 262.3. The
        // texts at 262.0 and 262.3 are both offered to held.
        for (const report::TextItem* text : page.texts())
            if (inBody(*text) && std::abs(text->box.top - *nearest) < kLine &&
                held(*text, document.fonts().at(text->font)))
                faults.push_back(where + verb + " " + quoted(*text));
    }
    return faults;
}

}  // namespace

// The footer anchor's top bounds the body from below, and held is asked about the body's last
// line.
std::vector<std::string> pagesEndingWithHeldText(const report::Document& document, const std::string& footerText,
                                                 const HeldText& held) {
    return edgeFaults(document, footerText, Edge::LastAbove, held, "ends with");
}

// The header anchor bounds the body from above, and orphan is asked about the body's first line.
std::vector<std::string> pagesStartingWith(const report::Document& document, const std::string& headerText,
                                           const HeldText& orphan) {
    return edgeFaults(document, headerText, Edge::FirstBelow, orphan, "starts with");
}

// When both anchors are missing the header is the one named. The body lies strictly between the
// header's line, plus kLine, and the footer's top. A page with an empty body is not a fault, and
// the message quotes the first body text in texts() order.
std::vector<std::string> pagesHoldingOnly(const report::Document& document, const std::string& headerText,
                                          const std::string& footerText, const HeldText& alone) {
    constexpr double kLine = 0.5;
    std::vector<std::string> faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const report::Page& page = document.page(p);
        const report::TextItem* header = page.findText(headerText);
        const report::TextItem* footer = page.findText(footerText);
        if (!header || !footer) {
            faults.push_back("page " + std::to_string(p + 1) + ": no \"" + (header ? footerText : headerText) + "\"");
            continue;
        }
        std::vector<const report::TextItem*> body;
        for (const report::TextItem* text : page.texts())
            if (!blank(text->text) && text->box.top > header->box.top + kLine &&
                text->box.top < footer->box.top - kTolerance)
                body.push_back(text);
        const bool lone = !body.empty() && std::all_of(body.begin(), body.end(), [&](const report::TextItem* text) {
            return alone(*text, document.fonts().at(text->font));
        });
        if (lone)
            faults.push_back("page " + std::to_string(p + 1) + ": holds only " + quoted(*body.front()));
    }
    return faults;
}

// Each line is split at its first ": "; the rest is the fault's kind, and kinds keep the order
// they were first seen. "page 1: X" and "page 3: X" give "2 faults" and "X (page 1, 3)". Page
// numbers stop being appended once a kind's list reaches 60 characters. Only the first 20 kinds
// are listed, while the count covers every fault.
std::string summary(const std::vector<std::string>& faults) {
    std::vector<std::pair<std::string, std::string>> kinds;  // fault, its pages
    for (const std::string& fault : faults) {
        const size_t colon = fault.find(": ");
        const std::string page = fault.substr(0, colon);
        const std::string what = fault.substr(colon + 2);
        auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& kind) { return kind.first == what; });
        if (found == kinds.end())
            kinds.push_back({what, page});
        else if (found->second.size() < 60)
            found->second += ", " + page.substr(page.find(' ') + 1);
    }
    std::string text = std::to_string(faults.size()) + " faults";
    for (size_t i = 0; i < kinds.size() && i < 20; ++i)
        text += "\n  " + kinds[i].first + " (" + kinds[i].second + ")";
    return text;
}

}  // namespace reporttest
