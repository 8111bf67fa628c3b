#pragma once

#include <string>
#include <vector>

#include "platform/report/Document.h"

namespace reporttest {

// Reading a generated Document in tests.
std::vector<std::string> texts(const report::Page& page);             // in drawing order
std::vector<std::string> allTexts(const report::Document& document);  // every page, in order
int countText(const report::Document& document, const std::string& text);
int pageOf(const report::Document& document, const std::string& text);  // 0-based page of the first match, -1
const report::TextItem* findText(const report::Document& document, const std::string& text);
std::vector<const report::TextItem*> findAll(const report::Document& document, const std::string& text);
// The nearest text right of a caption on its line ("Empresa:" and its value); empty when there is none.
std::string textBeside(const report::Page& page, const std::string& caption);

}  // namespace reporttest
