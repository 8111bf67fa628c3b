#pragma once

#include "platform/report/Color.h"

namespace stockreport::estilo {

// The look the EST03 layouts share.
inline constexpr report::Color kAmarelo{255, 255, 128};     // "Não Endereçadas" and "TOTAL" blocks
inline constexpr report::Color kCinza{215, 215, 215};       // "EST03" tag, nomenclature and address groups
inline constexpr report::Color kCinzaClaro{239, 239, 239};  // family and conservation group headers

inline constexpr const char* kContagem = "#,0;-#,0";
inline constexpr const char* kPeso = "#,0.000;-#,0.000";
inline constexpr const char* kMedia = "#,0.00;-#,0.00";
inline constexpr const char* kMediaUmaCasa = "#,0.0;-#,0.0";
inline constexpr const char* kData = "dd/mm/yyyy";
inline constexpr const char* kEmissao = "dd/mm/yyyy hh:nn";

inline constexpr double kMargem = 6.35;
inline constexpr double kLarguraRetrato = 197.3;
inline constexpr double kLarguraPaisagem = 284.3;
inline constexpr double kLarguraCarta = 203.2;

}  // namespace stockreport::estilo
