#pragma once

#include <string>
#include <vector>

#include "platform/report/OutputServices.h"

namespace report {

class Document;
class OutputSettings;
class Report;

// Sends a report to the device its output settings name: the printer (through the print dialog when the
// report asks for it), a PDF file or an archive file. The screen device is a viewer (see Viewer).
class ReportOutput {
public:
    explicit ReportOutput(OutputServices services = {});

    // Generates the report afresh and sends it. False when the user cancelled the print dialog.
    bool print(Report& report);
    // Sends a generated document (one read back from an archive, for instance).
    bool print(const Document& document, const OutputSettings& settings);

    // With no printer installed a print goes to Report.pdf in the documents folder; the user is told so.
    static std::string noPrinterMessage(const std::string& path);
    // A file write removed the temporary files that interrupted writes had left; the user is told which.
    static constexpr const char* kOrphansRemoved =
        "Foram removidos os arquivos temporários deixados por uma gravação interrompida:";
    static std::string orphansRemovedMessage(const std::vector<std::string>& paths);
    std::string documentsFolder() const;

private:
    bool printOnPrinter(const Document& document, const OutputSettings& settings);
    void writePdf(const Document& document, const std::string& path, const OutputSettings& settings) const;

    OutputServices services_;
};

}  // namespace report
