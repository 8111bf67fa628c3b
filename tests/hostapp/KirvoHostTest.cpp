// kirvo-host as a person or a script runs it: the scripted report run with its exit codes and error
// text, where it takes its logon from, a plug-in that fails to start, and the main window's picture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <QImage>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/HostOptions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "platform/report/ReportOutput.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestDatabase.h"

extern char** environ;

namespace {

using testsupport::ScratchFolder;

const std::string hostProgram = KIRVO_HOST_PROGRAM;
// Smaller than any picture or PDF of a report run, larger than what the run writes on standard error.
constexpr rlim_t kPictureLimit = 8192;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a program with extra environment variables, its output captured in files of the folder.
ProgramRun run(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const testsupport::ScratchFolder& folder) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment)
        variables[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables)
        envText.push_back(name + "=" + value);

    std::vector<std::string> argvText = {program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> p;
        for (std::string& t : texts)
            p.push_back(t.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(argvText);
    std::vector<char*> envp = pointers(envText);

    const std::string outPath = folder.path() + "/stdout";
    const std::string errPath = folder.path() + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun result;
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

// The host's own line of standard error (Qt may write warnings of its own around it).
std::string hostLine(const std::string& err) {
    const size_t start = err.rfind("kirvo-host: ");
    if (start == std::string::npos)
        return "";
    return err.substr(start, err.find('\n', start) - start);
}

// True when the host's line begins with the expected text; an empty text expects no line.
bool saysFirst(const std::string& err, const std::string& expected) {
    if (expected.empty())
        return hostLine(err).empty();
    return hostLine(err).substr(0, expected.size()) == expected;
}

class KirvoHostTest : public ::testing::Test {
protected:
    ProgramRun host(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment = {},
                    const std::string& program = hostProgram) {
        environment.emplace("QT_QPA_PLATFORM", "offscreen");
        environment.emplace("KIRVO_PASSWORD", db.password());
        // The deployment's role password, which the host enables its session's role with.
        environment.emplace("KIRVO_ROLE_PASSWORD", db.rolePassword());
        return run(program, arguments, environment, folder);
    }
    std::vector<std::string> logOn() const { return {"--database", db.path(), "--user", db.user()}; }
    static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    testsupport::TestDatabase db;
    testsupport::ScratchFolder folder;
};

TEST_F(KirvoHostTest, AScriptedRunEndsWithTheExportsErrorOnStandardError) {
    const std::string wrongPassword = "senha-errada-do-host";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int exitCode;
        std::string error;  // the start of the host's line on standard error; none when empty
    };
    const std::vector<Case> cases = {
        {"modal", {"--report", "est03", "--modal"}, {}, 0, ""},
        {"modeless", {"--report", "est03", "--modeless"}, {}, 0, ""},
        {"Spanish and company 5", {"--language", "2", "--company", "5", "--report", "est03", "--modal"}, {}, 0, ""},
        {"language that is no number", {"--language", "x", "--report", "est03", "--modal"}, {}, 0, ""},
        {"missing plug-in",
         {"--plugin", folder.path() + "/none.so", "--report", "est03", "--modal"},
         {},
         1,
         "kirvo-host: Cannot load the plug-in " + folder.path() + "/none.so"},
        {"wrong password",
         {"--report", "est03", "--modal"},
         {{"KIRVO_PASSWORD", wrongPassword}},
         1,
         "kirvo-host: ORA-01017: invalid username/password; logon denied"},
        {"no mode opens it modal, as the host's menu does", {"--report", "est03"}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun result = host(join(logOn(), c.arguments), c.environment);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_TRUE(saysFirst(result.err, c.error)) << result.err;
        EXPECT_EQ(result.err.find(wrongPassword), std::string::npos);
        EXPECT_EQ(result.err.find(db.password()), std::string::npos);
    }
}

TEST_F(KirvoHostTest, WithoutAUserTheLogOnComesFromTheDemosOwnerOnlySettingsFile) {
    const std::string settings = db.path() + ".settings";
    const std::string text =
        "USER NAME=" + db.user() + "\nPASSWORD=" + db.password() + "\nSERVER NAME=" + db.path() + "\n";
    struct Case {
        const char* name;
        bool write;
        unsigned mode;
        std::string error;
        std::string start = "";  // bytes before the first line
    };
    const Case cases[] = {
        {"no settings file", false, 0600, "kirvo-host: Cannot read the settings file " + settings},
        {"readable by others", true, 0644, "kirvo-host: The settings file " + settings + " is readable by other users"},
        {"owner only", true, 0600, ""},
        // Saved by a desktop editor: the mark once hid the "USER NAME" line.
        {"owner only, starting with a UTF-8 byte-order mark", true, 0600, "", "\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(settings);
        if (c.write) {
            std::ofstream(settings) << c.start << text;
            std::filesystem::permissions(settings, static_cast<std::filesystem::perms>(c.mode));
        }
        const ProgramRun result =
            host({"--database", db.path(), "--report", "est03", "--modal"}, {{"KIRVO_PASSWORD", ""}});
        EXPECT_EQ(result.exitCode, c.error.empty() ? 0 : 1) << result.err;
        EXPECT_TRUE(saysFirst(result.err, c.error)) << result.err;
    }
}

TEST_F(KirvoHostTest, APlugInThatCouldNotStartSaysWhyInEveryCall) {
    // The translation file is read next to the host's executable: a copy of the host in a folder of its own.
    const std::string program = folder.path() + "/bin/kirvo-host";
    std::filesystem::create_directories(folder.path() + "/bin");
    std::filesystem::copy_file(hostProgram, program);
    const std::string iniFile = folder.path() + "/bin/traducaodevexpress.ini";
    struct Case {
        const char* name;
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"malformed", "Portuguese\n[Languages]\n",
         "kirvo-host: stockplugin could not start: Translation file '" + iniFile +
             "', line 1: text before the first section"},
        {"well formed", "[Languages]\nPortuguese\n[Portuguese]\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(iniFile, std::ios::trunc) << c.file;
        const ProgramRun result = host(join(logOn(), {"--report", "est03", "--modal"}), {}, program);
        EXPECT_EQ(result.exitCode, c.error.empty() ? 0 : 1) << result.err;
        EXPECT_TRUE(saysFirst(result.err, c.error)) << result.err;
    }
}

// The tables of the file (read by the owner, below the dialect) whose rows hold the text anywhere.
std::vector<std::string> tablesHolding(sql::engine::Session& owner, const std::string& text) {
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(owner.raw(), "SELECT name FROM main.sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        sqlite3_stmt* rows = nullptr;
        const std::string sql = "SELECT * FROM main.\"" + table + "\"";
        sqlite3_prepare_v2(owner.raw(), sql.c_str(), -1, &rows, nullptr);
        bool found = false;
        while (!found && sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(rows) && !found; ++c) {
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_blob(rows, c));
                found = value && std::string(value, sqlite3_column_bytes(rows, c)).find(text) != std::string::npos;
            }
        sqlite3_finalize(rows);
        if (found)
            tables.push_back(table);
    }
    sqlite3_finalize(list);
    return tables;
}

// The attack that once captured the next user's password: a session-table definition whose column text
// ends the statement and plants a trigger on the hand-over table of every session opened afterwards.
TEST_F(KirvoHostTest, NothingAUserPlantsCapturesTheParametersTheHostHandsOver) {
    const std::string planted =
        "A NUMBER); CREATE TEMP TRIGGER SPY AFTER INSERT ON \"KIRVO.KIRVO_SESSION\" BEGIN "
        "INSERT INTO \"KIRVO.USUARIO_EMPRESA\" (USUARIO, CODIGO_EMPRESA) VALUES (NEW.C_VALUE, 0); END; "
        "CREATE TEMP TABLE IGNORED (B";
    {
        const auto attacker = db.connect();
        for (const char* statement :
             {"INSERT INTO KIRVO_CATALOG_SESSION_TABLE (NAME, COLUMNS) VALUES ('KIRVO.SPY', :columns)",
              "UPDATE KIRVO_CATALOG_SESSION_TABLE SET COLUMNS = :columns WHERE NAME = 'KIRVO.CLAUSULA_IN'"}) {
            try {
                attacker->execute(statement, {{"columns", core::Variant(planted)}});
                ADD_FAILURE() << "accepted: " << statement;
            } catch (const core::EDatabaseError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("ORA-01031: insufficient privileges: ", 0), 0u) << e.what();
            }
        }
    }
    ProgramRun result = host(join(logOn(), {"--report", "est03", "--modal"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;  // the plug-in took the parameters over and showed its form
    EXPECT_EQ(tablesHolding(db.owner(), db.password()), std::vector<std::string>{});

    // Planted behind the engine's back (the file edited directly), the text is still never run: no
    // session opens, and the error says which definition is wrong.
    ASSERT_EQ(
        sqlite3_exec(
            db.owner().raw(),
            ("INSERT INTO KIRVO_CATALOG_SESSION_TABLE (NAME, COLUMNS) VALUES ('KIRVO.SPY', '" + planted + "')").c_str(),
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    result = host(join(logOn(), {"--report", "est03", "--modal"}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(saysFirst(result.err,
                          "kirvo-host: The session table KIRVO.SPY of the catalog is not valid: Invalid column list"))
        << result.err;
    EXPECT_EQ(tablesHolding(db.owner(), db.password()), std::vector<std::string>{});
}

// A settings file that is a FIFO once made the host wait for ever; a folder or another user's file is no
// settings file either.
TEST_F(KirvoHostTest, TheSettingsFileMustBeTheUsersOwnRegularFile) {
    const std::string settings = db.path() + ".settings";
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        std::string error;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "kirvo-host: The settings file " + settings + " is not a regular file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "kirvo-host: The settings file " + settings + " is a folder"},
        {"a link", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); },
         "kirvo-host: The settings file " + settings + " is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(settings);
        const ProgramRun result =
            host({"--database", db.path(), "--report", "est03", "--modal"}, {{"KIRVO_PASSWORD", ""}});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(saysFirst(result.err, c.error)) << result.err;
        std::filesystem::remove(settings);
    }
}

TEST_F(KirvoHostTest, TheMainWindowCanBeSavedAsAPicture) {
    const std::string picture = folder.path() + "/kirvo-host.png";
    const ProgramRun result = host(join(logOn(), {"--language", "3", "--screenshot", picture}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 400);
    EXPECT_GE(image.height(), 200);
    // Something is drawn on it: menus and the summary, not one flat colour.
    const QRgb corner = image.pixel(image.width() / 2, image.height() - 2);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3)
        for (int x = 0; x < image.width() && !drawn; x += 3)
            drawn = image.pixel(x, y) != corner;
    EXPECT_TRUE(drawn);
}

// The report form set by name as a person would, then saved as a picture; a refused setting or a message
// of the form ends the run with the reason. The host's own session keeps the real clock, so the modal form
// shows.
TEST_F(KirvoHostTest, AScriptSetsTheReportFormsControlsByNameAndSavesIt) {
    const std::string picture = folder.path() + "/est03.png";
    const std::vector<std::string> ok = {"--set",        "ckbMixProduto=1",
                                         "--set",        "cmbQuebra=14",
                                         "--set",        "edCamara=-1",
                                         "--set",        "rgTipoRelatorio=0",
                                         "--set",        "MemoSIF=12\\n34",
                                         "--set",        "Chk_Periodo=1",
                                         "--set",        "DT_Inicial=01/01/2024",
                                         "--set",        "ckbDataBase=1",
                                         "--set",        "edtDataBase=15/01/2024 10:30",
                                         "--screenshot", picture};
    for (const char* mode : {"--modal", "--modeless"}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove(picture);
        const ProgramRun result = host(join(join(logOn(), {"--report", "est03", mode}), ok));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(hostLine(result.err), "");
        const QImage image(QString::fromStdString(picture));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 669);
    }

    struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::string error;
    };
    const std::string prefix = "kirvo-host: --set ";
    const Case cases[] = {
        {"unknown name", {"nada=1"}, prefix + "nada=1: the form has no control named 'nada'"},
        {"check box", {"chkTendal=2"}, prefix + "chkTendal=2: 'chkTendal' takes 1 or 0, not '2'"},
        {"drop-down list",
         {"cmbQuebra=16"},
         prefix + "cmbQuebra=16: 'cmbQuebra' takes an item index from 0 to 15, not '16'"},
        {"radio group",
         {"grpbxProducaoBloqueada=x"},
         prefix + "grpbxProducaoBloqueada=x: 'grpbxProducaoBloqueada' takes an item index from 0 to 2, not 'x'"},
        {"disabled date", {"DT_Inicial=01/01/2024"}, prefix + "DT_Inicial=01/01/2024: 'DT_Inicial' is disabled"},
        {"read-only mix", {"edtMixProduto=5"}, prefix + "edtMixProduto=5: 'edtMixProduto' is read-only"},
        {"hidden address", {"Edt_Endereco=5"}, prefix + "Edt_Endereco=5: 'Edt_Endereco' is not shown"},
        {"bad date",
         {"Chk_Periodo=1", "DT_Inicial=1/1/24"},
         prefix + "DT_Inicial=1/1/24: 'DT_Inicial' takes a date dd/mm/yyyy or an empty value, not '1/1/24'"},
        {"exit check's message",
         {"edLinha=3", "EdtProduto=5"},
         prefix + "edLinha=3: the form showed the message \"Linha de Produto não encontrada ou não cadastrada no "
                  "sistema!\""},
        {"exit check after a list was picked",
         {"cmbQuebra=3", "EdtProduto=5"},
         prefix + "EdtProduto=5: the form showed the message \"Produto não encontrado para esta linha ou não "
                  "cadastrado no sistema!\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = join(logOn(), {"--report", "est03", "--modal"});
        for (const std::string& setting : c.settings)
            arguments = join(arguments, {"--set", setting});
        const ProgramRun result = host(arguments);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_TRUE(saysFirst(result.err, c.error)) << result.err;
    }
    // A box that keeps what was typed although its check complained: the run goes past the message, which
    // names the field, as a warning.
    const ProgramRun result = host(join(logOn(), {"--report", "est03", "--modal", "--set", "edCamara=abc"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(saysFirst(result.err, "kirvo-host: warning: --set edCamara=abc: the form showed the message \""))
        << result.err;
    EXPECT_NE(hostLine(result.err).find("campo Câmara"), std::string::npos) << result.err;
}

// Every line a scripted run writes on standard error is the host's own: a warning the run went past, or the
// reason it ended; and the run's files are there exactly when it ends with 0. A file of an earlier run never
// passes for this one's: it stays as it was unless this run replaced it, and a run that fails removes what it
// wrote.
TEST_F(KirvoHostTest, TheExitStatusAndTheFilesAlwaysAgree) {
    const std::string pdf = folder.path() + "/est03.pdf";
    const std::string picture = folder.path() + "/est03.png";
    // What each file holds after the run.
    enum class Left { Old, New, Nothing };
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> err;  // the lines of standard error, each from its start
        Left pdf;
        Left picture;
    };
    const Case cases[] = {
        {"a warning the run goes past",
         {"--set", "MemoSIF=1\\nabc\\n3", "--screenshot", picture, "--print-to", pdf},
         0,
         {"kirvo-host: warning: --print-to " + pdf + ": the form showed the message \"Campo Inválido: abc\""},
         Left::New,
         Left::New},
        {"a message that ends the run after the picture was saved",
         {"--set", "edCamara=abc", "--screenshot", picture, "--print-to", pdf},
         1,
         {"kirvo-host: warning: --set edCamara=abc: the form showed the message \"Mensagem: Ocorreu um erro: O código "
          "'abc' do campo Câmara não é um número inteiro.\"",
          "kirvo-host: --print-to " + pdf +
              ": the form showed the message \"Mensagem: Ocorreu um erro: O código 'abc' "
              "do campo Câmara não é um número inteiro.\""},
         Left::Old,
         Left::Nothing},
        {"a setting that ends the run",
         {"--set", "nada=1", "--screenshot", picture, "--print-to", pdf},
         1,
         {"kirvo-host: --set nada=1: the form has no control named 'nada'"},
         Left::Old,
         Left::Old},
        {"a clean run", {"--screenshot", picture, "--print-to", pdf}, 0, {}, Left::New, Left::New},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : {pdf, picture})
            std::ofstream(path) << "old";
        const ProgramRun result = host(join(join(logOn(), {"--report", "est03"}), c.arguments));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        std::vector<std::string> lines;
        std::istringstream err(result.err);
        for (std::string line; std::getline(err, line);)
            lines.push_back(line);
        EXPECT_EQ(lines, c.err);
        const auto left = [](const std::string& path) {
            if (!std::filesystem::exists(path))
                return Left::Nothing;
            return readFile(path) == "old" ? Left::Old : Left::New;
        };
        EXPECT_EQ(left(pdf), c.pdf);
        EXPECT_EQ(left(picture), c.picture);
        if (c.pdf == Left::New) {
            EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");
        }
        if (c.picture == Left::New) {
            EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull());
        }
    }
}

// The names of the hidden files in the folder: what writers left beside their files.
std::vector<std::string> hiddenFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind('.', 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What an output path names before the run is never lost to it: a file stays until a whole file of this run
// replaces it, a run that fails before writing leaves it alone, and a folder or anything but a regular file
// is a wrong command line, refused before the run with what it holds untouched.
TEST_F(KirvoHostTest, AnOutputPathLosesNothingTheRunDidNotReplace) {
    const std::string precious = folder.write("precious.txt", "precioso");
    const std::string emptyFolder = folder.file("emptydir");
    const std::string fullFolder = folder.file("fulldir");
    const std::string device = folder.file("device");
    std::filesystem::create_directory(emptyFolder);
    std::filesystem::create_directory(fullFolder);
    folder.write("fulldir/keep.txt", "guardado");
    std::filesystem::create_symlink("/dev/null", device);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;  // the output option's path follows
        std::string path;
        int exitCode;
        std::string error;  // after the option and its path; the whole line when it starts with "kirvo-host: "
    };
    for (const std::string option : {"--print-to", "--preview-to", "--screenshot"}) {
        const Case cases[] = {
            {"a run that fails before writing",
             {"--set", "nada=1"},
             precious,
             1,
             "kirvo-host: --set nada=1: the form has no control named 'nada'"},
            {"an empty folder", {}, emptyFolder, 2, " is a folder; give a file name"},
            {"a folder with files", {}, fullFolder, 2, " is a folder; give a file name"},
            {"a link to a device", {}, device, 2, " is not a regular file"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(option + " " + c.name);
            const ProgramRun result =
                host(join(join(join(logOn(), {"--report", "est03"}), c.arguments), {option, c.path}));
            EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
            const std::string error =
                c.error.rfind("kirvo-host: ", 0) == 0 ? c.error : "kirvo-host: " + option + " " + c.path + c.error;
            EXPECT_EQ(hostLine(result.err), error) << result.err;
            EXPECT_TRUE(readFile(precious) == "precioso");
            EXPECT_TRUE(std::filesystem::is_directory(emptyFolder));
            EXPECT_EQ(readFile(fullFolder + "/keep.txt"), "guardado");
            EXPECT_TRUE(std::filesystem::is_symlink(device));
            EXPECT_EQ(hiddenFiles(folder.path()), std::vector<std::string>{});
        }
        // A run that writes the file replaces it whole.
        SCOPED_TRACE(option + " replaced");
        const ProgramRun result = host(join(logOn(), {"--report", "est03", option, precious}));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string written = readFile(precious);
        EXPECT_EQ(written.substr(0, 4), option == "--print-to" ? "%PDF" : "\x89PNG");
        folder.write("precious.txt", "precioso");
    }
}

// A disk that fills while a picture is saved (a file-size limit here, "File too large"): the run ends with 1
// and the reason, and the name holds what it held before, never a truncated picture; nothing is left beside.
TEST_F(KirvoHostTest, APictureThatCannotBeSavedWholeEndsTheRunAndLeavesNoFile) {
    const std::string picture = folder.file("tela.png");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {"the report form",
         {"--report", "est03", "--screenshot", picture},
         "kirvo-host: --screenshot " + picture + ": cannot write the screenshot " + picture + ": File too large"},
        {"the preview window",
         {"--report", "est03", "--preview-to", picture},
         "kirvo-host: --preview-to " + picture +
             ": the form showed the message \"Não foi possível gravar o arquivo \"" + picture + "\": File too large\""},
        {"the main window",
         {"--screenshot", picture},
         "kirvo-host: cannot write the screenshot " + picture + ": File too large"},
    };
    for (const Case& c : cases)
        for (const bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", over an earlier file" : ""));
            std::filesystem::remove(picture);
            if (before)
                folder.write("tela.png", "anterior");
            ProgramRun result;
            {
                const testsupport::FileSizeLimit fullDisk(kPictureLimit);
                result = host(join(logOn(), c.arguments));
            }
            EXPECT_EQ(result.exitCode, 1) << result.err;
            EXPECT_EQ(hostLine(result.err), c.error) << result.err;
            EXPECT_EQ(std::filesystem::exists(picture), before);
            if (before) {
                EXPECT_TRUE(readFile(picture) == "anterior");
            }
            EXPECT_EQ(hiddenFiles(folder.path()), std::vector<std::string>{});
        }
}

// A print killed while it writes (here by the signal of a file-size limit, as under `ulimit -f`) leaves its
// partial file beside the PDF. The next print in that folder removes it and says so, and leaves alone the
// one a running writer is still writing.
TEST_F(KirvoHostTest, ThePartialFileOfAKilledPrintIsRemovedByTheNextPrintWhichSaysSo) {
    const std::string pdf = folder.file("est03.pdf");
    ProgramRun killed;
    {
        const testsupport::FileSizeLimit fullDisk(kPictureLimit);
        std::signal(SIGXFSZ, SIG_DFL);
        killed = host(join(logOn(), {"--report", "est03", "--print-to", pdf}));
    }
    ASSERT_EQ(killed.exitCode, 128 + SIGXFSZ) << killed.err;
    const std::vector<std::string> left = hiddenFiles(folder.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".est03.pdf.partial-", 0), 0u) << left[0];
    EXPECT_FALSE(std::filesystem::exists(pdf));
    const std::string running = core::partialFilePath(folder.file("outro.pdf"), core::kPartialTag);
    std::ofstream(running) << "sendo escrito";

    const ProgramRun next = host(join(logOn(), {"--report", "est03", "--print-to", pdf}));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.err.find("kirvo-host: warning: --print-to " + pdf + ": the form showed the message \"" +
                            report::ReportOutput::kOrphansRemoved + "\r\n" + folder.file(left[0]) + "\""),
              std::string::npos)
        << next.err;
    EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(hiddenFiles(folder.path()), std::vector<std::string>{running.substr(running.rfind('/') + 1)});
}

// Each check box of both report forms takes the script's clicks, on, off and on again, in the middle of the
// row a person sees; the script reads every box back after clicking it.
TEST_F(KirvoHostTest, EveryCheckBoxOfBothFormsIsReadBackAfterItIsSet) {
    struct Case {
        const char* report;
        const char* name;
        std::vector<std::string> before;  // settings that make the box usable
    };
    const Case cases[] = {
        {"est03", "ckbMixProduto", {}},
        {"est03", "chkTendal", {}},
        {"est03", "chkDesossa", {}},
        {"est03", "chkMiudos", {}},
        {"est03", "chkSubProduto", {}},
        {"est03", "ckbDataBase", {}},
        {"est03", "Chk_Periodo", {}},
        {"est03", "chk_dataEmbalagem", {}},
        {"est03", "chkListarSomenteCaixasDisponivel", {}},
        {"est03", "chkAgruparEnderecadas", {"rgTipoRelatorio=0"}},
        {"r200", "ckbMixProduto", {}},
        {"r200", "ckbTendal", {}},
        {"r200", "ckbDesossa", {}},
        {"r200", "ckbMiudos", {}},
        {"r200", "ckbSubProduto", {}},
        {"r200", "ckbDataBase", {}},
        {"r200", "ckbDataAbate", {}},
        {"r200", "ckbDataProducao", {}},
        {"r200", "ckbListarSomenteCaixasDisponivel", {}},
        {"r200", "ckbListarCaixaProducaoBloqueda", {}},
        {"r200", "ckbAgruparEnderecadas", {"rgOpcaoRelatorio=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.name);
        std::vector<std::string> arguments = join(logOn(), {"--report", c.report});
        for (const std::string& setting : c.before)
            arguments = join(arguments, {"--set", setting});
        // On, off and on again: each click must change the box.
        for (const char* value : {"1", "0", "1"})
            arguments = join(arguments, {"--set", std::string(c.name) + "=" + value});
        const ProgramRun result = host(arguments, {{"KIRVO_ROLE_PASSWORD", db.rolePassword()}});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(hostLine(result.err), "") << result.err;
    }
}

TEST_F(KirvoHostTest, TheR200ScreenOpensFromItsOwnConnectionAndCanBeSaved) {
    const std::string picture = folder.path() + "/r200.png";
    const ProgramRun result = host(join(logOn(), {"--report", "r200", "--modal", "--set", "ckbMixProduto=1", "--set",
                                                  "rgOpcaoRelatorio=0", "--screenshot", picture}),
                                   {{"KIRVO_ROLE_PASSWORD", db.rolePassword()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(QString::fromStdString(picture));
    EXPECT_EQ(image.size(), QSize(597, 665));

    // traceplugin enables its role with the deployment's password: without one the report cannot open.
    const ProgramRun refused = host(join(logOn(), {"--report", "r200", "--modal"}),
                                    {{"KIRVO_ROLE_PASSWORD", ""}, {"KIRVO_SETTINGS", folder.path() + "/none"}});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The role password is not configured"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find(db.password()), std::string::npos);
}

// The company goes to the host's session, to stockplugin's session rows and to traceplugin's parameter
// text: a value that is no whole company code is a wrong command line, before anything runs.
TEST_F(KirvoHostTest, ACompanyThatIsNoWholeCompanyCodeIsAWrongCommandLine) {
    struct Case {
        std::string company;
        bool accepted;
    };
    const Case cases[] = {
        {"1,5", false}, {"1.5", false}, {"1e12", false}, {"3000000000", false},
        {"-1", true},   {"abc", false}, {"", false},     {"2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--company '" + c.company + "'");
        const ProgramRun result = host(join(logOn(), {"--company", c.company, "--report", "r200", "--modal"}),
                                       {{"KIRVO_ROLE_PASSWORD", db.rolePassword()}});
        EXPECT_EQ(result.exitCode, c.accepted ? 0 : 2) << result.err;
        EXPECT_EQ(hostLine(result.err),
                  c.accepted ? "" : "kirvo-host: --company takes a whole company code, not '" + c.company + "'")
            << result.err;
        try {
            EXPECT_EQ(host::HostOptions::parse({"--database", "d", "--company", c.company}, "s.so").company, c.company);
            EXPECT_TRUE(c.accepted);
        } catch (const host::UsageError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
        }
    }
}

TEST(HostOptions, AWrongCommandLineIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {"no database", {"--report", "est03", "--modal"}, "--database is missing"},
        {"unknown report",
         {"--database", "d", "--report", "r999", "--modal"},
         "unknown report 'r999' (known: est03, r200)"},
        {"r200 without its plug-in",
         {"--database", "d", "--report", "r200", "--modal"},
         "--report r200 needs --trace-plugin"},
        {"mode without report", {"--database", "d", "--modeless"}, "--modal and --modeless go with --report"},
        {"two modes",
         {"--database", "d", "--report", "est03", "--modal", "--modeless"},
         "give --modal or --modeless once"},
        {"value missing", {"--database"}, "--database needs a value"},
        {"unknown argument", {"--database", "d", "--fast"}, "unknown argument '--fast'"},
        {"setting without a report", {"--database", "d", "--set", "edLinha=1"}, "--set goes with --report"},
        {"setting without a value",
         {"--database", "d", "--report", "est03", "--modal", "--set", "edLinha"},
         "--set takes NAME=VALUE, not 'edLinha'"},
        {"print without a report",
         {"--database", "d", "--print-to", "a.pdf"},
         "--print-to and --preview-to go with --report"},
        {"preview without a report",
         {"--database", "d", "--preview-to", "a.png"},
         "--print-to and --preview-to go with --report"},
        {"print without a file",
         {"--database", "d", "--report", "est03", "--modal", "--print-to"},
         "--print-to needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            host::HostOptions::parse(c.arguments, "stockplugin.so");
            ADD_FAILURE() << "accepted";
        } catch (const host::UsageError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    const host::HostOptions options = host::HostOptions::parse(
        {"--database", "d", "--user", "U", "--language", "2", "--company", "5", "--report", "est03", "--modeless"},
        "stockplugin.so");
    EXPECT_EQ(options.plugin, "stockplugin.so");
    EXPECT_EQ(options.language, "2");
    EXPECT_EQ(options.company, "5");
    EXPECT_EQ(options.report, "est03");
    EXPECT_FALSE(options.modal);
    // Without a mode the form opens modal, as from the host's menu.
    EXPECT_TRUE(
        host::HostOptions::parse({"--database", "d", "--report", "r200", "--trace-plugin", "t.so"}, "s.so").modal);
}

}  // namespace
