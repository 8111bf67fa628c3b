/*
 * Names of the elements that the EST03 band events fetch by string, shared by each layout and the
 * event code, which must spell them the same way. The events search for most of them in the page
 * header. They search for the user label in the page footer. They search for the product-sheet
 * columns across the whole report.
 */
#pragma once

#include "formkit/PageFooter.h"

namespace stockreport::elements {

// Names of the layout elements that the band events fill, the same in every layout that has them.
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kCompany = "companyValue";
inline constexpr const char* kStockDateCaption = "stockDateCaption";
inline constexpr const char* kStockDate = "stockDateValue";
inline constexpr const char* kLine = "lineValue";
inline constexpr const char* kMixCaption = "mixCaption";
inline constexpr const char* kMix = "mixValue";
inline constexpr const char* kChamber = "chamberValue";
inline constexpr const char* kBaseDateCaption = "baseDateCaption";
inline constexpr const char* kBaseDateValue = "baseDateValue";
inline constexpr const char* kContract = "contractValue";
inline constexpr const char* kWarehouse = "storageValue";
inline constexpr const char* kConservation = "conservationValue";
// Written through a helper that accepts a memo or, failing that, a label, so either element kind
// works here.
inline constexpr const char* kSif = "sifMemo";
inline constexpr const char* kProduct = "productValue";
inline constexpr const char* kMovementKind = "movementKindMemo";
inline constexpr const char* kPeriodCaption = "periodCaption";
inline constexpr const char* kPeriod = "periodValue";
inline constexpr const char* kAvailableBox = "availableBox";
inline constexpr const char* kPackingCaption = "packingCaption";
inline constexpr const char* kPacking = "packingValue";
inline constexpr const char* kBlockedBox = "blockedBox";
inline constexpr const char* kBlockedLegend = "blockedLegend";
inline constexpr const char* kDays = "daysValue";
inline constexpr const char* kAddress = "addressValue";
// Reuses formkit::PageFooter's name, so the address header fills the footer's existing user label.
inline constexpr const char* kUser = formkit::PageFooter::kUserValue;

// The box lists' titles.
inline constexpr const char* kListTitle = "listTitle";
inline constexpr const char* kAddressedListTitle = "addressedListTitle";

// Product-sheet columns that the header event moves or hides.
inline constexpr const char* kSifCaption = "sifCaption";
// Found through the report rather than a band, these six get a new left edge on each page
// according to the grouping item.
inline constexpr const char* kSifValue = "sifValue";
inline constexpr const char* kValidityCaption = "validityCaption";
inline constexpr const char* kValidityValue = "validityValue";
inline constexpr const char* kProductionDaysCaption = "productionDaysCaption";
inline constexpr const char* kProductionDaysValue = "productionDaysValue";
inline constexpr const char* kValidityDaysCaption = "validityDaysCaption";
inline constexpr const char* kValidityDaysValue = "validityDaysValue";

}  // namespace stockreport::elements
