#include "formkit/RunValues.h"

#include "platform/report/Report.h"

namespace formkit {

RunValues::RunValues(const std::string& databaseName, double companyCode) : query_(databaseName) {
    // The main queries spell the company this way; code 0 is every company the user may see.
    for (const char* line :
         {"SELECT (SELECT '(' || TO_CHAR(E.CODIGO_EMPRESA,'09') || ') - ' || E.RAZAO_SOCIAL",
          "          FROM KIRVO_FIS.EMPRESA E", "         WHERE E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
          "        UNION ALL", "        SELECT '(0) - Todas ' FROM DUAL WHERE :P_CODIGO_EMPRESA = 0) P_EMPRESA,",
          "       TRIM(USER) USUARIO", "  FROM DUAL"})
        query_.addLine(line);
    query_.paramByName("P_CODIGO_EMPRESA").setAsFloat(companyCode);
}

void RunValues::attach(report::Report& layout) {
    query_.open();
    layout.setRunValues(query_);
}

}  // namespace formkit
