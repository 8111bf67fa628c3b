/*
 * Binds the DBSyncXE, SetEmpresa and report exports only after the library is loaded, because
 * plugin_ is declared, and so initialised, first. Each call then runs through plugin_.call under
 * its export's name.
 */
#include "host/app/TracePlugin.h"

namespace host {

TracePlugin::TracePlugin(const std::string& path)
    : plugin_(path), dbSyncXE_(plugin_.exported<DBSyncXEFunction>("DBSyncXE")),
      setEmpresa_(plugin_.exported<SetEmpresaFunction>("SetEmpresa")),
      r200_(plugin_.exported<ReportFunction>("Ex_F_RRastreabilidadeEstoqueFisicoProduto")) {}

TracePlugin::~TracePlugin() = default;

void TracePlugin::dbSyncXE(const char* parameterText) {
    plugin_.call("DBSyncXE", [&] { dbSyncXE_(nullptr, nullptr, parameterText); });
}

void TracePlugin::setEmpresa(double companyCode) {
    plugin_.call("SetEmpresa", [&] { setEmpresa_(companyCode); });
}

void TracePlugin::showR200(bool modal) {
    plugin_.call("Ex_F_RRastreabilidadeEstoqueFisicoProduto", [&] { r200_(nullptr, modal ? 1 : 0); });
}

void TracePlugin::libExit() { plugin_.libExit(); }

std::string TracePlugin::parameterText(const std::string& server, const std::string& user, const std::string& password,
                                       const std::string& company) {
    // Every line ends in CR LF, the last one included: server srv, user u, password p and company
    // 1 give "SERVER NAME=srv\r\nUSER NAME=u\r\nPASSWORD=p\r\nDEFAULT COMPANY=1\r\n".
    return "SERVER NAME=" + server + "\r\nUSER NAME=" + user + "\r\nPASSWORD=" + password +
           "\r\nDEFAULT COMPANY=" + company + "\r\n";
}

}  // namespace host
