#pragma once

#include <array>
#include <string>

#include "platform/report/FontSpec.h"

namespace report {
class Band;
class Group;
}  // namespace report

namespace stockreport {

// The column set of the three-block layouts: "Não Endereçadas", "Endereçadas" and "TOTAL", three columns each
// (boxes, pieces, kilograms), then the average. The outer blocks lie on light yellow in every band that prints
// them. All figures are right-aligned and blank when zero unless said otherwise.
class Est03TresBlocos {
public:
    struct Opcoes {
        std::array<double, 3> blocos{85.3, 120.1, 155.3};  // left edges of the three blocks
        double media = 190.8;                              // left edge of the average
        double largura = 197.3;                            // printable width: the average ends there
        std::array<const char*, 3> pecas{"QTDE_NAO_ENDERECADAS", "QTDE_ENDERECADA", "QUANTIDADE"};
        const char* rotuloPecas = "Pçs";
        const char* formatoMedia = "#,0.00;-#,0.00";
        bool mediaComZero = false;  // the average prints even when zero
        double fonteRotulos = 8;
    };

    explicit Est03TresBlocos(Opcoes opcoes);

    // Block captions, column captions (with "Produto" and "Descrição") and the rule under them, from top;
    // returns the height taken.
    double rotulos(report::Band& band, double top) const;
    // The ten figures of a summary row, with the yellow behind the outer blocks.
    void valores(report::Band& band, double top, double altura, const report::FontSpec& fonte) const;
    // The nine sums since the group's break, or over the report without a group; prefix keeps names unique.
    void totais(report::Band& band, const std::string& prefixo, double top, double altura,
                const report::FontSpec& fonte, const report::Group* grupo) const;

    double inicio() const { return opcoes_.blocos[0]; }

private:
    struct Coluna {
        const char* rotulo;
        const char* campo;
        double esquerda;
        double largura;
        const char* formato;
    };
    std::array<Coluna, 9> colunas() const;
    double mediaEsquerda() const;
    void amarelos(report::Band& band, const std::string& prefixo, double top, double altura) const;

    Opcoes opcoes_;
};

}  // namespace stockreport
