/*
 * Adds one box list to a detail band as a subreport whose child report is bound to the given
 * pipeline and flows its rows across four columns. Each row shows two values separated by a dash,
 * under a caption band. The list's type and whether it holds addressed boxes choose the captions,
 * fields, formats and alignments, and whether a title band shows. Every element is named with the
 * list's name as a prefix, so each list's elements carry their own names.
 */
#include "stockreport/Est03ListaCaixas.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "platform/report/SubReport.h"
#include "stockreport/Est03Elementos.h"
#include "stockreport/Est03Estilo.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

constexpr double kColuna = 49.325;  // four columns from the left margin: 6.35, 55.67, 105.0 and 154.32 mm
constexpr double kLinha = 3.0;
constexpr double kFolgaFicha = 1.2;  // under a product sheet's list

// Caption, data field, display format and alignment for each of a row's two columns; one alignment
// serves both the caption and the value beneath it.
struct Valores {
    const char* rotulo1;
    const char* campo1;
    const char* formato1;
    Alignment alinhamento1;
    const char* rotulo2;
    const char* campo2;
    const char* formato2;
    Alignment alinhamento2;
};

// Ficha leaves the switch and takes the last return, as does any other value. There only the first
// caption depends on enderecadas, and the weight is left-aligned, while NumeroPeso right-aligns
// it.
Valores valores(Est03ListaCaixas::Tipo tipo, bool enderecadas) {
    switch (tipo) {
    case Est03ListaCaixas::Tipo::ProducaoEtiqueta:
        return {"Produção", "DATA_PRODUCAO", estilo::kData, Alignment::Left, "Etiqueta", "NUMERO_CAIXA",
                "",         Alignment::Left};
    case Est03ListaCaixas::Tipo::NumeroPeso:
        return {"N.", "NUMERO_CAIXA", "", Alignment::Left, "Peso", "PESO", estilo::kPeso, Alignment::Right};
    case Est03ListaCaixas::Tipo::Ficha:
        break;
    }
    return {enderecadas ? "N." : "Etiqueta",
            "NUMERO_CAIXA",
            "",
            Alignment::Left,
            "Peso",
            "PESO",
            estilo::kPeso,
            Alignment::Left};
}

}  // namespace

report::SubReport& Est03ListaCaixas::monta(report::Band& detalhe, const std::string& nome, Tipo tipo, bool enderecadas,
                                           double top, const report::Pipeline& dados) {
    // The subreport spans all four columns: 4 × 49.325 = 197.3 mm wide.
    auto& lista = detalhe.add<report::SubReport>(nome, 0, top, 4 * kColuna, 0.1);
    // Only an addressed list is set to shift with stretch.
    lista.setShiftWithStretch(enderecadas);
    report::ChildReport& filho = lista.report();
    filho.setPipeline(dados);
    // Column lefts relative to the subreport: 0, 49.325, 98.65 and 147.975.
    filho.setColumnLefts({0, kColuna, 2 * kColuna, 3 * kColuna});
    const std::string prefixo = nome + "_";

    // A product-sheet list that is not addressed gets no title; every other list is titled.
    const bool titulada = enderecadas || tipo != Tipo::Ficha;
    report::Band& titulo = filho.title();
    if (titulada) {
        titulo.setHeight(3.4);
        label(titulo, enderecadas ? elemento::kTituloEnderecadas : elemento::kTituloLista,
              enderecadas ? "Endereçadas" : "Etiquetas", {0, 0, 40, 3.2}, font(7, Bold));
    }
    // An untitled list keeps its title band's default height and only hides it.
    titulo.setVisible(titulada);

    const Valores v = valores(tipo, enderecadas);
    report::Band& rotulos = filho.columnHeader();
    rotulos.setHeight(kLinha);
    // Captions and values share the same boxes (x 0, width 15 and x 18, width 16), so each value
    // lines up under its caption, with the dash in the gap at x 15.5.
    label(rotulos, prefixo + "caption1", v.rotulo1, {0, 0, 15, kLinha}, font(7), v.alinhamento1);
    label(rotulos, prefixo + "caption2", v.rotulo2, {18, 0, 16, kLinha}, font(7), v.alinhamento2);

    report::Band& linha = filho.detail();
    linha.setHeight(kLinha);
    dataText(linha, prefixo + "value1", v.campo1, {0, 0, 15, kLinha}, font(7), v.alinhamento1, {v.formato1, false});
    label(linha, prefixo + "dash", "-", {15.5, 0, 2, kLinha}, font(7), Alignment::Center);
    dataText(linha, prefixo + "value2", v.campo2, {18, 0, 16, kLinha}, font(7), v.alinhamento2, {v.formato2, false});
    // A product sheet's rows carry no coloured block: room under a list keeps the next row, and the rule over the
    // group's total, off its last line.
    if (tipo == Tipo::Ficha)
        filho.columnFooter().setHeight(kFolgaFicha);
    return lista;
}

}  // namespace stockreport
