#pragma once

class QWidget;

namespace tracereport {

class R200Painel;
struct R200Filtro;

// A run of the R200 report on the plug-in's connection, as the screen's buttons start it: the report's
// queries for this run, the company logo, the preview window owned by dono (visualiza) or the printer.
// Everything the run creates dies with the call; the preview is modal.
void executaR200(R200Filtro& filtro, R200Painel& painel, bool visualiza, QWidget* dono);

}  // namespace tracereport
