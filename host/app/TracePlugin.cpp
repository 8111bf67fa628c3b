#include "host/app/TracePlugin.h"

#include <exception>

#include "host/app/PluginError.h"

namespace host {

namespace {

// Runs an export and copies any failure into the host's own exception while the library is loaded.
template <class Call>
void callExport(const char* name, Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        throw PluginError(e.what());
    } catch (...) {
        throw PluginError(std::string(name) + " failed with an exception of unknown type");
    }
}

}  // namespace

TracePlugin::TracePlugin(const std::string& path)
    : library_(path), dbSyncXE_(reinterpret_cast<DBSyncXEFunction>(library_.symbol("DBSyncXE"))),
      setEmpresa_(reinterpret_cast<SetEmpresaFunction>(library_.symbol("SetEmpresa"))),
      r200_(reinterpret_cast<ReportFunction>(library_.symbol("Ex_F_RRastreabilidadeEstoqueFisicoProduto"))),
      libExit_(reinterpret_cast<LibExitFunction>(library_.symbol("LibExit"))) {}

TracePlugin::~TracePlugin() {
    if (exited_)
        return;
    try {
        libExit_();
    } catch (...) {
        // Unloading goes on: the library's unload frees whatever is left.
    }
}

void TracePlugin::dbSyncXE(const char* parameterText) {
    callExport("DBSyncXE", [&] { dbSyncXE_(nullptr, nullptr, parameterText); });
}

void TracePlugin::setEmpresa(double codigoEmpresa) {
    callExport("SetEmpresa", [&] { setEmpresa_(codigoEmpresa); });
}

void TracePlugin::showR200(bool modal) {
    callExport("Ex_F_RRastreabilidadeEstoqueFisicoProduto", [&] { r200_(nullptr, modal ? 1 : 0); });
}

void TracePlugin::libExit() {
    exited_ = true;
    callExport("LibExit", [&] { libExit_(); });
}

std::string TracePlugin::parameterText(const std::string& server, const std::string& user, const std::string& password,
                                       const std::string& company) {
    return "SERVER NAME=" + server + "\r\nUSER NAME=" + user + "\r\nPASSWORD=" + password +
           "\r\nDEFAULT COMPANY=" + company + "\r\n";
}

}  // namespace host
