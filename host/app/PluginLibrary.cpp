/*
 * Opens a plug-in with dlopen and finds its exports with dlsym, turning each failure into a
 * core::Exception with the loader's text.
 */
#include "host/app/PluginLibrary.h"

#include <dlfcn.h>

#include "platform/core/Exceptions.h"

namespace host {

namespace {

std::string loaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
    // Clears any earlier loader error so loaderError reports this call's own; RTLD_NOW makes
    // unresolved symbols fail here, not at a later call.
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw core::Exception("Cannot load the plug-in " + path + ": " + loaderError());
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

void* PluginLibrary::symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address)
        throw core::Exception("The plug-in " + path_ + " does not export " + name + ": " + loaderError());
    return address;
}

}  // namespace host
