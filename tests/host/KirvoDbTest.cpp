// kirvo-db, run as a program on a database file in a temporary folder: its output, its exit status and
// where passwords come from.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

// start() copies the test process's own environment through this pointer, so the program sees the
// runner's variables apart from the password ones it drops.
extern char** environ;

namespace {

// The result of one run of the program. finish() leaves status at -1 when no child was started or
// when the child did not exit normally, such as after a kill.
struct Outcome {
    int status = -1;  // the exit status
    std::string out;
    std::string err;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so a missing
// capture file reads as no output.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh scratch folder and a database path inside it. No database file exists
// until the test calls create() or runs demo.
class KirvoDb : public ::testing::Test {
protected:
    void SetUp() override { db_ = folder_.file("host.db"); }

    // Runs kirvo-db with the arguments, the text on standard input and, of the password variables,
    // only those given.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "",
                const std::map<std::string, std::string>& environment = {}) {
        // Standard input, output and error go through fixed files in the folder. A second start()
        // before finish() would therefore overwrite the first child's captures, so runs must
        // alternate start and finish.
        return finish(start(args, input, environment));
    }

    // Starts kirvo-db as run() does, without waiting; 0 when it cannot start.
    pid_t start(const std::vector<std::string>& args, const std::string& input = "",
                const std::map<std::string, std::string>& environment = {}) {
        // These names are shared with finish(), which reads stdout and stderr back under the same
        // names.
        const std::string in = folder_.path() + "/stdin", out = folder_.path() + "/stdout",
                          err = folder_.path() + "/stderr";
        // The temporary stream is destroyed, flushing and closing the file, before the child opens
        // it. Empty input gives an empty file, which the child sees as immediate end of input.
        std::ofstream(in, std::ios::binary) << input;

        // argv[0] is also the path handed to posix_spawn, which does no PATH search, so
        // KIRVO_DB_PROGRAM must name the executable itself.
        std::vector<std::string> argumentTexts = {KIRVO_DB_PROGRAM};
        argumentTexts.insert(argumentTexts.end(), args.begin(), args.end());
        // argv points into the buffers of argumentTexts, so those strings must stay alive and
        // unresized until posix_spawn returns.
        std::vector<char*> argv;
        for (std::string& a : argumentTexts)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> environmentTexts;
        // rfind(prefix, 0) == 0 is a starts-with test. Both password variables are dropped so a
        // value set in the runner's shell never reaches a test; only the ones in the map do.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("KIRVO_PASSWORD=", 0) != 0 && entry.rfind("KIRVO_ROLE_PASSWORD=", 0) != 0)
                environmentTexts.push_back(entry);
        }
        for (const auto& [name, value] : environment)
            environmentTexts.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : environmentTexts)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 0 reads the input file. Descriptors 1 and 2 are truncated on every run and
        // created with mode 0600.
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn reports failure through its return value, not errno. Nonzero means no child
        // exists to wait for.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // ADD_FAILURE marks the test failed without stopping it. The returned 0 makes finish()
        // skip waiting and return an empty Outcome.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return 0;
        }
        return pid;
    }

    // Blocks until the child ends. Only after waitpid has reaped it are its output files complete,
    // so they are read afterwards.
    Outcome finish(pid_t pid) {
        const std::string out = folder_.path() + "/stdout", err = folder_.path() + "/stderr";
        Outcome result;
        if (pid == 0)
            return result;
        int status = 0;
        waitpid(pid, &status, 0);
        // A normal exit gives 0 to 255. Death by a signal, such as the SIGKILL one test sends,
        // gives -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(out);
        result.err = readFile(err);
        return result;
    }

    // Runs "sql <database> [options]" with the statements on standard input. As the tests show, a
    // line holding only "/" separates statements, and a final one needs no trailing "/".
    Outcome sql(const std::string& statements, const std::vector<std::string>& options = {},
                const std::map<std::string, std::string>& environment = {}) {
        std::vector<std::string> args = {"sql", db_};
        args.insert(args.end(), options.begin(), options.end());
        return run(args, statements, environment);
    }

    // A fatal assertion inside a helper ends only the helper. The calling test goes on and fails
    // at its own later checks.
    void create() {
        // Later tests enable the role with this same password, "papel-secreto", so changing it
        // here means changing them too.
        const Outcome created = run({"create", db_}, "", {{"KIRVO_ROLE_PASSWORD", "papel-secreto"}});
        ASSERT_EQ(created.status, 0) << created.err;
    }

    testsupport::ScratchFolder folder_;
    std::string db_;
};

TEST_F(KirvoDb, CreateMakesANewFileAndNeverOverwritesOne) {
    create();
    ASSERT_TRUE(std::filesystem::exists(db_));
    EXPECT_EQ(sql("INSERT INTO KIRVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')").status, 0);

    // Standard input offers a password here, so the refusal comes from the existing file and not
    // from a missing password.
    const Outcome again = run({"create", db_}, "outra\n");
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
    // Output is a header line of column names followed by one line per row. The single row
    // inserted earlier survives the refused create.
    EXPECT_EQ(sql("SELECT COUNT(*) N FROM KIRVO_FIS.EMPRESA").out, "N\n1\n");

    // The role password may come on standard input; without any password nothing is created.
    const std::string second = folder_.path() + "/second.db";
    EXPECT_EQ(run({"create", second}, "papel\n").status, 0);
    const std::string third = folder_.path() + "/third.db";
    // Empty input and no KIRVO_ROLE_PASSWORD must fail before any file is made.
    EXPECT_NE(run({"create", third}, "").status, 0);
    EXPECT_FALSE(std::filesystem::exists(third));
}

// TO_CHAR(1,'09') is expected to yield " 01", with a leading space before the digits, so the
// caption reads "( 01) - ...".
TEST_F(KirvoDb, CompanyCaptionAsTheReportsBuildIt) {
    create();
    sql("INSERT INTO KIRVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')");
    const Outcome caption =
        sql("SELECT '(' || TO_CHAR(1,'09') || ') - ' || RAZAO_SOCIAL FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    ASSERT_EQ(caption.status, 0) << caption.err;
    // The first line is the header, whose name comes from the unaliased expression, so only the
    // text after the first newline is compared.
    const size_t lineEnd = caption.out.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(caption.out.substr(lineEnd + 1), "( 01) - Frigorífico Modelo\n");
}

// Among the expected formats: NULL concatenates as empty, and a NULL column prints nothing between
// tabs. 55/3 shows 15 significant digits. Fractions lose the leading zero (.5, -.5) and 2.50 loses
// its trailing zero. Day number 45308.5 prints as 17/01/2024 12:00:00, the half day becoming noon.
// A query with no rows prints only its header.
TEST_F(KirvoDb, SqlPrintsRowsAsTheHostDatabaseWritesThem) {
    create();
    const Outcome result =
        sql("SELECT NULL || 'x' X FROM DUAL\n/\n"
            "SELECT 55/3 A, 1/2 B, -1/2 C, 10 D, 2.50 E, NULL F FROM DUAL\n/\n"
            "INSERT INTO KIRVO_PCP.PALLET (ID_PALLET, DATA_ABERTURA) VALUES (1, 45308.5)\n/\n"
            "INSERT INTO KIRVO_PCP.PALLET (ID_PALLET, DATA_ABERTURA) VALUES (2, NULL)\n/\n"
            "SELECT ID_PALLET, DATA_ABERTURA FROM KIRVO_PCP.PALLET ORDER BY ID_PALLET\n/\n"
            "SELECT ID_PALLET FROM KIRVO_PCP.PALLET WHERE 1 = 0\n/\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "X\nx\n"
              "A\tB\tC\tD\tE\tF\n18.3333333333333\t.5\t-.5\t10\t2.5\t\n"
              "ID_PALLET\tDATA_ABERTURA\n1\t17/01/2024 12:00:00\n2\t\n"
              "ID_PALLET\n");
}

// The owner's session runs as the owner the new file declares, and a file made before owners were declared
// is run as that same owner.
TEST_F(KirvoDb, SqlWithoutAUserRunsAsTheSchemaOwner) {
    // The same owner name, KIRVO, is expected both from USER and from the catalog table the new
    // file declares.
    create();
    const Outcome declared = sql("SELECT USER U FROM DUAL\n/\nSELECT NAME FROM KIRVO_CATALOG_OWNER\n/\n");
    ASSERT_EQ(declared.status, 0) << declared.err;
    EXPECT_EQ(declared.out, "U\nKIRVO\nNAME\nKIRVO\n");
    // Dropping the declaring table mimics an older file; USER must still come out as KIRVO.
    ASSERT_EQ(sql("DROP TABLE KIRVO_CATALOG_OWNER").status, 0);
    const Outcome older = sql("SELECT USER U FROM DUAL");
    ASSERT_EQ(older.status, 0) << older.err;
    EXPECT_EQ(older.out, "U\nKIRVO\n");
}

// Without a role the owner session already uses the host's formats. TO_DATE takes day/month/year
// with a 24-hour time, 2.5 prints as "2,5", and "3,25" parses with a decimal comma, so times 4
// gives 13.
TEST_F(KirvoDb, SqlRunsInTheSessionFormatsTheHostSetsAtLogOn) {
    create();
    const Outcome result =
        sql("SELECT TO_CHAR(TO_DATE('17/01/2024 10:30:00')) D, 2.5 || '' N, TO_NUMBER('3,25') * 4 M FROM DUAL\n/\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "D\tN\tM\n17/01/2024 10:30:00\t2,5\t13\n");
}

// Session state lasts only for one run: both the value set through SET_EMPRESA and the
// KIRVO_SESSION rows. The LIKE is case-sensitive, so '*bde*X' is not listed among the '*BDE*'
// names.
TEST_F(KirvoDb, OneRunIsOneSession) {
    create();
    const Outcome first =
        sql("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(7); END;\n/\n"
            "SELECT KIRVO.PKG_KIRVO.GET_EMPRESA EMPRESA FROM DUAL\n/\n"
            "INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '1', 1)\n/\n"
            "INSERT INTO KIRVO.KIRVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*X', '2', 2)\n/\n"
            "SELECT NAME FROM KIRVO.KIRVO_SESSION WHERE NAME LIKE '*BDE*%'\n/\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "EMPRESA\n7\nNAME\n*BDE*LANGUAGE\n");

    const Outcome second =
        sql("SELECT KIRVO.PKG_KIRVO.GET_EMPRESA EMPRESA FROM DUAL\n/\nSELECT COUNT(*) N FROM KIRVO.KIRVO_SESSION");
    ASSERT_EQ(second.status, 0) << second.err;
    // A new run starts clean, with GET_EMPRESA back at 0 and no KIRVO_SESSION rows left.
    EXPECT_EQ(second.out, "EMPRESA\n0\nN\n0\n");
}

// Statements run in order and stop at the first error. Output already printed stays, the third
// statement never runs, and stderr carries the database's message naming the missing table.
TEST_F(KirvoDb, AnErrorStopsTheRunWithTheDatabasesMessage) {
    create();
    const Outcome result = sql("SELECT 1 A FROM DUAL\n/\nSELECT * FROM KIRVO.NAO_EXISTE\n/\nSELECT 2 B FROM DUAL\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out, "A\n1\n");
    EXPECT_NE(result.err.find("NAO_EXISTE"), std::string::npos) << result.err;
}

// "users add" reads the new password from a line on standard input. A log-on password may come
// from KIRVO_PASSWORD or from --password. User names are compared without case, so maria is stored
// as MARIA and adding MARIA collides with it.
TEST_F(KirvoDb, UsersAndTheirPasswords) {
    create();
    ASSERT_EQ(run({"users", db_, "add", "maria"}, "segredo\n").status, 0);
    EXPECT_EQ(sql("SELECT USER U FROM DUAL", {"--user", "maria"}, {{"KIRVO_PASSWORD", "segredo"}}).out, "U\nMARIA\n");
    EXPECT_EQ(sql("SELECT USER U FROM DUAL", {"--user", "maria", "--password", "segredo"}).out, "U\nMARIA\n");

    const Outcome wrong = sql("SELECT USER U FROM DUAL", {"--user", "maria"}, {{"KIRVO_PASSWORD", "errada"}});
    EXPECT_NE(wrong.status, 0);
    EXPECT_NE(wrong.err.find("ORA-01017"), std::string::npos) << wrong.err;
    // The fixture strips KIRVO_PASSWORD from the child's environment, so this run truly has no
    // password.
    EXPECT_NE(sql("SELECT 1 FROM DUAL", {"--user", "maria"}).status, 0);  // no password at all

    EXPECT_NE(run({"users", db_, "add", "MARIA"}, "outra\n").status, 0);    // exists already
    EXPECT_NE(run({"users", db_, "passwd", "joao"}, "outra\n").status, 0);  // no such user
    EXPECT_NE(run({"users", db_, "add", "joao"}, "\n").status, 0);          // empty password

    ASSERT_EQ(run({"users", db_, "passwd", "maria"}, "nova\n").status, 0);
    EXPECT_NE(sql("SELECT 1 FROM DUAL", {"--user", "maria", "--password", "segredo"}).status, 0);
    EXPECT_EQ(sql("SELECT 1 A FROM DUAL", {"--user", "maria", "--password", "nova"}).status, 0);
}

// "passwd ... --role" changes the role's password, after which the old one is refused.
TEST_F(KirvoDb, RolePassword) {
    create();
    ASSERT_EQ(run({"users", db_, "add", "maria"}, "segredo\n").status, 0);
    const std::vector<std::string> asMaria = {"--user", "maria", "--password", "segredo"};
    EXPECT_EQ(sql("SET ROLE KIRVO_USER IDENTIFIED BY papel-secreto", asMaria).status, 0);

    ASSERT_EQ(run({"users", db_, "passwd", "KIRVO_USER", "--role"}, "papel-novo\n").status, 0);
    const Outcome old = sql("SET ROLE KIRVO_USER IDENTIFIED BY papel-secreto", asMaria);
    EXPECT_NE(old.status, 0);
    // The refused password must not be echoed in the error text.
    EXPECT_EQ(old.err.find("papel-secreto"), std::string::npos) << "a password in an error text: " << old.err;
    EXPECT_EQ(sql("SET ROLE KIRVO_USER IDENTIFIED BY papel-novo", asMaria).status, 0);
}

// A user's session reaches the host's schemas only with the role: --role enables it after the log-on with
// the deployment's role password, as kirvo-host does; without it the session keeps DUAL and its own tables.
TEST_F(KirvoDb, SqlEnablesTheRoleOnlyWhenAsked) {
    create();
    ASSERT_EQ(run({"users", db_, "add", "maria"}, "segredo\n").status, 0);
    const std::vector<std::string> asMaria = {"--user", "maria", "--password", "segredo"};
    const std::vector<std::string> withRole = {"--user", "maria", "--password", "segredo", "--role"};
    const std::string count = "SELECT COUNT(*) N FROM KIRVO_FIS.EMPRESA";

    const Outcome bare = sql(count, asMaria);
    EXPECT_NE(bare.status, 0);
    EXPECT_NE(bare.err.find("ORA-01031: insufficient privileges: SELECT KIRVO_FIS.EMPRESA without the role "
                            "KIRVO_USER"),
              std::string::npos)
        << bare.err;
    EXPECT_EQ(sql("SELECT USER U FROM DUAL\n/\nSELECT COUNT(*) N FROM KIRVO.KIRVO_SESSION", asMaria).out,
              "U\nMARIA\nN\n0\n");

    const Outcome enabled = sql(count, withRole, {{"KIRVO_ROLE_PASSWORD", "papel-secreto"}});
    EXPECT_EQ(enabled.status, 0) << enabled.err;
    EXPECT_EQ(enabled.out, "N\n0\n");
    // The session's formats are the host's, set once the role reaches the routine that sets them.
    EXPECT_EQ(sql("SELECT TO_CHAR(1.5) V FROM DUAL", withRole, {{"KIRVO_ROLE_PASSWORD", "papel-secreto"}}).out,
              "V\n1,5\n");

    const Outcome wrong = sql(count, withRole, {{"KIRVO_ROLE_PASSWORD", "palpite-errado"}});
    EXPECT_NE(wrong.status, 0);
    EXPECT_NE(wrong.err.find("ORA-01979"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.err.find("palpite-errado"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.out, "");

    // Exit status 2 marks a wrong command line: --role for the owner is refused as such, not run.
    EXPECT_EQ(sql("SELECT 1 A FROM DUAL", {"--role"}).status, 2);  // the owner has no role to enable
}

// NAME=VALUE lines of a settings file.
std::map<std::string, std::string> readSettings(const std::string& path) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

// demo makes a database plus "<db>.settings", readable and writable only by the owner.
TEST_F(KirvoDb, DemoWritesItsCredentialsForTheOwnerOnly) {
    const Outcome demo = run({"demo", db_});
    ASSERT_EQ(demo.status, 0) << demo.err;
    const std::string settingsPath = db_ + ".settings";
    ASSERT_TRUE(std::filesystem::exists(settingsPath));
    // Masking with perms::all keeps only the nine rwx bits, so set-id or sticky bits cannot affect
    // the comparison.
    EXPECT_EQ(std::filesystem::status(settingsPath).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::map<std::string, std::string> settings = readSettings(settingsPath);
    // Exactly four names are expected, and SERVER NAME holds the absolute path of the database.
    EXPECT_EQ(settings.size(), 4u);
    EXPECT_EQ(settings["SERVER NAME"], std::filesystem::absolute(db_).string());
    const Outcome session = sql("SET ROLE KIRVO_USER IDENTIFIED BY " + settings["ROLE PASSWORD"] + "\n/\n" +
                                    "SELECT USER U, COUNT(*) N FROM KIRVO.V_POSICAO_ETIQUETA",
                                {"--user", settings["USER NAME"]}, {{"KIRVO_PASSWORD", settings["PASSWORD"]}});
    ASSERT_EQ(session.status, 0) << session.err;
    // The demo's view is expected to hold 100 rows when no --labels count is given.
    EXPECT_EQ(session.out, "U\tN\n" + settings["USER NAME"] + "\t100\n");
    // --role reads the role password from the settings file beside the database.
    const Outcome withRole =
        sql("SELECT COUNT(*) N FROM KIRVO.V_POSICAO_ETIQUETA", {"--user", settings["USER NAME"], "--role"},
            {{"KIRVO_PASSWORD", settings["PASSWORD"]}});
    ASSERT_EQ(withRole.status, 0) << withRole.err;
    EXPECT_EQ(withRole.out, "N\n100\n");

    EXPECT_NE(run({"demo", db_}).status, 0);  // never over an existing file
    // A non-numeric --labels value is a wrong command line, exit 2.
    EXPECT_EQ(run({"demo", folder_.path() + "/other.db", "--labels", "many"}).status, 2);
}

// The settings file keeps the database's path on one line: a path that would split or spoil that line is a
// wrong command line, and nothing is written.
TEST_F(KirvoDb, ADemoPathWithAControlCharacterIsRefused) {
    // Each path holds one control character. The line-break case would plant a second SERVER NAME
    // line in the settings file if it were written.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"a line break", "a\nSERVER NAME=outro.db"},
        {"a carriage return", "a\r.db"},
        {"a tab", "a\t.db"},
        {"an escape", "a\x1b[2J.db"},
        {"a delete", "a\x7f.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome demo = run({"demo", folder_.file(c.file)});
        EXPECT_EQ(demo.status, 2) << demo.err;
        // rfind(text, 0) == 0 checks that stderr begins with the message.
        EXPECT_EQ(demo.err.rfind("kirvo-db: the database path holds a control character", 0), 0u) << demo.err;
        // Everything in the folder except the three capture files counts as written by the refused
        // demo.
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            if (entry.path().filename() != "stdin" && entry.path().filename() != "stdout" &&
                entry.path().filename() != "stderr")
                written.push_back(entry.path().filename().string());
        EXPECT_EQ(written, std::vector<std::string>{});
        // Whatever a failing case left is removed so the next case starts from the same empty
        // folder.
        for (const std::string& name : written)
            std::filesystem::remove(folder_.file(name));
    }
}

// The hidden files in the folder: what runs left beside their databases.
std::vector<std::string> hiddenFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind('.', 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// A demo killed while it builds leaves its partial database; the next run in the folder removes it and
// says so.
TEST_F(KirvoDb, TheNextRunRemovesWhatAKilledRunLeftAndSaysSo) {
    // A large label count keeps demo building long enough to be killed part way through.
    const pid_t demo = start({"demo", folder_.file("big.db"), "--labels", "5000000"});
    ASSERT_NE(demo, 0);
    std::vector<std::string> left;
    // Polls every 10 ms, up to 3000 times (30 s), until a hidden build file appears.
    for (int wait = 0; wait < 3000 && left.empty(); ++wait) {
        usleep(10'000);
        left = hiddenFiles(folder_.path());
    }
    ::kill(demo, SIGKILL);
    // The killed child is reaped here; its status comes back as -1.
    finish(demo);
    ASSERT_FALSE(left.empty()) << "the demo built nothing in 30 s";
    // The list is taken again after the kill because more files may have appeared before the child
    // died. Their names start with ".big.db.building-<pid>-".
    left = hiddenFiles(folder_.path());
    EXPECT_EQ(left[0].rfind(".big.db.building-" + std::to_string(demo) + "-", 0), 0u) << left[0];

    // A create of a different database in the same folder is expected to clean up, reporting each
    // removed file on stderr.
    const Outcome next = run({"create", db_}, "", {{"KIRVO_ROLE_PASSWORD", "papel"}});
    ASSERT_EQ(next.status, 0) << next.err;
    for (const std::string& name : left)
        EXPECT_NE(next.err.find("kirvo-db: removed " + folder_.file(name) + ", left by an interrupted run\n"),
                  std::string::npos)
            << next.err;
    EXPECT_TRUE(hiddenFiles(folder_.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("big.db")));
}

// Usage errors exit with 2 and a missing database with 1. Each case must write something to
// stderr.
TEST_F(KirvoDb, WrongCommandLines) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {"no command", {}, 2},
        {"unknown command", {"drop", "x.db"}, 2},
        {"sql without a database", {"sql"}, 2},
        {"unknown option", {"sql", "x.db", "--verbose"}, 2},
        {"option without value", {"sql", "x.db", "--user"}, 2},
        {"users without action", {"users", "x.db"}, 2},
        {"users with a bad action", {"users", "x.db", "drop", "maria"}, 2},
        {"missing database file", {"sql", "nao-existe.db"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
