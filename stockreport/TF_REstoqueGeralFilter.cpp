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

Est03Filtro TF_REstoqueGeral::readFilter() const {
    // The dates of an option in use must be dates; those of an option switched off are not read.
    auto dataDe = [](const widgets::DateEdit& edit, bool usada, const char* campo) -> std::optional<core::TDateTime> {
        if (!usada) {
            try {
                return dataDoCampo(edit, campo);
            } catch (const core::EConvertError&) {
                return std::nullopt;
            }
        }
        return dataDoCampo(edit, campo);
    };
    Est03Filtro f;
    f.empresa = edt_empresa->text();
    f.empresaDescricao = Label4->caption();
    f.almoxarifado = Edt_Almoxarifado->text();
    f.almoxarifadoDescricao = lbl_AlmoxarifadoDescricao->caption();
    f.linha = edLinha->text();
    f.linhaDescricao = lblLinha->caption();
    f.camara = edCamara->text();
    f.camaraDescricao = lblCamara->caption();
    f.contrato = edContrato->text();
    f.contratoDescricao = lblContrato->caption();
    f.conservacao = edtConservacao->text();
    f.conservacaoDescricao = txtConservacao->caption();
    f.produto = EdtProduto->text();
    f.produtoDescricao = Label8->caption();
    // The product's number is read here once; a text that is no number is refused with the field's name.
    const bool semProduto = core::Trim(f.produto).empty();
    f.codigoProdutoArmazenado = {f.produto, "", semProduto ? 0 : numberCodeOf(f.produto, "Código Produto")};
    if (f.produto == lookedUpProduct_.typed)
        f.codigoProdutoArmazenado.stored = lookedUpProduct_.stored;
    f.mixProduto = ckbMixProduto->isChecked();
    f.mixProdutoCodigo = edtMixProduto->text();
    f.mixProdutoDescricao = txtMixProduto->caption();
    f.linhasSif = MemoSIF->lines();
    f.linhasEspecieMovimento = edtEspecieMovimento->lines();
    f.linhasLoteAbate = memoLoteAbate->lines();
    f.tendal = chkTendal->isChecked();
    f.desossa = chkDesossa->isChecked();
    f.miudos = chkMiudos->isChecked();
    f.subProduto = chkSubProduto->isChecked();
    f.dataBase = ckbDataBase->isChecked();
    f.dataBaseValor = dataDe(*edtDataBase, f.dataBase, "Data Base");
    f.periodoProducao = Chk_Periodo->isChecked();
    f.dataInicial = dataDe(*DT_Inicial, f.periodoProducao, "Data Produção");
    f.dataFinal = dataDe(*DT_Final, f.periodoProducao, "Data Produção");
    f.periodoEmbalagem = chk_dataEmbalagem->isChecked();
    f.dataEmbalagemInicio = dataDe(*DT_EmbalagemInicio, f.periodoEmbalagem, "Data Embalagem");
    f.dataEmbalagemFim = dataDe(*DT_EmbalagemFim, f.periodoEmbalagem, "Data Embalagem");
    f.diasEstoqueIni = EdtDiasEstoqueIni->text();
    f.diasEstoqueFim = EdtDiasEstoqueFim->text();
    f.companyCode = typedCodeOf(f.empresa, "Empresa", "edt_empresa");
    f.warehouseCode = typedCodeOf(f.almoxarifado, "Almoxarifado", "Edt_Almoxarifado");
    f.roomCode = typedCodeOf(f.camara, "Câmara", "edCamara");
    f.contractCode = typedCodeOf(f.contrato, "Contrato", "edContrato");
    f.conservationCode = typedCodeOf(f.conservacao, "Tipo Conservação", "edtConservacao");
    if (f.mixProduto)
        f.mixCode = typedNumberOf("O código", f.mixProdutoCodigo, "Mix de Produto", "edtMixProduto");
    f.minimumDays = typedNumberOf("O valor", f.diasEstoqueIni, "Dias Estoque", "EdtDiasEstoqueIni");
    f.maximumDays = typedNumberOf("O valor", f.diasEstoqueFim, "Dias Estoque", "EdtDiasEstoqueFim");
    f.somenteCaixasDisponiveis = chkListarSomenteCaixasDisponivel->isChecked();
    f.producaoBloqueada = grpbxProducaoBloqueada->itemIndex();
    f.quebra = cmbQuebra->itemIndex();
    f.tipoRelatorio = rgTipoRelatorio->itemIndex();
    f.ordenacao = rgOrdenacao->itemIndex();
    f.agruparEnderecadas = chkAgruparEnderecadas->isChecked();
    f.endereco = Edt_Endereco->text();
    f.enderecoDescricao = Lbl_Endereco->caption();
    f.addressCode = inteiroOuZero(f.endereco);
    f.idEnderecoAlmoxarifado = core::StrToFloat(V_Id_EnderecoAlmoxarifado);
    f.camaraRua = Edt_CamaraRua->text();
    f.camaraColuna = Edt_CamaraColuna->text();
    f.camaraNivel = Edt_CamaraNivel->text();
    f.camaraApto = Edt_CamaraApto->text();
    f.estruturaEndereco = !Pnl_CamaraEndereco->isHidden() && !Pnl_EstruturaEndereco->isHidden();
    return f;
}

}  // namespace stockreport
