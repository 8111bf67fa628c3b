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
bool mayReplace(const std::string& caminho) {
    if (!QFileInfo::exists(QString::fromStdString(caminho)))
        return true;
    return widgets::messageDlg(ReportExport::kAskOverwrite, widgets::MessageKind::Warning, widgets::mbYesNo) ==
           widgets::ModalResult::Yes;
}

}  // namespace

void ReportExport::write(const std::string& caminho, const std::function<void(const std::string& path)>& escrever) {
    ReplacingFile arquivo(caminho);
    if (!arquivo.orphansRemoved().empty()) {
        std::string texto = kOrphansRemoved;
        for (const std::string& sobra : arquivo.orphansRemoved())
            texto += "\r\n" + sobra;
        widgets::messageDlg(texto, widgets::MessageKind::Information, widgets::mbOK);
    }
    try {
        escrever(arquivo.temporaryPath());
        if (beforeReplace)
            beforeReplace(arquivo.temporaryPath());
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(ReplacingFile::failure(caminho, e.what()));
    }
    arquivo.commit();
}

void ReportExport::workbook(sql::Dataset& dados, const std::string& caminho) {
    try {
        {
            const widgets::HourglassCursor ampulheta;
            write(caminho, [&](const std::string& path) { DatasetWorkbook::write(dados, path, {}); });
        }
        offerToOpen(caminho);
    } catch (const std::exception& e) {
        widgets::messageDlg(std::string(kFailed) + "\r\n" + e.what(), widgets::MessageKind::Error, widgets::mbOK);
    }
}

void ReportExport::fittedWorkbook(sql::Dataset& dados, const std::string& caminho, int colunas) {
    if (!mayReplace(caminho))
        return;
    {
        const widgets::HourglassCursor ampulheta;
        DatasetWorkbook::Options options;
        options.columns = colunas;
        options.headerWhenEmpty = false;
        options.fitColumns = true;
        write(caminho, [&](const std::string& path) { DatasetWorkbook::write(dados, path, options); });
    }
    offerToOpen(caminho);
}

void ReportExport::pdf(report::Report& relatorio, const std::string& caminho) {
    if (!mayReplace(caminho))
        return;
    // The report's errors are its own; only writing the file is about the file.
    const report::Document document = report::Generator(relatorio).generate();
    write(caminho, [&](const std::string& path) {
        report::PdfDevice::write(document, path, relatorio.output().documentName());
    });
    widgets::messageDlg(kExported, widgets::MessageKind::Information, widgets::mbOK);
}

void ReportExport::openWorkbook(const std::string& caminho) {
    try {
        widgets::dialogs().openDocument(caminho);
    } catch (const std::exception&) {
        widgets::messageBox(kCannotOpen, kCannotOpenTitle, widgets::MessageKind::Warning, widgets::mbOK);
    }
}

void ReportExport::offerToOpen(const std::string& caminho) {
    if (widgets::messageBox(kAskOpen, kAskOpenTitle, widgets::MessageKind::Confirmation, widgets::mbYesNo) ==
        widgets::ModalResult::Yes)
        openWorkbook(caminho);
}

}  // namespace formkit
