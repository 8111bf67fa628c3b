/*
 * Returns a copy of a text in which the password after each IDENTIFIED BY is replaced by eight
 * asterisks. SemCredencial walks the text position by position. palavraEm recognises both words as
 * whole words in any letter case, pulaBrancos steps over the blanks around them, and fimDaSenha
 * finds where the quoted or bare password ends.
 */
#include "stockplugin/SemCredencial.h"

#include <cctype>
#include <string_view>

namespace stockplugin {

namespace {

constexpr std::string_view mascara = "********";

bool branco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool letraDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#';
}

// The word at `pos`, letter case ignored, standing alone (no name character right before or after it).
bool palavraEm(const std::string& texto, size_t pos, std::string_view palavra) {
    if (pos + palavra.size() > texto.size())
        return false;
    for (size_t i = 0; i < palavra.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(texto[pos + i])) != palavra[i])
            return false;
    const bool inicio = pos == 0 || !letraDeNome(texto[pos - 1]);
    const size_t fim = pos + palavra.size();
    return inicio && (fim == texto.size() || !letraDeNome(texto[fim]));
}

size_t pulaBrancos(const std::string& texto, size_t pos) {
    while (pos < texto.size() && branco(texto[pos]))
        ++pos;
    return pos;
}

// Where the password starting at `pos` ends (one past its last character).
size_t fimDaSenha(const std::string& texto, size_t pos) {
    const char aspas = texto[pos];
    if (aspas == '"' || aspas == '\'') {
        size_t i = pos + 1;
        while (i < texto.size()) {
            // A doubled quote is part of the password, so 'a''b' ends only after its last quote.
            if (texto[i] == aspas) {
                if (i + 1 < texto.size() && texto[i + 1] == aspas) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return texto.size();
    }
    size_t i = pos;
    while (i < texto.size() && !branco(texto[i]) && texto[i] != ';' && texto[i] != ',' && texto[i] != ')')
        ++i;
    return i;
}

}  // namespace

std::string SemCredencial(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    size_t copiado = 0;
    for (size_t pos = 0; pos < texto.size(); ++pos) {
        if (!palavraEm(texto, pos, "IDENTIFIED"))
            continue;
        // 10 is the length of "IDENTIFIED". At least one blank must follow it, and at least one
        // must follow BY, before anything counts as a password.
        const size_t by = pulaBrancos(texto, pos + 10);
        if (by == pos + 10 || !palavraEm(texto, by, "BY"))
            continue;
        const size_t senha = pulaBrancos(texto, by + 2);
        if (senha == by + 2 || senha == texto.size())
            continue;
        const size_t fim = fimDaSenha(texto, senha);
        // A bare password starting with ';', ',' or ')' has no length and is left as it is.
        if (fim == senha)
            continue;
        // Everything up to the password is copied unchanged, then the mask replaces the whole
        // password, quotes included: "IDENTIFIED BY 'x''y';" becomes "IDENTIFIED BY ********;".
        resultado.append(texto, copiado, senha - copiado);
        resultado.append(mascara);
        copiado = fim;
        // Resumes right after the password, so its text is never searched again.
        pos = fim - 1;
    }
    resultado.append(texto, copiado, std::string::npos);
    return resultado;
}

}  // namespace stockplugin
