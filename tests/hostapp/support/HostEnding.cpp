#include "tests/hostapp/support/HostEnding.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "tests/support/TestDatabase.h"

namespace hostapp::test {

std::string testName(const std::string& description) {
    std::string name;
    for (char ch : description)
        name += ch == ' ' ? '_' : ch;
    return name;
}

void expectCleanEnd(const QString& program, const QStringList& arguments, const testsupport::TestDatabase& database) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about the window system (the offscreen platform's unsupported calls, no runtime folder)
    // are no failure of the plug-ins; its critical and fatal messages still reach standard error.
    environment.insert("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    environment.insert("KIRVO_ROLE_PASSWORD", QString::fromStdString(database.rolePassword()));
    host.setProcessEnvironment(environment);
    host.start(program, arguments);
    ASSERT_TRUE(host.waitForFinished(240000));
    const std::string out = host.readAllStandardOutput().toStdString();
    const std::string err = host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(host.exitCode(), 0) << err;
    EXPECT_EQ(out, "ended\n");
    EXPECT_EQ(err, "");
}

}  // namespace hostapp::test
