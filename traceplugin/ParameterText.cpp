/*
 * Decodes the host's parameter text to UTF-8 lines once, and each look-up then scans those lines
 * in order.
 */
#include "traceplugin/ParameterText.h"

#include "platform/core/Text.h"

namespace traceplugin {

ParameterText::ParameterText(const char* text) {
    if (text)
        lines_ = core::SplitLines(core::Cp1252ToUtf8(text));
}

std::string ParameterText::valor(const std::string& name) const {
    for (const std::string& line : lines_) {
        const auto equals = line.find('=');
        // Only the part before the first '=' is compared, so the line "A=B=C" gives the name A the
        // value "B=C".
        if (equals != std::string::npos && core::SameText(std::string_view(line).substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return {};
}

}  // namespace traceplugin
