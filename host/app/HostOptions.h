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
//   kirvo-host --database DB [--user U] [--plugin PATH] [--trace-plugin PATH] [--language N] [--company N]
//              [--report est03|r200 (--modal | --modeless)] [--screenshot FILE.png]
// Without --report the main window opens; with it the report runs without a person and the host exits.
// --screenshot saves the main window, or with --report --modeless the report's screen.
struct HostOptions {
    std::string database;
    std::string user;
    std::string plugin;           // stockplugin.so
    std::string tracePlugin;      // traceplugin.so; empty: not loaded
    std::string language = "1";   // written as the LANGUAGE row as it stands
    std::string company = "1";    // written as the DEFAULT COMPANY row
    std::optional<std::string> report;
    bool modal = true;
    std::string screenshot;       // save the main window (or a modeless report's screen) as a PNG and exit
    bool help = false;

    static HostOptions parse(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
                             const std::string& defaultTracePlugin = {});
    static std::string usage();
};

}  // namespace host
