// Statements of any text run by an ordinary user on a throw-away copy of the host database: a result
// or a database error, never a crash. The session runs under the authorizer, so the fuzzer also tries
// to get past it; each input's changes are rolled back, and a runaway query is cut short by the
// session's own statement budget, made small here.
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

sql::engine::Session& session() {
    static std::unique_ptr<sql::engine::Session> user = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kirvo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "host.db").string();
        std::filesystem::remove(path);
        {
            auto owner = host::HostSchema::create(path, "role-password");
            sql::engine::Catalog::setUserPassword(*owner, "FUZZ", "fuzz-password");
        }
        auto s = sql::engine::Session::open(path, "FUZZ", "fuzz-password");
        // As the host hands a session to a plug-in: with the role that reaches the host's objects.
        s->execute("SET ROLE KIRVO_USER IDENTIFIED BY \"role-password\"");
        s->setStatementBudget(budgetSteps);
        std::atexit([] {
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("kirvo-fuzz-" + std::to_string(::getpid())));
        });
        return s;
    }();
    return *user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sql::engine::Session& s = session();
    const std::string text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
