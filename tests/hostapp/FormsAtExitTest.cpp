// A host with no Qt of its own that ends its process while modeless report forms of one plug-in or both are
// still open: none, one, two or three forms; by return from main or by exit(0); with or without LibExit;
// with or without dlclose first. The process must end cleanly every time: exit status 0, nothing on
// standard error (under the sanitizer build a use after free or a leak is reported there).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hostapp/support/HostEnding.h"
#include "tests/support/TestDatabase.h"

namespace {

struct FormsCase {
    const char* plugins;  // loaded, in order: "s" stock, "t" trace
    const char* forms;    // the modeless forms opened, in order; "-" for none
    const char* end;      // "return" or "exit"
    bool libExit;
    bool close;
};

std::string describe(const FormsCase& c) {
    const std::string forms = std::string(c.forms) == "-" ? "none" : c.forms;
    std::string text = std::string(c.plugins) + " forms " + forms + " " + c.end;
    if (c.libExit)
        text += " libexit";
    if (c.close)
        text += " dlclose";
    return text;
}

void PrintTo(const FormsCase& c, std::ostream* out) { *out << describe(c); }

class FormsAtExit : public ::testing::TestWithParam<FormsCase> {};

TEST_P(FormsAtExit, TheHostProcessEndsCleanly) {
    const FormsCase& c = GetParam();
    testsupport::TestDatabase db;
    QStringList arguments{KIRVO_HOST_SESSION_MODULE,
                          KIRVO_STOCKPLUGIN,
                          KIRVO_TRACEPLUGIN,
                          QString::fromStdString(db.path()),
                          QString::fromStdString(db.user()),
                          QString::fromStdString(db.password()),
                          c.plugins,
                          c.forms,
                          c.end};
    if (c.libExit)
        arguments << "libexit";
    if (c.close)
        arguments << "dlclose";
    hostapp::test::expectCleanEnd(KIRVO_FORMS_AT_EXIT_HOST, arguments, db);
}

std::vector<FormsCase> everyEnding() {
    const struct {
        const char* plugins;
        const char* forms;
    } opened[] = {
        {"s", "-"},  {"s", "s"},   {"s", "ss"}, {"s", "sss"}, {"t", "-"},   {"t", "t"},
        {"t", "tt"}, {"t", "ttt"}, {"st", "-"}, {"st", "st"}, {"st", "ts"}, {"st", "sst"},
    };
    std::vector<FormsCase> cases;
    for (const auto& o : opened)
        for (const char* end : {"return", "exit"})
            for (bool libExit : {false, true})
                for (bool close : {false, true})
                    cases.push_back({o.plugins, o.forms, end, libExit, close});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, FormsAtExit, ::testing::ValuesIn(everyEnding()),
                         [](const ::testing::TestParamInfo<FormsCase>& info) {
                             return hostapp::test::testName(describe(info.param));
                         });

}  // namespace
