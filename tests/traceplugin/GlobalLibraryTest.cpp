// The connection holder: its daily log file, the offline switch and the second connection's parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"
#include "traceplugin/TGlobal_Library.h"

using traceplugin::TGlobal_Library;

namespace {

// Reads the file in binary mode, so the CR LF line ends and the 8-bit characters are compared byte
// for byte with the expected text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveLogTest : public ::testing::Test {
protected:
    // Pointing executableFolder at the scratch folder puts every log under its LogPDV subfolder.
    // The clock lambda reads now at each call, so a test can move the log to another day just by
    // changing now.
    SaveLogTest() {
        holder.executableFolder = folder.path();
        holder.clock = [this] { return now; };
    }
    std::string log(const std::string& name) const { return fileText(folder.path() + "/LogPDV/" + name); }

    testsupport::ScratchFolder folder;
    TGlobal_Library holder;
    // The log file's suffix is the two-digit year, month and day taken from now, as the expected
    // file names in the tests show.
    core::TDateTime now = core::EncodeDate(2024, 10, 25) + core::EncodeTime(10, 11, 12, 0);
};

// The cases show the rule. A message holding INICIO is written bare with one CR LF, and one
// holding FIM is written bare with an extra empty line. Any other message gets a date and time
// prefix. INICIO is tested before FIM, and the match is case-sensitive, so a lower-case fim gets
// the prefix.
TEST_F(SaveLogTest, EachMessageGetsTheLineItsWordsAskFor) {
    struct Case {
        const char* msg;
        const char* written;
    };
    const Case cases[] = {
        {"Processo INICIO", "Processo INICIO\r\n"},
        {"Processo FIM", "Processo FIM\r\n\r\n"},
        {"CONFIMADO", "CONFIMADO\r\n\r\n"},  // FIM inside a longer word counts too
        {"INICIO antes do FIM", "INICIO antes do FIM\r\n"},
        {"fim em minúsculas", "25/10/2024 10:11:12 - fim em minúsculas\r\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        // An empty name writes to the Notificacoes_ file, so all five messages land in one file in
        // call order.
        holder.SaveLog(c.msg, "");
        expected += c.written;
    }
    // 8-bit text in the Windows code page: "ú" is one byte.
    std::string cp1252 = expected;
    const std::string u = "\xC3\xBA";
    // Only the first ú is replaced; the expected text holds exactly one, from the last case.
    cp1252.replace(cp1252.find(u), u.size(), "\xFA");
    EXPECT_EQ(log("Notificacoes_241025.txt"), cp1252);
}

TEST_F(SaveLogTest, OneFilePerDayAndNameAppendedNeverTruncated) {
    holder.SaveLog("primeiro", "Caixa_");
    holder.SaveLog("segundo", "Caixa_");
    // One unit of TDateTime is a day, so the third message goes to the next day's file. The first
    // two messages share one file, appended in order.
    now += 1;
    holder.SaveLog("terceiro", "Caixa_");
    EXPECT_EQ(log("Caixa_241025.txt"), "25/10/2024 10:11:12 - primeiro\r\n25/10/2024 10:11:12 - segundo\r\n");
    EXPECT_EQ(log("Caixa_241026.txt"), "26/10/2024 10:11:12 - terceiro\r\n");
}

// Names holding a slash, a backslash or .. throw core::Exception before anything is written, and
// the exists check confirms no file appeared.
TEST_F(SaveLogTest, ANameThatLeavesTheFolderIsRefusedAndAMissingFolderWritesNothing) {
    for (const char* name : {"../fora_", "sub/arquivo_", "a\\b_", ".."})
        EXPECT_THROW(holder.SaveLog("x", name), core::Exception) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/fora_241025.txt"));

    // A folder that cannot be created (a file stands in its way): nothing is written, no error.
    folder.write("bloqueio/LogPDV", "not a folder");
    // A plain file named LogPDV already sits in bloqueio, so the log folder cannot be created
    // there and SaveLog returns without throwing.
    holder.executableFolder = folder.path() + "/bloqueio";
    EXPECT_NO_THROW(holder.SaveLog("x", ""));
}

// Each test gets a test database, its role password in the environment and session-preparation
// logging. The main connection's parameters point at that database with default company 3.
class HolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("KIRVO_ROLE_PASSWORD", db.rolePassword());
        testsupport::logSessionPreparation(db);
        core::StringList params;
        params.setValue("SERVER NAME", db.path());
        params.setValue("USER NAME", db.user());
        params.setValue("PASSWORD", db.password());
        params.setValue("DEFAULT COMPANY", "3");
        holder.DBXConnection.setParams(params);
    }

    testsupport::ScopedEnvironment environment;
    testsupport::TestDatabase db;
    TGlobal_Library holder;
};

TEST_F(HolderTest, EveryOpenPreparesTheSessionUnlessOffline) {
    holder.DBXConnection.open();
    // The first open logs two preparations, and the second one carries company 3. The ASSERT stops
    // the test before [1] is read if fewer calls were logged.
    ASSERT_EQ(testsupport::loggedCalls(db).size(), 2u);
    EXPECT_EQ(testsupport::loggedCalls(db)[1].company.toDouble(), 3);
    // SetEmpresa on an open connection prepares the session again with the new company, logging
    // one more call.
    holder.SetEmpresa(8);
    EXPECT_EQ(testsupport::loggedCalls(db).back().company.toDouble(), 8);

    holder.DBXConnection.close();
    holder.setEPDVOFFLine(true);
    holder.DBXConnection.open();
    EXPECT_TRUE(holder.DBXConnection.connected());
    // The count stays at three: two from the first open and one from SetEmpresa. Opening while
    // offline connects but prepares nothing.
    EXPECT_EQ(testsupport::loggedCalls(db).size(), 3u);
}

// SQLconectionThreads copies the main connection's parameters, server and company included, and
// sets EnableBCD to False.
TEST_F(HolderTest, TheSecondConnectionTakesTheFirstOnesParametersWithoutBCD) {
    EXPECT_FALSE(holder.SQLconectionThreads.connected());
    holder.SQLconectionThreads.open();
    EXPECT_TRUE(holder.SQLconectionThreads.connected());
    EXPECT_EQ(holder.SQLconectionThreads.params().value("SERVER NAME"), db.path());
    EXPECT_EQ(holder.SQLconectionThreads.params().value("DEFAULT COMPANY"), "3");
    EXPECT_EQ(holder.SQLconectionThreads.params().value("EnableBCD"), "False");
    // Bound to no event: opening it prepared nothing.
    EXPECT_TRUE(testsupport::loggedCalls(db).empty());
    // Calling the after-connect handler by hand prepares the session with the copied company 3.
    holder.SQLconectionThreadsAfterConnect(holder.SQLconectionThreads);
    EXPECT_EQ(testsupport::loggedCalls(db).back().company.toDouble(), 3);
}

}  // namespace
