#pragma once

#include <set>
#include <string>

namespace testsupport {

// The names a shared library exports, as `nm -D --defined-only` lists them, less the symbols the linker
// defines in every shared library (_init, _fini, _edata, _end, __bss_start). Raises when nm fails.
std::set<std::string> exportedSymbols(const std::string& libraryPath);

}  // namespace testsupport
