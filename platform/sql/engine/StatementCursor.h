#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sql/engine/Connection.h"
#include "platform/sql/engine/Cursor.h"
#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/SqliteStatement.h"
#include "platform/sql/engine/StatementBudget.h"
#include "platform/sql/engine/StatementCache.h"

namespace sql::engine {

// The rows of a query. The first row is fetched before the cursor is handed out, so errors of the
// query surface from execute.
class StatementCursor : public Cursor {
public:
    StatementCursor(std::shared_ptr<Connection> connection, std::shared_ptr<StatementCache> cache,
                    SqliteStatement statement, StatementBudget budget, const RewrittenStatement& text, bool hasRow)
        : connection_(std::move(connection)), cache_(std::move(cache)), statement_(std::move(statement)),
          budget_(budget), sql_(text.sql), quotedNames_(text.quotedNames), columnNames_(text.columnNames),
          columnTypes_(text.columnTypes), pending_(hasRow), done_(!hasRow) {}

    ~StatementCursor() override { cache_->giveBack(sql_, std::move(statement_)); }

    int columnCount() const override;
    std::string columnName(int column) const override;
    // A table's column keeps its declared type (INTEGER, NUMBER(10,2)); an expression has the type
    // the rewriter's type pass gave it.
    std::string declaredType(int column) const override;
    bool next() override;
    core::Variant value(int column) const override;

private:
    void checkColumn(int column) const;

    std::shared_ptr<Connection> connection_;  // declared first: the statements are finalized before it goes
    std::shared_ptr<StatementCache> cache_;
    SqliteStatement statement_;
    StatementBudget budget_;  // what is left of it is the rows' to fetch
    std::string sql_;
    std::set<std::string> quotedNames_;
    std::vector<std::string> columnNames_;
    std::vector<std::string> columnTypes_;
    bool pending_;
    bool done_;
    bool onRow_ = false;
};

}  // namespace sql::engine
