#pragma once

#include "platform/core/Exceptions.h"

namespace host {

// A scripted run of a report form that cannot go on: an unknown control, a value it cannot take, a
// message the form showed. The text says why, for standard error.
class ScriptError : public core::Exception {
public:
    using core::Exception::Exception;
};

}  // namespace host
