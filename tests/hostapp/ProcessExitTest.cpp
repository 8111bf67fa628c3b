// Each plug-in in a host process that ends with the plug-in still loaded or already let go: with or without
// LibExit, with or without dlclose, with or without the host's own QApplication, with a modeless report
// form left open. The process must end cleanly every time (exit 0, nothing on standard error: under the
// sanitizer build a double free, a use after free or a leak is reported there and fails the exit code).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hostapp/support/HostEnding.h"
#include "tests/support/TestDatabase.h"

namespace {

struct ExitCase {
    const char* plugin;  // "stock" or "trace"
    std::vector<std::string> options;
};

std::string describe(const ExitCase& c) {
    std::string text = c.plugin;
    for (const std::string& option : c.options)
        text += " " + option;
    return text;
}

void PrintTo(const ExitCase& c, std::ostream* out) { *out << describe(c); }

class ProcessExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProcessExit, TheHostProcessEndsCleanly) {
    const ExitCase& c = GetParam();
    testsupport::TestDatabase db;
    const bool stock = std::string(c.plugin) == "stock";
    QStringList arguments{c.plugin, stock ? KIRVO_STOCKPLUGIN : KIRVO_TRACEPLUGIN, QString::fromStdString(db.path()),
                          QString::fromStdString(db.user()), QString::fromStdString(db.password())};
    for (const std::string& option : c.options)
        arguments << QString::fromStdString(option);
    hostapp::test::expectCleanEnd(KIRVO_EXITING_HOST, arguments, db);
}

std::vector<ExitCase> everyWayOut() {
    std::vector<ExitCase> cases;
    for (const char* plugin : {"stock", "trace"})
        for (bool application : {true, false})
            for (bool modeless : {false, true})
                for (bool libExit : {true, false})
                    for (bool close : {true, false}) {
                        ExitCase c{plugin, {}};
                        if (application)
                            c.options.push_back("qapplication");
                        if (modeless)
                            c.options.push_back("modeless");
                        if (libExit)
                            c.options.push_back("libexit");
                        if (close)
                            c.options.push_back("dlclose");
                        cases.push_back(c);
                    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ProcessExit, ::testing::ValuesIn(everyWayOut()),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return hostapp::test::testName(describe(info.param));
                         });

}  // namespace
