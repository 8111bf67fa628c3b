// The plug-in's face to the host: three C functions, the only symbols the library exports.
// Nothing here catches an exception: a failure reaches the host as a C++ exception derived from
// std::exception, which the host catches and copies before it unloads the library.
#include "platform/sql/engine/HostHandle.h"
#include "stockplugin/LifeCycle.h"

#define STOCKPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The host passes its open database handle as the second argument; the others are not read.
STOCKPLUGIN_EXPORT void DBSync(void* /*unused*/, void* hostHandle, void* /*unused*/) {
    stockplugin::DBSync(static_cast<const KirvoHostHandle*>(hostHandle));
}

// The first argument is not read; the second is the modal flag, non-zero for a modal display.
STOCKPLUGIN_EXPORT void Ex_F_REstoqueGeral(void* /*unused*/, unsigned char modal) {
    stockplugin::Ex_F_REstoqueGeral(modal != 0);
}

STOCKPLUGIN_EXPORT void LibExit(void) { stockplugin::LibExit(); }
