/*
 * Builds the on-screen stock report for one named EST03 layout and binds it to the main dataset
 * and the box-list datasets. `Est03Montagem::monta` sets margins, output and the main pipeline,
 * then picks one of three builders. The product and lot sheets come first, then the layouts whose
 * header kind is `Endereco`, then the three-block layouts found by exact name in a static table. A
 * three-block row comes from a `TresBlocos` entry holding its groups, extra columns and fonts.
 * Each builder fills the page header, groups, detail and summary bands of the same
 * `report::Report`, and some shared bands are resized later.
 */
#include "stockreport/Est03Montagem.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formkit/PageFooter.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Build.h"
#include "platform/report/DataText.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "stockreport/Est03Cabecalho.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03Elementos.h"
#include "stockreport/Est03Estilo.h"
#include "stockreport/Est03ListaCaixas.h"
#include "stockreport/Est03TresBlocos.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;
using Tipo = Est03ListaCaixas::Tipo;

// A piece of a group header: a caption (texto) or a column's value (campo), font 10.
struct Peca {
    // Caption text. When it is set it wins and `campo` is ignored; otherwise the piece prints the
    // value of `campo`.
    const char* texto;
    const char* campo;
    double esquerda;
    // Width in the same units as `esquerda`; each piece's box is 4.4 high, placed 0.6 below the
    // header's top.
    double largura;
    bool negrito;
    Alignment alinhamento = Alignment::Left;
    // Read only when `texto` is null: the value prints as a memo rather than a single-line text,
    // and it ignores `alinhamento`.
    bool memo = false;
};

// One report group of a three-block layout. Groups are added in vector order, so the first entry
// is the outermost break.
struct Grupo {
    const char* quebra;            // the column it breaks on
    bool quebraPeloTexto = false;  // breaks on the printed text of its header's value of that column instead
    std::vector<Peca> cabecalho;   // empty: the group prints no header and no footer
    // Header background colour, drawn as a full-width rectangle 5.2 high when present.
    std::optional<report::Color> fundo{};
    // Paints the footer too, using `fundo`'s colour. The table sets it only on a group that also
    // has `fundo`.
    bool fundoRodape = false;
    // Passed to the group's keep-together setting.
    bool mantemJunto = false;
    // Restarts page numbering at each break and also reprints the group header on a new page; both
    // follow this one flag.
    bool reiniciaPaginas = false;
};

// An extra detail column. Its caption sits in the page header one caption row below the block
// captions, and its value sits in the detail row at the same left and width.
struct Extra {
    const char* rotulo;
    const char* campo;
    double esquerda;
    double largura;
    Alignment alinhamento;
};

// A three-block layout as a row: what differs from ppReport_Linha.
struct TresBlocos {
    // Matched against the report's layout name by exact string comparison in `monta`.
    const char* layout;
    std::vector<Grupo> grupos;
    std::vector<Extra> extras{};
    // Positions and options for the three value blocks and the average. They are handed as a whole
    // to `Est03TresBlocos`, which draws the captions, values and totals.
    Est03TresBlocos::Opcoes colunas;
    double fonte = 6;
    double fonteCodigo = 0;     // 0: the detail font
    double fonteDescricao = 0;  // 0: the detail font
    // Hides a repeated product code and description on consecutive detail rows. It prints them
    // again after any of the layout's group breaks.
    bool naoRepeteProduto = false;
    // Kind of box list built under each detail row.
    Tipo lista = Tipo::ProducaoEtiqueta;
    // Still builds and feeds the box lists, but leaves them invisible.
    bool listasOcultas = false;
    // Adds a bold "TOTAL" caption at the left of the summary row.
    bool totalNoResumo = false;
    bool diasSemDoisPontos = false;
    bool disponivelDoisBrancos = false;
    bool emissaoDoisPontos = false;
    // Switches the page to landscape. The width itself comes from `colunas.largura`, so the two
    // must agree.
    bool paisagem = false;
};

// The product-line group shared by several layouts. It breaks on `SEQUENCIAL_LINHA` and shows the
// caption "Linha" with the line's description in bold.
Grupo linha() {
    return {"SEQUENCIAL_LINHA", false, {{"Linha", nullptr, 0, 15, true}, {nullptr, "DESCRICAO_LINHA", 16, 150, true}}};
}

// Fills only the block positions, the average position and the width; every other option keeps its
// default. The width defaults to portrait.
Est03TresBlocos::Opcoes colunas(std::array<double, 3> blocos, double media, double largura = estilo::kLarguraRetrato) {
    Est03TresBlocos::Opcoes opcoes;
    opcoes.blocos = blocos;
    opcoes.media = media;
    opcoes.largura = largura;
    return opcoes;
}

// Block and average positions shared by most portrait layouts, which copy it and may change single
// fields.
const Est03TresBlocos::Opcoes kLinha = colunas({85.3, 120.1, 155.3}, 190.8);

// Builds the lookup table once; `monta` keeps it in a static. Every entry must have a distinct
// `layout` name, because the first match wins.
std::vector<TresBlocos> tresBlocos() {
    std::vector<TresBlocos> layouts;
    layouts.push_back({.layout = "ppReport_Linha", .grupos = {linha()}, .colunas = kLinha, .diasSemDoisPontos = true});

    TresBlocos contrato{.layout = "ppReport_Contrato",
                        .grupos = {{"ID_ORDEM_VENDA",
                                    false,
                                    // The contract's name takes up to 34 capitals in bold.
                                    {{"Contrato", nullptr, 0, 18, false},
                                     {nullptr, "ORDEM_VENDA", 19, 88, true},
                                     {"Ordem venda", nullptr, 108.5, 22, false},
                                     {nullptr, "ID_ORDEM_VENDA", 131, 15, true},
                                     {"Numero ref.", nullptr, 147.5, 20, false},
                                     {nullptr, "ORDEM_VENDA_NUMERO", 168, 29.3, false, Alignment::Left, true}}}},
                        .colunas = kLinha,
                        .fonte = 7,
                        .disponivelDoisBrancos = true};
    // Replaces only the third entry of the pieces fields. The other two keep `kLinha`'s values.
    contrato.colunas.pecas[2] = "QUANTIDADE_PECAS";
    layouts.push_back(contrato);

    TresBlocos data{.layout = "ppReport_Data",
                    .grupos = {linha()},
                    .extras = {{"Data Produção", "DATA_PRODUCAO", 64, 20, Alignment::Right}},
                    .colunas = kLinha,
                    .naoRepeteProduto = true,
                    .lista = Tipo::NumeroPeso};
    // Data and DataEmbalagem both show the average with one decimal. They set it after the copy of
    // `kLinha`, so the shared constant is unchanged.
    data.colunas.formatoMedia = estilo::kMediaUmaCasa;
    layouts.push_back(data);

    TresBlocos embalagem{.layout = "ppReport_DataEmbalagem",
                         .grupos = {linha()},
                         // Narrow date columns next to the first block leave the description its room.
                         .extras = {{"Embalagem", "DATA_ETIQUETA", 53.5, 15.5, Alignment::Right},
                                    {"Produção", "DATA_PRODUCAO", 70.5, 13.5, Alignment::Right}},
                         .colunas = kLinha,
                         .fonteCodigo = 7,
                         .naoRepeteProduto = true,
                         .lista = Tipo::NumeroPeso};
    embalagem.colunas.formatoMedia = estilo::kMediaUmaCasa;
    layouts.push_back(embalagem);

    layouts.push_back({.layout = "ppReport_Camara",
                       .grupos = {{"ID_CAMARA",
                                   false,
                                   {{"Câmara", nullptr, 0, 15, false}, {nullptr, "DESCRICAO_CAMARA", 16, 150, true}}}},
                       .colunas = kLinha,
                       .diasSemDoisPontos = true});

    // Its second group has no header, so it prints nothing. It still breaks on `CODIGO_PRODUTO`,
    // and with `naoRepeteProduto` that break makes the product code and description print again
    // for each new product.
    TresBlocos rastreabilidade{.layout = "ppReport_Rastreabilidade",
                               .grupos = {linha(), {"CODIGO_PRODUTO", false, {}}},
                               .extras = {{"Rastreabilidade", "RASTREABILIDADE", 72, 40, Alignment::Center}},
                               .colunas = colunas({113.5, 167.0, 219.9}, 272.5, estilo::kLarguraPaisagem),
                               .fonte = 8,
                               .fonteCodigo = 7,
                               .fonteDescricao = 7,
                               .naoRepeteProduto = true,
                               .paisagem = true};
    // Landscape rows replace all three pieces fields and show the label "Pc". They print an
    // average even when it is zero and use caption font 9.
    rastreabilidade.colunas.pecas = {"QTD_PC_NAO_END", "QTD_PC_END", "QTD_PC"};
    rastreabilidade.colunas.rotuloPecas = "Pc";
    rastreabilidade.colunas.formatoMedia = estilo::kMediaUmaCasa;
    rastreabilidade.colunas.mediaComZero = true;
    rastreabilidade.colunas.fonteRotulos = 9;
    layouts.push_back(rastreabilidade);

    Grupo familia{"CODIGO_FAMILIA",
                  false,
                  {{"Família:", nullptr, 0, 16, true},
                   {nullptr, "CODIGO_FAMILIA", 16, 12, true, Alignment::Right},
                   {nullptr, "NOME_FAMILIA", 30, 150, true}},
                  estilo::kCinzaClaro};
    Grupo grupo{"CODIGO_GRUPO",
                false,
                {{"Grupo:", nullptr, 0, 16, true},
                 {nullptr, "CODIGO_GRUPO", 16, 12, true, Alignment::Right},
                 {nullptr, "NOME_GRUPO", 30, 150, true}}};
    // Family is the outer group with a light grey band. The group inside it is kept together.
    grupo.mantemJunto = true;
    layouts.push_back(
        {.layout = "ppReport_Grupo", .grupos = {familia, grupo}, .colunas = kLinha, .diasSemDoisPontos = true});

    layouts.push_back({.layout = "ppReport_TipoConservacao",
                       .grupos = {{"ID_TIPO_CONSERVACAO",
                                   false,
                                   {{"Tipo Conservação:", nullptr, 0, 32, true},
                                    {nullptr, "ID_TIPO_CONSERVACAO", 32, 10, true, Alignment::Right},
                                    {nullptr, "DESC_TIPO_CONSERVACAO", 44, 140, true}},
                                   estilo::kCinzaClaro}},
                       .colunas = colunas({74.9, 114.8, 150.0}, 185.5),
                       .fonte = 7,
                       .diasSemDoisPontos = true,
                       .emissaoDoisPontos = true});

    // Breaks on the printed text of `DESCRICAO_LINHA` rather than on a column. The header piece
    // with that `campo` becomes the break element.
    layouts.push_back({.layout = "ppReport_LinhaAbate",
                       .grupos = {{"DESCRICAO_LINHA",
                                   true,
                                   {{"Classificação Abate", nullptr, 0, 36, true, Alignment::Right},
                                    {nullptr, "DESCRICAO_LINHA", 38, 150, true}}}},
                       .colunas = kLinha,
                       .listasOcultas = true,
                       .diasSemDoisPontos = true});

    Grupo nomenclatura{"NOMENCLATURA",
                       false,
                       {{"Nomenclatura:", nullptr, 0, 26, true}, {nullptr, "NOMENCLATURA", 27, 150, true}},
                       estilo::kCinza};
    // Each nomenclature starts its own page numbering and repeats its grey header on new pages.
    // Its footer totals are painted grey too.
    nomenclatura.fundoRodape = true;
    nomenclatura.reiniciaPaginas = true;
    layouts.push_back({.layout = "ppReport_Nomenclatura",
                       .grupos = {nomenclatura, linha()},
                       .colunas = kLinha,
                       .totalNoResumo = true,
                       .diasSemDoisPontos = true});

    layouts.push_back(
        {.layout = "ppReportAlmoxarifado",
         .grupos = {{"CODIGO_ALMOXARIFADO",
                     false,
                     {{"Almoxarifado", nullptr, 0, 22, false}, {nullptr, "NOME_ALMOXARIFADO", 23, 150, true}}}},
         .colunas = kLinha,
         .diasSemDoisPontos = true});
    return layouts;
}

// Row height from the font size: 6 or less gives 2.9, up to 7 gives 3.3, and anything larger gives
// 3.7. A 6.5 font therefore gets 3.3, and 8 gets 3.7.
double alturaLinha(double fonte) { return fonte <= 6 ? 2.9 : fonte <= 7 ? 3.3 : 3.7; }

// Output goes to the screen with print-to-file allowed. The document is named after the layout's
// title.
void paginaPadrao(report::Report& layout, const Est03Layout& definicao) {
    layout.output().setDevice(report::OutputSettings::Device::Screen);
    layout.output().setAllowPrintToFile(true);
    layout.output().setDocumentName(definicao.tituloDesenho);
}

// Wraps a dataset under the query name. It throws, naming the query, when the dataset pointer is
// null, so a layout cannot be built without every dataset it binds.
report::Pipeline pipeline(const char* consulta, sql::Dataset* dados) {
    if (!dados)
        throw core::Exception(std::string("EST03 layout: no dataset for ") + consulta);
    return report::Pipeline(consulta, *dados);
}

// The two box lists under the row's values; the addressed list only where the layout has one.
void listas(report::Band& detalhe, const Est03Layout& definicao, const Est03Dados& dados, Tipo tipo, double topo,
            bool ocultas) {
    // The first list is always built and bound to `dados.lista`. A layout therefore needs that
    // dataset even when `ocultas` hides the list.
    auto& primeira = Est03ListaCaixas::monta(detalhe, definicao.subLista, tipo, false, topo,
                                             pipeline(definicao.consultaLista, dados.lista));
    primeira.setVisible(!ocultas);
    // Only layouts with an addressed sub-report get the second list. It is placed 0.1 lower and
    // needs `dados.enderecadas`.
    if (definicao.subEnderecadas) {
        auto& segunda = Est03ListaCaixas::monta(detalhe, definicao.subEnderecadas, tipo, true, topo + 0.1,
                                                pipeline(definicao.consultaEnderecadas, dados.enderecadas));
        segunda.setVisible(!ocultas);
    }
    // Lets the detail band grow to fit the lists, which start just below the value row.
    detalhe.setAutoHeight(true);
}

void montaTresBlocos(report::Report& layout, const Est03Layout& definicao, const TresBlocos& linhaTabela,
                     const Est03Dados& dados) {
    // The page width comes from the column options, so header, footer, rules and backgrounds all
    // match the blocks.
    const double largura = linhaTabela.colunas.largura;
    if (linhaTabela.paisagem)
        layout.pageSetup().setOrientation(report::PageSetup::Orientation::Landscape);

    Est03Cabecalho::Opcoes cabecalho;
    cabecalho.titulo = definicao.tituloDesenho;
    cabecalho.largura = largura;
    cabecalho.diasSemDoisPontos = linhaTabela.diasSemDoisPontos;
    cabecalho.disponivelDoisBrancos = linhaTabela.disponivelDoisBrancos;
    report::Band& topo = layout.pageHeader();
    // Returns the height where the header's own content ends; the block captions start there.
    const double rotulos = Est03Cabecalho::monta(topo, cabecalho);
    const Est03TresBlocos blocos(linhaTabela.colunas);
    // `blocos.rotulos` draws the column captions from `rotulos` down and returns their height. The
    // header ends right after them.
    const double fim = rotulos + blocos.rotulos(topo, rotulos);
    topo.setHeight(fim);
    // The column captions follow the filter block down when its memos stretch.
    for (const auto& element : topo.elements())
        if (element->top() >= rotulos - 0.01)
            element->setShiftWithStretch(true);
    // Extra captions are numbered from 1, for example "extraCaption1", so the names stay unique.
    for (size_t i = 0; i < linhaTabela.extras.size(); ++i) {
        const Extra& extra = linhaTabela.extras[i];
        label(topo, "extraCaption" + std::to_string(i + 1), extra.rotulo,
              {extra.esquerda, rotulos + 3.8, extra.largura, 3.8}, font(linhaTabela.colunas.fonteRotulos),
              extra.alinhamento)
            .setShiftWithStretch(true);
    }

    // The footer gets the layout's width and whether its issue line uses a colon.
    formkit::PageFooter::build(layout.pageFooter(), {largura, false, linhaTabela.emissaoDoisPontos});

    // Groups, outermost first, each with its header and the nine sums in its footer.
    std::vector<report::Group*> grupos;
    const report::FontSpec fonteTotais = font(linhaTabela.fonte, Bold);
    const double altura = alturaLinha(linhaTabela.fonte);
    // For each group, in table order: the group is created and its break set, then its header and
    // footer are built unless its header list is empty.
    for (size_t g = 0; g < linhaTabela.grupos.size(); ++g) {
        const Grupo& definido = linhaTabela.grupos[g];
        report::Group& grupo = layout.addGroup("ppGroup" + std::to_string(g + 1));
        grupos.push_back(&grupo);
        grupo.setKeepTogether(definido.mantemJunto);
        grupo.setResetPageNumber(definido.reiniciaPaginas);
        grupo.setReprintHeaderOnNewPage(definido.reiniciaPaginas);
        // A text-break group gets no break field here. Its break element is set below from the
        // matching header value, so one of its pieces must print `quebra`.
        if (!definido.quebraPeloTexto)
            grupo.setBreakField(definido.quebra);
        // A headerless group keeps its break and its part in the product reprint, but gets no
        // bands, rule or totals.
        if (definido.cabecalho.empty())
            continue;
        const std::string prefixo = "group" + std::to_string(g + 1);
        report::Band& cabecalhoGrupo = grupo.header();
        // Header band 5.6 high: the background fills 5.2, the pieces sit at 0.6 to 5.0, and the
        // rule at 5.3.
        cabecalhoGrupo.setHeight(5.6);
        if (definido.fundo)
            rectangle(cabecalhoGrupo, prefixo + "Background", {0, 0, largura, 5.2}, *definido.fundo);
        int indice = 0;
        for (const Peca& peca : definido.cabecalho) {
            const std::string nome = prefixo + "Header" + std::to_string(++indice);
            const report::Rect caixa{peca.esquerda, 0.6, peca.largura, 4.4};
            const report::FontSpec fonte = font(10, peca.negrito ? Bold : Plain);
            if (peca.texto)
                label(cabecalhoGrupo, nome, peca.texto, caixa, fonte, peca.alinhamento);
            else if (peca.memo)
                dataMemo(cabecalhoGrupo, nome, peca.campo, caixa, fonte);
            else {
                auto& valor = dataText(cabecalhoGrupo, nome, peca.campo, caixa, fonte, peca.alinhamento);
                // Only a plain value piece can be the break element; caption and memo pieces are
                // skipped.
                if (definido.quebraPeloTexto && std::strcmp(peca.campo, definido.quebra) == 0)
                    grupo.setBreakElement(valor);
            }
        }
        rule(cabecalhoGrupo, prefixo + "HeaderRule", 0, 5.3, largura);

        report::Band& rodapeGrupo = grupo.footer();
        // The footer is one total row plus 1.2 of spacing. With font 7 that is 3.3 + 1.2 = 4.5,
        // with the background 4.3 high.
        rodapeGrupo.setHeight(altura + 1.2);
        if (definido.fundoRodape)
            rectangle(rodapeGrupo, prefixo + "FooterBackground", {0, 0, largura, altura + 1}, *definido.fundo);
        rule(rodapeGrupo, prefixo + "FooterRule", 0, 0.2, largura);
        // The totals row starts at 0.5, under the rule at 0.2. Passing the group makes the sums
        // restart at each of its breaks.
        blocos.totais(rodapeGrupo, prefixo + "Total", 0.5, altura, fonteTotais, &grupo);
    }

    // The detail: one summary row, then its box lists.
    report::Band& detalhe = layout.detail();
    detalhe.setHeight(altura);
    const report::FontSpec fonte = font(linhaTabela.fonte);
    const report::FontSpec fonteCodigo =
        font(linhaTabela.fonteCodigo > 0 ? linhaTabela.fonteCodigo : linhaTabela.fonte);
    const report::FontSpec fonteDescricao =
        font(linhaTabela.fonteDescricao > 0 ? linhaTabela.fonteDescricao : linhaTabela.fonte);
    // The description runs up to the first extra column, or else to where the blocks begin. For
    // Data the extra starts at 64, so the description spans from 13.5 with width 50 and ends at
    // 63.5, leaving 0.5 before the date.
    const double fimDescricao = linhaTabela.extras.empty() ? blocos.inicio() : linhaTabela.extras.front().esquerda;
    auto& codigo =
        dataText(detalhe, "value_CODIGO_PRODUTO", "CODIGO_PRODUTO", {0, 0, 12, altura}, fonteCodigo, Alignment::Right);
    auto& descricao = dataText(detalhe, "value_DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO",
                               {13.5, 0, fimDescricao - 14, altura}, fonteDescricao);
    // Each suppressed field registers every group as a reprint trigger, including headerless ones.
    if (linhaTabela.naoRepeteProduto)
        for (report::DataText* repetido : {&codigo, &descricao}) {
            repetido->setSuppressRepeated(true);
            for (const report::Group* grupo : grupos)
                repetido->addReprintOnGroup(*grupo);
        }
    for (const Extra& extra : linhaTabela.extras)
        dataText(detalhe, std::string("value_") + extra.campo, extra.campo, {extra.esquerda, 0, extra.largura, altura},
                 fonte, extra.alinhamento);
    // The block values sit at the top of the detail row. The box lists come after them, starting
    // at the row height.
    blocos.valores(detalhe, 0, altura, fonte);
    listas(detalhe, definicao, dados, linhaTabela.lista, altura, linhaTabela.listasOcultas);

    report::Band& resumo = layout.summary();
    // Summary: a rule at 0.2, the grand totals from 0.5, and a closing rule at `altura` + 1,
    // inside the `altura` + 2 band.
    resumo.setHeight(altura + 2);
    rule(resumo, "summaryRuleTop", 0, 0.2, largura);
    if (linhaTabela.totalNoResumo)
        label(resumo, "summaryCaption", "TOTAL", {0, 0.5, 30, altura}, font(7, Bold));
    // A null group means the sums run over the whole report without restarting.
    blocos.totais(resumo, "summaryTotal", 0.5, altura, fonteTotais, nullptr);
    rule(resumo, "summaryRuleBottom", 0, altura + 1, largura);
}

// The product sheets: a caption row per group instead of column captions in the page header.
void montaFicha(report::Report& layout, const Est03Layout& definicao, const Est03Dados& dados, bool produto) {
    namespace e = elemento;
    // The sheets always use portrait width and the small logo, and add no column captions to the
    // page header.
    const double largura = estilo::kLarguraRetrato;
    Est03Cabecalho::Opcoes cabecalho;
    cabecalho.titulo = definicao.tituloDesenho;
    cabecalho.logotipoPequeno = true;
    Est03Cabecalho::monta(layout.pageHeader(), cabecalho);
    formkit::PageFooter::build(layout.pageFooter(), {largura, false, false});

    report::Group& grupo = layout.addGroup("ppGroup1");
    // The product sheet breaks on `N_CODIGO_PRODUTO`, the lot sheet on `ETIQUETA_LOTE`. Totals in
    // the group footer restart at the same break.
    grupo.setBreakField(produto ? "N_CODIGO_PRODUTO" : "ETIQUETA_LOTE");
    // The sheet's captions live in the group header: a page that continues the group shows them again.
    grupo.setReprintHeaderOnNewPage(true);
    report::Band& topo = grupo.header();
    // Header layout: the product or lot line near the top, captions at 12.5 to 16.3, and the rule
    // at 17, all inside the 18.3 band.
    topo.setHeight(18.3);
    const report::FontSpec dez = font(10);
    if (produto) {
        dataText(topo, "groupCode", "CODIGO_PRODUTO", {0, 5, 20, 4.6}, dez, Alignment::Right);
        dataText(topo, "groupDescription", "DESCRICAO_PRODUTO", {22, 5, 170, 4.6}, dez);
    } else {
        label(topo, "groupLotCaption", "Lote:", {0, 1, 12, 4.6}, dez, Alignment::Right);
        dataText(topo, "groupLot", "ETIQUETA_LOTE", {13, 1, 50, 4.6}, dez);
        dataText(topo, "groupCode", "CODIGO_PRODUTO", {65, 1, 20, 4.6}, dez, Alignment::Right);
        dataText(topo, "groupDescription", "DESCRICAO_PRODUTO", {87, 1, 110, 4.6}, dez);
        // Only the lot sheet draws a rule under its lot line, at 7.
        rule(topo, "groupRule", 0, 7, largura);
    }
    const report::FontSpec negrito = font(8, Bold);
    // Caption boxes line up with the detail columns below. Boxes runs 30.9 to 52.9, matching the
    // value at 36.9 to 52.9.
    label(topo, "boxesCaption", "Qtde Caixas", {30.9, 12.5, 22, 3.8}, negrito, Alignment::Right);
    label(topo, "kilosCaption", "Quilos", {58.2, 12.5, 22, 3.8}, negrito, Alignment::Right);
    label(topo, "productionCaption", "Dt. Produção", {84.9, 12.5, 19, 3.8}, negrito);
    if (produto) {
        label(topo, e::kSifRotulo, "SIF", {105.0, 12.5, 13.0, 3.8}, negrito);
        label(topo, e::kDiasProducaoRotulo, "Dias Produção", {119.8, 12.5, 20.4, 3.8}, negrito, Alignment::Right);
        label(topo, e::kDiasValidadeRotulo, "Dias Validade", {143.2, 12.5, 20.4, 3.8}, negrito, Alignment::Right);
        label(topo, e::kValidadeRotulo, "Data Validade", {169.8, 12.5, 27.5, 3.8}, negrito);
    } else {
        label(topo, "daysCaption", "Qtde Dias", {103.5, 12.5, 20, 3.8}, negrito, Alignment::Right);
        label(topo, "lotSifCaption", "SIF", {130.7, 12.5, 15, 3.8}, negrito);
        label(topo, "lotValidityCaption", "Data Validade", {148.4, 12.5, 27.5, 3.8}, negrito);
    }
    rule(topo, "captionRule", 0, 17, largura);

    report::Band& detalhe = layout.detail();
    // Fixed detail height for font 7, the same 3.3 that `alturaLinha` gives for that size.
    const double altura = 3.3;
    detalhe.setHeight(altura);
    const report::FontSpec sete = font(7);
    const ValueStyle contagem{estilo::kContagem, true};
    dataText(detalhe, "value_CAIXAS", "CAIXAS", {36.9, 0, 16, altura}, sete, Alignment::Right, contagem);
    dataText(detalhe, "value_PESO", "PESO", {60.1, 0, 20, altura}, sete, Alignment::Right, {estilo::kPeso, true});
    dataText(detalhe, "value_DATA_PRODUCAO", "DATA_PRODUCAO", {84.9, 0, 19, altura}, sete, Alignment::Left,
             {estilo::kData, false});
    if (produto) {
        dataText(detalhe, e::kSifValor, "CODIGO_SIF", {105.0, 0, 13, altura}, sete);
        dataText(detalhe, e::kDiasProducaoValor, "QTDE_DIAS", {126.9, 0, 13.2, altura}, sete, Alignment::Right,
                 contagem);
        dataText(detalhe, e::kDiasValidadeValor, "DIAS_VALIDADE", {150.3, 0, 13.2, altura}, sete, Alignment::Right,
                 {estilo::kContagem, false});
        dataText(detalhe, e::kValidadeValor, "DATA_VALIDADE", {169.8, 0, 27.5, altura}, sete, Alignment::Left,
                 {estilo::kData, false});
    } else {
        dataText(detalhe, "value_QTDE_DIAS", "QTDE_DIAS", {110.3, 0, 13.2, altura}, sete, Alignment::Right, contagem);
        dataText(detalhe, "value_CODIGO_SIF", "CODIGO_SIF", {130.7, 0, 15, altura}, sete);
        dataText(detalhe, "value_DATA_VALIDADE", "DATA_VALIDADE", {148.4, 0, 27.5, altura}, sete, Alignment::Left,
                 {estilo::kData, false});
    }
    // Sheets always show their box lists, of the sheet kind.
    listas(detalhe, definicao, dados, Tipo::Ficha, altura, false);

    // Draws a caption at the left and the sums of boxes and weight in their columns. `reinicio` is
    // the group whose breaks restart the sums, or null for the whole report.
    const auto somas = [&](report::Band& band, const std::string& prefixo, const char* rotulo,
                           const report::Group* reinicio, double top) {
        label(band, prefixo + "Caption", rotulo, {0, top, 34, 3.8}, negrito, Alignment::Right);
        total(band, prefixo + "_CAIXAS", "CAIXAS", {36.9, top, 16, 3.8}, negrito, Alignment::Right, contagem, reinicio);
        total(band, prefixo + "_PESO", "PESO", {60.1, top, 20, 3.8}, negrito, Alignment::Right, {estilo::kPeso, true},
              reinicio);
    };
    report::Band& rodapeGrupo = grupo.footer();
    rodapeGrupo.setHeight(5.2);
    // The short rule spans 36.9 to 80.1, covering exactly the boxes and kilos totals.
    rule(rodapeGrupo, "groupFooterRule", 36.9, 0.4, 43.2);
    somas(rodapeGrupo, "groupTotal", "Total", &grupo, 0.8);

    report::Band& resumo = layout.summary();
    resumo.setHeight(6);
    rule(resumo, "summaryRuleTop", 0, 0.4, largura);
    // The grand total uses the same columns, with a null group so nothing restarts.
    somas(resumo, "summaryTotal", "Total Geral", nullptr, 0.9);
    rule(resumo, "summaryRuleBottom", 0, 5.2, largura);
}

// The chamber-and-address layouts: Letter paper, the header's company, address and user as texts.
void montaEndereco(report::Report& layout, const Est03Layout& definicao, bool analitico) {
    // Letter paper with its own width. The header shows the address and returns where its content
    // ends, and the footer gets its second option set.
    const double largura = estilo::kLarguraCarta;
    layout.pageSetup().setPaper(report::PageSetup::Paper::Letter);
    Est03Cabecalho::Opcoes cabecalho;
    cabecalho.titulo = definicao.tituloDesenho;
    cabecalho.largura = largura;
    cabecalho.endereco = true;
    report::Band& topo = layout.pageHeader();
    const double rotulos = Est03Cabecalho::monta(topo, cabecalho);
    formkit::PageFooter::build(layout.pageFooter(), {largura, true, false});

    const report::FontSpec oito = font(8);
    const report::FontSpec negrito = font(8, Bold);
    const report::FontSpec sete = font(7);
    const report::FontSpec seteNegrito = font(7, Bold);
    // Column captions sit one 3.8 row below where the header's content ends. In the summary
    // variant that row is taken by the "SALDO ESTOQUE" banner.
    const double linha = rotulos + 3.8;
    // Every caption and the rule under them shift down with the header when its texts stretch.
    const auto rotulo = [&](const char* nome, const char* texto, const report::Rect& caixa, const report::FontSpec& f,
                            Alignment alinhamento) {
        label(topo, nome, texto, caixa, f, alinhamento).setShiftWithStretch(true);
    };

    if (!analitico) {
        // The banner spans 126.4 to 202.7, covering the Cx, Pçs, Kg and Média columns it heads.
        rotulo("balanceCaption", "SALDO ESTOQUE", {126.4, rotulos, 76.3, 3.8}, negrito, Alignment::Center);
        rotulo("codeCaption", "Produto", {0, linha, 12, 3.8}, oito, Alignment::Right);
        rotulo("descriptionCaption", "Descrição", {13.5, linha, 40, 3.8}, oito, Alignment::Left);
        rotulo("boxesCaption", "Cx", {126.4, linha, 12, 3.8}, oito, Alignment::Right);
        rotulo("piecesCaption", "Pçs", {140, linha, 14, 3.8}, oito, Alignment::Right);
        rotulo("kilosCaption", "Kg", {156, linha, 25, 3.8}, oito, Alignment::Right);
        rotulo("averageCaption", "Média", {183, linha, 19.7, 3.8}, oito, Alignment::Right);
    } else {
        rotulo("addressCaptionColumn", "Endereço", {0, linha, 40, 3.8}, oito, Alignment::Left);
        rotulo("palletCaption", "Pallet", {42, linha, 22, 3.8}, oito, Alignment::Right);
        rotulo("productionCaption", "Data Produção", {66, linha, 22, 3.8}, oito, Alignment::Right);
        rotulo("validityCaption", "Data Validade", {90, linha, 22, 3.8}, oito, Alignment::Right);
        rotulo("labelCaption", "Etiqueta", {114, linha, 22, 3.8}, oito, Alignment::Right);
        rotulo("piecesCaption", "Pçs", {138, linha, 20, 3.8}, oito, Alignment::Right);
        // Left-aligned, over the last digits of the weights that end at 182 mm.
        rotulo("weightCaption", "Peso", {175.3, linha, 7, 3.8}, oito, Alignment::Left);
    }
    // The rule sits 4 below the caption row, and the band ends 0.6 after it.
    rule(topo, "captionRule", 0, linha + 4, largura).setShiftWithStretch(true);
    topo.setHeight(linha + 4.6);

    report::Band& detalhe = layout.detail();
    // The analytic rows are denser, at 2.9, while the summary rows use 3.3.
    const double altura = analitico ? 2.9 : 3.3;
    detalhe.setHeight(altura);
    const ValueStyle contagem{estilo::kContagem, !analitico};
    const ValueStyle peso{estilo::kPeso, !analitico};
    const ValueStyle media{estilo::kMedia, true};

    // The chamber group is the outermost group in both variants. Its break field is chosen per
    // variant further down.
    report::Group& camara = layout.addGroup("ppGroup1");
    report::Band& cabecalhoCamara = camara.header();
    cabecalhoCamara.setHeight(5.6);
    rectangle(cabecalhoCamara, "chamberBackground", {0, 0, largura, 5.2}, estilo::kCinza);
    label(cabecalhoCamara, "chamberCaption", "Câmara:", {0, 0.5, 18, 4.4}, font(10), Alignment::Right);
    dataText(cabecalhoCamara, "chamberValue_DESCRICAO_CAMARA", "DESCRICAO_CAMARA", {19, 0.5, 170, 4.4}, font(10, Bold));
    // Both variants give this footer a height of 4.4 and put their own totals in it.
    report::Band& rodapeCamara = camara.footer();

    if (!analitico) {
        // Two chambers with one description keep their own totals: the break is the chamber's id.
        camara.setBreakField("ID_CAMARA");
        dataText(detalhe, "value_CODIGO_PRODUTO", "CODIGO_PRODUTO", {0, 0, 12, altura}, sete, Alignment::Right);
        dataText(detalhe, "value_DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO", {13.5, 0, 110, altura}, sete);
        dataText(detalhe, "value_CAIXAS", "CAIXAS", {126.4, 0, 12, altura}, sete, Alignment::Right, contagem);
        dataText(detalhe, "value_QUANTIDADE", "QUANTIDADE", {140, 0, 14, altura}, sete, Alignment::Right, contagem);
        dataText(detalhe, "value_PESO", "PESO", {156, 0, 25, altura}, sete, Alignment::Right, peso);
        dataText(detalhe, "value_MEDIA", "MEDIA", {183, 0, 19.7, altura}, sete, Alignment::Right, media);

        // The query repeats the chamber's and the report's totals on every row: the bands print the last row's.
        const auto totais = [&](report::Band& band, const std::string& prefixo, const char* rotulo, const char* caixas,
                                const char* quantidade, const char* pesoTotal, const char* mediaTotal) {
            label(band, prefixo + "Caption", rotulo, {90, 0.6, 34, 3.3}, seteNegrito, Alignment::Right);
            dataText(band, prefixo + "_" + caixas, caixas, {126.4, 0.6, 12, 3.3}, seteNegrito, Alignment::Right,
                     contagem);
            dataText(band, prefixo + "_" + quantidade, quantidade, {140, 0.6, 14, 3.3}, seteNegrito, Alignment::Right,
                     contagem);
            dataText(band, prefixo + "_" + pesoTotal, pesoTotal, {156, 0.6, 25, 3.3}, seteNegrito, Alignment::Right,
                     peso);
            dataText(band, prefixo + "_" + mediaTotal, mediaTotal, {183, 0.6, 19.7, 3.3}, seteNegrito, Alignment::Right,
                     media);
        };
        rodapeCamara.setHeight(4.4);
        rule(rodapeCamara, "chamberFooterRule", 126.4, 0.3, 76.3);
        totais(rodapeCamara, "chamberTotal", "Total Câmara:", "TOTAL_CAIXA_CAMARA", "TOTAL_QUANTIDADE_CAMARA",
               "TOTAL_PESO_CAMARA", "TOTAL_MEDIA_CAMARA");
        report::Band& resumo = layout.summary();
        resumo.setHeight(5);
        rule(resumo, "summaryRuleTop", 0, 0.2, largura);
        totais(resumo, "summaryTotal", "TOTAL:", "TOTAL_GERAL_CAIXA", "TOTAL_GERAL_QUANTIDADE", "TOTAL_GERAL_PESO",
               "TOTAL_GERAL_MEDIA");
        rule(resumo, "summaryRuleBottom", 0, 4.4, largura);
        return;
    }

    // The analytic variant groups chambers by description, so chambers sharing a description print
    // as one group.
    camara.setBreakField("DESCRICAO_CAMARA");
    rule(cabecalhoCamara, "chamberRule", 0, 5.3, largura);
    // Groups nest from chamber to product, address and pallet. Address and pallet have no headers,
    // and their thin footers only add a small gap after each break.
    report::Group& produto = layout.addGroup("ppGroup2");
    produto.setBreakField("CODIGO_PRODUTO");
    report::Band& cabecalhoProduto = produto.header();
    cabecalhoProduto.setHeight(5.2);
    rectangle(cabecalhoProduto, "productBackground", {0, 0.2, largura, 4.8}, estilo::kCinza);
    label(cabecalhoProduto, "productCaption", "Produto:", {0, 0.5, 18, 4.4}, font(10), Alignment::Right);
    dataText(cabecalhoProduto, "productValue_DESCRICAO_CODIGO_PRODUTO", "DESCRICAO_CODIGO_PRODUTO", {19, 0.5, 170, 4.4},
             font(10, Bold));
    report::Group& endereco = layout.addGroup("ppGroup3");
    endereco.setBreakField("DESCRICAO_ENDERECO");
    endereco.footer().setHeight(0.3);
    report::Group& pallet = layout.addGroup("ppGroup4");
    pallet.setBreakField("DESCRICAO_PALLET");
    pallet.footer().setHeight(0.5);

    // Address and pallet print once per run of equal values. They print again when a chamber or
    // product group starts.
    auto& valorEndereco = dataText(detalhe, "value_DESCRICAO_ENDERECO", "DESCRICAO_ENDERECO", {0, 0, 40, altura}, sete);
    auto& valorPallet =
        dataText(detalhe, "value_DESCRICAO_PALLET", "DESCRICAO_PALLET", {42, 0, 22, altura}, sete, Alignment::Right);
    for (report::DataText* repetido : {&valorEndereco, &valorPallet}) {
        repetido->setSuppressRepeated(true);
        repetido->addReprintOnGroup(camara);
        repetido->addReprintOnGroup(produto);
    }
    dataText(detalhe, "value_DATA_PRODUCAO", "DATA_PRODUCAO", {66, 0, 22, altura}, sete, Alignment::Right);
    dataText(detalhe, "value_DATA_VALIDADE", "DATA_VALIDADE", {90, 0, 22, altura}, sete, Alignment::Right);
    dataText(detalhe, "value_NUMERO_CAIXA", "NUMERO_CAIXA", {114, 0, 22, altura}, sete, Alignment::Right);
    dataText(detalhe, "value_QUANTIDADE", "QUANTIDADE", {138, 0, 20, altura}, sete, Alignment::Right,
             {estilo::kContagem, true});
    dataText(detalhe, "value_PESO", "PESO", {160, 0, 22, altura}, sete, Alignment::Right, {estilo::kPeso, true});

    // Box counts, pieces and weight since the break; zero prints as zero here.
    const auto totais = [&](report::Band& band, const std::string& prefixo, const char* rotulo,
                            const report::Group* reinicio, double top) {
        if (rotulo)
            label(band, prefixo + "Caption", rotulo, {70, top, 42, 3.3}, seteNegrito, Alignment::Right);
        // The box column counts rows instead of summing box numbers. Pieces and weight are summed.
        total(band, prefixo + "_NUMERO_CAIXA", "NUMERO_CAIXA", {114, top, 22, 3.3}, seteNegrito, Alignment::Right,
              {estilo::kContagem, false}, reinicio, report::Total::Kind::Count);
        total(band, prefixo + "_QUANTIDADE", "QUANTIDADE", {138, top, 20, 3.3}, seteNegrito, Alignment::Right,
              {estilo::kContagem, false}, reinicio);
        total(band, prefixo + "_PESO", "PESO", {160, top, 22, 3.3}, seteNegrito, Alignment::Right,
              {estilo::kPeso, false}, reinicio);
    };
    report::Band& rodapeProduto = produto.footer();
    rodapeProduto.setHeight(4.2);
    // The rule runs from 114 to 182, over the box count, pieces and weight totals.
    rule(rodapeProduto, "productFooterRule", 114, 0.3, 68);
    // The product footer has no caption, only the three totals, restarting for each product.
    totais(rodapeProduto, "productTotal", nullptr, &produto, 0.6);
    rodapeCamara.setHeight(4.4);
    totais(rodapeCamara, "chamberTotal", "Total Câmara:", &camara, 0.6);

    report::Band& resumo = layout.summary();
    resumo.setHeight(5);
    rule(resumo, "summaryRuleTop", 0, 0.2, largura);
    // The grand totals restart nowhere. The "TOTAL:" caption sits in the same place as the chamber
    // caption.
    totais(resumo, "summaryTotal", "TOTAL:", nullptr, 0.6);
    rule(resumo, "summaryRuleBottom", 0, 4.4, largura);
}

}  // namespace

// Builds a new report named after the layout. It throws when a needed dataset is null or the name
// matches no builder.
std::unique_ptr<report::Report> Est03Montagem::monta(const Est03Layout& definicao, const Est03Dados& dados) {
    auto layout = std::make_unique<report::Report>(definicao.layout);
    layout->pageSetup().setMargins(estilo::kMargem, estilo::kMargem, estilo::kMargem, estilo::kMargem);
    paginaPadrao(*layout, definicao);
    layout->setPipeline(pipeline(definicao.consulta, dados.principal));

    const std::string nome = definicao.layout;
    // The two sheet layouts are chosen by name before the header kind is checked, so they never
    // reach the address builder or the table.
    if (nome == "ppReport_Produto" || nome == "ppReport_LoteSeparacao") {
        montaFicha(*layout, definicao, dados, nome == "ppReport_Produto");
        return layout;
    }
    // Any layout with the address header takes the address builder. Only the name
    // `ppR_CamaraEnderecoAnalitico` selects its analytic variant.
    if (definicao.cabecalho == Est03Layout::Cabecalho::Endereco) {
        montaEndereco(*layout, definicao, nome == "ppR_CamaraEnderecoAnalitico");
        return layout;
    }
    // The table is built on the first call only; later calls reuse it.
    static const std::vector<TresBlocos> tabela = tresBlocos();
    for (const TresBlocos& linhaTabela : tabela)
        if (nome == linhaTabela.layout) {
            montaTresBlocos(*layout, definicao, linhaTabela, dados);
            return layout;
        }
    // The error names the layout so an unknown name is easy to trace.
    throw core::Exception("EST03 layout " + nome + " is not in the table");
}

}  // namespace stockreport
