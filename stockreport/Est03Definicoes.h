#pragma once

#include <string>
#include <vector>

#include "stockreport/Est03Definicao.h"

namespace stockreport {

// The table of the stock family: one row per summary query (thirteen of them), each with the box
// lists of its rows. Q_CamaraEndereco, which has no carcass branch and feeds its own detail layout,
// and Q_Parametros are written out whole.
const std::vector<Est03Resumo>& est03Resumos();
const Est03Resumo* est03Resumo(const std::string& nome);  // nullptr when no such summary query

std::string textoCamaraEndereco();
// The names of textoCamaraEndereco()'s optional blocks, in the order of the text.
std::vector<std::string> blocosCamaraEndereco();
std::string textoParametros();

}  // namespace stockreport
