/*
 * Accepts a finite double without fraction inside int32_t's range: 3.0 passes; 3.5, NaN and
 * 2147483648 fail.
 */
#include "platform/core/WholeInteger.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

bool IsWholeInteger(double value) {
    return std::isfinite(value) && std::trunc(value) == value && value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

}  // namespace core
