#include "tracereport/R200Layout.h"

#include <string>
#include <vector>

#include "formkit/PageFooter.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Build.h"
#include "platform/report/ChildReport.h"
#include "platform/report/Memo.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

namespace tracereport {

namespace {

using namespace report::build;
using report::Alignment;

constexpr double kLargura = 284.3;  // A4 landscape inside margins of 6.35 mm
constexpr double kMargem = 6.35;
constexpr const char* kContagem = "#,0;-#,0";
constexpr const char* kPeso = "#,0.000;-#,0.000";
constexpr const char* kData = "dd/mm/yyyy";
constexpr double kLinhaDetalhe = 3.3;

// The columns of a master row, their captions' left edges follow them.
struct Coluna {
    const char* campo;
    double esquerda;
    double largura;
    Alignment alinhamento;
    const char* formato = "";
    bool brancoZero = false;
};

const std::vector<Coluna>& colunas() {
    static const std::vector<Coluna> c{
        {"CODIGO_PRODUTO", 0, 12, Alignment::Right},
        {"DESCRICAO_PRODUTO", 13.5, 60, Alignment::Left},
        {"RASTREABILIDADE", 74, 33, Alignment::Center},
        {"DATA_PRODUCAO", 108, 17, Alignment::Center, kData},
        {"DATA_ETIQUETA", 126, 17, Alignment::Center, kData},
        {"DATA_VALIDADE", 144, 17, Alignment::Center, kData},
        {"CODIGO_SIF", 162, 12, Alignment::Center},
        {"HABILITACAO", 175, 16, Alignment::Center},
        {"DESCRICAO_CAMARA", 192.2, R200Layout::kLarguraCamara, Alignment::Left},
        {"CAIXAS", 234, 14, Alignment::Right, kContagem, true},
        {"QTD_PC", 249, 14, Alignment::Right, kContagem, true},
        {"PESO", 264, 20.3, Alignment::Right, kPeso, true},
    };
    return c;
}

const Coluna& coluna(const char* campo) {
    for (const Coluna& c : colunas())
        if (std::string(c.campo) == campo)
            return c;
    throw core::Exception(std::string("R200 layout: no column ") + campo);
}

// A filter caption (italic, right-aligned) and its value label, on one row.
std::pair<report::Element*, report::TextElement*> filtro(report::Band& band, const std::string& nome,
                                                         const char* rotulo, double esquerda, double larguraRotulo,
                                                         double larguraValor, double topo) {
    auto& legenda =
        label(band, nome + "Caption", rotulo, {esquerda, topo, larguraRotulo, 3.5}, font(8, Italic), Alignment::Right);
    auto& valor = label(band, nome + "Value", "", {esquerda + larguraRotulo + 1, topo, larguraValor, 3.5}, font(8));
    return {&legenda, &valor};
}

double cabecalho(report::Band& band) {
    image(band, R200Layout::kLogotipo, {0, 0, 46.6, 14.6});
    label(band, R200Layout::kTitulo, "Rastreabilidade - Estoque Físico Produto (Sintético)",
          {100, 4, kLargura - 100, 6}, font(14, Bold), Alignment::Right);
    rule(band, "headerRuleTop", 0, 15.5, kLargura);

    const char* esquerda[][2] = {
        {"company", "Empresa:"},          {"warehouse", "Almoxarifado:"}, {"line", "Linha:"},
        {"chamber", "Câmara:"},           {"contract", "Contrato:"},      {"conservation", "Tipo Conservação:"},
        {"product", "Produto:"},          {"pallet", "Pallet:"},          {"label", "Etiqueta:"},
        {"days", "Dias Estoque:"},        {"destination", "Destino:"},    {"productionOrder", "Ordem de Produção:"},
        {"salesOrder", "Ordem de Venda:"}};
    // A long value wraps within its column and moves the rows under it down.
    double topo = 16.5;
    for (const auto& [nome, rotulo] : esquerda) {
        std::pair<report::Element*, report::TextElement*> linha;
        if (std::string(nome) == "company") {
            // The company's caption comes from the master row.
            linha = {&label(band, "companyCaption", rotulo, {0, topo, 27, 3.5}, font(8, Italic), Alignment::Right),
                     &dataText(band, "companyValue", "P_EMPRESA", {28, topo, 90, 3.5}, font(8))};
        } else {
            linha = filtro(band, nome, rotulo, 0, 27, 90, topo);
        }
        linha.first->setShiftWithStretch(true);
        linha.second->setShiftWithStretch(true);
        linha.second->setWordWrap(true);
        linha.second->setStretch(true);
        topo += 3.6;
    }
    const double meio = 120;
    label(band, "stockOnCaption", "Estoque em:", {meio, 16.5, 24, 3.5}, font(8, Italic), Alignment::Right);
    systemValue(band, "stockOnValue", report::SystemValue::Kind::PrintDateTime, {meio + 25, 16.5, 40, 3.5}, font(8),
                Alignment::Left, "dd/mm/yyyy hh:nn");
    filtro(band, "mix", "Mix de Produto:", meio, 24, 50, 20.1);
    filtro(band, "baseDate", "Data Base:", meio, 24, 50, 23.7);
    filtro(band, "productionDate", "Data Produção:", meio, 24, 50, 27.3);
    filtro(band, "slaughterDate", "Data Abate:", meio, 24, 50, 30.9);
    label(band, "sifCaption", "SIF:", {meio, 34.5, 24, 3.5}, font(8, Italic), Alignment::Right);
    // The SIF list takes the width up to the report's code box and the height down to the column captions:
    // it grows only past them, and never moves the filter rows of the left column.
    auto& sif = band.add<report::Memo>(R200Layout::kMemoSif, meio + 25, 34.5, kLargura - 24 - (meio + 25), 29.5);
    sif.setFont(font(10));
    sif.setStretch(true);

    const double direita = 197;
    checkBox(band, R200Layout::kDisponivel, {direita, 16.5, 3.5, 3.5});
    label(band, "availableForSaleCaption", "Listar Somente Caixas em Câmaras Disponíveis para Venda",
          {direita + 4.5, 16.5, kLargura - direita - 4.5, 3.5}, font(8));
    checkBox(band, R200Layout::kBloqueada, {direita, 20.6, 3.5, 3.5});
    label(band, "blockedProductionCaption", "Listar Caixas com Produção \"Bloqueada\"",
          {direita + 4.5, 20.6, kLargura - direita - 4.5, 3.5}, font(8));
    auto& moldura = rectangle(band, "reportCodeFrame", {kLargura - 22, 56, 22, 7}, report::Color{255, 255, 255});
    moldura.setFrame(report::Color{0, 0, 0});
    label(band, "reportCode", "R200", {kLargura - 22, 57.2, 22, 4.6}, font(10, Bold), Alignment::Center);

    // Column captions, moved down with the SIF memo when it grows.
    const double linha1 = 65.5;
    const double linha2 = 69.4;
    std::vector<report::Element*> abaixo;
    abaixo.push_back(&rule(band, "captionRuleTop", 0, 64.8, kLargura));
    const auto rotulo = [&](const std::string& nome, const char* texto, const char* campo, double topo,
                            Alignment alinhamento) {
        const Coluna& c = coluna(campo);
        const std::string unico = nome == R200Layout::kColunaCamara ? nome : "column_" + nome;
        abaixo.push_back(&label(band, unico, texto, {c.esquerda, topo, c.largura, 3.8}, font(9), alinhamento));
    };
    rotulo("productCaption", "Produto", "CODIGO_PRODUTO", linha2, Alignment::Right);
    rotulo("descriptionCaption", "Descrição", "DESCRICAO_PRODUTO", linha2, Alignment::Left);
    rotulo("traceCaption1", "Código de", "RASTREABILIDADE", linha1, Alignment::Center);
    rotulo("traceCaption2", "Rastreabilidade", "RASTREABILIDADE", linha2, Alignment::Center);
    rotulo("productionCaption1", "Data de", "DATA_PRODUCAO", linha1, Alignment::Center);
    rotulo("productionCaption2", "Produção", "DATA_PRODUCAO", linha2, Alignment::Center);
    rotulo("packingCaption1", "Data de", "DATA_ETIQUETA", linha1, Alignment::Center);
    rotulo("packingCaption2", "Embalagem", "DATA_ETIQUETA", linha2, Alignment::Center);
    rotulo("validityCaption1", "Data de", "DATA_VALIDADE", linha1, Alignment::Center);
    rotulo("validityCaption2", "Validade", "DATA_VALIDADE", linha2, Alignment::Center);
    rotulo("sifColumnCaption", "SIF", "CODIGO_SIF", linha2, Alignment::Center);
    rotulo("habilitationCaption", "Habilitação", "HABILITACAO", linha2, Alignment::Center);
    rotulo(R200Layout::kColunaCamara, "Câmara", "DESCRICAO_CAMARA", linha2, Alignment::Left);
    rotulo("boxesCaption", "Cx", "CAIXAS", linha2, Alignment::Right);
    rotulo("piecesCaption", "Pc", "QTD_PC", linha2, Alignment::Right);
    rotulo("kilosCaption", "Kg", "PESO", linha2, Alignment::Right);
    abaixo.push_back(&rule(band, "captionRuleBottom", 0, 73.6, kLargura));
    for (report::Element* e : abaixo)
        e->setShiftWithStretch(true);
    return 74.2;
}

// The sums of boxes, pieces and kilograms since the break of grupo (the report's without one).
void totais(report::Band& band, const std::string& prefixo, double topo, const report::Group* grupo) {
    for (const char* campo : {"CAIXAS", "QTD_PC", "PESO"}) {
        const Coluna& c = coluna(campo);
        total(band, prefixo + "_" + campo, campo, {c.esquerda, topo, c.largura, 3.5}, font(8, Bold), Alignment::Right,
              {c.formato, true}, grupo);
    }
}

// A box list: three columns filled left to right at 6.35, 69.85 and 139.7 mm from the paper's edge.
report::SubReport& lista(report::Band& detalhe, const std::string& nome, const std::string& tituloNome,
                         const char* titulo, double topo, const report::Pipeline& dados) {
    auto& sub = detalhe.add<report::SubReport>(nome, 0, topo, kLargura, 0.1);
    report::ChildReport& filho = sub.report();
    filho.setPipeline(dados);
    filho.setColumnLefts({0, 69.85 - kMargem, 139.7 - kMargem});
    report::Band& cabeca = filho.title();
    cabeca.setHeight(3.4);
    label(cabeca, tituloNome, titulo, {0, 0, 40, 3.2}, font(7, Bold));
    const std::string p = nome + "_";
    report::Band& rotulos = filho.columnHeader();
    rotulos.setHeight(3.0);
    label(rotulos, p + "caption1", "Produção", {0, 0, 15, 3}, font(7));
    label(rotulos, p + "caption2", "Etiqueta", {18, 0, 18, 3}, font(7));
    label(rotulos, p + "caption3", "Seq. Abate", {37, 0, 16, 3}, font(7), Alignment::Center);
    report::Band& linha = filho.detail();
    linha.setHeight(3.0);
    dataText(linha, p + "value1", "DATA_PRODUCAO", {0, 0, 15, 3}, font(7), Alignment::Left, {kData, false});
    label(linha, p + "dash", "-", {15.5, 0, 2, 3}, font(7), Alignment::Center);
    dataText(linha, p + "value2", "NUMERO_CAIXA", {18, 0, 18, 3}, font(7));
    dataText(linha, p + "value3", "SEQUENCIA_ABATE", {37, 0, 16, 3}, font(7), Alignment::Center);
    return sub;
}

}  // namespace

std::unique_ptr<report::Report> R200Layout::monta(sql::Dataset& mestre, sql::Dataset& ana, sql::Dataset& enderecadas) {
    auto layout = std::make_unique<report::Report>("ppReport_Rastreabilidade");
    layout->pageSetup().setPaper(report::PageSetup::Paper::A4);
    layout->pageSetup().setOrientation(report::PageSetup::Orientation::Landscape);
    layout->pageSetup().setMargins(kMargem, kMargem, kMargem, kMargem);
    layout->output().setDevice(report::OutputSettings::Device::Screen);
    layout->output().setAllowPrintToFile(true);
    layout->output().setDocumentName("Rastreabilidade - Estoque Físico Produto");
    layout->setPipeline(report::Pipeline("Q_Rastreabilidade", mestre));

    report::Band& topo = layout->pageHeader();
    topo.setHeight(cabecalho(topo));
    // The page number with the page count.
    formkit::PageFooter::build(layout->pageFooter(), {kLargura, false, false, true});

    report::Group& linha = layout->addGroup("ppGroup1");
    linha.setBreakField("SEQUENCIAL_LINHA");
    linha.setKeepTogether(true);
    report::Band& cabecalhoLinha = linha.header();
    cabecalhoLinha.setHeight(5.6);
    label(cabecalhoLinha, "lineCaption", "Linha", {0, 0.6, 12, 4.4}, font(10));
    dataText(cabecalhoLinha, "lineValue", "DESCRICAO_LINHA", {13, 0.6, 150, 4.4}, font(10, Bold));
    rule(cabecalhoLinha, "lineRule", 0, 5.3, kLargura);

    report::Group& destino = layout->addGroup("ppGroup5");
    destino.setBreakField("CODIGO_PAIS");
    report::Band& cabecalhoDestino = destino.header();
    cabecalhoDestino.setHeight(5.0);
    label(cabecalhoDestino, "destinationCaption", "Destino", {0, 0.4, 14, 4.4}, font(10));
    dataText(cabecalhoDestino, "destinationValue", "DESCRICAO_PAIS", {15, 0.4, 150, 4.4}, font(10, Bold));

    report::Group& produto = layout->addGroup("ppGroup6");
    produto.setBreakField("CODIGO_PRODUTO");
    produto.header().setHeight(0);
    produto.footer().setHeight(0);

    report::Band& detalhe = layout->detail();
    detalhe.setHeight(kLinhaDetalhe);
    for (const Coluna& c : colunas()) {
        const std::string nome =
            std::string(c.campo) == "DESCRICAO_CAMARA" ? kCampoCamara : "value_" + std::string(c.campo);
        dataText(detalhe, nome, c.campo, {c.esquerda, 0, c.largura, kLinhaDetalhe}, font(7), c.alinhamento,
                 {c.formato, c.brancoZero});
    }
    lista(detalhe, kListaAna, kTituloAna, "Etiquetas", kLinhaDetalhe, report::Pipeline("Q_RastreabilidadeAna", ana));
    lista(detalhe, kListaEnderecadas, "ppLblEnderecadas", "Endereçadas", kLinhaDetalhe + 0.1,
          report::Pipeline("Q_RastreabilidadeAnaEnderecadas", enderecadas))
        .setShiftWithStretch(true);
    detalhe.setAutoHeight(true);

    report::Band& rodapeDestino = destino.footer();
    rodapeDestino.setHeight(4.6);
    rule(rodapeDestino, "destinationFooterRule", coluna("CAIXAS").esquerda, 0.3, kLargura - coluna("CAIXAS").esquerda);
    totais(rodapeDestino, "destinationTotal", 0.7, &destino);

    report::Band& rodapeLinha = linha.footer();
    rodapeLinha.setHeight(4.8);
    rule(rodapeLinha, "lineFooterRule", 0, 0.3, kLargura);
    totais(rodapeLinha, "lineTotal", 0.8, &linha);

    report::Band& resumo = layout->summary();
    resumo.setHeight(5.6);
    rule(resumo, "summaryRuleTop", 0, 0.3, kLargura);
    totais(resumo, "summaryTotal", 0.8, nullptr);
    rule(resumo, "summaryRuleBottom", 0, 5.0, kLargura);
    return layout;
}

void R200Layout::colunaCamara(report::Report& layout, bool sequenciaAbate) {
    auto& rotulo = layout.element<report::Label>(kColunaCamara);
    auto& campo = layout.element<report::DataText>(kCampoCamara);
    if (sequenciaAbate) {
        rotulo.setText("Seq. Abate");
        rotulo.setAlignment(Alignment::Center);
        campo.setWidth(rotulo.width());
        campo.setAlignment(Alignment::Center);
    } else {
        rotulo.setText("Câmara");
        rotulo.setAlignment(Alignment::Left);
        campo.setWidth(kLarguraCamara);
        campo.setAlignment(Alignment::Left);
    }
}

}  // namespace tracereport
