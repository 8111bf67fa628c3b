#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace formkit {

// One named parameter of a caller's SELECT and its typed value (text, integer, floating-point number or
// date), bound by name before every opening of a search dialog's query.
struct SqlParameter {
    std::string name;
    core::Variant value;
};

using ParametrosSql = std::vector<SqlParameter>;

}  // namespace formkit
