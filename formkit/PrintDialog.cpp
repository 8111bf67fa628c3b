/*
 * Wraps the platform print-setup dialog; the QPrinter is created on first use and kept, so each
 * Execute starts from the previous choice.
 */
#include "formkit/PrintDialog.h"

#include <QPrinter>

namespace formkit {

PrintDialog::PrintDialog() { options.allowPageNumbers = true; }

PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PrintDialog::Execute() { return widgets::dialogs().printSetup(printer(), options); }

}  // namespace formkit
