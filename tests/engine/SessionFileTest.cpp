// What a session says when its database file goes away under it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/EngineScratch.h"

namespace {

class SessionFileTest : public EngineScratch {};

// Removing the file while owner() still holds it open means the insert fails on a file that no
// longer exists, and the expected message names that file rather than calling the database
// read-only.
TEST_F(SessionFileTest, AFileDeletedWhileOpenIsNamedInsteadOfCalledReadOnly) {
    run("CREATE TABLE KIRVO.T (A NUMBER)");
    std::filesystem::remove(path());
    // The expected path is built from the canonical parent directory, so a scratch directory
    // reached through a symbolic link still compares equal.
    EXPECT_EQ(error("INSERT INTO KIRVO.T (A) VALUES (1)"),
              "The database file " + std::filesystem::canonical(std::filesystem::path(path()).parent_path()).string() +
                  "/scratch.db was deleted or moved while it was open");
}

TEST_F(SessionFileTest, ANewDatabaseFileIsItsOwnersOnly) {
    // Masking with perms::all drops the special bits, so any group or other bit, or a missing
    // owner bit, fails the check.
    EXPECT_EQ(std::filesystem::status(path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
