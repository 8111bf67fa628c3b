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
void digitsOnly(QChar& key, bool acceptsMinus) {
    // Only ASCII digits pass; the check against 128 turns away digits from other scripts, which
    // isDigit also accepts.
    if (key.isDigit() && key.unicode() < 128)
        return;
    // Backspace has to pass so the user can erase. A minus is let through only in the boxes that
    // ask for it.
    if (key == QChar(widgets::keyBackspace) || (acceptsMinus && key == QChar('-')))
        return;
    // A null character marks the key as dropped, so nothing is typed into the box.
    key = QChar(0);
}

}  // namespace

// F3 in the box calls the button's own click handler, so the search opens just as if the button
// were clicked. The lambda holds the button by reference, so the button must outlive the box's
// handler.
void TF_REstoqueGeral::bindF3(widgets::Control& editBox, widgets::SpeedButton& button) {
    editBox.onKeyDown = [&button](QObject&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            button.onClick(button);
    };
}

// While the memo has focus, the form's keyPreview is off; it comes back on when the memo loses
// focus. Enter never starts a new line here: it is swallowed and focus moves to the next control
// after the memo.
void TF_REstoqueGeral::bindMemoWithoutEnter(widgets::Memo& memo) {
    memo.onEnter = [this](QObject&) { keyPreview = false; };
    memo.onExit = [this](QObject&) { keyPreview = true; };
    memo.onKeyPress = [this, &memo](QObject&, QChar& key) {
        if (key == QChar(widgets::keyEnter)) {
            key = QChar(0);
            selectNext(&memo, true);
        }
    };
}

// Every control pointer is dereferenced here, so this must run once the controls exist. Calling it
// again replaces each handler rather than adding a second one.
void TF_REstoqueGeral::bindEvents() {
    using Handler = void (TF_REstoqueGeral::*)(QObject&);
    // Turns a member handler that takes the sender into a NotifyEvent. The form pointer and the
    // member pointer are captured by value, so the temporary lambda can go away safely.
    auto bind = [this](widgets::NotifyEvent& event, Handler handler) {
        event = [this, handler](QObject& sender) { (this->*handler)(sender); };
    };
    // Preview and print share one handler, which receives the pressed button as the sender.
    B_Visualiza->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
    B_Imprime->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };

    // One lookup: the code box, its search button, the handler run when the box loses focus and
    // the handler run by the button.
    struct Trio {
        widgets::Edit* edit;
        widgets::SpeedButton* button;
        Handler exitHandler;
        Handler searchHandler;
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
    // For each lookup, leaving the box, clicking the button and pressing F3 in the box are all
    // wired in the same pass.
    for (const Trio& t : trios) {
        bind(t.edit->onExit, t.exitHandler);
        bind(t.button->onClick, t.searchHandler);
        bindF3(*t.edit, *t.button);
    }
    // edLinha takes unsigned digits only. The boxes in the next loop also accept a minus sign.
    edLinha->onKeyPress = [](QObject&, QChar& key) { digitsOnly(key, false); };
    for (widgets::Edit* box :
         {edCamara, edContrato, edtConservacao, Edt_Endereco, EdtDiasEstoqueIni, EdtDiasEstoqueFim})
        box->onKeyPress = [](QObject&, QChar& key) { digitsOnly(key, true); };

    // The lot and movement-kind fields are memos. They get the same F3 search as the edit boxes,
    // and Enter moves on instead of breaking the line.
    bind(btnLoteAbate->onClick, &TF_REstoqueGeral::btnLoteAbateClick);
    bind(btnEspecieMovimento->onClick, &TF_REstoqueGeral::btnEspecieMovimentoClick);
    bindF3(*memoLoteAbate, *btnLoteAbate);
    bindF3(*edtEspecieMovimento, *btnEspecieMovimento);
    bindMemoWithoutEnter(*memoLoteAbate);
    bindMemoWithoutEnter(*edtEspecieMovimento);

    bind(ckbMixProduto->onClick, &TF_REstoqueGeral::ckbMixProdutoClick);
    bind(ckbDataBase->onClick, &TF_REstoqueGeral::ckbDataBaseClick);
    bind(Chk_Periodo->onClick, &TF_REstoqueGeral::Chk_PeriodoClick);
    bind(chk_dataEmbalagem->onClick, &TF_REstoqueGeral::chk_dataEmbalagemClick);
    // Each product-type box passes itself, so productTypeClick knows which box the user has just
    // unchecked.
    for (widgets::CheckBox* kind : {chkTendal, chkDesossa, chkMiudos, chkSubProduto})
        kind->onClick = [this, kind](QObject&) { productTypeClick(*kind); };

    // Leaving the start of the stock-days range empty fills in 0. Leaving the end empty fills in
    // 9999 on exit, so neither bound stays blank.
    EdtDiasEstoqueIni->onExit = [this](QObject&) {
        if (EdtDiasEstoqueIni->text().empty())
            EdtDiasEstoqueIni->setText("0");
    };
    EdtDiasEstoqueFim->onExit = [this](QObject&) {
        if (EdtDiasEstoqueFim->text().empty())
            EdtDiasEstoqueFim->setText("9999");
    };

    // Both the change and the close-up of the list run cmbQuebraChange, so a choice made with the
    // keys or with the mouse reaches it.
    bind(cmbQuebra->onChange, &TF_REstoqueGeral::cmbQuebraChange);
    bind(cmbQuebra->onCloseUp, &TF_REstoqueGeral::cmbQuebraChange);
    // The report type and the blocked-production group share one handler, so the grouping option
    // is checked again after either one changes.
    bind(rgTipoRelatorio->onClick, &TF_REstoqueGeral::rgTipoRelatorioClick);
    bind(grpbxProducaoBloqueada->onClick, &TF_REstoqueGeral::rgTipoRelatorioClick);
}

// Reads the company's parameter row. The lot panel is shown only when a row exists and
// imprime_lote_abate_testeira equals 1, and the form height is fixed to match. The query is closed
// before the parameter is set, so the reopen uses the new company.
void TF_REstoqueGeral::ConfiguraPainelLote(double company) {
    Q_Parametros.close();
    Q_Parametros.paramByName("codigo_empresa").setAsFloat(company);
    Q_Parametros.open();
    // isEmpty is checked first, so the field is read only when a row came back.
    const bool show = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("imprime_lote_abate_testeira").asFloat() == 1;
    Q_Parametros.close();
    pnlLote->setVisible(show);
    setFixedHeight(show ? heightWithLot : heightWithoutLot);
}

void TF_REstoqueGeral::rgTipoRelatorioClick(QObject&) {
    // Grouping of addressed items is offered only for the first report type and only while
    // Pnl_CamaraEndereco is hidden. When it is turned off it is also unchecked, so no hidden check
    // reaches the report.
    const bool enable = rgTipoRelatorio->itemIndex() == 0 && Pnl_CamaraEndereco->isHidden();
    chkAgruparEnderecadas->setEnabled(enable);
    if (!enable)
        chkAgruparEnderecadas->setChecked(false);
}

void TF_REstoqueGeral::ckbMixProdutoClick(QObject&) {
    const bool checked = ckbMixProduto->isChecked();
    // The box can be edited, and has the window colour, only while the option is checked. Each
    // toggle clears the code and its description, so a code picked earlier does not survive being
    // switched off and on.
    edtMixProduto->setReadOnly(!checked);
    edtMixProduto->setColor(checked ? widgets::clWindow() : widgets::clBtnFace());
    edtMixProduto->setText("");
    txtMixProduto->setCaption("");
    btnMixProduto->setEnabled(checked);
    txtMixProduto->setVisible(checked);
}

void TF_REstoqueGeral::ckbDataBaseClick(QObject&) {
    // Unchecking also clears the date, so a disabled box keeps no value.
    edtDataBase->setEnabled(ckbDataBase->isChecked());
    if (!ckbDataBase->isChecked())
        edtDataBase->clear();
}

// This only enables or disables the dates; their values are kept when the option is unchecked.
void TF_REstoqueGeral::Chk_PeriodoClick(QObject&) {
    DT_Inicial->setEnabled(Chk_Periodo->isChecked());
    DT_Final->setEnabled(Chk_Periodo->isChecked());
}

void TF_REstoqueGeral::chk_dataEmbalagemClick(QObject&) {
    DT_EmbalagemInicio->setEnabled(chk_dataEmbalagem->isChecked());
    DT_EmbalagemFim->setEnabled(chk_dataEmbalagem->isChecked());
}

// At least one product type stays checked: unchecking the last one checks the next in the ring.
void TF_REstoqueGeral::productTypeClick(widgets::CheckBox& clicked) {
    // The order of the ring decides which box is re-checked. For example, if chkSubProduto (index
    // 3) was the last one checked, (3 + 1) % 4 = 0 checks chkTendal.
    widgets::CheckBox* const productKinds[] = {chkTendal, chkDesossa, chkMiudos, chkSubProduto};
    // If any box is still checked, the rule already holds and nothing changes.
    for (widgets::CheckBox* kind : productKinds)
        if (kind->isChecked())
            return;
    for (size_t i = 0; i < std::size(productKinds); ++i)
        if (productKinds[i] == &clicked)
            productKinds[(i + 1) % std::size(productKinds)]->setChecked(true);
}

}  // namespace stockreport
