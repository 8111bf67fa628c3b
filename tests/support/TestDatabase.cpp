#include "tests/support/TestDatabase.h"

#include "host/schema/HostSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"

#include <filesystem>

namespace testsupport {

namespace {

// The schema, role and user are built once per test program (password hashing is slow on purpose);
// every test gets its own copy of that file.
class Template {
public:
    Template(const std::string& user, const std::string& password, const std::string& rolePassword)
        : path_(folder_.file("template.db")) {
        auto owner = host::HostSchema::create(path_, rolePassword);
        sql::engine::Catalog::setUserPassword(*owner, user, password);
    }
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& path() const { return path_; }

private:
    ScratchFolder folder_;
    std::string path_;
};

}  // namespace

void enableRole(sql::engine::Session& session, const std::string& rolePassword) {
    session.execute("SET ROLE KIRVO_USER IDENTIFIED BY \"" + rolePassword + "\"");
}

TestDatabase::TestDatabase() : path_(folder_.file("host.db")) {
    static const Template schema(user_, password_, rolePassword_);
    std::filesystem::copy_file(schema.path(), path_);
    owner_ = sql::engine::Session::openAsOwner(path_);
    pinClock(*owner_);
}

// The owner's session is closed before the folder goes (members go in reverse order).
TestDatabase::~TestDatabase() = default;

core::TDateTime TestDatabase::now() { return core::EncodeDateTime(2024, 1, 17, 10, 0, 0); }

std::unique_ptr<sql::engine::Session> TestDatabase::connect() const {
    auto session = connectWithoutRole();
    enableRole(*session, rolePassword_);
    return session;
}

std::unique_ptr<sql::engine::Session> TestDatabase::connectWithoutRole() const {
    auto session = sql::engine::Session::open(path_, user_, password_);
    pinClock(*session);
    return session;
}

void TestDatabase::pinClock(sql::engine::Session& session) {
    // The engine adds the offset to the clock read to the second, so the offset is taken the same way.
    session.setClockOffset(now() - core::Now());
}

void TestDatabase::insert(const std::string& table, const sql::engine::Params& columns) {
    std::string names;
    std::string values;
    for (const auto& [name, value] : columns) {
        names += (names.empty() ? "" : ", ") + name;
        values += (values.empty() ? ":" : ", :") + name;
    }
    owner_->execute("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")", columns);
}

void TestDatabase::addCompany(int code, const std::string& name) {
    insert("KIRVO_FIS.EMPRESA", {{"CODIGO_EMPRESA", code}, {"RAZAO_SOCIAL", name}});
}

void TestDatabase::allowCompany(int code, const std::string& user) {
    insert("KIRVO.USUARIO_EMPRESA", {{"USUARIO", user.empty() ? user_ : user}, {"CODIGO_EMPRESA", code}});
}

}  // namespace testsupport
