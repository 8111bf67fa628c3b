/*
 * Lays out the EST03 page header into a band: logo and title on top, a rule at 15.3 mm, then the
 * filter block. Bloco positions that block's rows by row number in a left and a right column, with
 * two check boxes beside rows 7 and 8 and the tag at row 9. Bloco holds the band, the layout width
 * and the address flag, so every row top and right-column box derives from those three values.
 * monta sets the band height to fim + 0.8 and returns that same value.
 */
#include "stockreport/Est03Cabecalho.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "stockreport/Est03Elementos.h"
#include "stockreport/Est03Estilo.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

constexpr double kPrimeiraLinha = 16.6;
constexpr double kAlturaLinha = 3.6;
constexpr double kAlturaTexto = 3.5;
constexpr double kLarguraRotuloEsquerdo = 25.0;
constexpr double kLarguraValorDireito = 72.8;  // the SIF and movement-kind memos wrap inside it
constexpr double kLarguraRotuloDireito = 26.0;

class Bloco {
public:
    Bloco(report::Band& band, double largura, bool endereco) : band_(band), largura_(largura), endereco_(endereco) {}

    // Rows are numbered from 1 and spaced 3.6 mm apart from 16.6 mm; in address layouts, rows 9
    // and below move down one slot to leave room for "Endereço:". Example: row 9 is 16.6 + 8 × 3.6
    // = 45.4 mm, or 49.0 mm with an address.
    double topo(int linha) const {
        // The address layouts put their "Endereço:" row under row 8.
        const int posicao = endereco_ && linha >= 9 ? linha + 1 : linha;
        return kPrimeiraLinha + (posicao - 1) * kAlturaLinha;
    }
    // Right labels end 1 mm before the right value column, which ends at the layout's width. With
    // the default 197.3 mm, the label starts at 97.5 mm and the value at 124.5 mm, 72.8 mm wide.
    double rotuloDireito() const { return largura_ - kLarguraValorDireito - kLarguraRotuloDireito - 1; }
    double valorDireito() const { return largura_ - kLarguraValorDireito; }

    report::Label& rotulo(const std::string& nome, const std::string& texto, int linha, bool direita) {
        const double esquerda = direita ? rotuloDireito() : 0;
        const double largura = direita ? kLarguraRotuloDireito : kLarguraRotuloEsquerdo;
        return label(band_, nome, texto, {esquerda, topo(linha), largura, kAlturaTexto}, font(8, Italic),
                     Alignment::Right);
    }
    report::Label& valor(const std::string& nome, const std::string& texto, int linha, bool direita) {
        return label(band_, nome, texto, caixaValor(linha, direita), font(8));
    }
    report::Rect caixaValor(int linha, bool direita) const {
        const double esquerda = direita ? valorDireito() : kLarguraRotuloEsquerdo + 1;
        // Left values start 1 mm after the left labels and stop 1 mm before the right label; at
        // 197.3 mm that is 26 to 96.5 mm, 70.5 mm wide.
        const double largura = direita ? kLarguraValorDireito : rotuloDireito() - esquerda - 1;
        return {esquerda, topo(linha), largura, kAlturaTexto};
    }

private:
    report::Band& band_;
    double largura_;
    bool endereco_;
};

// Stretching lets the SIF and movement-kind memos take more lines than one row; the elements below
// follow them through the shift set at the end of monta.
report::Memo& memo(report::Band& band, const std::string& nome, const report::Rect& caixa) {
    auto& element = band.add<report::Memo>(nome, caixa.left, caixa.top, caixa.width, caixa.height);
    element.setFont(font(8));
    element.setStretch(true);
    return element;
}

}  // namespace

double Est03Cabecalho::monta(report::Band& cabecalho, const Opcoes& opcoes) {
    namespace e = elemento;
    const double largura = opcoes.largura;
    const report::Rect logotipo =
        opcoes.logotipoPequeno ? report::Rect{0, 0, 42.1, 12.4} : report::Rect{0, 0, 46.6, 14.6};
    image(cabecalho, e::kLogotipo, logotipo);
    label(cabecalho, e::kTitulo, opcoes.titulo, {48, 0, largura - 48, 6.5}, font(14, Bold), Alignment::Right);
    rule(cabecalho, "headerRule", 0, 15.3, largura);

    Bloco bloco(cabecalho, largura, opcoes.endereco);
    bloco.rotulo("filterCompanyCaption", "Empresa:", 1, false);
    // Address layouts show the company as replaceable text; the others read the dataset's
    // P_EMPRESA field.
    if (opcoes.endereco)
        bloco.valor(e::kEmpresa, "<Todas>", 1, false);
    else
        dataText(cabecalho, e::kEmpresa, "P_EMPRESA", bloco.caixaValor(1, false), font(8));
    bloco.rotulo(e::kEstoqueEmRotulo, "Estoque em:", 1, true);
    systemValue(cabecalho, e::kEstoqueEm, report::SystemValue::Kind::PrintDateTime, bloco.caixaValor(1, true), font(8),
                Alignment::Left, estilo::kEmissao);

    bloco.rotulo("filterLineCaption", "Linha:", 2, false);
    bloco.valor(e::kLinha, "<Todas>", 2, false);
    bloco.rotulo(e::kMixRotulo, "Mix de Produto:", 2, true);
    bloco.valor(e::kMix, "<Todos>", 2, true);

    bloco.rotulo("filterChamberCaption", "Câmara:", 3, false);
    bloco.valor(e::kCamara, "<Todas>", 3, false);
    bloco.rotulo(e::kDataBaseRotulo, "Data Base:", 3, true);
    bloco.valor(e::kDataBase, "", 3, true);

    bloco.rotulo("filterContractCaption", "Contrato:", 4, false);
    bloco.valor(e::kContrato, "<Todos>", 4, false);
    bloco.rotulo("filterStorageCaption", "Almoxarifado:", 4, true);
    bloco.valor(e::kAlmoxarifado, "<Todos>", 4, true);

    bloco.rotulo("filterConservationCaption", "Tipo Conservação:", 5, false);
    bloco.valor(e::kConservacao, "<Todos>", 5, false);
    bloco.rotulo("filterSifCaption", "SIF:", 5, true);
    memo(cabecalho, e::kSif, bloco.caixaValor(5, true)).setText("<Todos>");

    bloco.rotulo("filterProductCaption", "Produto:", 6, false);
    bloco.valor(e::kProduto, "<Todos>", 6, false);
    bloco.rotulo("filterMovementKindCaption", "Espécie Movimento:", 6, true);
    memo(cabecalho, e::kEspecieMovimento, bloco.caixaValor(6, true)).setText("<Todos>");

    const double caixaEsquerda = bloco.rotuloDireito();
    bloco.rotulo(e::kPeriodoRotulo, "Produção:", 7, false);
    bloco.valor(e::kPeriodo, "", 7, false);
    // The check boxes start where the right labels do, 0.3 mm below the row top, with their
    // captions 4 mm to the right reaching the layout's edge.
    checkBox(cabecalho, e::kDisponivelCaixa, {caixaEsquerda, bloco.topo(7) + 0.3, 2.8, 2.8});
    label(cabecalho, "filterAvailableText",
          opcoes.disponivelDoisBrancos ? "Listar Somente Caixas em Câmaras  Disponíveis para Venda"
                                       : "Listar Somente Caixas em Câmaras Disponíveis para Venda",
          {caixaEsquerda + 4, bloco.topo(7), largura - caixaEsquerda - 4, kAlturaTexto}, font(8));

    bloco.rotulo(e::kEmbalagemRotulo, "Embalagem:", 8, false);
    bloco.valor(e::kEmbalagem, "", 8, false);
    checkBox(cabecalho, e::kBloqueadaCaixa, {caixaEsquerda, bloco.topo(8) + 0.3, 2.8, 2.8}, true);
    label(cabecalho, e::kBloqueadaLegenda, "Listar Caixas com produção \"Bloqueada\"",
          {caixaEsquerda + 4, bloco.topo(8), largura - caixaEsquerda - 4, kAlturaTexto}, font(8));

    if (opcoes.endereco) {
        // The address row takes row 9's ordinary slot, topo(8) + 3.6 = 45.4 mm, which topo's shift
        // leaves free; its value box, caixaEsquerda − 27, is as wide as the left value boxes.
        const double topo = bloco.topo(8) + kAlturaLinha;
        label(cabecalho, "filterAddressCaption", "Endereço:", {0, topo, kLarguraRotuloEsquerdo, kAlturaTexto},
              font(8, Italic), Alignment::Right);
        label(cabecalho, e::kEndereco, "<Todos>", {kLarguraRotuloEsquerdo + 1, topo, caixaEsquerda - 27, kAlturaTexto},
              font(8));
    }

    bloco.rotulo("filterDaysCaption", opcoes.diasSemDoisPontos ? "Dias Estoque" : "Dias Estoque:", 9, false);
    bloco.valor(e::kDias, "0 à 9999", 9, false);
    rectangle(cabecalho, "tagBox", {largura - 20, bloco.topo(9), 20, 4.2}, estilo::kCinza);
    label(cabecalho, "tag", "EST03", {largura - 20, bloco.topo(9) + 0.1, 20, 4}, font(10, Bold), Alignment::Center);

    // At the default width without an address, fim is 45.4 + 3.6 + 0.6 = 49.6 mm and the band 50.4
    // mm high; with an address, 53.2 and 54.0 mm.
    const double fim = bloco.topo(9) + kAlturaLinha + 0.6;  // under the days, the last row in every layout
    rule(cabecalho, "filterRule", 0, fim, largura);

    // Under the SIF memo everything follows the memos' growth.
    const double sif = bloco.topo(5);
    // Row 5 starts at 31.0 mm; the 0.01 margin keeps row 5's own label and memo fixed, while rows
    // 6 and below, the lower rule and the tag included, shift when a memo grows.
    for (const auto& element : cabecalho.elements())
        if (element->top() > sif + 0.01)
            element->setShiftWithStretch(true);
    cabecalho.setHeight(fim + 0.8);
    return fim + 0.8;
}

}  // namespace stockreport
