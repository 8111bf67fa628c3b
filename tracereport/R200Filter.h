#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formkit/CodeBox.h"
#include "formkit/StoredCode.h"
#include "platform/core/DateTime.h"

namespace tracereport {

// What an R200 run reads from the filter panel, taken from the controls once when the run starts.
// The run, the queries' before-open handlers, the layout and its band events take this value and never
// a widget, so they are built and tested without a form. The run writes back into it what it writes
// into the panel (days in stock, date defaults), so the layout prints what the panel shows.
struct R200Filter {
    // A code box of this panel: its number is the numeric edit's value.
    using Code = formkit::CodeBox<double>;

    Code company{"0", 0, "<Todas>", 0};       // edtEmpresa / txtEmpresa
    Code warehouse{"0", 0, "<Todos>", 0};     // edtAlmoxarifado / txtAlmoxarifado
    Code productLine{"0", 0, "<Todas>", 0};   // edtLinhaProduto / txtLinhaProduto; tag = SEQUENCIAL_LINHA
    Code chamber{"0", 0, "<Todas>", 0};       // edtCamara ("-1": boxes without a chamber)
    Code contract{"0", 0, "<Todos>", 0};      // edtContrato ("-1": boxes without a sales order)
    Code conservation{"0", 0, "<Todos>", 0};  // edtConservacao
    Code product{"0", 0, "<Todos>", 0};       // edtProduto, as shown
    // The product the statements bind, read once when the screen fills the value: its number and, while the
    // box holds the text its look-up found, the form the database stores it in ("0101" for a typed 101).
    formkit::StoredCode productCode{"0", "", 0};
    Code pallet{"0", 0, "<Todas>", 0};           // edtPallet
    Code label{"0", 0, "<Todas>", 0};            // edtEtiqueta, a plain edit: text is the label number
    Code destination{"0", 0, "<Todos>", 0};      // edtDestino (country code)
    Code productionOrder{"0", 0, "<Todos>", 0};  // edtOrdemProducao
    Code salesOrder{"0", 0, "<Todos>", 0};       // edtOrdemVenda

    bool productMix = false;  // ckbMixProduto
    Code mix{"0", 0, "", 0};  // edtMixProduto / txtMixProduto

    std::vector<std::string> sifLines;  // edtSIF, one line each, as typed

    bool tendal = true;     // ckbTendal
    bool deboning = true;   // ckbDesossa
    bool offal = true;      // ckbMiudos
    bool byProduct = true;  // ckbSubProduto

    // Date editors: nullopt when empty (the editor reads at or below 0).
    bool baseDate = false;                              // ckbDataBase
    std::optional<core::TDateTime> baseDateValue;       // edtDataBase (date and time)
    bool slaughterDate = false;                         // ckbDataAbate
    std::optional<core::TDateTime> slaughterDateFrom;   // edtDataAbateIni
    std::optional<core::TDateTime> slaughterDateTo;     // edtDataAbateFim
    bool productionDate = false;                        // ckbDataProducao
    std::optional<core::TDateTime> productionDateFrom;  // edtDataProducaoIni
    std::optional<core::TDateTime> productionDateTo;    // edtDataProducaoFim

    // edtDiasEstoqueIni / edtDiasEstoqueFim: texts as shown and values (0 when empty).
    std::string stockDaysFromText = "0";
    double stockDaysFrom = 0;
    std::string stockDaysToText = "9999";
    double stockDaysTo = 9999;

    bool onlyAvailableBoxes = false;      // ckbListarSomenteCaixasDisponivel
    bool blockedProductionBoxes = false;  // ckbListarCaixaProducaoBloqueda

    int reportOption = 1;         // rgOpcaoRelatorio: 0 Analítico, 1 Sintético, 2 Sintético por Seq. Slaughter
    int sifSource = 0;            // cxRGListarSIF: 0 Local de Embalagem, 1 Origem Matéria-Prima
    bool groupAddressed = false;  // ckbAgruparEnderecadas

    bool analytic() const { return reportOption == 0; }
    bool bySlaughterSequence() const { return reportOption == 2; }
};

// What the run works out before it opens the master query; the queries' handlers and the band events
// read it.
struct R200RunState {
    double vUtilizaFiltroSIF = 0;
    double vUtilizaFiltroMixProduto = 0;
    double vUtilizaFiltroDataBase = 0;
    std::string cabecalhoSIF;
    std::string cabecalhoMixProduto;
};

}  // namespace tracereport
