#pragma once

#include <functional>
#include <map>
#include <string>

#include "formkit/StoredCode.h"
#include "formkit/TCF_Print_Form7.h"
#include "tracereport/R200Filter.h"
#include "tracereport/R200Panel.h"

namespace formkit {
class TNumEdit;
}

namespace widgets {
class CheckBox;
class DateEdit;
class Edit;
class Label;
class Memo;
class Panel;
class RadioGroup;
class SpeedButton;
}  // namespace widgets

namespace tracereport {

struct R200Statement;

// The R200 screen "R200 - Rastreabilidade - Estoque Físico Produto": the filter panel with its thirteen
// code trios (box, lookup button, description), F3 and the button open the grid search, leaving a box
// looks its code up, and the check boxes and options keep the panel consistent. The view and print
// buttons both run `B_VisualizaClick`, which fills an R200Filter and hands it to `runReport`.
// One job a file: the pixel layout (...Layout.cpp), the panel's rules (...Rules.cpp), the filter read
// (...Filter.cpp); this file keeps the form's own construction, the look-ups and what a run writes back.
class TF_RRastreabilidadeEstoqueFisicoProduto : public formkit::TCF_Print_Form7, public R200Panel {
public:
    explicit TF_RRastreabilidadeEstoqueFisicoProduto(QWidget* owner = nullptr);

    widgets::Panel* pnlFiltro;

    formkit::TNumEdit* edtEmpresa;
    widgets::SpeedButton* btnEmpresa;
    widgets::Label* txtEmpresa;
    formkit::TNumEdit* edtAlmoxarifado;
    widgets::SpeedButton* btnAlmoxarifado;
    widgets::Label* txtAlmoxarifado;
    formkit::TNumEdit* edtLinhaProduto;
    widgets::SpeedButton* btnLinhaProduto;
    widgets::Label* txtLinhaProduto;
    formkit::TNumEdit* edtCamara;
    widgets::SpeedButton* btnCamara;
    widgets::Label* txtCamara;
    formkit::TNumEdit* edtContrato;
    widgets::SpeedButton* btnContrato;
    widgets::Label* txtContrato;
    formkit::TNumEdit* edtConservacao;
    widgets::SpeedButton* btnConservacao;
    widgets::Label* txtConservacao;
    formkit::TNumEdit* edtProduto;
    widgets::SpeedButton* btnProduto;
    widgets::Label* txtProduto;
    widgets::CheckBox* ckbMixProduto;
    formkit::TNumEdit* edtMixProduto;
    widgets::SpeedButton* btnMixProduto;
    widgets::Label* txtMixProduto;
    formkit::TNumEdit* edtPallet;
    widgets::SpeedButton* btnPallet;
    widgets::Label* txtPallet;
    widgets::Edit* edtEtiqueta;
    widgets::SpeedButton* btnEtiqueta;
    widgets::Label* txtEtiqueta;
    widgets::Memo* edtSIF;
    widgets::CheckBox* ckbTendal;
    widgets::CheckBox* ckbDesossa;
    widgets::CheckBox* ckbMiudos;
    widgets::CheckBox* ckbSubProduto;
    widgets::CheckBox* ckbDataBase;
    widgets::DateEdit* edtDataBase;
    widgets::CheckBox* ckbDataAbate;
    widgets::DateEdit* edtDataAbateIni;
    widgets::DateEdit* edtDataAbateFim;
    widgets::CheckBox* ckbDataProducao;
    widgets::DateEdit* edtDataProducaoIni;
    widgets::DateEdit* edtDataProducaoFim;
    formkit::TNumEdit* edtDiasEstoqueIni;
    formkit::TNumEdit* edtDiasEstoqueFim;
    formkit::TNumEdit* edtDestino;
    widgets::SpeedButton* btnDestino;
    widgets::Label* txtDestino;
    formkit::TNumEdit* edtOrdemProducao;
    widgets::SpeedButton* btnOrdemProducao;
    widgets::Label* txtOrdemProducao;
    formkit::TNumEdit* edtOrdemVenda;
    widgets::SpeedButton* btnOrdemVenda;
    widgets::Label* txtOrdemVenda;
    widgets::CheckBox* ckbListarSomenteCaixasDisponivel;
    widgets::CheckBox* ckbListarCaixaProducaoBloqueda;
    widgets::RadioGroup* rgOpcaoRelatorio;
    widgets::RadioGroup* cxRGListarSIF;
    widgets::CheckBox* ckbAgruparEnderecadas;

    // The run: given the panel's values when a view (preview) or print starts and the panel to write
    // back to. Without it the buttons report that the report cannot run.
    std::function<void(R200Filter& filter, R200Panel& panel, bool preview)> runReport;

    // The panel's values now.
    R200Filter Filter() const;

    void B_VisualizaClick(QObject& Sender) override;

    void edtKeyDown(QObject& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnClick(QObject& Sender);
    void edtExit(QObject& Sender);
    void ckbMixProdutoClick(QObject& Sender);
    void ckbDataBaseClick(QObject& Sender);
    void ckbDataAbateClick(QObject& Sender);
    void ckbDataProducaoClick(QObject& Sender);
    void rgOpcaoRelatorioClick(QObject& Sender);

    // R200Panel
    void setStockDaysTo(double days) override;
    void setBaseDate(core::TDateTime value) override;
    void setProductionDateFrom(core::TDateTime value) override;
    void setProductionDateTo(core::TDateTime value) override;
    void setSlaughterDateFrom(core::TDateTime value) override;
    void setSlaughterDateTo(core::TDateTime value) override;
    void focusControl(const std::string& name) override;

private:
    void createFilterPanel();
    void bindEvents();
    void AbrePesquisa(widgets::SpeedButton& button, const std::optional<R200Statement>& search);
    void ValidaCampo(widgets::Edit& codeEdit);
    void CarregaAlmoxarifadoPadrao(double company);
    widgets::Edit& codeEdit(const std::string& base) const;
    // The stored code of a box when its look-up returned one and the box still holds the text looked up.
    std::string storedCode(const std::string& base) const;

    // The box's text, trimmed, that a look-up found, with the code's stored form; by base name.
    std::map<std::string, formkit::StoredCode> storedCodes_;
};

// The form of the latest report call.
extern TF_RRastreabilidadeEstoqueFisicoProduto* F_RRastreabilidadeEstoqueFisicoProduto;

}  // namespace tracereport
