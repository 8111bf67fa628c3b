// The parameter texts a host hands to a plug-in: the NAME=VALUE lines of the session parameters
// (core::StringList, as stockplugin rebuilds them) and traceplugin's 8-bit parameter text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/StringList.h"
#include "traceplugin/ParameterText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const core::StringList lines(text);
    for (const char* name : {"USER NAME", "PASSWORD", "SERVER NAME", "LANGUAGE", "DEFAULT COMPANY"})
        lines.value(name);
    const traceplugin::ParameterText parameters(text.c_str());  // up to the first zero byte
    for (const char* name : {"USER NAME", "PASSWORD", "SERVER NAME", "LANGUAGE", ""})
        parameters.valor(name);
    return 0;
}
