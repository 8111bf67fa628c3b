// The panel's rules: which control a click or a key reaches, and what an option switches on or off.
#include "formkit/TNumEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

namespace tracereport {

// Wires the lookup edits, their search buttons, the filter checkboxes and the report option group
// to the panel's handlers; the handler properties are assigned, so a second call replaces them
// rather than adding more.
void TF_RRastreabilidadeEstoqueFisicoProduto::bindEvents() {
    // All thirteen edits share edtKeyDown and edtExit, which get the firing edit only through the
    // sender argument.
    for (widgets::Edit* code : std::initializer_list<widgets::Edit*>{
             edtEmpresa, edtAlmoxarifado, edtLinhaProduto, edtCamara, edtContrato, edtConservacao, edtProduto,
             edtMixProduto, edtPallet, edtEtiqueta, edtDestino, edtOrdemProducao, edtOrdemVenda}) {
        code->onKeyDown = [this](QObject& s, int& key, Qt::KeyboardModifiers shift) { edtKeyDown(s, key, shift); };
        code->onExit = [this](QObject& s) { edtExit(s); };
    }
    // Likewise all thirteen search buttons share btnClick and are told apart by sender.
    for (widgets::SpeedButton* button :
         {btnEmpresa, btnAlmoxarifado, btnLinhaProduto, btnCamara, btnContrato, btnConservacao, btnProduto,
          btnMixProduto, btnPallet, btnEtiqueta, btnDestino, btnOrdemProducao, btnOrdemVenda})
        button->onClick = [this](QObject& s) { btnClick(s); };
    ckbMixProduto->onClick = [this](QObject& s) { ckbMixProdutoClick(s); };
    ckbDataBase->onClick = [this](QObject& s) { ckbDataBaseClick(s); };
    ckbDataAbate->onClick = [this](QObject& s) { ckbDataAbateClick(s); };
    ckbDataProducao->onClick = [this](QObject& s) { ckbDataProducaoClick(s); };
    rgOpcaoRelatorio->onClick = [this](QObject& s) { rgOpcaoRelatorioClick(s); };
    // Both toolbar buttons run the one handler, which tells them apart by Sender.
    B_Imprime->onClick = [this](QObject& s) { B_VisualizaClick(s); };
}

// Checked makes the mix field editable, with window colour, its button enabled and its caption
// shown; unchecked locks it with button-face colour. Both directions clear the code and its
// caption, so no earlier selection survives a toggle.
void TF_RRastreabilidadeEstoqueFisicoProduto::ckbMixProdutoClick(QObject&) {
    const bool checked = ckbMixProduto->isChecked();
    edtMixProduto->setReadOnly(!checked);
    edtMixProduto->setColor(checked ? widgets::clWindow() : widgets::clBtnFace());
    btnMixProduto->setEnabled(checked);
    txtMixProduto->setVisible(checked);
    edtMixProduto->setText("");
    txtMixProduto->setCaption("");
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataBaseClick(QObject&) {
    if (ckbDataBase->isChecked()) {
        edtDataBase->setEnabled(true);
        // Turning the base date on also checks the blocked production box option; turning it off
        // leaves that option as it was.
        ckbListarCaixaProducaoBloqueda->setChecked(true);
    } else {
        edtDataBase->setEnabled(false);
        edtDataBase->clear();
    }
}

// Both abate dates are enabled together; unchecking clears both, while checking keeps any values
// they already hold.
void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataAbateClick(QObject&) {
    const bool checked = ckbDataAbate->isChecked();
    for (widgets::DateEdit* dateEdit : {edtDataAbateIni, edtDataAbateFim}) {
        dateEdit->setEnabled(checked);
        if (!checked)
            dateEdit->clear();
    }
}

// Same rule as the abate range, applied to the production start and end dates.
void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataProducaoClick(QObject&) {
    const bool checked = ckbDataProducao->isChecked();
    for (widgets::DateEdit* dateEdit : {edtDataProducaoIni, edtDataProducaoFim}) {
        dateEdit->setEnabled(checked);
        if (!checked)
            dateEdit->clear();
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::rgOpcaoRelatorioClick(QObject&) {
    // Index 0 enables the grouping box and unchecks it; any other index, such as 1, disables it
    // and leaves it locked on checked.
    const bool analytic = rgOpcaoRelatorio->itemIndex() == 0;
    ckbAgruparEnderecadas->setEnabled(analytic);
    ckbAgruparEnderecadas->setChecked(!analytic);
}

}  // namespace tracereport
