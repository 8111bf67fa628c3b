#include "host/app/PluginHost.h"

#include "host/app/SessionParameters.h"
#include "platform/core/Exceptions.h"

namespace host {

PluginHost::PluginHost(const ConnectionSettings& settings, const std::string& pluginPath, std::string company)
    : settings_(settings),
      pluginPath_(pluginPath),
      company_(std::move(company)),
      session_(sql::engine::Session::open(settings.database, settings.user, settings.password)),
      plugin_(std::make_unique<StockPlugin>(pluginPath)) {
    // The host's log-on sets the session's NLS formats before any plug-in sees the session.
    session_->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
}

PluginHost::~PluginHost() { plugin_.reset(); }

StockPlugin& PluginHost::plugin() {
    if (!plugin_)
        throw core::Exception("The plug-in " + pluginPath_ + " has been unloaded");
    return *plugin_;
}

void PluginHost::synchronise(const std::string& language) {
    StockPlugin& stock = plugin();
    writeSessionParameters(*session_, {{"LANGUAGE", language},
                                       {"DEFAULT COMPANY", company_},
                                       {"SERVER NAME", settings_.database},
                                       {"USER NAME", settings_.user},
                                       {"PASSWORD", settings_.password}});
    stock.dbSync(session_->handle());
    language_ = language;
}

void PluginHost::showEst03(bool modal) { plugin().showEst03(modal); }

void PluginHost::finish() {
    if (!plugin_)
        return;
    // Unloaded even when LibExit fails; its error still reaches the caller.
    const std::unique_ptr<StockPlugin> unloading = std::move(plugin_);
    unloading->libExit();
}

}  // namespace host
