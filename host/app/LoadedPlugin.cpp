/*
 * Holds a loaded plug-in so that LibExit runs once, through libExit() or on destruction, and so
 * each export's failure reaches the host as a PluginError.
 */
#include "host/app/LoadedPlugin.h"

#include <exception>

#include "host/app/PluginError.h"

namespace host {

LoadedPlugin::LoadedPlugin(const std::string& path) : library_(path), libExit_(exported<LibExitFunction>("LibExit")) {}

LoadedPlugin::~LoadedPlugin() {
    if (exited_)
        return;
    try {
        libExit_();
    } catch (...) {
        // Unloading goes on: the library's unload frees whatever is left.
    }
}

void LoadedPlugin::call(const char* name, const std::function<void()>& run) const {
    try {
        run();
    } catch (const std::exception& e) {
        throw PluginError(e.what());
    } catch (...) {
        throw PluginError(std::string(name) + " failed with an exception of unknown type");
    }
}

void LoadedPlugin::libExit() {
    // Set before the call, so a LibExit that raises is not run again by the destructor.
    exited_ = true;
    call("LibExit", [&] { libExit_(); });
}

}  // namespace host
