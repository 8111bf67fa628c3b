/*
 * Splits the host's parameter text into UTF-8 lines once; valor scans them for a name that matches
 * without letter case.
 */
#include "traceplugin/TextoParametros.h"

#include "platform/core/Text.h"

namespace traceplugin {

TextoParametros::TextoParametros(const char* texto) {
    // A null text leaves no lines, so every look-up returns an empty value.
    if (texto)
        linhas_ = core::SplitLines(core::Cp1252ToUtf8(texto));
}

std::string TextoParametros::valor(const std::string& nome) const {
    for (const std::string& linha : linhas_) {
        const auto igual = linha.find('=');
        if (igual != std::string::npos && core::SameText(std::string_view(linha).substr(0, igual), nome))
            return linha.substr(igual + 1);
    }
    return {};
}

}  // namespace traceplugin
