#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace host {

// A command line that does not make sense.
class UsageError : public core::Exception {
public:
    using core::Exception::Exception;
};

// kirvo-host's command line:
//   kirvo-host --database DB [--user U] [--plugin PATH] [--trace-plugin PATH] [--language N]
//              [--company N] [--report est03|r200 [--modal | --modeless] [--set NAME=VALUE]...
//               [--print-to FILE.pdf] [--preview-to FILE.png]] [--screenshot FILE.png]
// Without --report the main window opens; with it the report form is shown, set and closed without a
// person, and the host exits.
struct HostOptions {
    std::string database;
    std::string user;
    std::string plugin;          // stockplugin.so
    std::string tracePlugin;     // traceplugin.so; empty: not loaded
    std::string language = "1";  // written as the LANGUAGE row as it stands
    std::string company = "1";   // written as the DEFAULT COMPANY row
    std::optional<std::string> report;
    bool modal = true;
    std::vector<std::string> settings;  // --set NAME=VALUE, in order: controls of the report form
    std::string screenshot;             // the report form after the settings, or else the main window, as a PNG
    std::string printTo;                // the report printed as this PDF file ("Imprime" with the PDF device)
    std::string previewTo;              // the preview window's first page as a PNG ("Visualiza")
    bool help = false;

    static HostOptions parse(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
                             const std::string& defaultTracePlugin = {});
    static std::string usage();
};

}  // namespace host
