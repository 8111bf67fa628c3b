/*
 * Builds the plug-in's global connection holder. The constructor binds DBXConnection to the
 * report's named database and hooks its after-connect step to run the role, the national-language
 * procedure and the company selection. It also hooks the second connection's before-connect step,
 * which copies DBXConnection's parameters or builds offline ones. SaveLog writes date-named files
 * under the executable's folder and reads the time through the replaceable clock.
 */
#include "traceplugin/TGlobal_Library.h"

#include <filesystem>
#include <fstream>

#include "hostdb/HostRoutines.h"
#include "hostdb/RolePassword.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"
#include "tracereport/Connection.h"

namespace traceplugin {

std::unique_ptr<TGlobal_Library> Global_Library;

namespace {

using hostdb::runSetEmpresa;

// The query is built on the opening database's name, so the role, then the national-language
// procedure, then the company selection all run on that same connection.
void prepareSession(sql::Database& database) {
    sql::Query query(database.databaseName());
    hostdb::EnableRole(query);
    query.addLine("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    query.execSQL();
    // 0 when "DEFAULT COMPANY" is missing, empty or not a number.
    runSetEmpresa(query, hostdb::DefaultCompany(database.params(), 0));
}

}  // namespace

std::string findExecutableFolder() {
    std::error_code error;
    // Where /proc/self/exe does not exist, the error is set and building the holder fails with the
    // exception below.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw core::Exception("Cannot find the host's executable: " + error.message());
    return executable.parent_path().string();
}

TGlobal_Library::TGlobal_Library()
    : DBXConnection(tracereport::DBXConnection), executableFolder(findExecutableFolder()) {
    // The hooks capture this; copying is deleted, so the captured pointer cannot end up in a copy
    // that outlives the holder.
    DBXConnection.afterConnect = [this](sql::Database& sender) { DBXConnectionAfterConnect(sender); };
    SQLconectionThreads.beforeConnect = [this](sql::Database& sender) { SQLconectionThreadsBeforeConnect(sender); };
    // Leaves the second connection closed until something opens it.
    FormCreate();
}

void TGlobal_Library::FormCreate() { SQLconectionThreads.close(); }

void TGlobal_Library::DBXConnectionAfterConnect(sql::Database& Sender) {
    if (FePDVOFFLine)
        return;
    prepareSession(Sender);
}

void TGlobal_Library::SQLconectionThreadsBeforeConnect(sql::Database& Sender) {
    core::StringList params;
    if (!FePDVOFFLine) {
        // Online, the second connection gets every parameter of DBXConnection, credentials
        // included.
        params = DBXConnection.params();
    } else {
        // The offline driver keys name the platform's alternative Oracle driver; the embedded server has
        // only one, so they are carried as they are.
        params.setValue("DriverName", "Oracle (Core Lab)");
        params.setValue("ConnectionName", "Oracle (Core Lab)");
        params.setValue("LibraryName", "dbexpoda.dll");
        params.setValue("GetDriverFunc", "getSQLDriverORA");
        // Offline, only the server name and the default company come from DBXConnection; the user
        // and password come from the deployment's settings.
        params.setValue("SERVER NAME", DBXConnection.params().value("SERVER NAME"));
        params.setValue("USER NAME",
                        hostdb::deploymentSetting("OFFLINE USER NAME", "KIRVO_OFFLINE_USER", "the offline user"));
        params.setValue("PASSWORD", hostdb::deploymentSetting("OFFLINE PASSWORD", "KIRVO_OFFLINE_PASSWORD",
                                                              "the offline password"));
        params.setValue("DEFAULT COMPANY", DBXConnection.params().value("DEFAULT COMPANY"));
    }
    // Set after the copy, so it overrides any EnableBCD value taken from DBXConnection.
    params.setValue("EnableBCD", "False");
    Sender.setParams(params);
}

void TGlobal_Library::SQLconectionThreadsAfterConnect(sql::Database& Sender) {
    if (FePDVOFFLine)
        return;
    prepareSession(Sender);
}

// Runs the same company selection as the after-connect step, outside any connection event.
void TGlobal_Library::SetEmpresa(double codigo_empresa) {
    sql::Query query(DBXConnection.databaseName());
    runSetEmpresa(query, codigo_empresa);
}

void TGlobal_Library::SaveLog(const std::string& msg, const std::string& Nome) {
    // The name is checked before any disk access, so the file can only land directly inside
    // LogPDV.
    if (Nome.find('/') != std::string::npos || Nome.find('\\') != std::string::npos ||
        Nome.find("..") != std::string::npos)
        throw core::Exception("SaveLog: the log name must not hold a path separator or \"..\"");
    // One clock read serves both the file's date and the line's time stamp, so a line written at
    // midnight lands in the file of the date it shows.
    const core::TDateTime now = clock();
    const std::filesystem::path folder = std::filesystem::path(executableFolder) / "LogPDV";
    std::error_code error;
    // Errors from create_directories are ignored; the is_directory check alone decides whether the
    // call goes on.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return;
    // The name is joined straight to the date, so a caller who wants a separator ends Nome with
    // one, as "Notificacoes_" does.
    const std::filesystem::path file =
        folder / ((Nome.empty() ? std::string("Notificacoes_") : Nome) + core::FormatDateTime("yymmdd", now) + ".txt");

    std::string lines;
    // INICIO is tested first, so a message that holds both INICIO and FIM is written without the
    // empty line.
    if (msg.find("INICIO") != std::string::npos)
        lines = msg + "\r\n";
    else if (msg.find("FIM") != std::string::npos)
        lines = msg + "\r\n\r\n";
    else
        lines = core::FormatDateTime("dd/mm/yyyy hh:mm:ss", now) + " - " + msg + "\r\n";

    // Appending creates a missing file and never truncates an existing one.
    std::ofstream output(file, std::ios::binary | std::ios::app);
    if (!output)
        throw core::Exception("Cannot open the log file " + file.string());
    // Lines are built in UTF-8 and written in code page 1252; binary mode keeps the explicit CR LF
    // from being translated.
    output << core::Utf8ToCp1252(lines);
    output.close();
    // close flushes the stream, so a failed write can show up only here.
    if (!output)
        throw core::Exception("Cannot write the log file " + file.string());
}

}  // namespace traceplugin
