// bench_est03_queries: every summary query of the EST03 report, opened through its before-open
// handler on the embedded engine over demo stocks of several sizes, with every product type ticked
// and no other filter. Prints the best and median time per query and size, and the ratio of the
// largest size to the smallest. Times are the process's CPU time (the wall clock is shown too).
// Targets: at 1,000,000 labels each query within 2 s; ten times the labels at most 11 times the time.
// --plan prints SQLite's plan of each query's translated text instead of timing it; --pragma runs a
// SQLite pragma on the connection first, to try a setting ("cache_size = -262144").
//
//   bench_est03_queries [--labels N[,N...]] [--runs R] [--keep DIR] [--only QUERY] [--plan] [--pragma P]
//
// The demo databases (100,000 and 1,000,000 labels by default) are built once and cached in DIR
// (/tmp/kirvo-bench), one file per size, creation day and host schema, shared with bench_engine_summary.

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/support/DemoDatabase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "stockreport/Est03Queries.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds of this process: on a busy machine a steadier measure than the wall clock (the engine
// runs a query on one thread).
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Arguments {
    std::vector<int> labels = {100'000, 1'000'000};
    int runs = 3;
    std::string folder = "/tmp/kirvo-bench";
    std::string only;
    bool plan = false;
    std::vector<std::string> pragmas;
};

Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw core::Exception(word + " needs a value");
            return argv[++i];
        };
        if (word == "--labels") {
            a.labels.clear();
            std::stringstream list(value());
            for (std::string n; std::getline(list, n, ',');)
                a.labels.push_back(std::stoi(n));
        } else if (word == "--runs") {
            a.runs = std::max(1, std::stoi(value()));
        } else if (word == "--keep") {
            a.folder = value();
        } else if (word == "--only") {
            a.only = value();
        } else if (word == "--plan") {
            a.plan = true;
        } else if (word == "--pragma") {
            a.pragmas.push_back(value());
        } else {
            throw core::Exception(
                "unknown argument " + word +
                "\nusage: bench_est03_queries [--labels N[,N...]] [--runs R] [--keep DIR] [--only QUERY] [--plan] "
                "[--pragma P]");
        }
    }
    return a;
}

std::string demoFile(const Arguments& args, int labels) { return benchsupport::demoDatabase(args.folder, labels); }

// The first break of each summary query (breaks 7 and 8 open Q_Produto like 4).
const int kBreaks[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15};

struct Measurement {
    double best = 0, median = 0;  // CPU seconds
    double wall = 0;              // best wall-clock seconds
    int rows = 0;
};

constexpr int kTargetLabels = 1'000'000;
constexpr double kTargetSeconds = 2.0;  // each query at kTargetLabels
constexpr double kTargetGrowth = 11.0;  // time ratio for ten times the labels

// The longest statement that SQLite prepared while a query opened: the summary's translated text
// (the session's own small statements are shorter).
struct TranslatedText {
    std::string sql;
    static int remember(unsigned, void* self, void* statement, void*) {
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        auto* translated = static_cast<TranslatedText*>(self);
        if (text && std::string_view(text).size() > translated->sql.size())
            translated->sql = text;
        return 0;
    }
};

void printPlan(sqlite3* db, const std::string& queryName, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::cout << queryName << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_finalize(statement);
        return;
    }
    std::cout << "-- " << queryName << "\n" << sql << "\n-- plan\n";
    while (sqlite3_step(statement) == SQLITE_ROW)
        std::cout << sqlite3_column_int(statement, 0) << " " << sqlite3_column_int(statement, 1) << " "
                  << sqlite3_column_text(statement, 3) << "\n";
    sqlite3_finalize(statement);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Arguments args = parse(argc, argv);
        std::map<std::string, std::map<int, Measurement>> measures;  // query -> labels -> time
        for (int labels : args.labels) {
            const std::string path = demoFile(args, labels);
            auto session = benchsupport::openDemoAsOwner(path);
            sql::Database database("Data_Base");
            database.adoptHandle(session->handle());
            for (const std::string& pragma : args.pragmas)
                if (sqlite3_exec(session->raw(), ("PRAGMA " + pragma).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw core::Exception("PRAGMA " + pragma + ": " + sqlite3_errmsg(session->raw()));
            for (int grouping : kBreaks) {
                stockreport::Est03Filter filter;
                filter.tendal = true;
                // The slaughter grouping runs with Tendal alone, as the run demands.
                filter.deboning = filter.offal = filter.byProduct = grouping != 11;
                filter.grouping = grouping;
                stockreport::Est03RunState runState;
                stockreport::Est03Queries queries(filter, runState);
                const std::string queryName = stockreport::Est03Queries::summaryName(grouping);
                if (!args.only.empty() && queryName != args.only)
                    continue;
                if (args.plan) {
                    TranslatedText translated;
                    sqlite3_trace_v2(session->raw(), SQLITE_TRACE_STMT, &TranslatedText::remember, &translated);
                    queries.openSummary(grouping);
                    sqlite3_trace_v2(session->raw(), 0, nullptr, nullptr);
                    printPlan(session->raw(), queryName, translated.sql);
                    continue;
                }
                std::vector<double> times, clock;
                int rows = 0;
                for (int run = 0; run < args.runs; ++run) {
                    const auto start = Clock::now();
                    const double cpu = cpuSeconds();
                    rows = queries.openSummary(grouping).recordCount();
                    times.push_back(cpuSeconds() - cpu);
                    clock.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                }
                std::sort(times.begin(), times.end());
                Measurement& m = measures[queryName][labels];
                m.best = times.front();
                m.median = times[times.size() / 2];
                m.wall = *std::min_element(clock.begin(), clock.end());
                m.rows = rows;
                std::cout << std::fixed << std::setprecision(3) << std::setw(20) << queryName << std::setw(10) << labels
                          << " labels: CPU best " << m.best << " s, median " << m.median << " s; wall best " << m.wall
                          << " s; " << rows << " rows" << std::endl;
                const std::string name = "est03." + queryName + "." + std::to_string(labels);
                if (labels == kTargetLabels)
                    bench::figure(name + ".cpu", m.best, "s", "<=", kTargetSeconds);
                else
                    bench::figure(name + ".cpu", m.best, "s");
                bench::figure(name + ".wall", m.wall, "s");
            }
        }
        if (args.labels.size() > 1 && !args.plan) {
            const int small = args.labels.front(), large = args.labels.back();
            std::cout << "\nbest CPU seconds\nquery                 " << small << "       " << large << "   ratio\n";
            for (const auto& [queryName, bySize] : measures) {
                const Measurement& a = bySize.at(small);
                const Measurement& b = bySize.at(large);
                std::cout << std::fixed << std::setprecision(3) << std::left << std::setw(20) << queryName << std::right
                          << std::setw(10) << a.best << std::setw(10) << b.best << std::setprecision(1) << std::setw(8)
                          << b.best / a.best << "\n";
                const std::string name =
                    "est03." + queryName + ".growth." + std::to_string(small) + "-" + std::to_string(large);
                if (large == 10 * small)
                    bench::figure(name, b.best / a.best, "x", "<=", kTargetGrowth);
                else
                    bench::figure(name, b.best / a.best, "x");
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_est03_queries: " << e.what() << "\n";
        return 2;
    }
}
