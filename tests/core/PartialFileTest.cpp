// Files written beside their final name: put in place whole or not at all, and the ones a killed run
// left behind told apart from the ones still being written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// Returns the whole file, or "<missing>" when it cannot be opened, so a missing file never equals
// expected text.
std::string slurp(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

// The ASSERT ends only this helper on failure; the calling test goes on. The text is written
// without its terminating null.
void put(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
}

// The number of a process that has ended.
pid_t endedProcess() {
    // The child exits at once and the parent reaps it, so the returned number belongs to a process
    // that no longer exists.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class PartialFileTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const {
        return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    // Hidden entries are listed too, because the in-progress files start with '.' and would be
    // missed otherwise.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            names.push_back(name.toStdString());
        return names;
    }

    // QTemporaryDir removes the folder and its contents when the test ends.
    QTemporaryDir folder;
};

// The in-progress file is a hidden sibling in the target's folder, named after the target and this
// process. Dropping it without commit removes it and leaves the target alone; commit replaces the
// target.
TEST_F(PartialFileTest, TheTargetChangesOnlyOnCommitAndAnUncommittedFileGoes) {
    const std::string target = file("relatorio.pdf");
    put(target, "anterior");
    {
        core::PartialFile partial(target, core::kPartialTag);
        put(partial.path(), "meio");
        EXPECT_EQ(slurp(target), "anterior");
        EXPECT_EQ(partial.path().rfind(file(".relatorio.pdf.partial-" + std::to_string(::getpid()) + "-"), 0), 0u)
            << partial.path();
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"relatorio.pdf"});
    {
        core::PartialFile partial(target, core::kPartialTag);
        put(partial.path(), "novo");
        partial.commit();
    }
    EXPECT_EQ(slurp(target), "novo");
    EXPECT_EQ(entries(), std::vector<std::string>{"relatorio.pdf"});

    // A commit that cannot rename says why and keeps what was written.
    core::PartialFile partial(file("nada/x.pdf"), core::kPartialTag);
    try {
        partial.commit();
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "No such file or directory");
    }
}

TEST_F(PartialFileTest, OnlyTheFilesOfEndedRunsAreRemoved) {
    // Three kinds of name are made: one for a process that has ended, one for this running process
    // and one with this process's number.
    const std::string ended = std::to_string(endedProcess());
    // This is the name this live process would use, so it has to survive the clean-up.
    const std::string running = core::partialFilePath(file("vivo.xlsx"), core::kPartialTag);
    const std::string self = std::to_string(::getpid());
    struct Case {
        const char* why;
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"its process has ended", ".a.xlsx.partial-" + ended + "-123-0badf00d", true},
        {"a database's journal, its process ended", ".big.db.partial-" + ended + "-123-0badf00d-journal", true},
        {"its number now belongs to a process that started later", ".b.pdf.partial-" + self + "-1-0badf00d", true},
        {"its process is still writing it", running.substr(running.rfind('/') + 1), false},
        {"another tool's file", ".a.db.building-" + ended + "-123-0badf00d", false},
        {"not hidden", "a.xlsx.partial-" + ended + "-123-0badf00d", false},
        {"the user's own file", ".a.xlsx.partial-notes", false},
        {"a companion that is no database's", ".a.xlsx.partial-" + ended + "-123-0badf00d-old", false},
    };
    // Every case gets a one-byte file before the clean-up runs.
    for (const Case& c : cases)
        put(file(c.name), "x");
    const std::vector<std::string> removed =
        core::removeOrphanedPartialFiles(folder.path().toStdString(), core::kPartialTag);
    const std::vector<std::string> left = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Removed paths come back in full, while the folder listing holds bare names; each case is
        // matched in its own form.
        EXPECT_EQ(std::count(removed.begin(), removed.end(), file(c.name)), c.removed ? 1 : 0);
        EXPECT_EQ(std::count(left.begin(), left.end(), c.name), c.removed ? 0 : 1);
    }
    // Exactly the three cases marked removed go, and nothing else.
    EXPECT_EQ(removed.size(), 3u);
}

// Bytes put in place as a file: a failed write (a full disk; a file-size limit here) says why and leaves what
// the name held, with nothing beside it; a written file keeps the permissions of the one it replaced, and a
// link keeps pointing at the new file.
TEST_F(PartialFileTest, ReplaceFileWithPutsAWholeFileInPlaceOrLeavesWhatWasThere) {
    const std::string target = file("tela.png");
    put(target, "anterior");
    // The target is limited to owner read and write, so the test can check that a replacement
    // keeps those permissions.
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(target), QFile::ReadOwner | QFile::WriteOwner));
    try {
        // A 4-byte size limit holds while fullDisk lives, so the longer write fails with "File too
        // large".
        const testsupport::FileSizeLimit fullDisk(4);
        core::replaceFileWith(target, "um arquivo maior que o disco");
        ADD_FAILURE() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "File too large");
    }
    EXPECT_EQ(slurp(target), "anterior");
    EXPECT_EQ(entries(), std::vector<std::string>{"tela.png"});

    core::replaceFileWith(target, "novo");
    EXPECT_EQ(slurp(target), "novo");
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Writing through a symlink replaces the file it points to and leaves the link as a link.
    const std::string link = file("ultima.png");
    ASSERT_TRUE(QFile::link(QString::fromStdString(target), QString::fromStdString(link)));
    core::replaceFileWith(link, "pelo link");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    EXPECT_EQ(slurp(target), "pelo link");
    EXPECT_EQ(entries(), (std::vector<std::string>{"tela.png", "ultima.png"}));
}

}  // namespace
