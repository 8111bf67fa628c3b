#pragma once

#include "platform/sql/Dataset.h"

namespace sql {
class Query;
}

namespace formkit {

// A dataset holding a copy of a query's rows: opening it runs the query, copies its columns and rows and
// closes the query again, so the rows stay in memory and the grid's marks never reach the database.
class BufferedDataset : public sql::Dataset {
public:
    explicit BufferedDataset(sql::Query& source) : source_(source) {}

    void open() override;

private:
    sql::Query& source_;
};

}  // namespace formkit
