/*
 * Gives tests the connection parameter text for a test database and company by passing its path,
 * user and password to host::TracePlugin::parameterText.
 */
#include "tests/traceplugin/support/TracePluginTestSupport.h"

#include "host/app/TracePlugin.h"
#include "tests/support/TestDatabase.h"

namespace traceplugin::test {

std::string parameterText(const testsupport::TestDatabase& database, const std::string& company) {
    return host::TracePlugin::parameterText(database.path(), database.user(), database.password(), company);
}

}  // namespace traceplugin::test
