#pragma once

#include "platform/core/Exceptions.h"

namespace host {

// A failure of a plug-in's export, copied into the host's own exception at the call: the plug-in's
// exception object lives in the plug-in's code, which may be unloaded before the host reports it.
class PluginError : public core::Exception {
public:
    using core::Exception::Exception;
};

}  // namespace host
