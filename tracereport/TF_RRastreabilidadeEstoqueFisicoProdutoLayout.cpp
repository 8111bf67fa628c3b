// The pixel layout of the R200 filter panel: where every control stands, its caption and its size.
#include <QLayout>
#include <string>

#include "formkit/FilterRows.h"
#include "formkit/TNumEdit.h"
#include "formkit/ToolBarStrip.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

namespace tracereport {

namespace {

constexpr int larguraPainel = 597;
constexpr int alturaPainel = 665 - formkit::ToolBarStrip::alturaStrip;
constexpr int xRotulo = 10;
constexpr int xCaixa = 140;
constexpr int larguraCaixa = 70;
constexpr int larguraEtiqueta = 90;
constexpr int altura = 21;
constexpr int xBotao = xCaixa + larguraCaixa + 2;
constexpr int xDescricao = xBotao + 21 + 4;
constexpr int larguraData = 100;

widgets::Label* rotulo(QWidget* pai, const std::string& texto, int x, int y, int largura = xCaixa - xRotulo - 4) {
    auto* label = new widgets::Label(pai, "", texto);
    label->setGeometry(x, y + 3, largura, altura - 4);
    return label;
}

formkit::TNumEdit* caixaNumerica(QWidget* pai, const std::string& nome, int x, int y, double valor) {
    auto* caixa = new formkit::TNumEdit(pai, nome);
    caixa->SetDecimals(0);
    caixa->SetShowSeparator(false);
    caixa->SetAlignment(formkit::TAlignment::taRightJustify);
    caixa->SetValue(valor);
    caixa->setGeometry(x, y, larguraCaixa, altura);
    return caixa;
}

widgets::DateEdit* caixaData(QWidget* pai, const std::string& nome, int x, int y) {
    auto* data = new widgets::DateEdit(pai, nome, false);
    data->setGeometry(x, y, larguraData, altura);
    data->setEnabled(false);
    return data;
}

widgets::CheckBox* caixaMarcar(QWidget* pai, const std::string& nome, const std::string& texto, int x, int y,
                               int largura) {
    return formkit::filterCheckBox(pai, nome, texto, {x, y, largura, altura});
}

}  // namespace

void TF_RRastreabilidadeEstoqueFisicoProduto::criaFiltro() {
    pnlFiltro = new widgets::Panel(this, "pnlFiltro");
    pnlFiltro->setBevel(false);
    pnlFiltro->setFixedSize(larguraPainel, alturaPainel);
    barra().conteudo().addWidget(pnlFiltro, 1);
    QWidget* p = pnlFiltro;

    constexpr int passo = 24;
    int y = 8;
    // The lookup button and the bold navy description right of a code box; then the next row.
    const auto botaoEDescricao = [&](const std::string& base, const std::string& descricao, widgets::SpeedButton*& btn,
                                     widgets::Label*& txt, int deslocamento = 0) {
        btn = formkit::searchButton(p, "btn" + base, {xBotao + deslocamento, y, 21, 21});
        btn->setAutoRaise(true);
        txt = new widgets::Label(p, "txt" + base, descricao);
        formkit::placeDescription(
            *txt, {xDescricao + deslocamento, y + 3, larguraPainel - xDescricao - deslocamento - 8, altura - 4});
        y += passo;
    };
    // A code trio: caption, numeric box, lookup button and description.
    const auto trio = [&](const std::string& base, const std::string& legenda, const std::string& descricao,
                          formkit::TNumEdit*& edt, widgets::SpeedButton*& btn, widgets::Label*& txt) {
        if (!legenda.empty())
            rotulo(p, legenda, xRotulo, y);
        edt = caixaNumerica(p, "edt" + base, xCaixa, y, 0);
        botaoEDescricao(base, descricao, btn, txt);
    };

    trio("Empresa", "Empresa", "<Todas>", edtEmpresa, btnEmpresa, txtEmpresa);
    trio("Almoxarifado", "Almoxarifado", "<Todos>", edtAlmoxarifado, btnAlmoxarifado, txtAlmoxarifado);
    trio("LinhaProduto", "Linha de Produto", "<Todas>", edtLinhaProduto, btnLinhaProduto, txtLinhaProduto);
    trio("Camara", "Câmara", "<Todas>", edtCamara, btnCamara, txtCamara);
    trio("Contrato", "Contrato", "<Todos>", edtContrato, btnContrato, txtContrato);
    trio("Conservacao", "Tipo Conservação", "<Todos>", edtConservacao, btnConservacao, txtConservacao);
    trio("Produto", "Código Produto", "<Todos>", edtProduto, btnProduto, txtProduto);
    ckbMixProduto = caixaMarcar(p, "ckbMixProduto", "Mix de Produto", xRotulo, y, xCaixa - xRotulo - 4);
    trio("MixProduto", "", "", edtMixProduto, btnMixProduto, txtMixProduto);
    btnMixProduto->setEnabled(false);
    txtMixProduto->setVisible(false);
    trio("Pallet", "Pallet", "<Todas>", edtPallet, btnPallet, txtPallet);
    rotulo(p, "Etiqueta", xRotulo, y);
    edtEtiqueta = new widgets::Edit(p, "edtEtiqueta");
    edtEtiqueta->setText("0");
    // Wide enough for a whole nine-digit label number; its button and description move along.
    edtEtiqueta->setGeometry(xCaixa, y, larguraEtiqueta, altura);
    botaoEDescricao("Etiqueta", "<Todas>", btnEtiqueta, txtEtiqueta, larguraEtiqueta - larguraCaixa);

    rotulo(p, "SIF (Embalagem)", xRotulo, y);
    edtSIF = new widgets::Memo(p, "edtSIF");
    edtSIF->setGeometry(xCaixa, y, 71, 58);
    edtSIF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    y += 64;

    rotulo(p, "Tipo Produto", xRotulo, y);
    ckbTendal = caixaMarcar(p, "ckbTendal", "Tendal", xCaixa, y, 80);
    ckbDesossa = caixaMarcar(p, "ckbDesossa", "Desossa", xCaixa + 90, y, 80);
    ckbMiudos = caixaMarcar(p, "ckbMiudos", "Miúdos", xCaixa + 180, y, 80);
    ckbSubProduto = caixaMarcar(p, "ckbSubProduto", "Sub-Produto", xCaixa + 270, y, 100);
    for (widgets::CheckBox* tipo : {ckbTendal, ckbDesossa, ckbMiudos, ckbSubProduto})
        tipo->setChecked(true);
    y += passo;

    ckbDataBase = caixaMarcar(p, "ckbDataBase", "        Data Base", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataBase = caixaData(p, "edtDataBase", xCaixa, y);
    // Date and time, the time hidden: the "now" a run writes in keeps its time for the next run.
    edtDataBase->setKeepsHiddenTime(true);
    y += passo;
    ckbDataAbate = caixaMarcar(p, "ckbDataAbate", "       Data Abate", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataAbateIni = caixaData(p, "edtDataAbateIni", xCaixa, y);
    rotulo(p, "a", xCaixa + larguraData + 5, y, 10);
    edtDataAbateFim = caixaData(p, "edtDataAbateFim", xCaixa + larguraData + 18, y);
    y += passo;
    ckbDataProducao = caixaMarcar(p, "ckbDataProducao", "Data Produção", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataProducaoIni = caixaData(p, "edtDataProducaoIni", xCaixa, y);
    rotulo(p, "a", xCaixa + larguraData + 5, y, 10);
    edtDataProducaoFim = caixaData(p, "edtDataProducaoFim", xCaixa + larguraData + 18, y);
    y += passo;

    rotulo(p, "Dias Estoque", xRotulo, y);
    edtDiasEstoqueIni = caixaNumerica(p, "edtDiasEstoqueIni", xCaixa, y, 0);
    rotulo(p, "à", xCaixa + larguraCaixa + 5, y, 10);
    edtDiasEstoqueFim = caixaNumerica(p, "edtDiasEstoqueFim", xCaixa + larguraCaixa + 18, y, 9999);
    y += passo;

    trio("Destino", "Destino", "<Todos>", edtDestino, btnDestino, txtDestino);
    trio("OrdemProducao", "Ordem de Produção", "<Todos>", edtOrdemProducao, btnOrdemProducao, txtOrdemProducao);
    trio("OrdemVenda", "Ordem de Venda", "<Todos>", edtOrdemVenda, btnOrdemVenda, txtOrdemVenda);
    y += 2;

    ckbListarSomenteCaixasDisponivel =
        caixaMarcar(p, "ckbListarSomenteCaixasDisponivel", "Listar Somente Caixas em Câmaras Disponíveis para Venda",
                    xRotulo, y, larguraPainel - 2 * xRotulo);
    y += 22;
    ckbListarCaixaProducaoBloqueda =
        caixaMarcar(p, "ckbListarCaixaProducaoBloqueda", "Listar Caixas com Produção \"Bloqueada\"", xRotulo, y,
                    larguraPainel - 2 * xRotulo);
    y += 22;

    rotulo(p, "Opção", xRotulo, y + 2);
    rgOpcaoRelatorio = new widgets::RadioGroup(p, "rgOpcaoRelatorio");
    rgOpcaoRelatorio->setFlat(true);
    rgOpcaoRelatorio->layout()->setContentsMargins(4, 0, 4, 0);
    rgOpcaoRelatorio->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    rgOpcaoRelatorio->setColumns(3);
    rgOpcaoRelatorio->setItems({"Analítico", "Sintético", "Sintético por Seq. Abate"});
    rgOpcaoRelatorio->setItemIndex(1);
    rgOpcaoRelatorio->setGeometry(xCaixa - 6, y, larguraPainel - xCaixa, 26);
    y += 28;
    rotulo(p, "Listar SIF", xRotulo, y + 2);
    cxRGListarSIF = new widgets::RadioGroup(p, "cxRGListarSIF");
    cxRGListarSIF->setFlat(true);
    cxRGListarSIF->layout()->setContentsMargins(4, 0, 4, 0);
    cxRGListarSIF->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    cxRGListarSIF->setColumns(2);
    cxRGListarSIF->setItems({" Local de Embalagem", " Origem Matéria-Prima"});
    cxRGListarSIF->setItemIndex(0);
    cxRGListarSIF->setGeometry(xCaixa - 6, y, larguraPainel - xCaixa, 26);
    y += 28;
    ckbAgruparEnderecadas = caixaMarcar(p, "ckbAgruparEnderecadas", "Agrupar Etiquetas Endereçadas", xRotulo, y,
                                        larguraPainel - 2 * xRotulo);
    ckbAgruparEnderecadas->setEnabled(false);
    for (widgets::CheckBox* linha :
         {ckbListarSomenteCaixasDisponivel, ckbListarCaixaProducaoBloqueda, ckbAgruparEnderecadas})
        linha->setTogglesOnWholeRow(true);

    setFixedSize(larguraPainel, 665);
}

}  // namespace tracereport
