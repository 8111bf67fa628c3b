// Where the role password comes from, what is refused, and that no error shows it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "hostdb/RolePassword.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/ScratchFolder.h"

using namespace hostdb;

namespace {

// The secret holds a colon and a semicolon, and every error case below checks that this text never
// shows up in the message.
const std::string secret = "s3gredo:do;papel";

// Each case sets or unsets the environment variable and writes or omits the settings file with the
// given mode. It then either compares the returned password, or checks that the error names both
// the reason and the file path but never the secret.
TEST(RolePassword, ComesFromTheEnvironmentOrAnOwnerOnlySettingsFile) {
    struct Case {
        const char* name;
        std::optional<std::string> environment;  // KIRVO_ROLE_PASSWORD
        std::optional<std::string> settings;     // the settings file's text, in the file KIRVO_SETTINGS names
        // Permission bits given to the written file: 0600 lets only the owner read and write,
        // while 0640 and 0604 add read for the group or for others and must be refused.
        unsigned mode;
        std::string password;  // expected, or empty when an error is expected
        std::string error;     // part of the error
    };
    const Case cases[] = {
        {"environment first", secret, "ROLE PASSWORD=other\n", 0600, secret, ""},
        {"empty environment reads the file", "", "USER NAME=DEMO\nROLE PASSWORD=" + secret + "\n", 0600, secret, ""},
        {"file with CR LF lines", std::nullopt, "PASSWORD=x\r\nROLE PASSWORD=" + secret + "\r\n", 0600, secret, ""},
        // A desktop editor's byte-order mark once hid the first line.
        {"file starting with a UTF-8 byte-order mark", std::nullopt, "\xEF\xBB\xBFROLE PASSWORD=" + secret + "\n", 0600,
         secret, ""},
        {"file readable by the group", std::nullopt, "ROLE PASSWORD=" + secret + "\n", 0640, "",
         "is readable by other users"},
        {"file readable by others", std::nullopt, "ROLE PASSWORD=" + secret + "\n", 0604, "",
         "is readable by other users"},
        {"file without the line", std::nullopt, "USER NAME=DEMO\n", 0600, "", "has no \"ROLE PASSWORD\" line"},
        {"no file", std::nullopt, std::nullopt, 0600, "", "The role password is not configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder folder;
        testsupport::ScopedEnvironment environment;
        if (c.environment)
            environment.set("KIRVO_ROLE_PASSWORD", *c.environment);
        else
            environment.unset("KIRVO_ROLE_PASSWORD");
        // With no settings text no file is written, yet KIRVO_SETTINGS still names a path inside
        // the scratch folder. So the "no file" case points at a path that does not exist, and its
        // error can still be checked for that path.
        const std::string path =
            c.settings ? folder.write("kirvo.settings", *c.settings, c.mode) : folder.path() + "/kirvo.settings";
        environment.set("KIRVO_SETTINGS", path);
        // An empty expected error chooses the success branch; every success case expects the
        // secret, even when the file holds another password or the environment value is empty.
        if (c.error.empty()) {
            EXPECT_EQ(rolePassword(), c.password);
            continue;
        }
        try {
            rolePassword();
            // Reached only when rolePassword returns where an error was expected.
            FAIL() << "no error";
        } catch (const core::Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}

// With both variables unset, the settings path falls back to .config/kirvo/kirvo.settings under
// HOME. HOME points at a scratch folder, and the file is written there without an explicit mode.
TEST(RolePassword, TheDefaultSettingsFileIsInTheUsersConfigFolder) {
    testsupport::ScratchFolder home;
    testsupport::ScopedEnvironment environment;
    environment.unset("KIRVO_ROLE_PASSWORD");
    environment.unset("KIRVO_SETTINGS");
    environment.set("HOME", home.path());
    home.write(".config/kirvo/kirvo.settings", "ROLE PASSWORD=" + secret + "\n");

    EXPECT_EQ(settingsFilePath(), home.path() + "/.config/kirvo/kirvo.settings");
    EXPECT_EQ(rolePassword(), secret);
}

// A double quote or a NUL cannot sit inside the double-quoted identifier, so setRoleStatement must
// throw. Both bad values start with "ab", and the message must not contain it, so no part of the
// refused password is echoed.
TEST(RolePassword, TheStatementQuotesThePasswordAndRefusesWhatCannotBeQuoted) {
    EXPECT_EQ(setRoleStatement(secret), "SET ROLE KIRVO_USER IDENTIFIED BY \"" + secret + "\"");
    // The length constructor keeps the NUL and "cd"; the plain literal would stop at the NUL and
    // give only "ab".
    for (const std::string& bad : {std::string("ab\"cd"), std::string("ab\0cd", 5)}) {
        try {
            setRoleStatement(bad);
            FAIL() << "accepted";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()).find("ab"), std::string::npos) << e.what();
        }
    }
}

// Opening a FIFO for reading once waited for a writer, for ever; a folder or a link is no settings file.
TEST(RolePassword, ASettingsFileThatIsNoRegularFileOfTheUsersIsRefusedAtOnce) {
    // Each case puts a different non-file at the settings path, and the full message is compared
    // exactly, so any change to its wording must be made here too.
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        const char* error;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is not a regular file (a FIFO, socket or device)"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a folder, not a file"},
        {"a link", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "is a symbolic link; give the file itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder folder;
        testsupport::ScopedEnvironment environment;
        environment.unset("KIRVO_ROLE_PASSWORD");
        const std::string path = folder.path() + "/kirvo.settings";
        c.make(path);
        environment.set("KIRVO_SETTINGS", path);
        try {
            rolePassword();
            FAIL() << "no error";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "The settings file " + path + " " + c.error);
        }
    }
}

TEST(RolePassword, ANulInTheSettingsFileIsRefused) {
    testsupport::ScratchFolder folder;
    testsupport::ScopedEnvironment environment;
    environment.unset("KIRVO_ROLE_PASSWORD");
    // A length of 20 keeps the NUL and everything after it in the file text: 14 characters of
    // "ROLE PASSWORD=", then a, b, NUL, c, d and the newline. EXPECT_THROW wraps both calls, so
    // the refusal may come from reading the file or from building the statement.
    environment.set("KIRVO_SETTINGS", folder.write("kirvo.settings", std::string("ROLE PASSWORD=ab\0cd\n", 20)));
    EXPECT_THROW(setRoleStatement(rolePassword()), core::Exception);
}

}  // namespace
