/*
 * Lists a shared library's exported names by running nm through a pipe, keeping the third field of
 * each output line and dropping the symbols the linker defines itself.
 */
#include "tests/support/ExportedSymbols.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::set<std::string> exportedSymbols(const std::string& libraryPath) {
    const std::string command = "nm -D --defined-only " + libraryPath;
    // pclose is the deleter, so the pipe is closed even if reading throws.
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(command.c_str(), "r"), pclose);
    if (!nm)
        throw std::runtime_error("cannot run " + command);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof line, nm.get())) {
        std::istringstream fields(line);
        std::string address, kind, name;
        fields >> address >> kind >> name;
        names.insert(name);
    }
    // release hands the pipe back so it is closed once, here, where nm's exit status is checked.
    if (pclose(nm.release()) != 0)
        throw std::runtime_error(command + " failed");
    for (const char* linker : {"_init", "_fini", "_edata", "_end", "__bss_start"})
        names.erase(linker);
    return names;
}

}  // namespace testsupport
