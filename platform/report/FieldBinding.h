#pragma once

#include <string>

#include "platform/report/Pipeline.h"

namespace report {

// The column an element reads: a field name and, when it is not the pipeline of the element's own report or
// sub-report, the pipeline to read it from.
class FieldBinding {
public:
    const std::string& field() const { return field_; }
    void setField(std::string field) { field_ = std::move(field); }

    const Pipeline& pipeline() const { return pipeline_; }
    void setPipeline(const Pipeline& pipeline) { pipeline_ = pipeline; }

private:
    std::string field_;
    Pipeline pipeline_;
};

}  // namespace report
