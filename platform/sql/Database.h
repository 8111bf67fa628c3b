#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/sql/engine/HostHandle.h"

namespace sql {

namespace engine {
class Session;
}
class Dataset;

// The database component: found by its database name (letter case ignored, "Stock" == "stock").
// It either adopts a session the host holds open (never closing it; the after-connect hook does not run)
// or opens a connection of its own from its parameters ("SERVER NAME" = database file, "USER NAME",
// "PASSWORD") and then runs the after-connect hook.
class Database {
public:
    explicit Database(std::string databaseName);
    ~Database();  // closes its datasets; lets an adopted handle go without closing it
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The registered database of that name, or raises EDatabaseError "Database '<name>' not found" style text.
    static Database& byName(const std::string& databaseName);
    static Database* find(const std::string& databaseName);

    const std::string& databaseName() const { return name_; }

    void adoptHandle(const KirvoHostHandle* handle);  // raises on a handle that is not a live session
    const KirvoHostHandle* handle() const;

    // Parameters may be replaced only while detached (raises otherwise).
    const core::StringList& params() const { return params_; }
    void setParams(const core::StringList& params);
    // Drops one parameter, also while connected: an open connection does not read its parameters again
    // (a password is not kept once it has served).
    void forgetParam(const std::string& name);

    void open();   // own connection from the parameters, then the after-connect hook
    void close();  // closes every dataset open on it, then detaches / closes its own connection
    bool connected() const;

    std::function<void(Database&)> beforeConnect;  // runs in open() before the parameters are read
    std::function<void(Database&)> afterConnect;

    engine::Session& session();  // raises when not connected

    void registerDataset(Dataset* dataset);
    void unregisterDataset(Dataset* dataset);

private:
    std::string name_;
    core::StringList params_;
    std::unique_ptr<engine::Session> session_;
    std::vector<Dataset*> datasets_;
};

}  // namespace sql
