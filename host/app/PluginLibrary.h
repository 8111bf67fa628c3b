#pragma once

#include <string>

namespace host {

// A plug-in loaded with dlopen(RTLD_NOW | RTLD_LOCAL), unloaded when this object dies. RTLD_LOCAL keeps
// the plug-in's symbols out of the process's global scope, so two plug-ins never meet.
class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path);  // raises with the loader's message
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return path_; }
    // The address of an exported symbol; raises when the library does not export it.
    void* symbol(const char* name) const;

private:
    std::string path_;
    void* handle_ = nullptr;
};

}  // namespace host
