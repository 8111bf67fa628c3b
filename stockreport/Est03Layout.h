#pragma once

#include <array>

namespace stockreport {

// One of the fifteen EST03 layouts: what it prints from, and how its band events fill it.
struct Est03Layout {
    enum class Cabecalho {
        Padrao,        // title words and suffix, the filter values, the period and base-date rules
        FichaProduto,  // as Padrao, and the product sheet's columns by grouping item
        Endereco       // fixed title; company, address and user values filled by the event
    };

    const char* layout;               // ppReport_Linha
    const char* consulta;             // its summary query
    const char* consultaLista;        // first box list's query; null without box lists
    const char* consultaEnderecadas;  // addressed list's query; null without one
    const char* subLista;             // the first list's sub-report
    const char* subEnderecadas;       // the addressed list's sub-report
    const char* eventoCabecalho;      // the page header's handler
    const char* eventoDetalhe;        // the detail band's handler; null without box lists
    const char* palavrasTitulo;       // the title before " (Analítico)" / " (Sintético)"; null when fixed
    const char* tituloDesenho;
    Cabecalho cabecalho;
    bool tituloLista;        // the detail event titles the first list
    bool estoqueComPeriodo;  // "Estoque em:" stays when a production period is given
};

// The fifteen layouts in the order of the grouping list (items 7 and 8 share item 4's layout, item 14 has two).
const std::array<Est03Layout, 15>& est03Layouts();

// The layout of a grouping item of cmbQuebra in a mode (item 14 differs by mode); null outside 0 to 15.
const Est03Layout* est03LayoutDaQuebra(int quebra, bool analitico);

}  // namespace stockreport
