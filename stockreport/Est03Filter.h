#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formkit/CodeBox.h"
#include "formkit/StoredCode.h"
#include "platform/core/DateTime.h"

namespace stockreport {

// What an EST03 run reads from the filter panel, taken from the controls once when the run starts.
// The queries' before-open handlers, the layouts and the band events take this value and never a
// widget, so they are built and tested without a form. The headers print the boxes' texts as typed and
// the captions of their description labels; the statements bind each code box's number, which the screen
// reads once when it fills the value.
struct Est03Filter {
    // A code box of this panel: its number is a whole code.
    using Code = formkit::CodeBox<int64_t>;

    Code company{"0", 0, "<Todas>"};  // edt_empresa / Label4
    Code warehouse{"0", 0, ""};       // Edt_Almoxarifado / lbl_AlmoxarifadoDescricao
    std::string line = "0";           // edLinha / lblLinha
    std::string lineDescription = "<Todas>";
    Code chamber{"0", 0, "<Todas>"};       // edCamara / lblCamara ("-1": no cold room)
    Code contract{"0", 0, "<Todos>"};      // edContrato / lblContrato ("-1": no contract)
    Code conservation{"0", 0, "<Todos>"};  // edtConservacao / txtConservacao
    std::string product = "0";             // EdtProduto / Label8
    std::string productDescription = "<Todos>";
    // The product's code: its number, and its stored form as the product box's look-up found it ("0101"
    // for a typed 101; empty for every product, or when the box's text is not the one looked up).
    formkit::StoredCode storedProductCode{"0", "", 0};

    bool productMix = false;            // ckbMixProduto
    std::string productMixCode;         // edtMixProduto
    std::optional<double> mixCode;      // its number, read while the mix is in use; nullopt for an empty box
    std::string productMixDescription;  // txtMixProduto

    std::vector<std::string> sifLines;           // MemoSIF, one line each, as typed
    std::vector<std::string> movementKindLines;  // edtEspecieMovimento
    std::vector<std::string> slaughterLotLines;  // memoLoteAbate

    bool tendal = false;    // chkTendal
    bool deboning = true;   // chkDesossa
    bool offal = true;      // chkMiudos
    bool byProduct = true;  // chkSubProduto

    bool baseDate = false;                         // ckbDataBase
    std::optional<core::TDateTime> baseDateValue;  // edtDataBase (date and time); empty edit = nullopt

    bool productionPeriod = false;             // Chk_Periodo
    std::optional<core::TDateTime> startDate;  // DT_Inicial
    std::optional<core::TDateTime> endDate;    // DT_Final

    bool packingPeriod = false;                       // chk_dataEmbalagem
    std::optional<core::TDateTime> packingStartDate;  // DT_EmbalagemInicio
    std::optional<core::TDateTime> packingEndDate;    // DT_EmbalagemFim

    // The days in stock: the boxes' texts as typed, which the header prints, and their numbers, read once
    // when the screen fills the value (nullopt for an empty box).
    std::string stockDaysFrom = "0";   // EdtDiasEstoqueIni
    std::string stockDaysTo = "9999";  // EdtDiasEstoqueFim
    std::optional<double> minimumDays = 0;
    std::optional<double> maximumDays = 9999;

    bool onlyAvailableBoxes = false;  // chkListarSomenteCaixasDisponivel
    int blockedProduction = 0;        // grpbxProducaoBloqueada index: 0 list, 1 leave out, 2 only blocked

    int grouping = 0;             // cmbQuebra index, 0..15
    int reportType = 1;           // rgTipoRelatorio: 0 Analítico, 1 Sintético
    int sortOrder = 0;            // rgOrdenacao: 0 Ordem Código, 1 Ordem Alfabética
    bool groupAddressed = false;  // chkAgruparEnderecadas

    // Storage-address panel (grouping 14).
    Code address{"0", 0, "<Todos>"};  // Edt_Endereco / Lbl_Endereco; number read as its look-up reads it
    double warehouseAddressId = 0;    // V_Id_EnderecoAlmoxarifado
    std::string chamberAisle;         // Edt_CamaraRua
    std::string chamberColumn;        // Edt_CamaraColuna
    std::string chamberLevel;         // Edt_CamaraNivel
    std::string chamberSlot;          // Edt_CamaraApto
    bool addressStructure = false;    // Pnl_EstruturaEndereco visible: the four edits above are read

    bool analytic() const { return reportType == 0; }
};

// What the run works out before it opens the main query; the handlers and the band events read it.
struct Est03RunState {
    double v_sequencialLinha = 0;
    double vUtilizaFiltroLote = 0;
    double vUtilizaFiltroSIF = 0;
    double vUtilizaFiltroEspecieMovimento = 0;
    double vUtilizaFiltroMixProduto = 0;
    double vUtilizaFiltroDataBase = 0;
    std::string cabecalhoSIF;
    std::string cabecalhoEspecieMovimento;
    std::string cabecalhoMixProduto;
};

}  // namespace stockreport
