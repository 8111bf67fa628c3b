#pragma once

#include <functional>

namespace widgets {

// Runs a handler that Qt dispatched (a signal, a key, focus, show or close event). An escaping exception
// goes to this library's Application exception handler; core::EAbort ends the action silently. Nothing
// ever propagates into Qt's event loop.
void guard(const std::function<void()>& handler) noexcept;

}  // namespace widgets
