/*
 * Looks up the DBSync and EST03 report exports once, at construction, and runs each call through
 * plugin_.call under the export's name.
 */
#include "host/app/StockPlugin.h"

namespace host {

StockPlugin::StockPlugin(const std::string& path)
    : plugin_(path), dbSync_(plugin_.exported<DBSyncFunction>("DBSync")),
      est03_(plugin_.exported<ReportFunction>("Ex_F_REstoqueGeral")) {}

StockPlugin::~StockPlugin() = default;

void StockPlugin::dbSync(const KirvoHostHandle* handle) {
    // The export's signature takes a non-const pointer.
    plugin_.call("DBSync", [&] { dbSync_(nullptr, const_cast<KirvoHostHandle*>(handle), nullptr); });
}

void StockPlugin::showEst03(bool modal) {
    plugin_.call("Ex_F_REstoqueGeral", [&] { est03_(nullptr, modal ? 1 : 0); });
}

void StockPlugin::libExit() { plugin_.libExit(); }

}  // namespace host
