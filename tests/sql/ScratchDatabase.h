#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sql/engine/Session.h"

// A database file of its own for one test, opened by its owner session (the host's side), removed afterwards.
class ScratchDatabase : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(testing::TempDir()) /
                (std::string("kirvo_sql_") + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name() +
                 ".db");
        std::filesystem::remove(path_);
        owner_ = sql::engine::Session::openAsOwner(path_.string(), true);
    }

    void TearDown() override {
        owner_.reset();
        std::filesystem::remove(path_);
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
    std::filesystem::path path_;
    std::unique_ptr<sql::engine::Session> owner_;
};
