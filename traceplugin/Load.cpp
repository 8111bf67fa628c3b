// Load of the shared library. This object is linked after every library of the plug-in, so its start-up
// block runs after their static initialisers; the start-up books the unload, which runs before their
// finalisers whether the host closes the library or ends its process with it loaded.
#include "traceplugin/LifeCycle.h"

namespace {

__attribute__((constructor)) void loadLibrary() { traceplugin::OnLibraryLoad(); }

}  // namespace
