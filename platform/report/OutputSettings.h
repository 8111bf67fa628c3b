#pragma once

#include <string>

namespace report {

// Where a print of the report goes and how.
class OutputSettings {
public:
    enum class Device { Screen, Printer, PdfFile, ArchiveFile };

    static constexpr const char* kDefaultPdfName = "Report.pdf";
    static constexpr const char* kDefaultArchiveName = "ReportArchive.raf";

    Device device() const { return device_; }
    void setDevice(Device device) { device_ = device; }

    // The file of the PDF and archive devices; empty means the default name in the user's documents folder.
    const std::string& outputFileName() const { return outputFileName_; }
    void setOutputFileName(std::string name) { outputFileName_ = std::move(name); }

    // Printing shows the print dialog first.
    bool showPrintDialog() const { return showPrintDialog_; }
    void setShowPrintDialog(bool show) { showPrintDialog_ = show; }

    // The print dialog offers printing to a file, PDF by default, named Report.pdf in the documents folder.
    bool allowPrintToFile() const { return allowPrintToFile_; }
    void setAllowPrintToFile(bool allow) { allowPrintToFile_ = allow; }

    // The title a printer queue or a PDF reader shows.
    const std::string& documentName() const { return documentName_; }
    void setDocumentName(std::string name) { documentName_ = std::move(name); }

    // The file the PDF or archive device writes: outputFileName, or the default name in documentsFolder.
    std::string resolvedFileName(const std::string& documentsFolder) const;
    static std::string defaultPdfPath(const std::string& documentsFolder);

private:
    Device device_ = Device::Screen;
    std::string outputFileName_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = true;
    std::string documentName_ = "Report";
};

}  // namespace report
