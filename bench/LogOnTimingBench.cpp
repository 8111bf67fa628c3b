// Log-on time for a known user (right and wrong password) against an unknown name: the three should
// take the same time, so that the time does not tell whether a name exists.
//   bench_logon_timing [ATTEMPTS]     default 20 of each
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchFigures.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"

namespace {

// Opens `attempts` sessions in a row and returns the mean wall time per attempt in milliseconds,
// e.g. 20 attempts taking 400 ms in all give 20 ms.
double millisecondsPerLogOn(const std::string& path, const std::string& user, const std::string& password,
                            int attempts) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < attempts; ++i) {
        try {
            // A refused log-on throws core::EDatabaseError, which is swallowed, so wrong passwords
            // and unknown names are timed through the same loop as successes.
            sql::engine::Session::open(path, user, password);
        } catch (const core::EDatabaseError&) {
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / attempts;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric, zero or negative argument makes atoi give 0 or less, and max lifts it to 1,
    // so the mean in millisecondsPerLogOn never divides by zero; with no argument each case gets
    // 20 attempts.
    const int attempts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kirvo-logon-bench";
    // Deletes anything left by an earlier run, so the owner session below starts from an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bench.db").string();
    {
        // The owner session lives only inside this block and ends before the timed log-ons open
        // the same file.
        auto owner = sql::engine::Session::openAsOwner(path, true);
        sql::engine::Catalog::setUserPassword(*owner, "ALICE", "alice-password");
    }
    const double right = millisecondsPerLogOn(path, "ALICE", "alice-password", attempts);
    const double wrong = millisecondsPerLogOn(path, "ALICE", "wrong", attempts);
    const double unknown = millisecondsPerLogOn(path, "NOBODY", "wrong", attempts);
    std::printf("log-on, mean of %d attempts each:\n", attempts);
    std::printf("  known user, right password  %8.2f ms\n", right);
    std::printf("  known user, wrong password  %8.2f ms\n", wrong);
    std::printf("  unknown user                %8.2f ms\n", unknown);
    bench::figure("logon.known_right_password", right, "ms");
    bench::figure("logon.known_wrong_password", wrong, "ms");
    bench::figure("logon.unknown_user", unknown, "ms");
    std::filesystem::remove_all(folder);
    return 0;
}
