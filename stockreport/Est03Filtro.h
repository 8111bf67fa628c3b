#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formkit/StoredCode.h"
#include "platform/core/DateTime.h"

namespace stockreport {

// What an EST03 run reads from the filter panel, taken from the controls once when the run starts.
// The queries' before-open handlers, the layouts and the band events take this value and never a
// widget, so they are built and tested without a form. Texts are the boxes' texts as typed (a
// handler converts them as the run does); descriptions are the captions of the description labels,
// which the report headers print.
struct Est03Filtro {
    // Code trios: the box's text and its description label's caption.
    std::string empresa = "0";  // edt_empresa / Label4
    std::string empresaDescricao = "<Todas>";
    std::string almoxarifado = "0";  // Edt_Almoxarifado / lbl_AlmoxarifadoDescricao
    std::string almoxarifadoDescricao;
    std::string linha = "0";  // edLinha / lblLinha
    std::string linhaDescricao = "<Todas>";
    std::string camara = "0";  // edCamara / lblCamara ("-1": no cold room)
    std::string camaraDescricao = "<Todas>";
    std::string contrato = "0";  // edContrato / lblContrato ("-1": no contract)
    std::string contratoDescricao = "<Todos>";
    std::string conservacao = "0";  // edtConservacao / txtConservacao
    std::string conservacaoDescricao = "<Todos>";
    std::string produto = "0";  // EdtProduto / Label8
    // The code boxes' numbers beside their texts (which the headers print), read once when the screen fills
    // the value; 0 for an empty box (every value).
    int64_t companyCode = 0;       // edt_empresa
    int64_t warehouseCode = 0;     // Edt_Almoxarifado
    int64_t roomCode = 0;          // edCamara
    int64_t contractCode = 0;      // edContrato
    int64_t conservationCode = 0;  // edtConservacao
    std::string produtoDescricao = "<Todos>";
    // The product's code: its number, and its stored form as the product box's look-up found it ("0101"
    // for a typed 101; empty for every product, or when the box's text is not the one looked up).
    formkit::StoredCode codigoProdutoArmazenado{"0", "", 0};

    bool mixProduto = false;          // ckbMixProduto
    std::string mixProdutoCodigo;     // edtMixProduto
    std::optional<double> mixCode;    // its number, read while the mix is in use; nullopt for an empty box
    std::string mixProdutoDescricao;  // txtMixProduto

    std::vector<std::string> linhasSif;               // MemoSIF, one line each, as typed
    std::vector<std::string> linhasEspecieMovimento;  // edtEspecieMovimento
    std::vector<std::string> linhasLoteAbate;         // memoLoteAbate

    bool tendal = false;     // chkTendal
    bool desossa = true;     // chkDesossa
    bool miudos = true;      // chkMiudos
    bool subProduto = true;  // chkSubProduto

    bool dataBase = false;                         // ckbDataBase
    std::optional<core::TDateTime> dataBaseValor;  // edtDataBase (date and time); empty edit = nullopt

    bool periodoProducao = false;                // Chk_Periodo
    std::optional<core::TDateTime> dataInicial;  // DT_Inicial
    std::optional<core::TDateTime> dataFinal;    // DT_Final

    bool periodoEmbalagem = false;                       // chk_dataEmbalagem
    std::optional<core::TDateTime> dataEmbalagemInicio;  // DT_EmbalagemInicio
    std::optional<core::TDateTime> dataEmbalagemFim;     // DT_EmbalagemFim

    // The days in stock: the boxes' texts as typed, which the header prints, and their numbers, read once
    // when the screen fills the value (nullopt for an empty box).
    std::string diasEstoqueIni = "0";     // EdtDiasEstoqueIni
    std::string diasEstoqueFim = "9999";  // EdtDiasEstoqueFim
    std::optional<double> minimumDays = 0;
    std::optional<double> maximumDays = 9999;

    bool somenteCaixasDisponiveis = false;  // chkListarSomenteCaixasDisponivel
    int producaoBloqueada = 0;              // grpbxProducaoBloqueada index: 0 list, 1 leave out, 2 only blocked

    int quebra = 0;                   // cmbQuebra index, 0..15
    int tipoRelatorio = 1;            // rgTipoRelatorio: 0 Analítico, 1 Sintético
    int ordenacao = 0;                // rgOrdenacao: 0 Ordem Código, 1 Ordem Alfabética
    bool agruparEnderecadas = false;  // chkAgruparEnderecadas

    // Storage-address panel (grouping 14).
    std::string endereco = "0";  // Edt_Endereco / Lbl_Endereco
    std::string enderecoDescricao = "<Todos>";
    int64_t addressCode = 0;            // Edt_Endereco's number, read as its look-up reads it
    double idEnderecoAlmoxarifado = 0;  // V_Id_EnderecoAlmoxarifado
    std::string camaraRua;              // Edt_CamaraRua
    std::string camaraColuna;           // Edt_CamaraColuna
    std::string camaraNivel;            // Edt_CamaraNivel
    std::string camaraApto;             // Edt_CamaraApto
    bool estruturaEndereco = false;     // Pnl_EstruturaEndereco visible: the four edits above are read

    bool analitico() const { return tipoRelatorio == 0; }
};

// What the run works out before it opens the main query; the handlers and the band events read it.
struct Est03Execucao {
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
