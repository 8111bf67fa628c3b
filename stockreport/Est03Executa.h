#pragma once

class QWidget;

namespace stockreport {

class Est03Painel;
struct Est03Filtro;

// A run of the EST03 report on the host's database, as the screen's buttons start it: the report's queries
// for this run, the headers' logo and user from the host, the preview window owned by dono (visualiza) or
// the printer. Everything the run creates dies with the call; the preview is modal.
void executaEst03(Est03Filtro& filtro, Est03Painel& painel, bool visualiza, QWidget* dono);

}  // namespace stockreport
