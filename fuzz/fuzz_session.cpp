// Statements of any text run by an ordinary user on a throw-away copy of the host database: a result
// or a database error, never a crash. The session runs under the authorizer, so the fuzzer also tries
// to get past it; each input's changes are rolled back, and a runaway query is cut short by the
// session's own statement budget, made small here: also one whose work is spread over routines calling
// routines. Such routines are there to be called (KIRVO.FUZZ_GROW and the pair KIRVO.FUZZ_PAR and
// KIRVO.FUZZ_IMPAR, each of one argument), and an input "--FUNCTION\n<body>\n/\n<statement>" has the
// owner define KIRVO.FUZZ_F(N) with that body, from a connection of its own, before the user runs the
// statement; the user's session picks the definition up by itself.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/schema/HostSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"

namespace {

constexpr int64_t budgetSteps = 2000;  // of 1000 instructions each, before a statement is cut short

using sql::engine::Catalog;
using sql::engine::RoutineKind;
using sql::engine::Session;

constexpr const char* definedRoutine = "KIRVO.FUZZ_F";

struct Sessions {
    std::unique_ptr<Session> owner;
    std::unique_ptr<Session> user;
};

Sessions& sessions() {
    static Sessions both = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kirvo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "host.db").string();
        std::filesystem::remove(path);
        Sessions s;
        s.owner = host::HostSchema::create(path, "role-password");
        Catalog::setUserPassword(*s.owner, "FUZZ", "fuzz-password");
        const struct {
            const char* name;
            const char* calls;  // the routine it calls twice
            const char* join;
        } nested[] = {{"KIRVO.FUZZ_GROW", "KIRVO.FUZZ_GROW", "||"},
                      {"KIRVO.FUZZ_PAR", "KIRVO.FUZZ_IMPAR", "+"},
                      {"KIRVO.FUZZ_IMPAR", "KIRVO.FUZZ_PAR", "+"}};
        for (const auto& r : nested)
            Catalog::defineRoutine(*s.owner, r.name, RoutineKind::Function, {"N"},
                                   std::string("SELECT CASE WHEN :N > 0 THEN ") + r.calls + "(:N - 1) " + r.join + " " +
                                       r.calls + "(:N - 1) ELSE 1 END FROM DUAL");
        s.user = Session::open(path, "FUZZ", "fuzz-password");
        // As the host hands a session to a plug-in: with the role that reaches the host's objects.
        s.user->execute("SET ROLE KIRVO_USER IDENTIFIED BY \"role-password\"");
        s.user->setStatementBudget(budgetSteps);
        std::atexit([] {
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("kirvo-fuzz-" + std::to_string(::getpid())));
        });
        return s;
    }();
    return both;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sessions& both = sessions();
    Session& s = *both.user;
    std::string text(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view definition = "--FUNCTION\n";
    const size_t slash = text.find("\n/\n");
    bool defined = false;
    if (text.starts_with(definition) && slash != std::string::npos) {
        try {
            Catalog::defineRoutine(*both.owner, definedRoutine, RoutineKind::Function, {"N"},
                                   text.substr(definition.size(), slash - definition.size()));
            defined = true;
        } catch (const core::Exception&) {
        }
        text.erase(0, slash + 3);
    }
    sqlite3_exec(s.raw(), "SAVEPOINT FUZZ", nullptr, nullptr, nullptr);
    try {
        auto cursor = s.execute(text, {{"A", core::Variant(int64_t{1})}, {"B", core::Variant("x")}});
        for (int row = 0; row < 100 && cursor->next(); ++row)
            for (int c = 0; c < cursor->columnCount(); ++c)
                cursor->value(c);
    } catch (const core::Exception&) {
    }
    sqlite3_exec(s.raw(), "ROLLBACK TO FUZZ; RELEASE FUZZ", nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(s.raw()))
        sqlite3_exec(s.raw(), "ROLLBACK", nullptr, nullptr, nullptr);
    try {
        if (defined)
            Catalog::dropRoutine(*both.owner, definedRoutine);
    } catch (const core::Exception&) {
    }
    return 0;
}
