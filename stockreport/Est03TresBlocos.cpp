#include "stockreport/Est03TresBlocos.h"

#include <algorithm>

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "stockreport/Est03Estilo.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

// Within a block: boxes, pieces and kilograms start this far from the block's left edge, this wide.
constexpr std::array<double, 3> kDeslocamento{0, 8.7, 17.8};
constexpr std::array<double, 3> kLargura{8.2, 8.6, 16.5};
constexpr double kLarguraBloco = 34.8;
// The average's caption (7.7 mm in 8 pt) and an average of three digits (7.6 mm in 7 pt) need this much before
// the printable width ends; the last block's kilograms end just before it, a millimetre short of the caption.
constexpr double kLarguraMedia = 8.5;
constexpr double kEspacoMedia = 0.2;
constexpr std::array<const char*, 3> kBlocos{"Não Endereçadas", "Endereçadas", "TOTAL"};
constexpr std::array<const char*, 3> kCaixas{"CAIXAS_NAO_END", "CAIXAS_END", "CAIXAS"};
constexpr std::array<const char*, 3> kPesos{"PESO_NAO_END", "PESO_END", "PESO"};

}  // namespace

Est03TresBlocos::Est03TresBlocos(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}

std::array<Est03TresBlocos::Coluna, 9> Est03TresBlocos::colunas() const {
    std::array<Coluna, 9> result{};
    for (int b = 0; b < 3; ++b) {
        const double base = opcoes_.blocos[b];
        result[b * 3] = {"Cx", kCaixas[b], base + kDeslocamento[0], kLargura[0], estilo::kContagem};
        result[b * 3 + 1] = {opcoes_.rotuloPecas, opcoes_.pecas[b], base + kDeslocamento[1], kLargura[1],
                             estilo::kContagem};
        result[b * 3 + 2] = {"Kg", kPesos[b], base + kDeslocamento[2], kLargura[2], estilo::kPeso};
    }
    Coluna& ultimoPeso = result[8];
    ultimoPeso.largura = std::min(ultimoPeso.largura, mediaEsquerda() - kEspacoMedia - ultimoPeso.esquerda);
    return result;
}

// Where the average's box starts: at its design place, or further left where that leaves it too narrow.
double Est03TresBlocos::mediaEsquerda() const { return std::min(opcoes_.media, opcoes_.largura - kLarguraMedia); }

void Est03TresBlocos::amarelos(report::Band& band, const std::string& prefixo, double top, double altura) const {
    rectangle(band, prefixo + "YellowNotAddressed", {opcoes_.blocos[0], top, kLarguraBloco, altura}, estilo::kAmarelo);
    rectangle(band, prefixo + "YellowTotal", {opcoes_.blocos[2], top, kLarguraBloco, altura}, estilo::kAmarelo);
}

double Est03TresBlocos::rotulos(report::Band& band, double top) const {
    const double altura = 3.8;
    amarelos(band, "caption", top, altura * 2);
    for (int b = 0; b < 3; ++b)
        label(band, std::string("blockCaption") + std::to_string(b + 1), kBlocos[b],
              {opcoes_.blocos[b], top, kLarguraBloco, altura}, font(8, Bold), Alignment::Center);
    const double linha = top + altura;
    const report::FontSpec fonte = font(opcoes_.fonteRotulos);
    label(band, "codeCaption", "Produto", {0, linha, 12, altura}, fonte, Alignment::Right);
    label(band, "descriptionCaption", "Descrição", {13.5, linha, 30, altura}, fonte);
    int indice = 0;
    for (const Coluna& coluna : colunas())
        label(band, "columnCaption" + std::to_string(++indice), coluna.rotulo,
              {coluna.esquerda, linha, coluna.largura, altura}, fonte, Alignment::Right);
    // The caption is wider than a narrow column: it reaches into the gap before it.
    const double rotuloMedia = std::min(opcoes_.media - 2, mediaEsquerda());
    label(band, "averageCaption", "Média", {rotuloMedia, linha, opcoes_.largura - rotuloMedia, altura}, fonte,
          Alignment::Right);
    rule(band, "captionRule", 0, linha + altura + 0.2, opcoes_.largura);
    return altura * 2 + 0.6;
}

void Est03TresBlocos::valores(report::Band& band, double top, double altura, const report::FontSpec& fonte) const {
    amarelos(band, "row", top, altura);
    for (const Coluna& coluna : colunas())
        dataText(band, std::string("value_") + coluna.campo, coluna.campo,
                 {coluna.esquerda, top, coluna.largura, altura}, fonte, Alignment::Right, {coluna.formato, true});
    dataText(band, "value_MEDIA", "MEDIA", {mediaEsquerda(), top, opcoes_.largura - mediaEsquerda(), altura}, fonte,
             Alignment::Right, {opcoes_.formatoMedia, !opcoes_.mediaComZero});
}

void Est03TresBlocos::totais(report::Band& band, const std::string& prefixo, double top, double altura,
                             const report::FontSpec& fonte, const report::Group* grupo) const {
    amarelos(band, prefixo, top, altura);
    for (const Coluna& coluna : colunas())
        total(band, prefixo + "_" + coluna.campo, coluna.campo, {coluna.esquerda, top, coluna.largura, altura}, fonte,
              Alignment::Right, {coluna.formato, true}, grupo);
}

}  // namespace stockreport
