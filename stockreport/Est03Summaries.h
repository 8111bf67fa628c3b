#pragma once

#include <string>
#include <vector>

#include "stockreport/Est03Summary.h"

namespace stockreport {

// The table of the stock family: one row per summary query (thirteen of them), each with the box
// lists of its rows. Q_CamaraEndereco, which has no carcass branch and feeds its own detail layout,
// and Q_Parametros are written out whole.
const std::vector<Est03Summary>& est03Summaries();
const Est03Summary* est03Summary(const std::string& name);  // nullptr when no such summary query

std::string chamberAddressQueryText();
// The names of chamberAddressQueryText()'s optional blocks, in the order of the text.
std::vector<std::string> chamberAddressBlocks();
std::string parametersQueryText();

}  // namespace stockreport
