// kirvo-db: the embedded database's tool.
//   kirvo-db create DB                      a new file with the empty host schema
//   kirvo-db demo DB [--labels N]           a new file with the demo data set, and DB.settings
//   kirvo-db sql DB [--user U [--password P] [--role]]
//                                           runs the statements of standard input in one session; --role
//                                           enables the role KIRVO_USER first, as kirvo-host does
//   kirvo-db users DB add|passwd NAME [--role]
//                                           a user's (or a role's) password, read from standard input
// Passwords are never taken from the command line except --password of sql, meant for scripts; without
// it the password comes from KIRVO_PASSWORD. The role password of create comes from KIRVO_ROLE_PASSWORD
// or standard input; that of sql --role from KIRVO_ROLE_PASSWORD or the "ROLE PASSWORD" line of the
// settings file KIRVO_SETTINGS names, or else of DB.settings (which demo writes).

#include "host/demo/DemoBuilder.h"
#include "host/schema/HostSchema.h"
#include "host/schema/StatementScript.h"
#include "host/tools/DatabaseSettings.h"
#include "host/tools/NewDatabaseFiles.h"
#include "hostdb/RolePassword.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/OracleFormat.h"
#include "platform/sql/engine/Session.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sql::engine::Catalog;
using sql::engine::Session;

const char* const kUsage =
    "usage: kirvo-db create DB\n"
    "       kirvo-db demo DB [--labels N]\n"
    "       kirvo-db sql DB [--user USER [--password PASSWORD] [--role]]   (statements on standard input, separated "
    "by lines holding only \"/\"; --role: the role KIRVO_USER, password from KIRVO_ROLE_PASSWORD or the settings "
    "file, by default DB.settings)\n"
    "       kirvo-db users DB add|passwd NAME [--role]          (password on standard input)\n";

// A wrong command line: the message and the usage go to standard error, exit status 2.
class UsageError : public core::Exception {
public:
    using core::Exception::Exception;
};

// The words after the subcommand: positional words and --name value options.
class Arguments {
public:
    Arguments(int argc, char** argv, int first, const std::vector<std::string>& valueOptions,
              const std::vector<std::string>& flags) {
        for (int i = first; i < argc; ++i) {
            const std::string word = argv[i];
            if (std::find(valueOptions.begin(), valueOptions.end(), word) != valueOptions.end()) {
                if (i + 1 >= argc)
                    throw UsageError("the option " + word + " needs a value");
                options_.emplace_back(word, argv[++i]);
            } else if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
                options_.emplace_back(word, "");
            } else if (word.rfind("--", 0) == 0) {
                throw UsageError("unknown option " + word);
            } else {
                positional_.push_back(word);
            }
        }
    }

    const std::vector<std::string>& positional() const { return positional_; }
    std::optional<std::string> option(const std::string& name) const {
        for (const auto& [key, value] : options_) {
            if (key == name)
                return value;
        }
        return std::nullopt;
    }
    bool flag(const std::string& name) const { return option(name).has_value(); }

    void expectPositional(size_t count) const {
        if (positional_.size() != count)
            throw UsageError("wrong number of arguments");
    }

private:
    std::vector<std::string> positional_;
    std::vector<std::pair<std::string, std::string>> options_;
};

// Echo off while a password is typed at a terminal; restored whatever happens.
class HiddenInput {
public:
    HiddenInput() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~HiddenInput() {
        if (!active_)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        std::cerr << '\n';
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

// One line of standard input, the password; an empty one is refused.
std::string readPassword(const std::string& prompt) {
    if (isatty(STDIN_FILENO))
        std::cerr << prompt << ": " << std::flush;
    std::string line;
    {
        HiddenInput hidden;
        std::getline(std::cin, line);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty())
        throw core::Exception("No password given: write it as one line on standard input");
    return line;
}

void requireDatabase(const std::string& path) {
    if (!std::filesystem::is_regular_file(path))
        throw core::Exception("There is no database file " + path);
}

bool isDateType(const std::string& declaredType) {
    const std::string type = core::UpperCaseAscii(declaredType);
    return type.rfind("DATE", 0) == 0 || type.rfind("TIMESTAMP", 0) == 0;
}

// A value as the host's database writes it: numbers without exponent or trailing zeros and with a full
// stop, dates as dd/mm/yyyy hh:nn:ss, NULL as nothing.
std::string cellText(const sql::engine::Cursor& cursor, int column, bool dateColumn) {
    const core::Variant value = cursor.value(column);
    switch (value.type()) {
    case core::varNull:
    case core::varEmpty:
        return "";
    case core::varInt64:
        if (dateColumn)
            return sql::engine::oracle::formatDate(static_cast<double>(value.toInt64()), "DD/MM/YYYY HH24:MI:SS");
        return sql::engine::oracle::numberText(value.toInt64());
    case core::varDouble:
        if (dateColumn)
            return sql::engine::oracle::formatDate(value.toDouble(), "DD/MM/YYYY HH24:MI:SS");
        return sql::engine::oracle::numberText(value.toDouble());
    case core::varBytes:
        return "<BLOB " + std::to_string(value.bytesValue().size()) + " bytes>";
    default:
        return value.toString();
    }
}

void printRows(sql::engine::Cursor& cursor) {
    const int columns = cursor.columnCount();
    std::vector<bool> dateColumn(static_cast<size_t>(columns));
    std::string header;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            header += '\t';
        header += cursor.columnName(c);
        dateColumn[static_cast<size_t>(c)] = isDateType(cursor.declaredType(c));
    }
    std::cout << header << '\n';
    while (cursor.next()) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                row += '\t';
            row += cellText(cursor, c, dateColumn[static_cast<size_t>(c)]);
        }
        std::cout << row << '\n';
    }
}

// The next run in a folder cleans up after one that was killed, and says so.
void reportOrphansRemoved(const host::NewDatabaseFiles& files) {
    for (const std::string& path : files.orphansRemoved())
        std::cerr << "kirvo-db: removed " << path << ", left by an interrupted run\n";
}

int runCreate(const Arguments& args) {
    args.expectPositional(1);
    const std::string& path = args.positional()[0];
    host::NewDatabaseFiles files(path, false);
    reportOrphansRemoved(files);
    const char* fromEnvironment = std::getenv("KIRVO_ROLE_PASSWORD");
    const std::string rolePassword = fromEnvironment && *fromEnvironment
                                         ? std::string(fromEnvironment)
                                         : readPassword("Password of the role KIRVO_USER");
    try {
        host::HostSchema::create(files.buildPath(), rolePassword);
    } catch (const core::Exception& e) {
        throw core::Exception("Cannot create the database " + path + ": " + e.message());
    }
    files.putInPlace();
    return 0;
}

// NAME=VALUE lines, the demo host's connection settings.
std::string settingsText(const std::string& databasePath, const host::DemoSettings& settings) {
    std::ostringstream text;
    text << "USER NAME=" << settings.user << '\n'
         << "PASSWORD=" << settings.password << '\n'
         << "ROLE PASSWORD=" << settings.rolePassword << '\n'
         << "SERVER NAME=" << std::filesystem::absolute(databasePath).string() << '\n';
    return text.str();
}

// The settings file holds the database's full path on one line: a line break or another control character
// in it (the working folder's included) would split or spoil that line.
void requireOneLinePath(const std::string& databasePath) {
    const std::string full = std::filesystem::absolute(databasePath).string();
    if (std::any_of(full.begin(), full.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw UsageError(
            "the database path holds a control character (a line break, a tab, ...); the settings "
            "file keeps it on one line");
}

int runDemo(const Arguments& args) {
    args.expectPositional(1);
    const std::string& path = args.positional()[0];
    requireOneLinePath(path);
    host::DemoOptions options;
    if (const auto labels = args.option("--labels")) {
        int64_t count = 0;
        if (!core::TryStrToInt(*labels, count) || count < 0 || count > 100'000'000) {
            throw UsageError("--labels needs a whole number from 0 to 100000000");
        }
        options.labels = static_cast<int>(count);
    }
    host::NewDatabaseFiles files(path, true);
    reportOrphansRemoved(files);
    host::DemoSettings settings;
    try {
        settings = host::buildDemo(files.buildPath(), options);
    } catch (const core::Exception& e) {
        throw core::Exception("Cannot create the database " + path + ": " + e.message());
    }
    files.writeSettings(settingsText(path, settings));
    files.putInPlace();
    return 0;
}

// The statements of standard input, each query's rows printed.
void runStatements(Session& session) {
    const std::string script{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    for (const std::string& statement : host::splitStatements(script)) {
        std::unique_ptr<sql::engine::Cursor> cursor = session.execute(statement);
        if (cursor->columnCount() > 0)
            printRows(*cursor);
        std::cout.flush();
    }
}

int runSql(const Arguments& args) {
    args.expectPositional(1);
    const std::string& path = args.positional()[0];
    requireDatabase(path);
    std::unique_ptr<Session> session;
    if (const auto user = args.option("--user")) {
        std::optional<std::string> password = args.option("--password");
        if (!password) {
            const char* fromEnvironment = std::getenv("KIRVO_PASSWORD");
            if (!fromEnvironment)
                throw UsageError("--user needs a password: --password or the environment variable KIRVO_PASSWORD");
            password = fromEnvironment;
        }
        session = Session::open(path, *user, *password);
        if (!args.flag("--role")) {
            // A user's session without the role reaches none of the host's objects, its routine that sets
            // the formats among them: it keeps the engine's own formats.
            runStatements(*session);
            return 0;
        }
        host::pointAtDatabaseSettings(path);
        session->execute(hostdb::setRoleStatement(hostdb::rolePassword()));
    } else {
        if (args.option("--password"))
            throw UsageError("--password goes with --user");
        if (args.flag("--role"))
            throw UsageError("--role goes with --user");
        session = Session::openAsOwner(path, false, host::HostSchema::kOwner);
    }
    // As the host's log-on does: statements read and write numbers and dates in the session's formats.
    session->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    runStatements(*session);
    return 0;
}

int runUsers(const Arguments& args) {
    args.expectPositional(3);
    const std::string& path = args.positional()[0];
    const std::string& action = args.positional()[1];
    const std::string name = core::UpperCaseAscii(args.positional()[2]);
    if (action != "add" && action != "passwd")
        throw UsageError("users takes add or passwd, not " + action);
    requireDatabase(path);
    std::unique_ptr<Session> owner = Session::openAsOwner(path, false, host::HostSchema::kOwner);

    if (args.flag("--role")) {
        Catalog::setRolePassword(*owner, name, readPassword("Password of the role " + name));
        return 0;
    }
    const std::vector<std::string> users = Catalog::users(*owner);
    const bool exists = std::find(users.begin(), users.end(), name) != users.end();
    if (action == "add" && exists)
        throw core::Exception("The user " + name + " exists already");
    if (action == "passwd" && !exists)
        throw core::Exception("There is no user " + name);
    Catalog::setUserPassword(*owner, name, readPassword("Password of " + name));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    try {
        if (command == "create")
            return runCreate(Arguments(argc, argv, 2, {}, {}));
        if (command == "demo")
            return runDemo(Arguments(argc, argv, 2, {"--labels"}, {}));
        if (command == "sql")
            return runSql(Arguments(argc, argv, 2, {"--user", "--password"}, {"--role"}));
        if (command == "users")
            return runUsers(Arguments(argc, argv, 2, {}, {"--role"}));
        throw UsageError("unknown command " + command);
    } catch (const UsageError& e) {
        std::cerr << "kirvo-db: " << e.message() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << e.what() << '\n';
        return 1;
    }
}
