#pragma once

#include <functional>
#include <string>

#include "host/app/PluginLibrary.h"

namespace host {

// What the host does alike with every plug-in: loads the library, finds its exports, runs them with their
// failures copied into a PluginError, and calls LibExit before unloading when the host has not.
class LoadedPlugin {
public:
    using LibExitFunction = void (*)();

    explicit LoadedPlugin(const std::string& path);  // loads the library and finds LibExit
    ~LoadedPlugin();                                 // calls LibExit when the host has not, then unloads
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    // An export with its C signature; raises when the library does not export it.
    template <class Function>
    Function exported(const char* name) const {
        return reinterpret_cast<Function>(library_.symbol(name));
    }

    // Runs the export `name` and copies any failure into the host's own exception while the library is
    // loaded.
    void call(const char* name, const std::function<void()>& run) const;
    void libExit();

private:
    PluginLibrary library_;
    LibExitFunction libExit_;
    bool exited_ = false;
};

}  // namespace host
