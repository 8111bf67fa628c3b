#pragma once

#include <functional>
#include <string>

#include "formkit/StoredCode.h"
#include "formkit/TF_Print_Form5.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03Filter.h"
#include "stockreport/Est03Panel.h"
#include "stockreport/Connection.h"

namespace widgets {
class CheckBox;
class Control;
class ComboBox;
class DateEdit;
class Edit;
class Label;
class LanguageDispatcher;
class Memo;
class Panel;
class RadioGroup;
class SpeedButton;
}  // namespace widgets

namespace stockreport {

// The EST03 report form, "EST03 - Estoque Físico de Produto Acabado": the filter panel with its code
// boxes, look-ups and rules, the slaughter-lot panel, the grouping choice and the cold-room address panel.
// Both toolbar buttons start a run through runReport with the filter read from the controls.
// One job a file: the pixel layout (TF_REstoqueGeralLayout.cpp), the panel's rules (TF_REstoqueGeralRules.cpp),
// the look-ups (TF_REstoqueGeralLookups.cpp), the filter read (TF_REstoqueGeralFilter.cpp); this form's own
// file keeps its construction and what the run asks of the panel.
class TF_REstoqueGeral : public formkit::TF_Print_Form5, public Est03Panel {
public:
    // Heights of the form with and without the slaughter-lot panel.
    static constexpr int heightWithLot = 727;
    static constexpr int heightWithoutLot = 665;
    static constexpr int formWidth = 669;

    explicit TF_REstoqueGeral(widgets::LanguageDispatcher* language = nullptr, QWidget* owner = nullptr);

    // The run, bound by whoever creates the form: the filter read when the run starts, the panel it
    // writes back to, and true for the preview (B_Visualiza), false for print.
    std::function<void(Est03Filter& filter, Est03Panel& panel, bool preview)> runReport;

    // The filter as the controls hold it now.
    Est03Filter readFilter() const;

    // Est03Panel
    void setStockDaysTo(const std::string& text) override;
    void setWarehouse(const std::string& text) override;
    void focusControl(const std::string& name) override;

    // Toolbar: the focus goes to edtEspecieMovimento, then the run starts with the filter.
    void Imprime_Visualiza(QObject& sender);
    void FormShow(QObject& sender) override;

    // Rules of the panel.
    void ConfiguraPainelLote(double company);
    void rgTipoRelatorioClick(QObject& sender);
    void ckbMixProdutoClick(QObject& sender);
    void ckbDataBaseClick(QObject& sender);
    void Chk_PeriodoClick(QObject& sender);
    void chk_dataEmbalagemClick(QObject& sender);
    void productTypeClick(widgets::CheckBox& clicked);

    // Exit checks and searches of the code boxes. A check that refuses a code shows its warning, focuses the
    // box and ends the action that left it with a silent abort, so a run started from the toolbar never
    // goes on with what the box was put back to.
    void edt_empresaExit(QObject& sender);
    void btn_empresaClick(QObject& sender);
    void Edt_AlmoxarifadoExit(QObject& sender);
    void b_almoxarifadoClick(QObject& sender);
    void edLinhaExit(QObject& sender);
    void b_LinhaClick(QObject& sender);
    void edCamaraExit(QObject& sender);
    void b_CamaraClick(QObject& sender);
    void edContratoExit(QObject& sender);
    void b_ContratoClick(QObject& sender);
    void edtConservacaoExit(QObject& sender);
    void btnConservacaoClick(QObject& sender);
    void EdtProdutoExit(QObject& sender);
    void SpeedButton1Click(QObject& sender);
    void edtMixProdutoExit(QObject& sender);
    void btnMixProdutoClick(QObject& sender);
    void Edt_EnderecoExit(QObject& sender);
    void SpB_EnderecoClick(QObject& sender);
    void btnLoteAbateClick(QObject& sender);
    void btnEspecieMovimentoClick(QObject& sender);
    void cmbQuebraChange(QObject& sender);

    // False when the code was refused (its warning shown, the focus on the box).
    bool PesquisaAlmoxarifado(int64_t company, std::string code, bool openLookup);
    void CarregaAlmoxarifadoPadrao(const std::string& company);
    void ConfiguraPainelCamaraEndereco(bool show);
    bool CamaraPossuiEstruturaEndereco(double chamber);

    const std::string& warehouseAddressId() const { return V_Id_EnderecoAlmoxarifado; }

    widgets::Panel* pnlFiltro;
    widgets::Edit* edt_empresa;
    widgets::SpeedButton* btn_empresa;
    widgets::Label* Label4;
    widgets::Edit* Edt_Almoxarifado;
    widgets::SpeedButton* b_almoxarifado;
    widgets::Label* lbl_AlmoxarifadoDescricao;
    widgets::Edit* edLinha;
    widgets::SpeedButton* b_Linha;
    widgets::Label* lblLinha;
    widgets::Edit* edCamara;
    widgets::SpeedButton* b_Camara;
    widgets::Label* lblCamara;
    widgets::Edit* edContrato;
    widgets::SpeedButton* b_Contrato;
    widgets::Label* lblContrato;
    widgets::Edit* edtConservacao;
    widgets::SpeedButton* btnConservacao;
    widgets::Label* txtConservacao;
    widgets::Edit* EdtProduto;
    widgets::SpeedButton* SpeedButton1;
    widgets::Label* Label8;
    widgets::CheckBox* ckbMixProduto;
    widgets::Edit* edtMixProduto;
    widgets::SpeedButton* btnMixProduto;
    widgets::Label* txtMixProduto;
    widgets::Memo* MemoSIF;
    widgets::CheckBox* chkTendal;
    widgets::CheckBox* chkDesossa;
    widgets::CheckBox* chkMiudos;
    widgets::CheckBox* chkSubProduto;
    widgets::CheckBox* ckbDataBase;
    widgets::DateEdit* edtDataBase;
    widgets::CheckBox* Chk_Periodo;
    widgets::DateEdit* DT_Inicial;
    widgets::DateEdit* DT_Final;
    widgets::CheckBox* chk_dataEmbalagem;
    widgets::DateEdit* DT_EmbalagemInicio;
    widgets::DateEdit* DT_EmbalagemFim;
    widgets::Edit* EdtDiasEstoqueIni;
    widgets::Edit* EdtDiasEstoqueFim;
    widgets::Memo* edtEspecieMovimento;
    widgets::SpeedButton* btnEspecieMovimento;

    widgets::Panel* pnlLote;
    widgets::Label* lblLoteAbate;
    widgets::Memo* memoLoteAbate;
    widgets::SpeedButton* btnLoteAbate;

    widgets::Panel* pnlChekCamara;
    widgets::CheckBox* chkListarSomenteCaixasDisponivel;
    widgets::Panel* pnlListarCaixasProducaoBloqueada;
    widgets::Label* lblProducaoBloqueada;
    widgets::RadioGroup* grpbxProducaoBloqueada;

    widgets::Panel* pnlquebra;
    widgets::Panel* Pnl_Quebra;
    widgets::Label* LblQuebra;
    widgets::ComboBox* cmbQuebra;
    widgets::Panel* Pnl_CamaraEndereco;
    widgets::Panel* Pnl_Endereco;
    widgets::Label* Label12;
    widgets::Edit* Edt_Endereco;
    widgets::SpeedButton* SpB_Endereco;
    widgets::Label* Lbl_Endereco;
    widgets::Panel* Pnl_EstruturaEndereco;
    widgets::Edit* Edt_CamaraRua;
    widgets::Edit* Edt_CamaraColuna;
    widgets::Edit* Edt_CamaraNivel;
    widgets::Edit* Edt_CamaraApto;
    widgets::Panel* Pnl_Opcao;
    widgets::Label* LblOpcao;
    widgets::Panel* grbRelAnalitico;
    widgets::RadioGroup* rgTipoRelatorio;
    widgets::RadioGroup* rgOrdenacao;
    widgets::CheckBox* chkAgruparEnderecadas;

    sql::Query Q_Parametros{Data_Base};

private:
    void createFilterPanel();
    void createLowerPanels();
    void createGroupingPanel();
    void bindEvents();
    void defineTabOrder();
    // Enter in the lot and movement-kind memos moves on; the form's key preview is off inside them.
    void bindMemoWithoutEnter(widgets::Memo& memo);
    // F3 in the box clicks its search button.
    void bindF3(widgets::Control& box, widgets::SpeedButton& button);

    std::string V_Id_EnderecoAlmoxarifado = "0";
    std::string V_CodigoCamara;
    // The company code last accepted by the company's exit check; a refused code goes back to it.
    std::string acceptedCompany_ = "0";
    // The stored code the product's look-up found, and the box's text it was found for: the run binds
    // the stored code ("0101" for a typed 101) while the box still holds that text.
    formkit::StoredCode lookedUpProduct_;
};

// The form the plug-in shows, while it is shown.
extern TF_REstoqueGeral* F_REstoqueGeral;

}  // namespace stockreport
