#pragma once

namespace core {

// True for a whole number that the Integer type (32 bits) holds. A code the host's session keeps as a number
// and reads back as an Integer, a company's, must be one, or it fails far from where it was given.
bool IsWholeInteger(double value);

}  // namespace core
