/*
 * Runs the export operations. All file writing goes through write, which reserves a ReplacingFile,
 * reports any leftover partial files, runs the caller's writer on the temporary path and then
 * commits. workbook catches every error and shows it, while fittedWorkbook and pdf ask mayReplace
 * first and let errors through. Both workbook variants end by offering to open the file.
 */
#include "formkit/ReportExport.h"

#include <QFileInfo>

#include "formkit/DatasetWorkbook.h"
#include "formkit/ReplacingFile.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/HourglassCursor.h"

namespace formkit {

namespace {

// False when the file exists and the user keeps it.
bool mayReplace(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return true;
    return widgets::messageDlg(ReportExport::kAskOverwrite, widgets::MessageKind::Warning, widgets::mbYesNo) ==
           widgets::ModalResult::Yes;
}

}  // namespace

void ReportExport::write(const std::string& path, const std::function<void(const std::string& path)>& writeTo) {
    ReplacingFile file(path);
    // Partial files left by a killed run are reported before writing starts, one box listing all
    // of them.
    if (!file.orphansRemoved().empty())
        widgets::messageDlg(report::ReportOutput::orphansRemovedMessage(file.orphansRemoved()),
                            widgets::MessageKind::Information, widgets::mbOK);
    try {
        writeTo(file.temporaryPath());
        if (beforeReplace)
            beforeReplace(file.temporaryPath());
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Any other writer error is reworded to name the chosen path. Leaving without commit lets
        // ReplacingFile remove the temporary file.
        throw core::Exception(ReplacingFile::failure(path, e.what()));
    }
    // commit sits outside the try because its errors already carry ReplacingFile::failure;
    // wrapping them again would repeat the prefix.
    file.commit();
}

void ReportExport::workbook(sql::Dataset& dataset, const std::string& path) {
    try {
        {
            const widgets::HourglassCursor hourglass;
            write(path, [&](const std::string& temporaryPath) { DatasetWorkbook::write(dataset, temporaryPath, {}); });
        }
        offerToOpen(path);
    } catch (const std::exception& e) {
        widgets::messageDlg(std::string(kFailed) + "\r\n" + e.what(), widgets::MessageKind::Error, widgets::mbOK);
    }
}

void ReportExport::fittedWorkbook(sql::Dataset& dataset, const std::string& path, int columns) {
    // The question comes before anything is written; with No, no temporary file is created either.
    if (!mayReplace(path))
        return;
    {
        const widgets::HourglassCursor hourglass;
        DatasetWorkbook::Options options;
        options.columns = columns;
        options.headerWhenEmpty = false;
        options.fitColumns = true;
        write(path, [&](const std::string& temporaryPath) { DatasetWorkbook::write(dataset, temporaryPath, options); });
    }
    offerToOpen(path);
}

void ReportExport::pdf(report::Report& reportLayout, const std::string& path) {
    if (!mayReplace(path))
        return;
    // The report's errors are its own; only writing the file is about the file.
    const report::Document document = report::Generator(reportLayout).generate();
    write(path, [&](const std::string& temporaryPath) {
        report::PdfDevice::write(document, temporaryPath, reportLayout.output().documentName());
    });
    widgets::messageDlg(kExported, widgets::MessageKind::Information, widgets::mbOK);
}

void ReportExport::openWorkbook(const std::string& path) {
    try {
        widgets::dialogs().openDocument(path);
    } catch (const std::exception&) {
        widgets::messageBox(kCannotOpen, kCannotOpenTitle, widgets::MessageKind::Warning, widgets::mbOK);
    }
}

void ReportExport::offerToOpen(const std::string& path) {
    if (widgets::messageBox(kAskOpen, kAskOpenTitle, widgets::MessageKind::Confirmation, widgets::mbYesNo) ==
        widgets::ModalResult::Yes)
        openWorkbook(path);
}

}  // namespace formkit
