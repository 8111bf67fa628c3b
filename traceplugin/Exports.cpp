// The plug-in's face to the host: four C functions, the only symbols the library exports.
// Nothing here catches an exception: a failure reaches the host as a C++ exception derived from
// std::exception, which the host catches and copies before it unloads the library.
#include "traceplugin/LifeCycle.h"

#define TRACEPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The third argument is the parameter text (SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY lines);
// the first two are not read.
TRACEPLUGIN_EXPORT void DBSyncXE(void* /*unused*/, void* /*unused*/, const char* parameterText) {
    traceplugin::DBSyncXE(parameterText);
}

TRACEPLUGIN_EXPORT void SetEmpresa(double codigo_empresa) { traceplugin::SetEmpresa(codigo_empresa); }

// The first argument is not read; the second is the modal flag, non-zero for a modal display.
TRACEPLUGIN_EXPORT void Ex_F_RRastreabilidadeEstoqueFisicoProduto(void* /*unused*/, unsigned char modal) {
    traceplugin::Ex_F_RRastreabilidadeEstoqueFisicoProduto(modal != 0);
}

TRACEPLUGIN_EXPORT void LibExit(void) { traceplugin::LibExit(); }
