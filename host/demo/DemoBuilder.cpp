#include "host/demo/DemoBuilder.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>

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
constexpr uint64_t spreadSeed = 0x4B49524F44454D4Full;
constexpr int maximumLabels = 100'000'000;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw core::EDatabaseError(std::string("Demo data: ") + sql + ": " + message);
    }
}

void fill(sqlite3* db, const DemoMasters& masters, const std::vector<DemoLabel>& handMade, int labels) {
    // One transaction and a large page cache: millions of rows in seconds.
    run(db, "PRAGMA cache_size = -262144");
    run(db, "BEGIN");
    try {
        masters.write(db);
        RowInserter grant(db, "KIRVO.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
        grant.insert({demoUser, 1});
        grant.insert({demoUser, 2});

        LabelWriter writer(db);
        for (const DemoLabel& label : handMade) writer.write(label);
        LabelSpread spread(masters, spreadSeed);
        for (int64_t id = static_cast<int64_t>(handMade.size()) + 1; id <= labels; ++id) writer.write(spread.next(id));
        run(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Statistics for the query planner, so that it prefers a scan to an index that selects most rows.
    run(db, "ANALYZE");
}

}  // namespace

DemoSettings buildDemo(const std::string& path, const DemoOptions& options) {
    const DemoMasters masters(options.today > 0 ? std::floor(options.today) : core::Date());
    const std::vector<DemoLabel> handMade = handShapedLabels(masters);
    const int minimum = static_cast<int>(handMade.size());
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
        owner.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ignored);
        throw;
    }
    return settings;
}

}  // namespace host
