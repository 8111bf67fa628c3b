#pragma once

#include "platform/report/Color.h"

namespace stockreport::style {

// The look the EST03 layouts share.
inline constexpr report::Color kYellow{255, 255, 128};     // "Não Endereçadas" and "TOTAL" blocks
inline constexpr report::Color kGrey{215, 215, 215};       // "EST03" tag, nomenclature and address groups
inline constexpr report::Color kLightGrey{239, 239, 239};  // family and conservation group headers

inline constexpr const char* kCount = "#,0;-#,0";
inline constexpr const char* kWeight = "#,0.000;-#,0.000";
inline constexpr const char* kAverage = "#,0.00;-#,0.00";
inline constexpr const char* kAverageOneDecimal = "#,0.0;-#,0.0";
inline constexpr const char* kDateFormat = "dd/mm/yyyy";
inline constexpr const char* kIssueDateTime = "dd/mm/yyyy hh:nn";

inline constexpr double kMargin = 6.35;
inline constexpr double kPortraitWidth = 197.3;
inline constexpr double kLandscapeWidth = 284.3;
inline constexpr double kLetterWidth = 203.2;

}  // namespace stockreport::style
