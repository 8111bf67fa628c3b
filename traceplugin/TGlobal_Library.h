#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/sql/Database.h"

namespace traceplugin {

// The holder of the plug-in's database connections. DBXConnection carries every statement of the
// library; it has no server, user or password of its own until DBSyncXE gives it the host's, and every
// open runs the after-connect statements (role, national-language settings, company). The second
// connection is prepared from the first when something opens it; nothing in this system does.
class TGlobal_Library {
public:
    TGlobal_Library();             // runs FormCreate
    ~TGlobal_Library() = default;  // closes both connections
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    sql::Database SQLconectionThreads{"SQLconectionThreads"};
    sql::Database DBXConnection;

    // Offline mode: stored, never switched on in this system.
    bool ePDVOFFLine() const { return FePDVOFFLine; }
    void setEPDVOFFLine(bool offline) { FePDVOFFLine = offline; }

    void FormCreate();
    // Role, national-language settings and the company of "DEFAULT COMPANY" (0 when missing or not a
    // number) on the connection that has just opened; nothing in offline mode.
    void DBXConnectionAfterConnect(sql::Database& Sender);
    // Takes DBXConnection's parameters (offline mode: the offline user and password of the deployment's
    // settings) and switches BCD off.
    void SQLconectionThreadsBeforeConnect(sql::Database& Sender);
    // The after-connect statements for the second connection; bound to no event.
    void SQLconectionThreadsAfterConnect(sql::Database& Sender);

    // Selects the database session's company on DBXConnection.
    void SetEmpresa(double codigo_empresa);

    // Appends one line to the daily log file LogPDV/<Nome or "Notificacoes_">yymmdd.txt beside the host's
    // executable: msg alone when it holds "INICIO", msg and an empty line when it holds "FIM", else the
    // time stamp, " - " and msg. A name holding a path separator or ".." is refused; a folder that cannot
    // be created makes the call do nothing.
    void SaveLog(const std::string& msg, const std::string& Nome);

    // Where SaveLog writes and which clock it reads: the host's executable's folder and the local clock.
    std::string executableFolder;
    std::function<core::TDateTime()> clock = core::Now;

private:
    bool FePDVOFFLine = false;
};

// Created at load, freed by LibExit.
extern std::unique_ptr<TGlobal_Library> Global_Library;

// The folder of the host's executable (the process's, not this library's).
std::string findExecutableFolder();

}  // namespace traceplugin
