// A minimal host that loads one plug-in with dlopen, connects it, and then ends its process in the way the
// command line says: with or without its own QApplication, a modeless report form left open, LibExit,
// dlclose. Whatever the plug-in still holds then goes at its unload: freed at dlclose, its Qt objects left to
// the process at exit.
//   exiting-host stock|trace PLUGIN DATABASE USER PASSWORD [qapplication] [modeless] [libexit] [dlclose]
// The host enables the role KIRVO_USER on its session with the role password of KIRVO_ROLE_PASSWORD, from
// which the trace plug-in reads it too.
#include <dlfcn.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "platform/sql/engine/Session.h"

namespace {

using DBSyncFunction = void (*)(void*, const void*, void*);
using DBSyncXEFunction = void (*)(void*, void*, const char*);
using ReportFunction = void (*)(void*, unsigned char);
using LibExitFunction = void (*)();

template <class Function>
Function exported(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("no export ") + name);
    return reinterpret_cast<Function>(address);
}

// Qt's own notes about the window system (the offscreen platform's unsupported calls) are no failure of
// the plug-in; anything the process itself reports at exit (a sanitizer, the C library) still reaches
// standard error.
void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int run(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: exiting-host stock|trace PLUGIN DATABASE USER PASSWORD [options]\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::set<std::string> options(argv + 6, argv + argc);
    qInstallMessageHandler(dropQtNotes);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::unique_ptr<QApplication> application;
    if (options.count("qapplication"))
        application = std::make_unique<QApplication>(qtArgc, qtArgv);

    const auto session = sql::engine::Session::open(argv[3], argv[4], argv[5]);
    const char* rolePassword = std::getenv("KIRVO_ROLE_PASSWORD");
    session->execute(std::string("SET ROLE KIRVO_USER IDENTIFIED BY \"") + (rolePassword ? rolePassword : "") + "\"");
    void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    ReportFunction report = nullptr;
    if (kind == "stock") {
        exported<DBSyncFunction>(library, "DBSync")(nullptr, session->handle(), nullptr);
        report = exported<ReportFunction>(library, "Ex_F_REstoqueGeral");
    } else {
        const std::string text = std::string("SERVER NAME=") + argv[3] + "\r\nUSER NAME=" + argv[4] +
                                 "\r\nPASSWORD=" + argv[5] + "\r\nDEFAULT COMPANY=1\r\n";
        exported<DBSyncXEFunction>(library, "DBSyncXE")(nullptr, nullptr, text.c_str());
        report = exported<ReportFunction>(library, "Ex_F_RRastreabilidadeEstoqueFisicoProduto");
    }
    if (options.count("modeless"))
        report(nullptr, 0);
    if (options.count("libexit"))
        exported<LibExitFunction>(library, "LibExit")();
    if (options.count("dlclose"))
        dlclose(library);
    // The host's QApplication, if any, goes before the process's exit handlers run, as it does when it
    // lives in main's frame.
    application.reset();
    std::printf("ended\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exiting-host: %s\n", e.what());
        return 3;
    }
}
