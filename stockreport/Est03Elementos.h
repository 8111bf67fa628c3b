/*
 * Names of the elements that the EST03 band events look up by text, so each layout and the events
 * must spell them alike. Most are searched in the page header band. The user label is searched in
 * the page footer. The product-sheet columns are fetched from the whole report.
 */
#pragma once

#include "formkit/PageFooter.h"

namespace stockreport::elemento {

// Names of the layout elements that the band events fill, the same in every layout that has them.
inline constexpr const char* kLogotipo = "logo";
inline constexpr const char* kTitulo = "title";
inline constexpr const char* kEmpresa = "companyValue";
inline constexpr const char* kEstoqueEmRotulo = "stockDateCaption";
inline constexpr const char* kEstoqueEm = "stockDateValue";
inline constexpr const char* kLinha = "lineValue";
inline constexpr const char* kMixRotulo = "mixCaption";
inline constexpr const char* kMix = "mixValue";
inline constexpr const char* kCamara = "chamberValue";
inline constexpr const char* kDataBaseRotulo = "baseDateCaption";
inline constexpr const char* kDataBase = "baseDateValue";
inline constexpr const char* kContrato = "contractValue";
inline constexpr const char* kAlmoxarifado = "storageValue";
inline constexpr const char* kConservacao = "conservationValue";
// Filled by a helper that tries a memo first and falls back to a label, so this element may be
// either kind.
inline constexpr const char* kSif = "sifMemo";
inline constexpr const char* kProduto = "productValue";
inline constexpr const char* kEspecieMovimento = "movementKindMemo";
inline constexpr const char* kPeriodoRotulo = "periodCaption";
inline constexpr const char* kPeriodo = "periodValue";
inline constexpr const char* kDisponivelCaixa = "availableBox";
inline constexpr const char* kEmbalagemRotulo = "packingCaption";
inline constexpr const char* kEmbalagem = "packingValue";
inline constexpr const char* kBloqueadaCaixa = "blockedBox";
inline constexpr const char* kBloqueadaLegenda = "blockedLegend";
inline constexpr const char* kDias = "daysValue";
inline constexpr const char* kEndereco = "addressValue";
// Taken from formkit::PageFooter, so the address header writes into the footer's own user label.
inline constexpr const char* kUsuario = formkit::PageFooter::kUserValue;

// The box lists' titles.
inline constexpr const char* kTituloLista = "listTitle";
inline constexpr const char* kTituloEnderecadas = "addressedListTitle";

// Product-sheet columns that the header event moves or hides.
inline constexpr const char* kSifRotulo = "sifCaption";
// These six are looked up on the whole report rather than a band, and their left edges are set
// again on every page from the grouping item.
inline constexpr const char* kSifValor = "sifValue";
inline constexpr const char* kValidadeRotulo = "validityCaption";
inline constexpr const char* kValidadeValor = "validityValue";
inline constexpr const char* kDiasProducaoRotulo = "productionDaysCaption";
inline constexpr const char* kDiasProducaoValor = "productionDaysValue";
inline constexpr const char* kDiasValidadeRotulo = "validityDaysCaption";
inline constexpr const char* kDiasValidadeValor = "validityDaysValue";

}  // namespace stockreport::elemento
