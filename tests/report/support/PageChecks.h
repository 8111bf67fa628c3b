#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/report/Document.h"

namespace reporttest {

// What a reader of the printed pages would complain about, one line per fault ("page 3: ..."). Texts are
// measured with the report fonts; a text's ink is its measured width placed by its alignment in its box, from
// the box's top down one line.

// Two texts whose ink overlaps, or that share a line less than minGapMm apart (they read as one word, as
// "KgMédia" does).
std::vector<std::string> crowdedTexts(const report::Document& document, double minGapMm = 0.5);

// Texts wider than their box: the page clips them.
std::vector<std::string> clippedTexts(const report::Document& document);

// Pages whose last line above the page footer holds a text that must not end a page (a group header, a list's
// title or caption row). The footer starts at the text footerText, present on every page; held tells the
// texts that need a follower on their page.
using HeldText = std::function<bool(const report::TextItem& text, const report::FontSpec& font)>;
std::vector<std::string> pagesEndingWithHeldText(const report::Document& document, const std::string& footerText,
                                                 const HeldText& held);

// Pages whose first line under the page header holds a text that must not start a page (the title of a row's
// first box list: the row was left at the foot of the page before). The header ends with the text headerText.
std::vector<std::string> pagesStartingWith(const report::Document& document, const std::string& headerText,
                                           const HeldText& orphan);

// Pages whose body, the texts under the line of the page header's last text headerText and above the page
// footer's first text footerText, holds only texts that must not stand alone (a totals line whose rows were
// left on the page before).
std::vector<std::string> pagesHoldingOnly(const report::Document& document, const std::string& headerText,
                                          const std::string& footerText, const HeldText& alone);

// The faults for a failure message: each kind once, with the pages it shows on (a layout repeats its faults on
// every page).
std::string summary(const std::vector<std::string>& faults);

}  // namespace reporttest
