#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sql/engine/Session.h"
#include "tests/support/ScratchFolder.h"

// A database file of its own for one test, opened by its owner session (the host's side), removed afterwards.
// It lives in a scratch folder of the test's own, so test programs run side by side never share a file.
class ScratchDatabase : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<testsupport::ScratchFolder>();
        path_ = folder_->file("scratch.db");
        owner_ = sql::engine::Session::openAsOwner(path_.string(), true);
    }

    void TearDown() override {
        owner_.reset();
        folder_.reset();
    }

    std::string path() const { return path_.string(); }
    sql::engine::Session& owner() { return *owner_; }
    const KirvoHostHandle* hostHandle() const { return owner_->handle(); }

    void run(const std::string& statement) { owner_->execute(statement); }

    // The single value of a one-row, one-column query on the owner's session.
    core::Variant scalar(const std::string& query) {
        auto cursor = owner_->execute(query);
        EXPECT_TRUE(cursor->next()) << query;
        return cursor->value(0);
    }

private:
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    std::filesystem::path path_;
    std::unique_ptr<sql::engine::Session> owner_;
};
