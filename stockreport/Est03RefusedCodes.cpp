#include "stockreport/Est03RefusedCodes.h"

#include "hostdb/HostRoutines.h"
#include "stockreport/Connection.h"

namespace stockreport {

core::Variant permittedCompanyName(int64_t empresa) {
    return hostdb::BuscaValor("KIRVO_FIS.Empresa", "Razao_Social", "Codigo_empresa",
                              "KIRVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
                              core::Variant(static_cast<double>(empresa)), Data_Base);
}

}  // namespace stockreport
