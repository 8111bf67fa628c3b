#pragma once

#include <string>

#include "host/app/LoadedPlugin.h"

namespace host {

// traceplugin.so as the host drives it: DBSyncXE with the parameter text, SetEmpresa any number of
// times, the R200 report call any number of times, LibExit, then unload. A failure of an export raises
// a PluginError carrying its message.
class TracePlugin {
public:
    // The exports' C signatures.
    using DBSyncXEFunction = void (*)(void* unused, void* unused2, const char* parameterText);
    using SetEmpresaFunction = void (*)(double companyCode);
    using ReportFunction = void (*)(void* unused, unsigned char modal);

    explicit TracePlugin(const std::string& path);  // loads the library and finds the four exports
    ~TracePlugin();                                 // calls LibExit when the host has not, then unloads
    TracePlugin(const TracePlugin&) = delete;
    TracePlugin& operator=(const TracePlugin&) = delete;

    // The text is passed as it stands (a null pointer when absent), NAME=VALUE lines separated by CR LF.
    void dbSyncXE(const char* parameterText);
    void setEmpresa(double companyCode);
    void showR200(bool modal);
    void libExit();

    // SERVER NAME, USER NAME, PASSWORD and DEFAULT COMPANY lines, in that order.
    static std::string parameterText(const std::string& server, const std::string& user, const std::string& password,
                                     const std::string& company);

private:
    LoadedPlugin plugin_;
    DBSyncXEFunction dbSyncXE_;
    SetEmpresaFunction setEmpresa_;
    ReportFunction r200_;
};

}  // namespace host
