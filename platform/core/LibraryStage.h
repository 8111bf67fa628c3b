#pragma once

#include <functional>
#include <string>

namespace core {

// Where a plug-in library stands between its host's calls: loaded, failed to start, or shut down. A
// start failure is kept, not thrown into the system's loader, and every later call says why it cannot run.
class LibraryStage {
public:
    explicit LibraryStage(std::string library) : library_(std::move(library)) {}

    // Runs the library's start; records a failure instead of letting it escape.
    void start(const std::function<void()>& startUp) noexcept;
    // Raises, naming the library, unless it started and has not been shut down.
    void requireStarted() const;
    void exited() { stage_ = Stage::Exited; }

private:
    enum class Stage { NotLoaded, Loaded, StartFailed, Exited };
    std::string library_;
    Stage stage_ = Stage::NotLoaded;
    std::string startFailure_;
};

}  // namespace core
