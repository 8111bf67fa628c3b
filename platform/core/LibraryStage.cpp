#include "platform/core/LibraryStage.h"

#include <exception>

#include "platform/core/Exceptions.h"

namespace core {

void LibraryStage::start(const std::function<void()>& startUp) noexcept {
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
