#pragma once

#include <functional>
#include <string>

namespace core {

// Books `unload` to run when the calling library leaves the process, by dlclose or with the process at
// exit, before the destructors of the static objects that existed when it was booked: the latest booked
// runs first. (The system's unload hooks run after those destructors at process exit.)
void RunAtUnload(void (*unload)());

// Where a plug-in library stands between its host's calls: loaded, failed to start, or shut down. A
// start failure is kept, not thrown into the system's loader, and every later call says why it cannot run.
class LibraryStage {
public:
    explicit LibraryStage(std::string library) : library_(std::move(library)) {}

    // Runs the library's start; records a failure instead of letting it escape. Then books `unload` to run
    // when the library leaves the process, before the destructors of its own static objects, whether it
    // leaves by dlclose or with the process at exit (where the system's unload hooks would otherwise run
    // after those destructors, on objects already gone).
    void start(const std::function<void()>& startUp, void (*unload)()) noexcept;
    // Raises, naming the library, unless it started and has not been shut down.
    void requireStarted() const;
    void exited() { stage_ = Stage::Exited; }

    // Called by the library's destructor function, which dlclose runs before the booked unload and the
    // process's exit only after every exit handler, the booked unload included.
    void closing() { closedByHost_ = true; }
    // True when the booked unload runs because the host closed the library: Qt is whole. False at process
    // exit, where the unload runs among the exit handlers, and Qt's own static objects made on first use,
    // after the unload was booked, have gone before it.
    bool closedByHost() const { return closedByHost_; }

private:
    enum class Stage { NotLoaded, Loaded, StartFailed, Exited };
    std::string library_;
    Stage stage_ = Stage::NotLoaded;
    std::string startFailure_;
    bool unloadBooked_ = false;
    bool closedByHost_ = false;
};

}  // namespace core
