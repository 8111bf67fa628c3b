// kirvo-host: the stand-in for the KIRVO host. It logs on to the database, writes the session-parameter
// rows, loads the plug-ins with dlopen and calls their exports in the host's order: DBSync (DBSyncXE with
// the parameter text for traceplugin), the report call, LibExit, then unload. With --report it runs
// without a person; otherwise it opens its main window.
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/app/HostOptions.h"
#include "host/app/MainWindow.h"
#include "host/app/OutputFiles.h"
#include "host/app/PluginHost.h"
#include "host/app/FormScript.h"
#include "host/tools/DatabaseSettings.h"
#include "host/app/ScriptError.h"
#include "host/app/ScriptedReport.h"
#include "host/process/AllocatorTuning.h"

namespace {

// The report form of each report the host knows, by its objectName, and the preview window it opens.
constexpr const char* est03Form = "F_REstoqueGeral";
constexpr const char* r200Form = "F_RRastreabilidadeEstoqueFisicoProduto";
constexpr const char* previewWindow = "F_Preview";

// Clicks a toolbar button of the form as a person would; the run behind it happens inside the click (a
// preview window's modal loop included).
void click(QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(name);
    if (!button || !button->isVisibleTo(&form) || !button->isEnabled())
        throw host::ScriptError(std::string("the button ") + name + " is not there to click");
    button->click();
}

// Asks the plug-in's print or preview path for a file instead of a person's printer or screen: the host and
// the plug-in share the process's environment only. A file left from an earlier run must not pass for this
// one's.
void scriptedOutput(host::ScriptedReport& script, const host::OutputFiles& outputs, const char* variable,
                    const std::string& path, const char* button, const std::string& option) {
    qputenv(variable, QByteArray::fromStdString(path));
    // A message that stops the run before the file is written is the reason this step fails.
    script.addStep(option + " " + path, [&outputs, button, path](QWidget& form) {
        click(form, button);
        if (!outputs.written(path))
            throw host::ScriptError("the report wrote no file");
    });
}

// The files a scripted run writes, checked before the run starts.
host::OutputFiles outputsOf(const host::HostOptions& options) {
    return host::OutputFiles(
        {{"--screenshot", options.screenshot}, {"--print-to", options.printTo}, {"--preview-to", options.previewTo}});
}

int runReport(host::PluginHost& plugins, const host::HostOptions& options, const host::OutputFiles& outputs) {
    const bool r200 = *options.report == "r200";
    host::ScriptedReport script(r200 ? r200Form : est03Form);
    auto warn = [&script] {
        for (const std::string& warning : script.warnings())
            std::cerr << "kirvo-host: warning: " << warning << '\n';
    };
    try {
        plugins.synchronise(options.language);
        for (const std::string& setting : options.settings) {
            const auto [name, value] = host::FormScript::parseSetting(setting);
            script.addStep("--set " + setting,
                           [name, value](QWidget& form) { host::FormScript(form).set(name, value); });
        }
        if (!options.screenshot.empty())
            script.addStep("--screenshot " + options.screenshot, [path = options.screenshot](QWidget& form) {
                try {
                    host::OutputFiles::savePicture(form, path);
                } catch (const core::Exception& e) {
                    throw host::ScriptError("cannot write the screenshot " + path + ": " + e.message());
                }
            });
        if (!options.printTo.empty())
            scriptedOutput(script, outputs, "KIRVO_PRINT_TO", options.printTo, "B_Imprime", "--print-to");
        if (!options.previewTo.empty()) {
            script.keepWindow(previewWindow);
            scriptedOutput(script, outputs, "KIRVO_PREVIEW_TO", options.previewTo, "B_Visualiza", "--preview-to");
        }
        script.run(
            [&] {
                if (r200)
                    plugins.showR200(options.modal);
                else
                    plugins.showEst03(options.modal);
            },
            options.modal);
        plugins.finish();
    } catch (...) {
        warn();
        outputs.removeWritten();
        throw;
    }
    warn();
    return 0;
}

int runWindow(host::PluginHost& plugins, const host::HostOptions& options) {
    host::MainWindow window(plugins);
    window.setInteractive(options.screenshot.empty());
    window.show();
    window.chooseLanguage(options.language);
    int result = 0;
    if (!options.screenshot.empty()) {
        QCoreApplication::processEvents();
        try {
            host::OutputFiles::savePicture(window, options.screenshot);
        } catch (const core::Exception& e) {
            std::cerr << "kirvo-host: cannot write the screenshot " << options.screenshot << ": " << e.message()
                      << '\n';
            result = 1;
        }
    } else {
        result = QApplication::exec();
    }
    plugins.finish();
    return result;
}

// The window system's notes (the offscreen platform cannot do something for a window: "This plugin does
// not support propagateSizeHints()"; no runtime folder in the environment) say nothing about the run:
// standard error keeps the host's own lines.
QtMessageHandler qtMessages = nullptr;

void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && type != QtCriticalMsg &&
        (message.startsWith("This plugin does not support") || message.startsWith("QStandardPaths: XDG_RUNTIME_DIR") ||
         QByteArray(context.category).startsWith("qt.qpa")))
        return;
    qtMessages(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    host::HostOptions options;
    std::optional<host::OutputFiles> outputs;
    try {
        options = host::HostOptions::parse(arguments, KIRVO_DEFAULT_STOCKPLUGIN, KIRVO_DEFAULT_TRACEPLUGIN);
        if (!options.help)
            outputs.emplace(outputsOf(options));
    } catch (const host::UsageError& e) {
        std::cerr << "kirvo-host: " << e.what() << '\n' << host::HostOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << host::HostOptions::usage();
        return 0;
    }
    // Qt reads options of its own (-plugin among them) from the command line: it gets none of ours.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // The plug-ins print long PDFs in this process.
    host::keepLargeBlocksInHeap();
    if (options.report)
        qtMessages = qInstallMessageHandler(withoutPlatformNotes);
    QApplication application(qtArgc, qtArgv);
    try {
        // The host and traceplugin enable the role with the deployment's role password: the settings file
        // beside the database, unless the environment names one.
        host::pointAtDatabaseSettings(options.database);
        host::PluginHost plugins(host::connectionSettings(options.database, options.user), options.plugin,
                                 options.company, options.tracePlugin);
        return options.report ? runReport(plugins, options, *outputs) : runWindow(plugins, options);
    } catch (const std::exception& e) {
        std::cerr << "kirvo-host: " << e.what() << '\n';
        return 1;
    }
}
