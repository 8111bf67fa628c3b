/*
 * Provides two helpers for the refused-code checks: parsing a trimmed whole number, and looking up
 * a company's name under the host's permission condition.
 */
#include "stockreport/Est03RefusedCodes.h"

#include "hostdb/HostRoutines.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "stockreport/Connection.h"

namespace stockreport {

// For example, " 12 " gives 12 and "abc" gives 0.
int64_t integerOrZero(const std::string& text) {
    int64_t value = 0;
    return core::TryStrToInt(core::Trim(text), value) ? value : 0;
}

// A null or empty result means the company is absent or not permitted.
core::Variant permittedCompanyName(int64_t company) {
    return hostdb::BuscaValor("KIRVO_FIS.Empresa", "Razao_Social", "Codigo_empresa",
                              "KIRVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
                              core::Variant(static_cast<double>(company)), Data_Base);
}

}  // namespace stockreport
