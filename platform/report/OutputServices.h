#pragma once

#include <functional>
#include <string>

class QPrinter;

namespace report {

class OutputSettings;

// What printing needs from the world outside the engine; tests replace each piece.
struct OutputServices {
    // The user's documents folder; empty means the system's (QStandardPaths).
    std::string documentsFolder;
    // Whether a printer is installed; unset means asking the print system.
    std::function<bool()> printersInstalled;
    // Shows the print dialog on the printer; false when the user cancels. Needed when a report asks for it.
    std::function<bool(QPrinter& printer, const OutputSettings& settings)> printDialog;
    // Tells the user something, such as where a print without a printer went.
    std::function<void(const std::string& message)> notify;
};

}  // namespace report
