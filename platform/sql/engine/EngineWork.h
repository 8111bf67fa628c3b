#pragma once

#include "platform/sql/engine/HostHandle.h"

namespace sql::engine {

// While alive, the statements the engine runs on its own account pass the session's authorizer: the
// session-private tables it creates, the catalog it reads, the password checks, the session's state and
// the bodies of stored routines, which the database owner wrote and which run with the owner's rights.
// Nests; with no authorizer (the owner's session) it does nothing.
class EngineWork {
public:
    explicit EngineWork(KirvoAuthorizerControl* control);
    ~EngineWork();
    EngineWork(const EngineWork&) = delete;
    EngineWork& operator=(const EngineWork&) = delete;

private:
    KirvoAuthorizerControl* control_;
};

}  // namespace sql::engine
