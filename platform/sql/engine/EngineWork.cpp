/*
 * Counts nested engine-run scopes on the authorizer control: construction raises engineWork,
 * destruction lowers it, and a null control does nothing.
 */
#include "platform/sql/engine/EngineWork.h"

namespace sql::engine {

EngineWork::EngineWork(KirvoAuthorizerControl* control) : control_(control) {
    if (control_)
        ++control_->engineWork;
}

EngineWork::~EngineWork() {
    if (control_)
        --control_->engineWork;
}

}  // namespace sql::engine
