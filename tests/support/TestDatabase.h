#pragma once

#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/sql/engine/Session.h"
#include "tests/support/ScratchFolder.h"

namespace testsupport {

// SET ROLE KIRVO_USER with the role's password, as the host does on a user's session before a plug-in
// adopts it (a test database's or a demo database's session).
void enableRole(sql::engine::Session& session, const std::string& rolePassword);

// A fresh host database for one test, in a temporary folder removed at the end: the host schema, the
// role KIRVO_USER with a password (the host's schemas are granted to it), a test user with a password
// (allowed to see no company until a test says so) and the clock pinned: SYSDATE reads now() plus the whole
// seconds the test has run so far.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The pinned moment: 17/01/2024 10:00:00, far from midnight so that TRUNC(SYSDATE) stays put.
    static core::TDateTime now();

    const std::string& path() const { return path_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    const std::string& rolePassword() const { return rolePassword_; }

    // The schema owner's session (user KIRVO), clock pinned.
    sql::engine::Session& owner() { return *owner_; }
    // A new session of the test user on the same file, clock pinned, with the role KIRVO_USER enabled as
    // the host enables it before a plug-in adopts the session.
    std::unique_ptr<sql::engine::Session> connect() const;
    // The same without the role: it reaches none of the host's objects.
    std::unique_ptr<sql::engine::Session> connectWithoutRole() const;
    // Makes a session's SYSDATE read the pinned moment.
    static void pinClock(sql::engine::Session& session);

    // Fixture rows, written by the owner: INSERT INTO table (names) VALUES (values).
    void insert(const std::string& table, const sql::engine::Params& columns);
    void addCompany(int code, const std::string& name);
    // Lets a user (the test user when empty) see a company through KIRVO.PERMISSAO_EMPRESA.
    void allowCompany(int code, const std::string& user = "");

private:
    ScratchFolder folder_;
    std::string path_;
    std::string user_ = "TESTE";
    std::string password_ = "senha-de-teste";
    std::string rolePassword_ = "senha-do-papel";
    std::unique_ptr<sql::engine::Session> owner_;
};

}  // namespace testsupport
