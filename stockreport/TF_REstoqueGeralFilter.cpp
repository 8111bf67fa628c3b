// The EST03 filter value read from the panel's controls when a run starts.
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "stockreport/DateFieldCheck.h"
#include "stockreport/Est03RefusedCodes.h"
#include "stockreport/TF_REstoqueGeral.h"

namespace stockreport {

// Texts and captions are copied first; codes and numbers are parsed afterwards, each with its
// field name and box name, such as "Empresa" and "edt_empresa". Whichever parse fails first
// decides the box that Imprime_Visualiza focuses. The product is parsed earlier than the other
// codes, so a bad product is reported before them.
Est03Filter TF_REstoqueGeral::readFilter() const {
    // The dates of an option in use must be dates; those of an option switched off are not read.
    auto dateOf = [](const widgets::DateEdit& edit, bool used, const char* field) -> std::optional<core::TDateTime> {
        // When the option is off, a date that converts is still returned, and an EConvertError
        // gives nullopt instead. When the option is on, the error from dateOfField goes to the
        // caller.
        if (!used) {
            try {
                return dateOfField(edit, field);
            } catch (const core::EConvertError&) {
                return std::nullopt;
            }
        }
        return dateOfField(edit, field);
    };
    Est03Filter f;
    f.company.text = edt_empresa->text();
    f.company.description = Label4->caption();
    f.warehouse.text = Edt_Almoxarifado->text();
    f.warehouse.description = lbl_AlmoxarifadoDescricao->caption();
    f.line = edLinha->text();
    f.lineDescription = lblLinha->caption();
    f.chamber.text = edCamara->text();
    f.chamber.description = lblCamara->caption();
    f.contract.text = edContrato->text();
    f.contract.description = lblContrato->caption();
    f.conservation.text = edtConservacao->text();
    f.conservation.description = txtConservacao->caption();
    f.product = EdtProduto->text();
    f.productDescription = Label8->caption();
    // The product's number is read here once; a text that is no number is refused with the field's name.
    const bool noProduct = core::Trim(f.product).empty();
    // A blank product gives 0 without being parsed.
    f.storedProductCode = {f.product, "", noProduct ? 0 : numberCodeOf(f.product, "Código Produto")};
    // The look-up's stored code is used only while the box holds exactly the text it was found
    // for. For example, "0101" was found for "101"; if the box now reads "102", the stored code
    // stays as set just above.
    if (f.product == lookedUpProduct_.typed)
        f.storedProductCode.stored = lookedUpProduct_.stored;
    f.productMix = ckbMixProduto->isChecked();
    f.productMixCode = edtMixProduto->text();
    f.productMixDescription = txtMixProduto->caption();
    f.sifLines = MemoSIF->lines();
    f.movementKindLines = edtEspecieMovimento->lines();
    f.slaughterLotLines = memoLoteAbate->lines();
    f.tendal = chkTendal->isChecked();
    f.deboning = chkDesossa->isChecked();
    f.offal = chkMiudos->isChecked();
    f.byProduct = chkSubProduto->isChecked();
    f.baseDate = ckbDataBase->isChecked();
    f.baseDateValue = dateOf(*edtDataBase, f.baseDate, "Data Base");
    f.productionPeriod = Chk_Periodo->isChecked();
    f.startDate = dateOf(*DT_Inicial, f.productionPeriod, "Data Produção");
    f.endDate = dateOf(*DT_Final, f.productionPeriod, "Data Produção");
    f.packingPeriod = chk_dataEmbalagem->isChecked();
    f.packingStartDate = dateOf(*DT_EmbalagemInicio, f.packingPeriod, "Data Embalagem");
    f.packingEndDate = dateOf(*DT_EmbalagemFim, f.packingPeriod, "Data Embalagem");
    f.stockDaysFrom = EdtDiasEstoqueIni->text();
    f.stockDaysTo = EdtDiasEstoqueFim->text();
    f.company.value = typedCodeOf(f.company.text, "Empresa", "edt_empresa");
    f.warehouse.value = typedCodeOf(f.warehouse.text, "Almoxarifado", "Edt_Almoxarifado");
    f.chamber.value = typedCodeOf(f.chamber.text, "Câmara", "edCamara");
    f.contract.value = typedCodeOf(f.contract.text, "Contrato", "edContrato");
    f.conservation.value = typedCodeOf(f.conservation.text, "Tipo Conservação", "edtConservacao");
    // The mix code is parsed only while the mix box is checked, so leftover text there cannot stop
    // a run with the mix switched off.
    if (f.productMix)
        f.mixCode = typedNumberOf("O código", f.productMixCode, "Mix de Produto", "edtMixProduto");
    // Both bounds are always parsed; their boxes start at "0" and "9999".
    f.minimumDays = typedNumberOf("O valor", f.stockDaysFrom, "Dias Estoque", "EdtDiasEstoqueIni");
    f.maximumDays = typedNumberOf("O valor", f.stockDaysTo, "Dias Estoque", "EdtDiasEstoqueFim");
    f.onlyAvailableBoxes = chkListarSomenteCaixasDisponivel->isChecked();
    f.blockedProduction = grpbxProducaoBloqueada->itemIndex();
    f.grouping = cmbQuebra->itemIndex();
    f.reportType = rgTipoRelatorio->itemIndex();
    f.sortOrder = rgOrdenacao->itemIndex();
    f.groupAddressed = chkAgruparEnderecadas->isChecked();
    f.address.text = Edt_Endereco->text();
    f.address.description = Lbl_Endereco->caption();
    f.address.value = integerOrZero(f.address.text);
    // V_Id_EnderecoAlmoxarifado starts as "0", so with no address chosen this is 0.
    f.warehouseAddressId = core::StrToFloat(V_Id_EnderecoAlmoxarifado);
    f.chamberAisle = Edt_CamaraRua->text();
    f.chamberColumn = Edt_CamaraColuna->text();
    f.chamberLevel = Edt_CamaraNivel->text();
    f.chamberSlot = Edt_CamaraApto->text();
    // True only while the address panel and its structure panel are both showing.
    // Pnl_CamaraEndereco is hidden when created, so this stays false until the form shows it.
    f.addressStructure = !Pnl_CamaraEndereco->isHidden() && !Pnl_EstruturaEndereco->isHidden();
    return f;
}

}  // namespace stockreport
