#include "host/app/StockPlugin.h"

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

StockPlugin::StockPlugin(const std::string& path)
    : library_(path), dbSync_(reinterpret_cast<DBSyncFunction>(library_.symbol("DBSync"))),
      est03_(reinterpret_cast<ReportFunction>(library_.symbol("Ex_F_REstoqueGeral"))),
      libExit_(reinterpret_cast<LibExitFunction>(library_.symbol("LibExit"))) {}

StockPlugin::~StockPlugin() {
    if (exited_)
        return;
    try {
        libExit_();
    } catch (...) {
        // Unloading goes on: the library's unload frees whatever is left.
    }
}

void StockPlugin::dbSync(const KirvoHostHandle* handle) {
    callExport("DBSync", [&] { dbSync_(nullptr, const_cast<KirvoHostHandle*>(handle), nullptr); });
}

void StockPlugin::showEst03(bool modal) {
    callExport("Ex_F_REstoqueGeral", [&] { est03_(nullptr, modal ? 1 : 0); });
}

void StockPlugin::libExit() {
    exited_ = true;
    callExport("LibExit", [&] { libExit_(); });
}

}  // namespace host
