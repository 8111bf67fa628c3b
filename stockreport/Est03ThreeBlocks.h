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
class Est03ThreeBlocks {
public:
    struct Options {
        std::array<double, 3> blockLefts{85.3, 120.1, 155.3};  // left edges of the three blocks
        double averageLeftEdge = 190.8;                        // left edge of the average
        double width = 197.3;                                  // printable width: the average ends there
        std::array<const char*, 3> pieceFields{"QTDE_NAO_ENDERECADAS", "QTDE_ENDERECADA", "QUANTIDADE"};
        const char* piecesCaption = "Pçs";
        const char* averageFormat = "#,0.00;-#,0.00";
        bool averageWhenZero = false;  // the average prints even when zero
        double captionFontSize = 8;
    };

    explicit Est03ThreeBlocks(Options options);

    // Block captions, column captions (with "Produto" and "Descrição") and the rule under them, from top;
    // returns the height taken.
    double captions(report::Band& band, double top) const;
    // The ten figures of a summary row, with the yellow behind the outer blocks.
    void values(report::Band& band, double top, double height, const report::FontSpec& rowFont) const;
    // The nine sums since the group's break, or over the report without a group; prefix keeps names unique.
    void totals(report::Band& band, const std::string& prefix, double top, double height,
                const report::FontSpec& totalsFont, const report::Group* group) const;

    double firstBlockLeft() const { return options_.blockLefts[0]; }

private:
    struct Column {
        const char* caption;
        const char* field;
        double left;
        double width;
        const char* format;
    };
    std::array<Column, 9> columns() const;
    double averageLeft() const;
    void yellowBlocks(report::Band& band, const std::string& prefix, double top, double height) const;

    Options options_;
};

}  // namespace stockreport
