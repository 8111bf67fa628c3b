// Load of the shared library. This object is linked after every library of the plug-in, so its start-up
// block runs after their static initialisers; the start-up books the unload, which runs before their
// finalisers whether the host closes the library or ends its process with it loaded. Its destructor
// function tells the unload which of the two it is.
#include "stockplugin/LifeCycle.h"

namespace {

__attribute__((constructor)) void loadLibrary() { stockplugin::OnLibraryLoad(); }

// dlclose runs it before the unload booked at load; the process's exit only after every exit handler.
__attribute__((destructor)) void closeLibrary() { stockplugin::OnLibraryClose(); }

}  // namespace
