// The rules of the EST03 filter panel: the events of its controls, the keys they accept, and what an option
// switches on or off elsewhere on the panel.
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "stockreport/TF_REstoqueGeral.h"

namespace stockreport {

namespace {

// Key filters of the numeric boxes: other typed characters are dropped.
void soDigitos(QChar& key, bool aceitaMenos) {
    if (key.isDigit() && key.unicode() < 128)
        return;
    if (key == QChar(widgets::keyBackspace) || (aceitaMenos && key == QChar('-')))
        return;
    key = QChar(0);
}

}  // namespace

void TF_REstoqueGeral::ligaF3(widgets::Control& caixa, widgets::SpeedButton& botao) {
    caixa.onKeyDown = [&botao](QObject&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            botao.onClick(botao);
    };
}

void TF_REstoqueGeral::ligaMemoSemEnter(widgets::Memo& memo) {
    memo.onEnter = [this](QObject&) { keyPreview = false; };
    memo.onExit = [this](QObject&) { keyPreview = true; };
    memo.onKeyPress = [this, &memo](QObject&, QChar& key) {
        if (key == QChar(widgets::keyEnter)) {
            key = QChar(0);
            selectNext(&memo, true);
        }
    };
}

void TF_REstoqueGeral::ligaEventos() {
    using Handler = void (TF_REstoqueGeral::*)(QObject&);
    auto liga = [this](widgets::NotifyEvent& evento, Handler handler) {
        evento = [this, handler](QObject& sender) { (this->*handler)(sender); };
    };
    B_Visualiza->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
    B_Imprime->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };

    struct Trio {
        widgets::Edit* caixa;
        widgets::SpeedButton* botao;
        Handler saida;
        Handler busca;
    };
    const Trio trios[] = {
        {edt_empresa, btn_empresa, &TF_REstoqueGeral::edt_empresaExit, &TF_REstoqueGeral::btn_empresaClick},
        {Edt_Almoxarifado, b_almoxarifado, &TF_REstoqueGeral::Edt_AlmoxarifadoExit,
         &TF_REstoqueGeral::b_almoxarifadoClick},
        {edLinha, b_Linha, &TF_REstoqueGeral::edLinhaExit, &TF_REstoqueGeral::b_LinhaClick},
        {edCamara, b_Camara, &TF_REstoqueGeral::edCamaraExit, &TF_REstoqueGeral::b_CamaraClick},
        {edContrato, b_Contrato, &TF_REstoqueGeral::edContratoExit, &TF_REstoqueGeral::b_ContratoClick},
        {edtConservacao, btnConservacao, &TF_REstoqueGeral::edtConservacaoExit, &TF_REstoqueGeral::btnConservacaoClick},
        {EdtProduto, SpeedButton1, &TF_REstoqueGeral::EdtProdutoExit, &TF_REstoqueGeral::SpeedButton1Click},
        {edtMixProduto, btnMixProduto, &TF_REstoqueGeral::edtMixProdutoExit, &TF_REstoqueGeral::btnMixProdutoClick},
        {Edt_Endereco, SpB_Endereco, &TF_REstoqueGeral::Edt_EnderecoExit, &TF_REstoqueGeral::SpB_EnderecoClick},
    };
    for (const Trio& t : trios) {
        liga(t.caixa->onExit, t.saida);
        liga(t.botao->onClick, t.busca);
        ligaF3(*t.caixa, *t.botao);
    }
    edLinha->onKeyPress = [](QObject&, QChar& key) { soDigitos(key, false); };
    for (widgets::Edit* box :
         {edCamara, edContrato, edtConservacao, Edt_Endereco, EdtDiasEstoqueIni, EdtDiasEstoqueFim})
        box->onKeyPress = [](QObject&, QChar& key) { soDigitos(key, true); };

    liga(btnLoteAbate->onClick, &TF_REstoqueGeral::btnLoteAbateClick);
    liga(btnEspecieMovimento->onClick, &TF_REstoqueGeral::btnEspecieMovimentoClick);
    ligaF3(*memoLoteAbate, *btnLoteAbate);
    ligaF3(*edtEspecieMovimento, *btnEspecieMovimento);
    ligaMemoSemEnter(*memoLoteAbate);
    ligaMemoSemEnter(*edtEspecieMovimento);

    liga(ckbMixProduto->onClick, &TF_REstoqueGeral::ckbMixProdutoClick);
    liga(ckbDataBase->onClick, &TF_REstoqueGeral::ckbDataBaseClick);
    liga(Chk_Periodo->onClick, &TF_REstoqueGeral::Chk_PeriodoClick);
    liga(chk_dataEmbalagem->onClick, &TF_REstoqueGeral::chk_dataEmbalagemClick);
    for (widgets::CheckBox* tipo : {chkTendal, chkDesossa, chkMiudos, chkSubProduto})
        tipo->onClick = [this, tipo](QObject&) { tipoProdutoClick(*tipo); };

    EdtDiasEstoqueIni->onExit = [this](QObject&) {
        if (EdtDiasEstoqueIni->text().empty())
            EdtDiasEstoqueIni->setText("0");
    };
    EdtDiasEstoqueFim->onExit = [this](QObject&) {
        if (EdtDiasEstoqueFim->text().empty())
            EdtDiasEstoqueFim->setText("9999");
    };

    liga(cmbQuebra->onChange, &TF_REstoqueGeral::cmbQuebraChange);
    liga(cmbQuebra->onCloseUp, &TF_REstoqueGeral::cmbQuebraChange);
    liga(rgTipoRelatorio->onClick, &TF_REstoqueGeral::rgTipoRelatorioClick);
    liga(grpbxProducaoBloqueada->onClick, &TF_REstoqueGeral::rgTipoRelatorioClick);
}

void TF_REstoqueGeral::ConfiguraPainelLote(double empresa) {
    Q_Parametros.close();
    Q_Parametros.paramByName("codigo_empresa").setAsFloat(empresa);
    Q_Parametros.open();
    const bool mostra =
        !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("imprime_lote_abate_testeira").asFloat() == 1;
    Q_Parametros.close();
    pnlLote->setVisible(mostra);
    setFixedHeight(mostra ? alturaComLote : alturaSemLote);
}

void TF_REstoqueGeral::rgTipoRelatorioClick(QObject&) {
    const bool habilita = rgTipoRelatorio->itemIndex() == 0 && Pnl_CamaraEndereco->isHidden();
    chkAgruparEnderecadas->setEnabled(habilita);
    if (!habilita)
        chkAgruparEnderecadas->setChecked(false);
}

void TF_REstoqueGeral::ckbMixProdutoClick(QObject&) {
    const bool marcado = ckbMixProduto->isChecked();
    edtMixProduto->setReadOnly(!marcado);
    edtMixProduto->setColor(marcado ? widgets::clWindow() : widgets::clBtnFace());
    edtMixProduto->setText("");
    txtMixProduto->setCaption("");
    btnMixProduto->setEnabled(marcado);
    txtMixProduto->setVisible(marcado);
}

void TF_REstoqueGeral::ckbDataBaseClick(QObject&) {
    edtDataBase->setEnabled(ckbDataBase->isChecked());
    if (!ckbDataBase->isChecked())
        edtDataBase->clear();
}

void TF_REstoqueGeral::Chk_PeriodoClick(QObject&) {
    DT_Inicial->setEnabled(Chk_Periodo->isChecked());
    DT_Final->setEnabled(Chk_Periodo->isChecked());
}

void TF_REstoqueGeral::chk_dataEmbalagemClick(QObject&) {
    DT_EmbalagemInicio->setEnabled(chk_dataEmbalagem->isChecked());
    DT_EmbalagemFim->setEnabled(chk_dataEmbalagem->isChecked());
}

// At least one product type stays checked: unchecking the last one checks the next in the ring.
void TF_REstoqueGeral::tipoProdutoClick(widgets::CheckBox& clicado) {
    widgets::CheckBox* const anel[] = {chkTendal, chkDesossa, chkMiudos, chkSubProduto};
    for (widgets::CheckBox* tipo : anel)
        if (tipo->isChecked())
            return;
    for (size_t i = 0; i < std::size(anel); ++i)
        if (anel[i] == &clicado)
            anel[(i + 1) % std::size(anel)]->setChecked(true);
}

}  // namespace stockreport
