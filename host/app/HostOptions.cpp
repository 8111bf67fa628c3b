/*
 * Turns kirvo-host's argument list into HostOptions and supplies the usage text. parse reads the
 * arguments once and stores each value as it comes. It checks how the options combine only after
 * the loop, so options may come in any order. companyCode checks --company as it is read, and
 * every refusal is a UsageError that names the argument.
 */
#include "host/app/HostOptions.h"

#include "platform/core/Format.h"
#include "platform/core/WholeInteger.h"

namespace host {

// Plain text, not built from parse: an option added to parse needs its line here too.
std::string HostOptions::usage() {
    return "usage: kirvo-host --database DB [--user U] [--plugin PATH] [--trace-plugin PATH] [--language N]\n"
           "                  [--company N] [--report est03|r200 [--modal | --modeless] [--set NAME=VALUE]...\n"
           "                   [--print-to FILE.pdf] [--preview-to FILE.png]] [--screenshot FILE.png]\n"
           "  Without --user, the user and password come from DB.settings (written by `kirvo-db demo`);\n"
           "  with it, the password comes from the environment variable KIRVO_PASSWORD.\n"
           "  --report shows a report form (modal unless --modeless) without the main window, sets its\n"
           "  controls by name as a person would (--set, in order; each is read back), saves it with\n"
           "  --screenshot, closes it and exits: 0 when it ran, 1 with the reason on standard error (an export\n"
           "  failed, a setting was refused or did not take, a message of the form ended the run), 2 on a wrong\n"
           "  command line. A message the run goes past is a warning on standard error. Without --report,\n"
           "  --screenshot saves the main window.\n"
           "  --print-to clicks \"Imprime\" with the PDF device writing FILE.pdf instead of a printer;\n"
           "  --preview-to clicks \"Visualiza\" and saves the preview window once its first page shows\n"
           "  (KIRVO_PREVIEW_ZOOM picks a zoom item first, e.g. \"Página Inteira\" or \"100%\"). Each file is\n"
           "  written whole beside its name and then takes it: a file already there stays until then, and a\n"
           "  run that ends with exit code 1 removes the files it wrote and leaves the others as they were. A\n"
           "  name held by a folder or by anything but a regular file is a wrong command line.\n";
}

namespace {

// The company as the host's session and both plug-ins read it alike: a whole number in the Integer range,
// written back plainly. Anything else would be rounded, or fail only once a report runs.
std::string companyCode(const std::string& text) {
    // Read as a number first, so a text like 12.0 is accepted and written back as 12, while 1.5 or
    // a non-number fails here at start-up.
    double company = 0;
    if (!core::TryStrToFloat(text, company) || !core::IsWholeInteger(company))
        throw UsageError("--company takes a whole company code, not '" + text + "'");
    return core::IntToStr(static_cast<int64_t>(company));
}

}  // namespace

HostOptions HostOptions::parse(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
                               const std::string& defaultTracePlugin) {
    // The plug-in paths start from the caller's defaults and are replaced by --plugin or
    // --trace-plugin; every other field keeps its HostOptions default unless given.
    HostOptions options;
    options.plugin = defaultPlugin;
    options.tracePlugin = defaultTracePlugin;
    // Kept apart from options.modal so a second --modal or --modeless can be told from the
    // default, and either one can be refused without --report.
    std::optional<bool> modal;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as this option's value by advancing i, so the loop never reads
        // that value as an option; an option at the end of the list raises instead.
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size())
                throw UsageError(argument + " needs a value");
            return arguments[++i];
        };
        // An option given twice keeps its last value, except --modal/--modeless, which raises, and
        // --set, which collects every value.
        if (argument == "--database")
            options.database = value();
        else if (argument == "--user")
            options.user = value();
        else if (argument == "--plugin")
            options.plugin = value();
        else if (argument == "--trace-plugin")
            options.tracePlugin = value();
        else if (argument == "--language")
            options.language = value();
        else if (argument == "--company")
            options.company = companyCode(value());
        else if (argument == "--report")
            options.report = value();
        else if (argument == "--modal" || argument == "--modeless") {
            if (modal)
                throw UsageError("give --modal or --modeless once");
            modal = argument == "--modal";
        } else if (argument == "--set") {
            const std::string setting = value();
            // The find test runs first, so an empty setting never reaches front(); "=x" has no
            // name and is refused, while "a=" passes with an empty value.
            if (setting.find('=') == std::string::npos || setting.front() == '=')
                throw UsageError("--set takes NAME=VALUE, not '" + setting + "'");
            options.settings.push_back(setting);
        } else if (argument == "--screenshot")
            options.screenshot = value();
        else if (argument == "--print-to")
            options.printTo = value();
        else if (argument == "--preview-to")
            options.previewTo = value();
        else if (argument == "--help")
            options.help = true;
        else
            throw UsageError("unknown argument '" + argument + "'");
    }
    // --help needs nothing else, so it skips every check below, even a missing --database.
    if (options.help)
        return options;
    if (options.database.empty())
        throw UsageError("--database is missing");
    if (options.report) {
        if (*options.report != "est03" && *options.report != "r200")
            throw UsageError("unknown report '" + *options.report + "' (known: est03, r200)");
        // An r200 run is refused when no trace plug-in path came from either --trace-plugin or
        // defaultTracePlugin.
        if (*options.report == "r200" && options.tracePlugin.empty())
            throw UsageError("--report r200 needs --trace-plugin");
        // Modal unless told otherwise, the way the host's menu opens a report.
        options.modal = modal.value_or(true);
    } else if (modal) {
        throw UsageError("--modal and --modeless go with --report");
    } else if (!options.settings.empty()) {
        throw UsageError("--set goes with --report");
    } else if (!options.printTo.empty() || !options.previewTo.empty()) {
        // --screenshot alone stays allowed without --report: it then saves the main window.
        throw UsageError("--print-to and --preview-to go with --report");
    }
    return options;
}

}  // namespace host
