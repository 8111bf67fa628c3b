#pragma once

#include <functional>

class QWidget;

namespace report {
class Report;
}

namespace formkit {

// How the report forms put a report out, and what a scripted host asks for instead through the environment
// (the plug-in and the host share no variable but the process's environment):
//   KIRVO_PRINT_TO=FILE.pdf     printing writes FILE.pdf with the PDF device; no print dialog, no printer
//   KIRVO_PREVIEW_TO=FILE.png   the preview window saves a picture of itself once its first page is shown,
//                               then closes
//   KIRVO_PREVIEW_ZOOM=ITEM     with KIRVO_PREVIEW_TO: the zoom list's item to pick first ("Página Inteira",
//                               "100%", ...)

// The printer (through the print dialog; a PDF in the documents folder when no printer is installed).
void printReport(report::Report& report);

// A preview window owned by owner, shown modally and released afterwards.
void previewReport(report::Report& report, QWidget* owner);

// The end of a report run: its report shown (preview) or printed, through the run's own services. The run
// picks no device: its layout starts on the screen with printing to a file allowed, and printReport picks the
// printer or the scripted PDF.
void deliverReport(report::Report& report, bool preview, const std::function<void(report::Report&)>& show,
                   const std::function<void(report::Report&)>& print);

}  // namespace formkit
