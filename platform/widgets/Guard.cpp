/*
 * Calls the handler and catches everything: EAbort is dropped, other exceptions go to
 * Application::handleException, and non-standard throws become a generic core::Exception.
 */
#include "platform/widgets/Guard.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"

namespace widgets {

void guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const core::EAbort&) {
    } catch (const std::exception& e) {
        Application::instance().handleException(e);
    } catch (...) {
        Application::instance().handleException(core::Exception("Unknown error"));
    }
}

}  // namespace widgets
