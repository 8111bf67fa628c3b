#include "host/app/PluginHost.h"

#include "host/app/SessionParameters.h"
#include <algorithm>

#include "hostdb/RolePassword.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace host {

namespace {

// With the deployment's role password, the one the plug-ins that connect on their own read too.
void enableRole(sql::engine::Session& session) {
    // The engine's errors never repeat a SET ROLE's password.
    session.execute(hostdb::setRoleStatement(hostdb::rolePassword()));
}

}  // namespace

PluginHost::PluginHost(const ConnectionSettings& settings, const std::string& pluginPath, std::string company,
                       const std::string& tracePluginPath)
    : settings_(settings), pluginPath_(pluginPath), company_(std::move(company)),
      session_(sql::engine::Session::open(settings.database, settings.user, settings.password)),
      plugin_(std::make_unique<StockPlugin>(pluginPath)),
      trace_(tracePluginPath.empty() ? nullptr : std::make_unique<TracePlugin>(tracePluginPath)) {
    // The host's log-on enables the role that reaches the host's objects, sets the session's NLS formats and
    // selects its company (the reports' headers show that company's logo) before any plug-in sees the session.
    enableRole(*session_);
    session_->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    session_->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", core::Variant(company_)}});
}

PluginHost::~PluginHost() {
    trace_.reset();
    plugin_.reset();
}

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
    // traceplugin connects when its report is first asked for.
    traceSynchronised_ = false;
}

void PluginHost::showEst03(bool modal) { plugin().showEst03(modal); }

void PluginHost::showR200(bool modal) {
    if (!trace_)
        throw core::Exception("traceplugin is not loaded: give --trace-plugin");
    if (!traceSynchronised_) {
        std::string text = TracePlugin::parameterText(settings_.database, settings_.user, settings_.password, company_);
        struct Wipe {
            std::string& text;
            ~Wipe() { std::fill(text.begin(), text.end(), '\0'); }
        } wipe{text};
        trace_->dbSyncXE(text.c_str());
        traceSynchronised_ = true;
    }
    trace_->showR200(modal);
}

void PluginHost::finish() {
    if (trace_) {
        const std::unique_ptr<TracePlugin> unloading = std::move(trace_);
        unloading->libExit();
    }
    if (!plugin_)
        return;
    // Unloaded even when LibExit fails; its error still reaches the caller.
    const std::unique_ptr<StockPlugin> unloading = std::move(plugin_);
    unloading->libExit();
}

}  // namespace host
