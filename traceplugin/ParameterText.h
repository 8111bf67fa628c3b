#pragma once

#include <string>
#include <vector>

namespace traceplugin {

// The parameter text the host hands to DBSyncXE: 8-bit characters up to the first zero byte, in the
// Windows code page (a null pointer is an empty text), in lines split at CR LF, CR or LF. A line is
// NAME=VALUE, split at its first "=" and trimmed nowhere; a line without "=" names nothing. Names
// compare without letter case and the first line of a name counts. The text carries credentials: it
// lives only as long as this object, which the connection call keeps for that call alone.
class ParameterText {
public:
    explicit ParameterText(const char* text);

    // The value of the first line of that name; empty when no line names it.
    std::string valor(const std::string& name) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace traceplugin
