#pragma once

#include <memory>
#include <string>

#include "host/app/ConnectionSettings.h"
#include "host/app/StockPlugin.h"
#include "host/app/TracePlugin.h"
#include "platform/sql/engine/Session.h"

namespace host {

// The host's side of the plug-ins' life: its own database session, the session-parameter rows it writes
// before each DBSync, stockplugin (and traceplugin when a path is given) loaded with dlopen and their
// exports called in the host's order.
class PluginHost {
public:
    // Logs on, enables the role KIRVO_USER with the deployment's role password (hostdb/RolePassword.h) and
    // loads the plug-ins (their start-up blocks run).
    PluginHost(const ConnectionSettings& settings, const std::string& pluginPath, std::string company,
               const std::string& tracePluginPath = {});
    ~PluginHost();  // LibExit and unload when finish() has not run; the session closes last
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Writes LANGUAGE, DEFAULT COMPANY, SERVER NAME, USER NAME and PASSWORD in that order, then DBSync.
    void synchronise(const std::string& language);
    void showEst03(bool modal);
    // The first call after a synchronise() first hands traceplugin the same log-on as its parameter text
    // (DBSyncXE).
    void showR200(bool modal);
    bool hasTracePlugin() const { return trace_ != nullptr; }
    // LibExit, then unload.
    void finish();

    const ConnectionSettings& settings() const { return settings_; }
    const std::string& pluginPath() const { return pluginPath_; }
    const std::string& language() const { return language_; }
    sql::engine::Session& session() { return *session_; }

private:
    StockPlugin& plugin();

    ConnectionSettings settings_;
    std::string pluginPath_;
    std::string company_;
    std::string language_;
    std::unique_ptr<sql::engine::Session> session_;
    std::unique_ptr<StockPlugin> plugin_;  // dies before the session it adopted
    std::unique_ptr<TracePlugin> trace_;
    bool traceSynchronised_ = false;
};

}  // namespace host
