#pragma once

#include <string>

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

}  // namespace hostdb
