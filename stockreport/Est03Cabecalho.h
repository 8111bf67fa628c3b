#pragma once

#include <string>

namespace report {
class Band;
}

namespace stockreport {

// The page header every EST03 layout shares: logo, title, the filter block of nine rows (ten in the address
// layouts) and the "EST03" tag. Its values carry design texts that the header event replaces before a page
// prints; the elements it names are those of Est03Elementos.h.
class Est03Cabecalho {
public:
    struct Opcoes {
        std::string titulo;                  // the design title
        double largura = 197.3;              // printable width of the layout
        bool logotipoPequeno = false;        // 42.1 x 12.4 mm instead of 46.6 x 14.6 mm
        bool diasSemDoisPontos = false;      // "Dias Estoque" without the colon
        bool disponivelDoisBrancos = false;  // "Câmaras  Disponíveis"
        bool endereco = false;               // address layouts: company as a text, the "Endereço:" row
    };

    // Builds the header into the band and returns the top under its last rule, where the column captions go.
    // Everything under the SIF memo moves down with it when a memo stretches.
    static double monta(report::Band& cabecalho, const Opcoes& opcoes);
};

}  // namespace stockreport
