#include "platform/core/LibraryStage.h"

#include <exception>

// The C++ run time's registry of exit handlers, keyed by the shared object they belong to: dlclose runs
// the handlers of that object, exit all that are left, each time latest first.
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* sharedObject);
extern "C" void* __dso_handle;

#include "platform/core/Exceptions.h"

namespace core {

namespace {

void runUnload(void* unload) { reinterpret_cast<void (*)()>(unload)(); }

}  // namespace

void RunAtUnload(void (*unload)()) { __cxa_atexit(runUnload, reinterpret_cast<void*>(unload), &__dso_handle); }

void LibraryStage::start(const std::function<void()>& startUp, void (*unload)()) noexcept {
    startFailure_.clear();
    try {
        startUp();
        stage_ = Stage::Loaded;
    } catch (const std::exception& e) {
        startFailure_ = e.what();
        stage_ = Stage::StartFailed;
    } catch (...) {
        startFailure_ = "unknown error";
        stage_ = Stage::StartFailed;
    }
    // Booked once, after the start-up, so after every static object the library made so far: it runs first.
    if (!unloadBooked_) {
        unloadBooked_ = true;
        RunAtUnload(unload);
    }
}

void LibraryStage::requireStarted() const {
    switch (stage_) {
    case Stage::Loaded:
        return;
    case Stage::NotLoaded:
        throw Exception(library_ + " has not been loaded");
    case Stage::StartFailed:
        throw Exception(library_ + " could not start: " + startFailure_);
    case Stage::Exited:
        throw Exception(library_ + " has been shut down by LibExit; load it again to use it");
    }
}

}  // namespace core
