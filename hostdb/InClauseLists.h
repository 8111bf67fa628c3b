#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace hostdb {

// Value lists staged in KIRVO.CLAUSULA_IN, one row per element under a numeric key; the report
// queries read a list with an IN sub-select on its key. The rows are private to the database session,
// so they are written on the named database the report's queries run on.

// Deletes every row of the key.
void LimpaClausulaIn(int key, const std::string& database);

// Inserts one element. Numbers go to NUMERO, dates to DATA, texts to CARACTER, each bound with its own
// type; any other type raises "Tipo de dado inválido!" and writes nothing.
void GravaClausulaIn(int key, const core::Variant& value, const std::string& database);

// Stages the products of a product mix (KIRVO_VEN.PRODUTO_MIX_ITEM), one number per product; mix 0 stages the
// products of every mix.
void StageProductMix(int key, double mix, const std::string& database);

// What each line of a staged list box becomes: a number read in the local format, or the line as typed.
enum class ListLine { Number, Text };

// Stages the lines of a list box (a memo of SIF numbers, slaughter lots or movement kinds) one row each. used
// and *header start over. A line blank once trimmed is skipped; any other line sets used to 1 before it is
// read, so the list's filter is on even when no line can be staged. A line that is no number (ListLine::Number)
// is left out after warn("Campo Inválido: " + the line as typed). header, when given, lists the staged lines,
// the first as typed and each later one trimmed after ", ", or reads "<Todos>" when every line is blank.
// Database errors propagate.
void StageListLines(int key, const std::vector<std::string>& lines, ListLine kind, double& used, std::string* header,
                    const std::function<void(const std::string&)>& warn, const std::string& database);

}  // namespace hostdb
