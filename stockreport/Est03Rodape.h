#pragma once

namespace report {
class Band;
}

namespace stockreport {

// The page footer every EST03 layout shares, under a rule: "KALUMBRA Software", the user, the print date
// and time, and the page number with its word at the right edge.
class Est03Rodape {
public:
    struct Opcoes {
        double largura = 197.3;
        bool usuarioTexto = false;       // address layouts: the user is a text the header event fills
        bool emissaoDoisPontos = false;  // "Emissão:" instead of "Emissão"
    };
    static void monta(report::Band& rodape, const Opcoes& opcoes);
};

}  // namespace stockreport
