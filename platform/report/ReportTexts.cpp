/*
 * Keeps the engine's user-facing words in one process-wide table, indexed by the ReportText
 * enumerators. The constructor fills it with the built-in words, and setText replaces them one by
 * one.
 */
#include "platform/report/ReportTexts.h"

#include <utility>

namespace report {

ReportTexts& ReportTexts::instance() {
    // Built on first use. Every later call returns the same table.
    static ReportTexts texts;
    return texts;
}

ReportTexts::ReportTexts() { reset(); }

// The array holds six strings, one per enumerator, in enumerator order.
const std::string& ReportTexts::text(ReportText key) const { return texts_[static_cast<int>(key)]; }

// Reports copy the page words into their own members when constructed, so a change here reaches
// only reports made afterwards.
void ReportTexts::setText(ReportText key, std::string text) { texts_[static_cast<int>(key)] = std::move(text); }

// Overwrites every text, including any translation set earlier.
void ReportTexts::reset() {
    setText(ReportText::Page, "Página");
    setText(ReportText::Of, "de");
    setText(ReportText::Generating, "Gerando o relatório...");
    setText(ReportText::NoPages, "Nenhuma página");
    setText(ReportText::PrintTitle, "Impressão");
    setText(ReportText::NoPrinterSavedTo, "Nenhuma impressora instalada. O relatório foi gravado em ");
}

}  // namespace report
