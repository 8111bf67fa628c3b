/*
 * Builds a one-row query over DUAL with the company column and the trimmed database user, binding
 * the company code in the constructor; attach opens the query and hands it to the layout.
 */
#include "formkit/RunValues.h"

#include "platform/report/Report.h"

namespace formkit {

// The UNION ALL branch yields its row only when the parameter equals 0, which gives the "Todas"
// text for code 0.
const char* const kCompanyColumn =
    "(SELECT '(' || TO_CHAR(E.CODIGO_EMPRESA,'09') || ') - ' || E.RAZAO_SOCIAL\n"
    "          FROM KIRVO_FIS.EMPRESA E\n"
    "         WHERE E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA\n"
    "        UNION ALL\n"
    "        SELECT '(0) - Todas ' FROM DUAL WHERE :P_CODIGO_EMPRESA = 0) P_EMPRESA";

RunValues::RunValues(const std::string& databaseName, double companyCode) : query_(databaseName) {
    query_.setSqlText("SELECT " + std::string(kCompanyColumn) + ",\n       TRIM(USER) USUARIO\n  FROM DUAL");
    query_.paramByName("P_CODIGO_EMPRESA").setAsFloat(companyCode);
}

void RunValues::attach(report::Report& layout) {
    query_.open();
    layout.setRunValues(query_);
}

}  // namespace formkit
