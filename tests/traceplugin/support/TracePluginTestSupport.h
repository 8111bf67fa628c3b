#pragma once

#include <string>

namespace testsupport {
class TestDatabase;
}

namespace traceplugin::test {

// The connection's parameter text with CR LF line ends.
std::string parameterText(const testsupport::TestDatabase& database, const std::string& company);

}  // namespace traceplugin::test
