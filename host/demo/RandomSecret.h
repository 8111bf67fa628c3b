#pragma once

#include <cstddef>
#include <string>

namespace host {

// A password of letters and digits drawn from the kernel's cryptographic random source.
// Raises core::Exception when the source cannot be read.
std::string randomSecret(std::size_t length = 20);

}  // namespace host
