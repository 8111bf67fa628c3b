// Load and unload of the shared library. This object is linked after every library of the plug-in, so
// its start-up block runs after their static initialisers and its unload hook runs before their
// finalisers.
#include "traceplugin/LifeCycle.h"

namespace {

__attribute__((constructor)) void loadLibrary() { traceplugin::CarregaBiblioteca(); }

__attribute__((destructor)) void unloadLibrary() { traceplugin::DescarregaBiblioteca(); }

}  // namespace
