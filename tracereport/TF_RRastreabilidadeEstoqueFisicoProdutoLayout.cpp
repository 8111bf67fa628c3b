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

// 597 is the panel's width. The panel's height is the form's 665 less the tool bar strip.
constexpr int panelWidth = 597;
constexpr int panelHeight = 665 - formkit::ToolBarStrip::stripHeight;
constexpr int captionX = 10;
constexpr int editX = 140;
constexpr int boxWidth = 70;
constexpr int labelWidth = 90;
constexpr int rowHeight = 21;
// The columns derive from one another: buttonX = 140 + 70 + 2 = 212, and descriptionX = 212 + 21 +
// 4 = 237, just right of the 21-pixel button.
constexpr int buttonX = editX + boxWidth + 2;
constexpr int descriptionX = buttonX + 21 + 4;
constexpr int dateWidth = 100;

// Captions sit 3 pixels lower and 4 shorter than a row so that they line up with the box beside
// them. The default width, 140 - 10 - 4 = 126, ends 4 pixels before the box column.
widgets::Label* captionLabel(QWidget* parent, const std::string& text, int x, int y, int width = editX - captionX - 4) {
    auto* label = new widgets::Label(parent, "", text);
    label->setGeometry(x, y + 3, width, rowHeight - 4);
    return label;
}

formkit::TNumEdit* makeNumEdit(QWidget* parent, const std::string& name, int x, int y, double value) {
    auto* codeEdit = new formkit::TNumEdit(parent, name);
    // Code boxes show whole numbers, right-aligned and without separators.
    codeEdit->SetDecimals(0);
    codeEdit->SetShowSeparator(false);
    codeEdit->SetAlignment(formkit::TAlignment::taRightJustify);
    codeEdit->SetValue(value);
    codeEdit->setGeometry(x, y, boxWidth, rowHeight);
    return codeEdit;
}

widgets::DateEdit* dateBox(QWidget* parent, const std::string& name, int x, int y) {
    auto* dateEdit = new widgets::DateEdit(parent, name, false);
    dateEdit->setGeometry(x, y, dateWidth, rowHeight);
    // Every date box starts disabled.
    dateEdit->setEnabled(false);
    return dateEdit;
}

widgets::CheckBox* makeCheckBox(QWidget* parent, const std::string& name, const std::string& text, int x, int y,
                                int width) {
    return formkit::filterCheckBox(parent, name, text, {x, y, width, rowHeight});
}

}  // namespace

void TF_RRastreabilidadeEstoqueFisicoProduto::createFilterPanel() {
    pnlFiltro = new widgets::Panel(this, "pnlFiltro");
    pnlFiltro->setBevel(false);
    pnlFiltro->setFixedSize(panelWidth, panelHeight);
    // The panel goes into the strip's content with stretch 1.
    strip().content().addWidget(pnlFiltro, 1);
    QWidget* p = pnlFiltro;

    // Rows advance by 24: a 21-pixel row plus a 3-pixel gap.
    constexpr int step = 24;
    int y = 8;
    // The lookup button and the bold navy description right of a code box; then the next row.
    const auto buttonAndDescription = [&](const std::string& base, const std::string& description,
                                          widgets::SpeedButton*& btn, widgets::Label*& txt, int offset = 0) {
        // The button and description are named "btn" and "txt" plus the base, which are the names
        // the form's handlers find them by.
        btn = formkit::searchButton(p, "btn" + base, {buttonX + offset, y, 21, 21});
        btn->setAutoRaise(true);
        txt = new widgets::Label(p, "txt" + base, description);
        formkit::placeDescription(
            *txt, {descriptionX + offset, y + 3, panelWidth - descriptionX - offset - 8, rowHeight - 4});
        // Each row moves y one step down, so rows land in the order of the calls.
        y += step;
    };
    // A code trio: caption, numeric box, lookup button and description.
    const auto trio = [&](const std::string& base, const std::string& legend, const std::string& description,
                          formkit::TNumEdit*& edt, widgets::SpeedButton*& btn, widgets::Label*& txt) {
        // An empty legend leaves the caption column free, as for the mix row, whose check box
        // stands there instead.
        if (!legend.empty())
            captionLabel(p, legend, captionX, y);
        edt = makeNumEdit(p, "edt" + base, editX, y, 0);
        buttonAndDescription(base, description, btn, txt);
    };

    // The seven trios from Empresa to Produto take y = 8, 32, 56 and so on up to 152. The mix row
    // then sits at 176, Pallet at 200, Etiqueta at 224 and SIF at 248.
    trio("Empresa", "Empresa", "<Todas>", edtEmpresa, btnEmpresa, txtEmpresa);
    trio("Almoxarifado", "Almoxarifado", "<Todos>", edtAlmoxarifado, btnAlmoxarifado, txtAlmoxarifado);
    trio("LinhaProduto", "Linha de Produto", "<Todas>", edtLinhaProduto, btnLinhaProduto, txtLinhaProduto);
    trio("Camara", "Câmara", "<Todas>", edtCamara, btnCamara, txtCamara);
    trio("Contrato", "Contrato", "<Todos>", edtContrato, btnContrato, txtContrato);
    trio("Conservacao", "Tipo Conservação", "<Todos>", edtConservacao, btnConservacao, txtConservacao);
    trio("Produto", "Código Produto", "<Todos>", edtProduto, btnProduto, txtProduto);
    // The mix check box takes the caption column of the next row, which is why the mix trio below
    // gets no legend.
    ckbMixProduto = makeCheckBox(p, "ckbMixProduto", "Mix de Produto", captionX, y, editX - captionX - 4);
    trio("MixProduto", "", "", edtMixProduto, btnMixProduto, txtMixProduto);
    // The mix lookup button starts disabled and its description starts hidden.
    btnMixProduto->setEnabled(false);
    txtMixProduto->setVisible(false);
    trio("Pallet", "Pallet", "<Todas>", edtPallet, btnPallet, txtPallet);
    captionLabel(p, "Etiqueta", captionX, y);
    edtEtiqueta = new widgets::Edit(p, "edtEtiqueta");
    // The label box starts at "0", the text that ValidaCampo treats as no code chosen.
    edtEtiqueta->setText("0");
    // Wide enough for a whole nine-digit label number; its button and description move along.
    edtEtiqueta->setGeometry(editX, y, labelWidth, rowHeight);
    // An offset of labelWidth - boxWidth = 20 moves the button and description right by the label
    // box's extra width.
    buttonAndDescription("Etiqueta", "<Todas>", btnEtiqueta, txtEtiqueta, labelWidth - boxWidth);

    captionLabel(p, "SIF (Embalagem)", captionX, y);
    edtSIF = new widgets::Memo(p, "edtSIF");
    // The 58-pixel memo spans about three rows, so y then jumps 64 instead of 24, putting Tipo
    // Produto at 312.
    edtSIF->setGeometry(editX, y, 71, 58);
    edtSIF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    y += 64;

    captionLabel(p, "Tipo Produto", captionX, y);
    ckbTendal = makeCheckBox(p, "ckbTendal", "Tendal", editX, y, 80);
    ckbDesossa = makeCheckBox(p, "ckbDesossa", "Desossa", editX + 90, y, 80);
    ckbMiudos = makeCheckBox(p, "ckbMiudos", "Miúdos", editX + 180, y, 80);
    ckbSubProduto = makeCheckBox(p, "ckbSubProduto", "Sub-Produto", editX + 270, y, 100);
    // All four product kinds start checked.
    for (widgets::CheckBox* kind : {ckbTendal, ckbDesossa, ckbMiudos, ckbSubProduto})
        kind->setChecked(true);
    y += step;

    ckbDataBase = makeCheckBox(p, "ckbDataBase", "        Data Base", captionX, y, editX - captionX - 4);
    edtDataBase = dateBox(p, "edtDataBase", editX, y);
    // Date and time, the time hidden: the "now" a run writes in keeps its time for the next run.
    edtDataBase->setKeepsHiddenTime(true);
    y += step;
    ckbDataAbate = makeCheckBox(p, "ckbDataAbate", "       Data Abate", captionX, y, editX - captionX - 4);
    edtDataAbateIni = dateBox(p, "edtDataAbateIni", editX, y);
    // The "a" stands 5 pixels after the first box, and the second box starts at 140 + 100 + 18 =
    // 258.
    captionLabel(p, "a", editX + dateWidth + 5, y, 10);
    edtDataAbateFim = dateBox(p, "edtDataAbateFim", editX + dateWidth + 18, y);
    y += step;
    ckbDataProducao = makeCheckBox(p, "ckbDataProducao", "Data Produção", captionX, y, editX - captionX - 4);
    edtDataProducaoIni = dateBox(p, "edtDataProducaoIni", editX, y);
    captionLabel(p, "a", editX + dateWidth + 5, y, 10);
    edtDataProducaoFim = dateBox(p, "edtDataProducaoFim", editX + dateWidth + 18, y);
    y += step;

    captionLabel(p, "Dias Estoque", captionX, y);
    edtDiasEstoqueIni = makeNumEdit(p, "edtDiasEstoqueIni", editX, y, 0);
    captionLabel(p, "à", editX + boxWidth + 5, y, 10);
    // Stock days start as the range 0 to 9999.
    edtDiasEstoqueFim = makeNumEdit(p, "edtDiasEstoqueFim", editX + boxWidth + 18, y, 9999);
    y += step;

    trio("Destino", "Destino", "<Todos>", edtDestino, btnDestino, txtDestino);
    trio("OrdemProducao", "Ordem de Produção", "<Todos>", edtOrdemProducao, btnOrdemProducao, txtOrdemProducao);
    trio("OrdemVenda", "Ordem de Venda", "<Todos>", edtOrdemVenda, btnOrdemVenda, txtOrdemVenda);
    // Two extra pixels separate the trios from the full-width check boxes below them.
    y += 2;

    ckbListarSomenteCaixasDisponivel =
        makeCheckBox(p, "ckbListarSomenteCaixasDisponivel", "Listar Somente Caixas em Câmaras Disponíveis para Venda",
                     captionX, y, panelWidth - 2 * captionX);
    y += 22;
    ckbListarCaixaProducaoBloqueda =
        makeCheckBox(p, "ckbListarCaixaProducaoBloqueda", "Listar Caixas com Produção \"Bloqueada\"", captionX, y,
                     panelWidth - 2 * captionX);
    y += 22;

    captionLabel(p, "Opção", captionX, y + 2);
    rgOpcaoRelatorio = new widgets::RadioGroup(p, "rgOpcaoRelatorio");
    rgOpcaoRelatorio->setFlat(true);
    rgOpcaoRelatorio->layout()->setContentsMargins(4, 0, 4, 0);
    rgOpcaoRelatorio->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    // Three columns put all three options on one row; index 1, Sintético, is preselected.
    rgOpcaoRelatorio->setColumns(3);
    rgOpcaoRelatorio->setItems({"Analítico", "Sintético", "Sintético por Seq. Abate"});
    rgOpcaoRelatorio->setItemIndex(1);
    // Starts 6 pixels left of the box column, at x = 134, and is 597 - 140 = 457 pixels wide.
    rgOpcaoRelatorio->setGeometry(editX - 6, y, panelWidth - editX, 26);
    y += 28;
    captionLabel(p, "Listar SIF", captionX, y + 2);
    cxRGListarSIF = new widgets::RadioGroup(p, "cxRGListarSIF");
    cxRGListarSIF->setFlat(true);
    cxRGListarSIF->layout()->setContentsMargins(4, 0, 4, 0);
    cxRGListarSIF->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    cxRGListarSIF->setColumns(2);
    cxRGListarSIF->setItems({" Local de Embalagem", " Origem Matéria-Prima"});
    cxRGListarSIF->setItemIndex(0);
    cxRGListarSIF->setGeometry(editX - 6, y, panelWidth - editX, 26);
    y += 28;
    ckbAgruparEnderecadas = makeCheckBox(p, "ckbAgruparEnderecadas", "Agrupar Etiquetas Endereçadas", captionX, y,
                                         panelWidth - 2 * captionX);
    // Grouping addressed labels starts disabled.
    ckbAgruparEnderecadas->setEnabled(false);
    for (widgets::CheckBox* line :
         {ckbListarSomenteCaixasDisponivel, ckbListarCaixaProducaoBloqueda, ckbAgruparEnderecadas})
        line->setTogglesOnWholeRow(true);

    // The form is fixed at 665 pixels tall: the panel's height plus the tool bar strip.
    setFixedSize(panelWidth, 665);
}

}  // namespace tracereport
