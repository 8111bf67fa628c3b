/*
 * Keeps a process-wide list of live databases, looked up by name without letter case, and holds
 * each database's session and the datasets open on it. A database joins the list in its
 * constructor and leaves it in its destructor. It gets its session either by adopting a host
 * handle or by open() reading its parameters. Both ways call close() first, so the datasets
 * registered on it are closed before their session is replaced or released.
 */
#include "platform/sql/Database.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/engine/Session.h"

namespace sql {

namespace {

// The live databases of this copy of the library (each plug-in links its own copy).
std::vector<Database*>& registry() {
    // A function-local static, so the list exists before its first use from any constructor.
    static std::vector<Database*> databases;
    return databases;
}

}  // namespace

Database::Database(std::string databaseName) : name_(std::move(databaseName)) {
    if (name_.empty())
        throw core::EDatabaseError("Database name missing");
    if (find(name_))
        throw core::EDatabaseError("Duplicate database name '" + name_ + "'");
    // Added only after both checks pass: a constructor that raises leaves no pointer to the
    // unfinished object in the list.
    registry().push_back(this);
}

Database::~Database() {
    close();
    auto& databases = registry();
    databases.erase(std::remove(databases.begin(), databases.end(), this), databases.end());
}

Database& Database::byName(const std::string& databaseName) {
    if (Database* found = find(databaseName))
        return *found;
    throw core::EDatabaseError("Database '" + databaseName + "' not found");
}

Database* Database::find(const std::string& databaseName) {
    for (Database* database : registry())
        if (core::SameText(database->name_, databaseName))
            return database;
    return nullptr;
}

void Database::adoptHandle(const KirvoHostHandle* handle) {
    // Closing first drops the datasets and any own connection; if adopt raises, the database is
    // left detached.
    close();
    session_ = engine::Session::adopt(handle);
}

const KirvoHostHandle* Database::handle() const { return session_ ? session_->handle() : nullptr; }

void Database::setParams(const core::StringList& params) {
    if (connected())
        throw core::EDatabaseError("Cannot change parameters of an open database ('" + name_ + "')");
    params_ = params;
}

void Database::forgetParam(const std::string& name) {
    const int index = params_.indexOfName(name);
    if (index >= 0)
        params_.remove(index);
}

void Database::open() {
    if (connected())
        return;
    // The hook runs while still detached, so it may still call setParams to supply the file, user
    // or password.
    if (beforeConnect)
        beforeConnect(*this);
    const std::string path = params_.value("SERVER NAME");
    if (path.empty())
        throw core::EDatabaseError("Database '" + name_ + "': the parameter SERVER NAME (database file) is empty");
    session_ = engine::Session::open(path, params_.value("USER NAME"), params_.value("PASSWORD"));
    // A failure of the hook propagates; the connection and whatever the hook already did stay.
    if (afterConnect)
        afterConnect(*this);
}

void Database::close() {
    // Closing a dataset unregisters it, so walk a copy.
    const std::vector<Dataset*> open = datasets_;
    for (Dataset* dataset : open)
        dataset->close();
    datasets_.clear();
    session_.reset();  // an own connection is closed; an adopted one is only let go
}

bool Database::connected() const { return session_ != nullptr; }

engine::Session& Database::session() {
    if (!session_)
        throw core::EDatabaseError("Database '" + name_ + "' is not connected");
    return *session_;
}

void Database::registerDataset(Dataset* dataset) {
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::unregisterDataset(Dataset* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

}  // namespace sql
