// Creating a database and its settings either completes or leaves nothing: kirvo-db on a "full disk"
// (a file size limit on the process), a folder or a link where the settings file goes, and a settings
// write that fails half-way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tools/NewDatabaseFiles.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Session.h"

namespace {

namespace fs = std::filesystem;

// Result of one kirvo-db run: status is the exit code, or -1 when the child ended without exiting
// normally, for example when a signal killed it; err is everything the child wrote to standard
// error.
struct Outcome {
    int status = -1;
    std::string err;
};

// Each test gets its own directory made by mkdtemp under the system temp folder, with the target
// folder inside it; TearDown removes the whole tree and ignores errors, so a failing test leaves
// nothing for the next one.
class NewDatabaseFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string's own buffer is passed,
        // and afterwards the string holds the created directory's name.
        std::string pattern = (fs::temp_directory_path() / "kirvo-newdb-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The target folder sits one level below root_ so that the captured standard error file,
        // kept in root_, never shows up in entries().
        folder_ = root_ + "/target";
        fs::create_directory(folder_);
        db_ = folder_ + "/host.db";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // kirvo-db with its files limited to `fileSizeLimit` bytes (0: no limit): a write past the limit fails
    // as on a full disk (EFBIG; the signal that would kill the process is ignored).
    Outcome kirvoDb(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) {
        // Standard error goes to a file beside the target folder, truncated on every run, so each
        // Outcome holds only its own run's text.
        const std::string err = root_ + "/stderr";
        std::vector<std::string> texts = {KIRVO_DB_PROGRAM};
        texts.insert(texts.end(), args.begin(), args.end());
        // execv wants writable char pointers ending in a null entry; they point into texts, which
        // stays alive in the child until execv replaces it.
        std::vector<char*> argv;
        for (std::string& t : texts)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nullFd = ::open("/dev/null", O_RDWR);
            dup2(nullFd, 0);
            dup2(nullFd, 1);
            dup2(errFd, 2);
            // The limit is set only in the child, soft and hard alike, so the test process can
            // still write freely; with 12 * 1024 below, any write that would take a file past
            // 12288 bytes fails.
            if (fileSizeLimit > 0) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
                // With SIGXFSZ ignored, the over-limit write returns an error instead of ending
                // the process, so kirvo-db gets to exit with its own status and message.
                signal(SIGXFSZ, SIG_IGN);
            }
            setenv("KIRVO_ROLE_PASSWORD", "papel", 1);
            execv(argv[0], argv.data());
            // Reached only when execv fails; no test accepts 127, so a missing program fails every
            // run.
            _exit(127);
        }
        Outcome outcome;
        int status = 0;
        // Waits with no time limit: a kirvo-db that hangs also hangs the test.
        waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        std::ostringstream text;
        text << in.rdbuf();
        outcome.err = text.str();
        return outcome;
    }

    // The names in the target folder, links and folders included.
    std::vector<std::string> entries() const {
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared with a sorted expected list.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root_;
    std::string folder_;
    std::string db_;
};

// Both commands must fail with status 1, name the database path in their message and leave the
// target folder empty, so no partial database or settings file is left.
TEST_F(NewDatabaseFilesTest, AFullDiskLeavesNoFileAndTheErrorNamesThePath) {
    for (const char* command : {"create", "demo"}) {
        const Outcome outcome = kirvoDb({command, db_}, 12 * 1024);
        EXPECT_EQ(outcome.status, 1) << command << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(db_), std::string::npos) << command << ": " << outcome.err;
        EXPECT_EQ(entries(), std::vector<std::string>{}) << command;
    }
}

// Each case puts a folder or a link at the settings path before demo runs; demo must refuse with a
// message naming that path.
TEST_F(NewDatabaseFilesTest, WhatStandsWhereTheSettingsGoIsRefusedBeforeAnythingIsBuilt) {
    const std::string settings = db_ + ".settings";
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a link to a full device", [](const std::string& path) { fs::create_symlink("/dev/full", path); }},
        {"a dangling link", [](const std::string& path) { fs::create_symlink(path + ".elsewhere", path); }},
    };
    for (const auto& c : cases) {
        c.make(settings);
        const Outcome outcome = kirvoDb({"demo", db_});
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_NE(outcome.err.find("The settings file already exists: " + settings), std::string::npos)
            << c.name << ": " << outcome.err;
        // Only the entry put there beforehand remains, so no host.db was built.
        EXPECT_EQ(entries(), std::vector<std::string>{"host.db.settings"}) << c.name;
        // The dangling link's target does not appear, so nothing was written through the link.
        EXPECT_FALSE(fs::exists(settings + ".elsewhere")) << c.name;
        // Removes the link itself or the empty folder, so the next case starts from an empty
        // target folder.
        fs::remove(settings);
    }
}

// Drives NewDatabaseFiles directly with a write function that writes at most 5 bytes on its first
// call and fails with ENOSPC on every later call.
TEST_F(NewDatabaseFilesTest, ASettingsWriteThatFailsHalfWayLeavesNeitherFile) {
    {
        int calls = 0;
        host::NewDatabaseFiles files(db_, true, [&](int fd, const void* data, size_t size) -> ssize_t {
            if (++calls > 1) {
                errno = ENOSPC;
                return -1;
            }
            // The settings text is longer than 5 bytes, so the rest needs a second call, which
            // fails; the expected ENOSPC message shows that this call is made.
            return ::write(fd, data, std::min<size_t>(size, 5));
        });
        // Builds a database at the build path through the engine, so a build file exists when the
        // settings write fails.
        sql::engine::Session::openAsOwner(files.buildPath(), true);
        EXPECT_TRUE(fs::exists(files.buildPath()));
        try {
            files.writeSettings("USER NAME=DEMO\nPASSWORD=secret\n");
            ADD_FAILURE() << "written";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), "Cannot write the settings file " + db_ + ".settings: " + std::strerror(ENOSPC));
        }
    }
    // Once files goes out of scope at the closing brace, the folder must be empty: neither the
    // build file nor the partly written settings file remains.
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(NewDatabaseFilesTest, ACompleteRunPutsBothFilesInPlaceForTheOwnerOnly) {
    ASSERT_EQ(kirvoDb({"demo", db_, "--labels", "100"}).status, 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"host.db", "host.db.settings"}));
    // Masking with perms::all drops the set-user, set-group and sticky bits, so each file must be
    // readable and writable by its owner and by no one else.
    for (const std::string& path : {db_, db_ + ".settings"})
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << path;
    // create makes only the database: entries shows no other.db.settings, and the file gets the
    // same owner-only mode.
    const std::string other = folder_ + "/other.db";
    ASSERT_EQ(kirvoDb({"create", other}).status, 0);
    EXPECT_EQ(fs::status(other).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(), (std::vector<std::string>{"host.db", "host.db.settings", "other.db"}));
}

}  // namespace
