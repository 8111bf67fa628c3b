#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace testsupport {
class TestDatabase;
}

namespace hostapp::test {

// Runs a test host program on the window system's offscreen platform, with the trace plug-in's role password
// of the database, and expects it to end cleanly: exit status 0, "ended" on standard output and nothing on
// standard error (under the sanitizer build a use after free or a leak is reported there).
// A case's description as a test name: its blanks become underscores.
std::string testName(const std::string& description);

void expectCleanEnd(const QString& program, const QStringList& arguments, const testsupport::TestDatabase& database);

}  // namespace hostapp::test
