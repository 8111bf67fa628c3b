#pragma once

#include <string>

class QPrinter;
class QWidget;

namespace report {

class OutputSettings;

// The system's print dialog on the printer: page range, copies, and printing to a file when the settings allow
// it, proposing the document name with ".pdf" (so "Report.pdf") in documentsFolder. False when cancelled.
bool showPrintDialog(QPrinter& printer, const OutputSettings& settings, const std::string& documentsFolder,
                     QWidget* parent);

}  // namespace report
