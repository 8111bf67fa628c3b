#pragma once

#include "platform/sql/engine/HostHandle.h"

namespace stockplugin {

// The plug-in's life cycle as the host drives it: load, DBSync, the report call any number of times,
// LibExit, unload. The exports call these; nothing here catches an exception meant for the host.

// Load: runs IniciaBiblioteca and records its failure instead of raising into the host's loader; the
// calls that follow then raise "stockplugin could not start: ..." until the library is loaded again.
void OnLibraryLoad() noexcept;
// The start-up block: the long-lived objects, then the short date format.
void IniciaBiblioteca();

// Routes the forms' unhandled exceptions to the error dialog F_Erro, adopts the host's open session, takes
// the host's session parameters as the connection parameters of "Data_Base" and sets the interface
// language from "LANGUAGE".
void DBSync(const KirvoHostHandle* hostHandle);

// Shows the EST03 report form, modally or not.
void Ex_F_REstoqueGeral(bool modal);

// Frees the long-lived objects (and with the error dialog its handling of exceptions). Also after a failed
// start, to free what it created.
void LibExit();

// The host closes the library with dlclose: the unload that follows runs while Qt is whole.
void OnLibraryClose() noexcept;

// Unload, by dlclose or at process exit: frees what LibExit would have freed when the host did not call
// it. Closed by dlclose, it also frees the forms still open and the QApplication the library made for a
// host without one; at process exit, when Qt's own static objects may have gone, those go with the process.
void OnLibraryUnload() noexcept;

}  // namespace stockplugin
