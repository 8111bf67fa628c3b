#pragma once

#include <string>

#include "host/app/LoadedPlugin.h"
#include "platform/sql/engine/HostHandle.h"

namespace host {

// stockplugin.so as the host drives it: DBSync, the EST03 report call any number of times, LibExit,
// then unload. A failure of an export raises a PluginError carrying its message.
class StockPlugin {
public:
    // The exports' C signatures.
    using DBSyncFunction = void (*)(void* unused, void* hostHandle, void* unused2);
    using ReportFunction = void (*)(void* unused, unsigned char modal);

    explicit StockPlugin(const std::string& path);  // loads the library and finds the three exports
    ~StockPlugin();                                 // calls LibExit when the host has not, then unloads
    StockPlugin(const StockPlugin&) = delete;
    StockPlugin& operator=(const StockPlugin&) = delete;

    void dbSync(const KirvoHostHandle* handle);
    void showEst03(bool modal);
    void libExit();

private:
    LoadedPlugin plugin_;
    DBSyncFunction dbSync_;
    ReportFunction est03_;
};

}  // namespace host
