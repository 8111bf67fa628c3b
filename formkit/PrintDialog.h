#pragma once

#include <memory>

#include "platform/widgets/Dialogs.h"

class QPrinter;

namespace formkit {

// The platform's print dialog as a component of a form: printer choice and, when allowed, the page range.
// The printer is set up on first use and keeps the choice from one showing to the next.
class PrintDialog {
public:
    PrintDialog();
    ~PrintDialog();
    PrintDialog(const PrintDialog&) = delete;
    PrintDialog& operator=(const PrintDialog&) = delete;

    widgets::PrintSetupOptions options;

    // Shows the dialog; false when the user cancels.
    bool Execute();
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace formkit
