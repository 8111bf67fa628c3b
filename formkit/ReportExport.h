#pragma once

#include <functional>
#include <string>

#include "platform/report/ReportOutput.h"

namespace report {
class Report;
}

namespace sql {
class Dataset;
}

namespace formkit {

// The export operations of the base report form: a dataset into an .xlsx workbook, a report into a PDF
// file, and opening a workbook with the desktop's spreadsheet program. Every file is written beside its
// chosen name and takes that name only once complete (ReplacingFile), so a failure leaves no
// half-written file behind; the temporary files of a killed run are removed, and the user is told.
// Messages go through the Dialogs interface.
class ReportExport {
public:
    static constexpr const char* kAskOverwrite =
        "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
    static constexpr const char* kExported = "Relatório exportado com sucesso";
    static constexpr const char* kAskOpen = "Exportação concluída! \r\nDeseja visualizar a planilha?";
    static constexpr const char* kAskOpenTitle = ".:: Processo Concluído ::.";
    static constexpr const char* kFailed = "Erro ao Gerar Arquivo!";
    static constexpr const char* kCannotOpen =
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
        "Verifique se algum destes softwares estão instalado!";
    static constexpr const char* kCannotOpenTitle = ".:: Advertência ::.";
    // Followed by the files, one a line.
    static constexpr const char* kOrphansRemoved = report::ReportOutput::kOrphansRemoved;

    // Writes every field of the dataset to the workbook at `path` (any extension, replacing a file
    // there), then offers to open it. Never raises: a failure is shown in one error box naming the file.
    void workbook(sql::Dataset& dataset, const std::string& path);

    // Asks before replacing an existing file (No: nothing is written), writes the first `columns` fields
    // (0: all) with the columns widened to their contents, then offers to open the workbook. A dataset
    // without records gives an empty sheet. Errors reach the caller.
    void fittedWorkbook(sql::Dataset& dataset, const std::string& path, int columns);

    // Asks before replacing an existing file (No: nothing is written), generates the report and writes it
    // through the PDF device, and says so. The report's own output settings are left alone. Errors reach
    // the caller.
    void pdf(report::Report& reportLayout, const std::string& path);

    // Opens the file with the desktop's default application; when none can be started, says so in a
    // warning box. Never raises.
    void openWorkbook(const std::string& path);

    // Runs once a file is complete beside its chosen name, before it takes that name. Tests throw from it
    // to stand for a disk that fills at the last moment.
    std::function<void(const std::string& temporaryPath)> beforeReplace;

private:
    void write(const std::string& path, const std::function<void(const std::string& path)>& writeTo);
    void offerToOpen(const std::string& path);
};

}  // namespace formkit
