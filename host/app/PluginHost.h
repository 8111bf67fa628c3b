#pragma once

#include <memory>
#include <string>

#include "host/app/ConnectionSettings.h"
#include "host/app/StockPlugin.h"
#include "platform/sql/engine/Session.h"

namespace host {

// The host's side of a plug-in's life: its own database session, the session-parameter rows it writes
// before each DBSync, the plug-in loaded with dlopen and its exports called in the host's order.
class PluginHost {
public:
    // Logs on and loads the plug-in (its start-up block runs).
    PluginHost(const ConnectionSettings& settings, const std::string& pluginPath, std::string company);
    ~PluginHost();  // LibExit and unload when finish() has not run; the session closes last
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Writes LANGUAGE, DEFAULT COMPANY, SERVER NAME, USER NAME and PASSWORD in that order, then DBSync.
    void synchronise(const std::string& language);
    void showEst03(bool modal);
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
};

}  // namespace host
