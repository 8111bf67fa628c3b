// bench_est03_queries: every summary query of the EST03 report, opened through its before-open
// handler on the embedded engine over demo stocks of several sizes, with every product type ticked
// and no other filter. Prints the best and median time per query and size, and the ratio of the
// largest size to the smallest. Times are the process's CPU time (the wall clock is shown too).
//
//   bench_est03_queries [--labels N[,N...]] [--runs R] [--keep DIR] [--only QUERY]
//
// The demo databases (100,000 and 1,000,000 labels by default) are built once and cached in DIR
// (/tmp/kirvo-bench), one file per size and creation day, shared with bench_engine_summary.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo/DemoBuilder.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "stockreport/Est03Consultas.h"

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
        } else {
            throw core::Exception(
                "unknown argument " + word +
                "\nusage: bench_est03_queries [--labels N[,N...]] [--runs R] [--keep DIR] [--only QUERY]");
        }
    }
    return a;
}

std::string demoFile(const Arguments& args, int labels) {
    std::filesystem::create_directories(args.folder);
    const std::string path = args.folder + "/demo-" + std::to_string(labels) + "-" +
                             std::to_string(static_cast<int64_t>(core::Date())) + ".db";
    if (!std::filesystem::exists(path)) {
        host::DemoOptions options;
        options.labels = labels;
        const auto start = Clock::now();
        host::buildDemo(path, options);
        std::cout << "built " << path << " in " << std::fixed << std::setprecision(1)
                  << std::chrono::duration<double>(Clock::now() - start).count() << " s\n";
    }
    return path;
}

// The first break of each summary query (breaks 7 and 8 open Q_Produto like 4).
const int kQuebras[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15};

struct Medida {
    double best = 0, median = 0;  // CPU seconds
    double wall = 0;              // best wall-clock seconds
    int rows = 0;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const Arguments args = parse(argc, argv);
        std::map<std::string, std::map<int, Medida>> medidas;  // query -> labels -> time
        for (int labels : args.labels) {
            const std::string path = demoFile(args, labels);
            auto session = sql::engine::Session::openAsOwner(path);
            sql::Database database("Data_Base");
            database.adoptHandle(session->handle());
            for (int quebra : kQuebras) {
                stockreport::Est03Filtro filtro;
                filtro.tendal = true;
                // The slaughter grouping runs with Tendal alone, as the run demands.
                filtro.desossa = filtro.miudos = filtro.subProduto = quebra != 11;
                filtro.quebra = quebra;
                stockreport::Est03Execucao execucao;
                stockreport::Est03Consultas consultas(filtro, execucao);
                const std::string nome = stockreport::Est03Consultas::nomeResumo(quebra);
                if (!args.only.empty() && nome != args.only)
                    continue;
                std::vector<double> tempos, relogio;
                int rows = 0;
                for (int run = 0; run < args.runs; ++run) {
                    const auto start = Clock::now();
                    const double cpu = cpuSeconds();
                    rows = consultas.abreResumo(quebra).recordCount();
                    tempos.push_back(cpuSeconds() - cpu);
                    relogio.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                }
                std::sort(tempos.begin(), tempos.end());
                Medida& m = medidas[nome][labels];
                m.best = tempos.front();
                m.median = tempos[tempos.size() / 2];
                m.wall = *std::min_element(relogio.begin(), relogio.end());
                m.rows = rows;
                std::cout << std::fixed << std::setprecision(3) << std::setw(20) << nome << std::setw(10) << labels
                          << " labels: CPU best " << m.best << " s, median " << m.median << " s; wall best " << m.wall
                          << " s; " << rows << " rows" << std::endl;
            }
        }
        if (args.labels.size() > 1) {
            const int small = args.labels.front(), large = args.labels.back();
            std::cout << "\nbest CPU seconds\nquery                 " << small << "       " << large << "   ratio\n";
            for (const auto& [nome, porTamanho] : medidas) {
                const Medida& a = porTamanho.at(small);
                const Medida& b = porTamanho.at(large);
                std::cout << std::fixed << std::setprecision(3) << std::left << std::setw(20) << nome << std::right
                          << std::setw(10) << a.best << std::setw(10) << b.best << std::setprecision(1) << std::setw(8)
                          << b.best / a.best << "\n";
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_est03_queries: " << e.what() << "\n";
        return 2;
    }
}
