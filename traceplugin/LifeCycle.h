#pragma once

namespace traceplugin {

// The plug-in's life cycle as the host drives it: load, DBSyncXE, SetEmpresa any number of times, the
// report call any number of times, LibExit, unload. The exports call these; nothing here catches an
// exception meant for the host.

// Load: builds the mapping lists, runs IniciaBiblioteca and records its failure instead of raising into
// the host's loader; the calls that follow then raise "traceplugin could not start: ..." until the
// library is loaded again.
void OnLibraryLoad() noexcept;
// The start-up block: the connection holder, the two search dialogs, then the short date format.
void IniciaBiblioteca();

// Sets the connection's server, user, password and default company from the host's parameter text (a
// null pointer is an empty text) and opens it, which runs the after-connect statements. A second call
// connects again. The password is not kept once the connection is open, and a failure names the server
// and the user (a short prefix of each), never the text, and leaves the connection closed. A default
// company that is a number but no whole company code is refused before the connection is touched.
void DBSyncXE(const char* parameterText);

// Selects the session's company. Refuses a code that is not a whole number (NaN, an infinity, a fraction, beyond
// 32 bits) before touching the session; raises "not connected" before a successful DBSyncXE.
void SetEmpresa(double codigo_empresa);

// Shows the R200 report form, modally or not. Raises "not connected" before a successful DBSyncXE.
void Ex_F_RRastreabilidadeEstoqueFisicoProduto(bool modal);

// Frees the two search dialogs and then the connection holder. Also after a failed start.
void LibExit();

// The host closes the library with dlclose: the unload that follows runs while Qt is whole.
void OnLibraryClose() noexcept;

// Unload, by dlclose or at process exit: frees what LibExit would have freed when the host did not call
// it, then the mapping lists. Closed by dlclose, it also frees the forms still open and the QApplication
// the library made for a host without one; at process exit, when Qt's own static objects may have gone,
// those go with the process.
void OnLibraryUnload() noexcept;

}  // namespace traceplugin
