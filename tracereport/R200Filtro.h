#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formkit/StoredCode.h"
#include "platform/core/DateTime.h"

namespace tracereport {

// One code filter of the R200 panel: the box, its description label and the key its last look-up kept.
struct R200Codigo {
    std::string texto = "0";  // the box's text as shown
    double valor = 0;         // the box's value, 0 when empty
    std::string descricao;    // the description label's caption
    int tag = 0;              // the key of the last successful look-up (the line's SEQUENCIAL_LINHA)
};

// What an R200 run reads from the filter panel, taken from the controls once when the run starts.
// The run, the queries' before-open handlers, the layout and its band events take this value and never
// a widget, so they are built and tested without a form. The run writes back into it what it writes
// into the panel (days in stock, date defaults), so the layout prints what the panel shows.
struct R200Filtro {
    R200Codigo empresa{"0", 0, "<Todas>", 0};       // edtEmpresa / txtEmpresa
    R200Codigo almoxarifado{"0", 0, "<Todos>", 0};  // edtAlmoxarifado / txtAlmoxarifado
    R200Codigo linhaProduto{"0", 0, "<Todas>", 0};  // edtLinhaProduto / txtLinhaProduto; tag = SEQUENCIAL_LINHA
    R200Codigo camara{"0", 0, "<Todas>", 0};        // edtCamara ("-1": boxes without a chamber)
    R200Codigo contrato{"0", 0, "<Todos>", 0};      // edtContrato ("-1": boxes without a sales order)
    R200Codigo conservacao{"0", 0, "<Todos>", 0};   // edtConservacao
    R200Codigo produto{"0", 0, "<Todos>", 0};       // edtProduto, as shown
    // The product the statements bind, read once when the screen fills the value: its number and, while the
    // box holds the text its look-up found, the form the database stores it in ("0101" for a typed 101).
    formkit::StoredCode productCode{"0", "", 0};
    R200Codigo pallet{"0", 0, "<Todas>", 0};         // edtPallet
    R200Codigo etiqueta{"0", 0, "<Todas>", 0};       // edtEtiqueta, a plain edit: texto is the label number
    R200Codigo destino{"0", 0, "<Todos>", 0};        // edtDestino (country code)
    R200Codigo ordemProducao{"0", 0, "<Todos>", 0};  // edtOrdemProducao
    R200Codigo ordemVenda{"0", 0, "<Todos>", 0};     // edtOrdemVenda

    bool mixProduto = false;        // ckbMixProduto
    R200Codigo mix{"0", 0, "", 0};  // edtMixProduto / txtMixProduto

    std::vector<std::string> linhasSif;  // edtSIF, one line each, as typed

    bool tendal = true;      // ckbTendal
    bool desossa = true;     // ckbDesossa
    bool miudos = true;      // ckbMiudos
    bool subProduto = true;  // ckbSubProduto

    // Date editors: nullopt when empty (the editor reads at or below 0).
    bool dataBase = false;                           // ckbDataBase
    std::optional<core::TDateTime> dataBaseValor;    // edtDataBase (date and time)
    bool dataAbate = false;                          // ckbDataAbate
    std::optional<core::TDateTime> dataAbateIni;     // edtDataAbateIni
    std::optional<core::TDateTime> dataAbateFim;     // edtDataAbateFim
    bool dataProducao = false;                       // ckbDataProducao
    std::optional<core::TDateTime> dataProducaoIni;  // edtDataProducaoIni
    std::optional<core::TDateTime> dataProducaoFim;  // edtDataProducaoFim

    // edtDiasEstoqueIni / edtDiasEstoqueFim: texts as shown and values (0 when empty).
    std::string diasEstoqueIniTexto = "0";
    double diasEstoqueIni = 0;
    std::string diasEstoqueFimTexto = "9999";
    double diasEstoqueFim = 9999;

    bool somenteCaixasDisponiveis = false;  // ckbListarSomenteCaixasDisponivel
    bool caixasProducaoBloqueada = false;   // ckbListarCaixaProducaoBloqueda

    int opcaoRelatorio = 1;           // rgOpcaoRelatorio: 0 Analítico, 1 Sintético, 2 Sintético por Seq. Abate
    int listarSif = 0;                // cxRGListarSIF: 0 Local de Embalagem, 1 Origem Matéria-Prima
    bool agruparEnderecadas = false;  // ckbAgruparEnderecadas

    bool analitico() const { return opcaoRelatorio == 0; }
    bool sequenciaAbate() const { return opcaoRelatorio == 2; }
};

// What the run works out before it opens the master query; the queries' handlers and the band events
// read it.
struct R200Execucao {
    double vUtilizaFiltroSIF = 0;
    double vUtilizaFiltroMixProduto = 0;
    double vUtilizaFiltroDataBase = 0;
    std::string cabecalhoSIF;
    std::string cabecalhoMixProduto;
};

}  // namespace tracereport
