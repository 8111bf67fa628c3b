// The filter read: the one plain value a run takes from the panel's controls.
#include <optional>

#include "formkit/TNumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

namespace tracereport {

namespace {

// An editor holding no whole date reads as empty, as the run's checks expect.
std::optional<core::TDateTime> dateOf(const widgets::DateEdit& editor) {
    // An empty editor is answered before value() is asked, so that case never reaches the
    // conversion.
    if (editor.isEmpty())
        return std::nullopt;
    try {
        const core::TDateTime value = editor.value();
        // A value of zero or below reads as empty too, and so does one the editor cannot convert.
        return value > 0 ? std::optional<core::TDateTime>(value) : std::nullopt;
    } catch (const core::EConvertError&) {
        return std::nullopt;
    }
}

R200Filter::Code codeOf(const formkit::TNumEdit& codeEdit, const widgets::Label& description) {
    // Each code keeps the box's raw text, its numeric value, the description shown, and the key
    // that ValidaCampo left in tag (0 when none was chosen).
    return {codeEdit.text(), codeEdit.Value(), description.caption(), static_cast<int>(codeEdit.tag)};
}

}  // namespace

// Reads every control as it stands, without validating anything; each code carries the tag that
// its last look-up left.
R200Filter TF_RRastreabilidadeEstoqueFisicoProduto::Filter() const {
    R200Filter f;
    f.company = codeOf(*edtEmpresa, *txtEmpresa);
    f.warehouse = codeOf(*edtAlmoxarifado, *txtAlmoxarifado);
    f.productLine = codeOf(*edtLinhaProduto, *txtLinhaProduto);
    f.chamber = codeOf(*edtCamara, *txtCamara);
    f.contract = codeOf(*edtContrato, *txtContrato);
    f.conservation = codeOf(*edtConservacao, *txtConservacao);
    f.product = codeOf(*edtProduto, *txtProduto);
    // The product also carries its stored form, which is empty unless the box still holds the text
    // its look-up found.
    f.productCode = {f.product.text, storedCode("Produto"), f.product.value};
    f.pallet = codeOf(*edtPallet, *txtPallet);
    // The label box is plain text, so its numeric value is fixed at 0 and only its text,
    // description and tag are carried.
    f.label = {edtEtiqueta->text(), 0, txtEtiqueta->caption(), static_cast<int>(edtEtiqueta->tag)};
    f.destination = codeOf(*edtDestino, *txtDestino);
    f.productionOrder = codeOf(*edtOrdemProducao, *txtOrdemProducao);
    f.salesOrder = codeOf(*edtOrdemVenda, *txtOrdemVenda);
    f.productMix = ckbMixProduto->isChecked();
    f.mix = codeOf(*edtMixProduto, *txtMixProduto);
    // The SIF memo goes over as its lines, without being split into numbers here.
    f.sifLines = edtSIF->lines();
    f.tendal = ckbTendal->isChecked();
    f.deboning = ckbDesossa->isChecked();
    f.offal = ckbMiudos->isChecked();
    f.byProduct = ckbSubProduto->isChecked();
    f.baseDate = ckbDataBase->isChecked();
    // Dates are read even when their check box is off; the flag and the value travel separately.
    f.baseDateValue = dateOf(*edtDataBase);
    f.slaughterDate = ckbDataAbate->isChecked();
    f.slaughterDateFrom = dateOf(*edtDataAbateIni);
    f.slaughterDateTo = dateOf(*edtDataAbateFim);
    f.productionDate = ckbDataProducao->isChecked();
    f.productionDateFrom = dateOf(*edtDataProducaoIni);
    f.productionDateTo = dateOf(*edtDataProducaoFim);
    // Stock days carry both the typed text and the numeric value.
    f.stockDaysFromText = edtDiasEstoqueIni->text();
    f.stockDaysFrom = edtDiasEstoqueIni->Value();
    f.stockDaysToText = edtDiasEstoqueFim->text();
    f.stockDaysTo = edtDiasEstoqueFim->Value();
    f.onlyAvailableBoxes = ckbListarSomenteCaixasDisponivel->isChecked();
    f.blockedProductionBoxes = ckbListarCaixaProducaoBloqueda->isChecked();
    // Option and SIF source are item indexes in the order the layout lists them, for example 0
    // Analítico and 1 Sintético.
    f.reportOption = rgOpcaoRelatorio->itemIndex();
    f.sifSource = cxRGListarSIF->itemIndex();
    f.groupAddressed = ckbAgruparEnderecadas->isChecked();
    return f;
}

}  // namespace tracereport
