#pragma once

#include <string>

#include "platform/sql/Query.h"

namespace report {
class Report;
}

namespace formkit {

// The company as every row of both reports' main queries prints it, a select-list column named P_EMPRESA:
// "(NN) - name", or "(0) - Todas " for code 0, every company the user may see. Its later lines are indented
// for a select list that starts at column 7.
extern const char* const kCompanyColumn;

// The company and the database user of a run, in the one row and under the column names (P_EMPRESA, USUARIO)
// that every row of both reports' main queries repeats. The layout reads them while that query has no row, so
// that an empty report still names its company and user.
class RunValues {
public:
    RunValues(const std::string& databaseName, double companyCode);

    // Opens the row and gives it to the layout; the layout must not outlive this object.
    void attach(report::Report& layout);

private:
    sql::Query query_;
};

}  // namespace formkit
