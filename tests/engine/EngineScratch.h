#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"

namespace core {
// Readable values in test failures.
inline void PrintTo(const Variant& v, std::ostream* os) {
    if (v.isNullOrEmpty())
        *os << (v.isNull() ? "NULL" : "<empty>");
    else if (v.type() == varBytes)
        *os << "bytes(" << v.bytesValue().size() << ")";
    else
        *os << "type " << v.type() << " '" << v.toString() << "'";
}
}  // namespace core

// The host's owner and schemas, declared on a new database file as the host's schema builder declares them.
inline void declareHostSchemas(sql::engine::Session& owner) {
    sql::engine::Catalog::defineOwner(owner, "KIRVO");
    for (const char* schema : {"KIRVO", "KIRVO_FIS", "KIRVO_VEN", "KIRVO_MAT", "KIRVO_PCP", "KIRVO_PEC"})
        sql::engine::Catalog::defineSchema(owner, schema);
}

// A database file of its own for one test, in a temporary folder removed afterwards, with the
// schema owner's session on it.
class EngineScratch : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("scratch.db").toStdString();
        owner_ = sql::engine::Session::openAsOwner(path_, true);
        declareHostSchemas(*owner_);
    }

    void TearDown() override { owner_.reset(); }

    const std::string& path() const { return path_; }
    sql::engine::Session& owner() { return *owner_; }

    void run(const std::string& statement, const sql::engine::Params& params = {}) {
        owner_->execute(statement, params);
    }

    // The single value of a one-column query (NULL when it has no row) on a session.
    static core::Variant scalarOn(sql::engine::Session& session, const std::string& query,
                                  const sql::engine::Params& params = {}) {
        auto cursor = session.execute(query, params);
        return cursor->next() ? cursor->value(0) : core::Variant::null();
    }
    core::Variant scalar(const std::string& query, const sql::engine::Params& params = {}) {
        return scalarOn(*owner_, query, params);
    }

    // The message of the database error a statement raises, reading every value ("" when it raises none).
    static std::string errorOn(sql::engine::Session& session, const std::string& statement,
                               const sql::engine::Params& params = {}) {
        try {
            auto cursor = session.execute(statement, params);
            while (cursor->next())
                for (int column = 0; column < cursor->columnCount(); ++column)
                    cursor->value(column);
        } catch (const core::EDatabaseError& e) {
            return e.what();
        }
        return {};
    }
    std::string error(const std::string& statement, const sql::engine::Params& params = {}) {
        return errorOn(*owner_, statement, params);
    }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::unique_ptr<sql::engine::Session> owner_;
};
