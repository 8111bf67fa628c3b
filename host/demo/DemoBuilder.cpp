#include "host/demo/DemoBuilder.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "host/demo/DemoMasters.h"
#include "host/demo/HandShapedLabels.h"
#include "host/demo/LabelSpread.h"
#include "host/demo/LabelWriter.h"
#include "host/demo/RandomSecret.h"
#include "host/demo/RowInserter.h"
#include "host/schema/HostSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"

namespace host {

namespace {

constexpr const char* demoUser = "DEMO";
// A fixed seed makes the spread the same on every build.
constexpr uint64_t spreadSeed = 0x4B49524F44454D4Full;
constexpr int maximumLabels = 100'000'000;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec may leave error null, so the connection's last message is used instead;
        // freeing a null pointer does nothing.
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw core::EDatabaseError(std::string("Demo data: ") + sql + ": " + message);
    }
}

int64_t pragmaValue(sqlite3* db, const char* name) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("PRAGMA ") + name;
    int64_t value = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    } else {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        throw core::EDatabaseError("Demo data: " + sql + ": " + message);
    }
    sqlite3_finalize(stmt);
    return value;
}

// The indexes of the tables the labels go to, as (name, CREATE statement).
std::vector<std::pair<std::string, std::string>> labelIndexes(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    // Indexes without SQL text are the automatic ones behind UNIQUE or PRIMARY KEY constraints,
    // which cannot be dropped, so they stay in place.
    const char* sql =
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN "
        "('KIRVO.V_POSICAO_ETIQUETA', 'KIRVO.V_POSICAO_ETIQUETA_R200', 'KIRVO_PCP.LOTE_ENTRADA', 'KIRVO_PCP.QUARTEIO', "
        "'KIRVO_PCP.PRODUCAO_AUTOMATICA')";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw core::EDatabaseError(std::string("Demo data: cannot list the indexes: ") + sqlite3_errmsg(db));
    }
    std::vector<std::pair<std::string, std::string>> indexes;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    return indexes;
}

void fill(sqlite3* db, const DemoMasters& masters, const std::vector<DemoLabel>& handMade, int labels) {
    // One transaction, a large page cache, no waiting for the disk, and the label tables' indexes built
    // once at the end instead of row by row: millions of labels in seconds. A build that fails is
    // removed, so nothing relies on the file before the end.
    const std::string synchronous = "PRAGMA synchronous = " + std::to_string(pragmaValue(db, "synchronous"));
    // A negative cache size is counted in KiB, so this asks for about 256 MiB of page cache.
    run(db, "PRAGMA cache_size = -262144");
    run(db, "PRAGMA synchronous = OFF");
    run(db, "BEGIN");
    try {
        const auto indexes = labelIndexes(db);
        // The indexes are dropped inside the transaction, so a rollback brings them back.
        for (const auto& index : indexes)
            run(db, ("DROP INDEX \"" + index.first + "\"").c_str());
        masters.write(db);
        RowInserter grant(db, "KIRVO.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
        grant.insert({demoUser, 1});
        grant.insert({demoUser, 2});

        LabelWriter writer(db);
        for (const DemoLabel& label : handMade)
            writer.write(label);
        LabelSpread spread(masters, spreadSeed);
        // Spread ids continue after the hand-made count: with 60 hand-made labels and labels =
        // 100, ids 61 to 100 come from the spread, and a labels value equal to the count writes
        // none.
        for (int64_t id = static_cast<int64_t>(handMade.size()) + 1; id <= labels; ++id)
            writer.write(spread.next(id));
        // The saved CREATE statements rebuild each index once, over all the rows.
        for (const auto& index : indexes)
            run(db, index.second.c_str());
        run(db, "COMMIT");
    } catch (...) {
        // The rollback's own result is ignored, so the original exception is the one rethrown.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    run(db, synchronous.c_str());
}

}  // namespace

DemoSettings buildDemo(const std::string& path, const DemoOptions& options) {
    // A pinned day is floored to its midnight; zero takes core::Date() instead.
    const DemoMasters masters(options.today > 0 ? std::floor(options.today) : core::Date());
    const std::vector<DemoLabel> handMade = handShapedLabels(masters);
    const int minimum = static_cast<int>(handMade.size());
    // The accepted range runs from the hand-made count to 100 million, both ends included.
    if (options.labels < minimum || options.labels > maximumLabels) {
        throw core::Exception("The demo data set needs from " + std::to_string(minimum) + " to " +
                              std::to_string(maximumLabels) + " labels, not " + std::to_string(options.labels));
    }

    DemoSettings settings{demoUser, randomSecret(), randomSecret()};
    std::unique_ptr<sql::engine::Session> owner = HostSchema::create(path, settings.rolePassword);
    try {
        fill(owner->raw(), masters, handMade, options.labels);
        sql::engine::Catalog::setUserPassword(*owner, settings.user, settings.password);
    } catch (...) {
        // The session is closed before the files are deleted, and the error_code overload keeps a
        // failed removal from replacing the original exception.
        owner.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path + suffix, ignored);
        throw;
    }
    return settings;
}

}  // namespace host
