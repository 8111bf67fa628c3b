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
std::optional<core::TDateTime> dataDe(const widgets::DateEdit& editor) {
    if (editor.isEmpty())
        return std::nullopt;
    try {
        const core::TDateTime valor = editor.value();
        return valor > 0 ? std::optional<core::TDateTime>(valor) : std::nullopt;
    } catch (const core::EConvertError&) {
        return std::nullopt;
    }
}

R200Codigo codigoDe(const formkit::TNumEdit& caixa, const widgets::Label& descricao) {
    return {caixa.text(), caixa.Value(), descricao.caption(), static_cast<int>(caixa.tag)};
}

}  // namespace

R200Filtro TF_RRastreabilidadeEstoqueFisicoProduto::Filtro() const {
    R200Filtro f;
    f.empresa = codigoDe(*edtEmpresa, *txtEmpresa);
    f.almoxarifado = codigoDe(*edtAlmoxarifado, *txtAlmoxarifado);
    f.linhaProduto = codigoDe(*edtLinhaProduto, *txtLinhaProduto);
    f.camara = codigoDe(*edtCamara, *txtCamara);
    f.contrato = codigoDe(*edtContrato, *txtContrato);
    f.conservacao = codigoDe(*edtConservacao, *txtConservacao);
    f.produto = codigoDe(*edtProduto, *txtProduto);
    f.productCode = {f.produto.texto, storedCode("Produto"), f.produto.valor};
    f.pallet = codigoDe(*edtPallet, *txtPallet);
    f.etiqueta = {edtEtiqueta->text(), 0, txtEtiqueta->caption(), static_cast<int>(edtEtiqueta->tag)};
    f.destino = codigoDe(*edtDestino, *txtDestino);
    f.ordemProducao = codigoDe(*edtOrdemProducao, *txtOrdemProducao);
    f.ordemVenda = codigoDe(*edtOrdemVenda, *txtOrdemVenda);
    f.mixProduto = ckbMixProduto->isChecked();
    f.mix = codigoDe(*edtMixProduto, *txtMixProduto);
    f.linhasSif = edtSIF->lines();
    f.tendal = ckbTendal->isChecked();
    f.desossa = ckbDesossa->isChecked();
    f.miudos = ckbMiudos->isChecked();
    f.subProduto = ckbSubProduto->isChecked();
    f.dataBase = ckbDataBase->isChecked();
    f.dataBaseValor = dataDe(*edtDataBase);
    f.dataAbate = ckbDataAbate->isChecked();
    f.dataAbateIni = dataDe(*edtDataAbateIni);
    f.dataAbateFim = dataDe(*edtDataAbateFim);
    f.dataProducao = ckbDataProducao->isChecked();
    f.dataProducaoIni = dataDe(*edtDataProducaoIni);
    f.dataProducaoFim = dataDe(*edtDataProducaoFim);
    f.diasEstoqueIniTexto = edtDiasEstoqueIni->text();
    f.diasEstoqueIni = edtDiasEstoqueIni->Value();
    f.diasEstoqueFimTexto = edtDiasEstoqueFim->text();
    f.diasEstoqueFim = edtDiasEstoqueFim->Value();
    f.somenteCaixasDisponiveis = ckbListarSomenteCaixasDisponivel->isChecked();
    f.caixasProducaoBloqueada = ckbListarCaixaProducaoBloqueda->isChecked();
    f.opcaoRelatorio = rgOpcaoRelatorio->itemIndex();
    f.listarSif = cxRGListarSIF->itemIndex();
    f.agruparEnderecadas = ckbAgruparEnderecadas->isChecked();
    return f;
}

}  // namespace tracereport
