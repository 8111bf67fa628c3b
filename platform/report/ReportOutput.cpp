/*
 * Routes a report or a generated document to its output device. Print(Report&) generates, and
 * print(Document, settings) switches on the device. The PDF and archive devices write to a name
 * resolved against documentsFolder(). The printer device goes to printOnPrinter, which writes a
 * PDF when no printer is installed, and otherwise sets up a QPrinter, runs the optional dialog and
 * hands over to PrinterDevice. OutputServices can replace the folder, the printer check, the
 * dialog and the notifications.
 */
#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "platform/core/Exceptions.h"
#include "platform/report/ArchiveFile.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTexts.h"

namespace report {

ReportOutput::ReportOutput(OutputServices services) : services_(std::move(services)) {}

// The folder is made when it does not exist yet (a new account has no documents folder).
std::string ReportOutput::documentsFolder() const {
    // A folder given in the services takes precedence over Qt's documents location.
    const QString folder = services_.documentsFolder.empty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QString::fromStdString(services_.documentsFolder);
    // When neither gives a folder, the empty path is returned as is and nothing is created.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder.toStdString();
}

std::string ReportOutput::noPrinterMessage(const std::string& path) {
    return reportText(ReportText::NoPrinterSavedTo) + path;
}

std::string ReportOutput::orphansRemovedMessage(const std::vector<std::string>& paths) {
    std::string text = kOrphansRemoved;
    // Each path goes on its own line after the heading, separated by CRLF.
    for (const std::string& path : paths)
        text += "\r\n" + path;
    return text;
}

void ReportOutput::writePdf(const Document& document, const std::string& path, const OutputSettings& settings) const {
    const std::vector<std::string> orphans = PdfDevice::write(document, path, settings.documentName());
    // Without a notify service, leftover files are still removed by the write, but the user is not
    // told.
    if (!orphans.empty() && services_.notify)
        services_.notify(orphansRemovedMessage(orphans));
}

bool ReportOutput::print(Report& report) {
    // The device is checked before generating, so a screen report raises without running the
    // generation.
    if (report.output().device() == OutputSettings::Device::Screen)
        throw core::Exception("Report '" + report.name() + "' is set to the screen device, which is a viewer");
    const Document document = Generator(report).generate();
    return print(document, report.output());
}

bool ReportOutput::print(const Document& document, const OutputSettings& settings) {
    switch (settings.device()) {
    case OutputSettings::Device::Screen:
        throw core::Exception("The screen device is a viewer; a document cannot be sent to it");
    case OutputSettings::Device::PdfFile:
        writePdf(document, settings.resolvedFileName(documentsFolder()), settings);
        return true;
    case OutputSettings::Device::ArchiveFile:
        ArchiveFile::save(document, settings.resolvedFileName(documentsFolder()));
        return true;
    case OutputSettings::Device::Printer:
        return printOnPrinter(document, settings);
    }
    // Only reached for a device value outside the enumerators.
    return false;
}

bool ReportOutput::printOnPrinter(const Document& document, const OutputSettings& settings) {
    // A printersInstalled service, when given, replaces Qt's list of available printers.
    const bool installed =
        services_.printersInstalled ? services_.printersInstalled() : !QPrinterInfo::availablePrinterNames().isEmpty();
    if (!installed) {
        // With no printer the print still counts as done. The PDF goes to the default path
        // regardless of the settings' file name.
        const std::string path = OutputSettings::defaultPdfPath(documentsFolder());
        writePdf(document, path, settings);
        if (services_.notify)
            services_.notify(noPrinterMessage(path));
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(settings.documentName()));
    // The range is offered as the whole document with AllPages. PrinterDevice then prints every
    // page unless the dialog switches to a page range.
    printer.setFromTo(1, document.pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    if (settings.showPrintDialog()) {
        if (!services_.printDialog)
            throw core::Exception("The report asks for the print dialog, and none is available");
        // A dialog returning false is a cancel: nothing prints and print() reports false.
        if (!services_.printDialog(printer, settings))
            return false;
    }
    PrinterDevice::print(document, printer);
    return true;
}

}  // namespace report
