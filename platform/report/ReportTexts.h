#pragma once

#include <string>

namespace report {

// The words the report engine itself shows the user: the page-number texts, the preview's status and
// its print notice. One table per library copy, in the host's language; a translation replaces them.
enum class ReportText {
    Page,             // "Página" in "Página 3" and "Página 3 de 7"
    Of,               // "de" in "Página 3 de 7"
    Generating,       // the preview's status while pages come in
    NoPages,          // the preview's status of an empty report
    PrintTitle,       // the title of the print notice
    NoPrinterSavedTo  // the notice when there is no printer; the file's path follows it
};

class ReportTexts {
public:
    static ReportTexts& instance();

    const std::string& text(ReportText key) const;
    void setText(ReportText key, std::string text);
    void reset();  // the built-in texts

private:
    ReportTexts();
    std::string texts_[6];
};

// Shorthand for ReportTexts::instance().text(key).
inline const std::string& reportText(ReportText key) { return ReportTexts::instance().text(key); }

}  // namespace report
