#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// One value of a row to insert: NULL, a whole number, a real (also dates, as day counts), a text or a
// blob. Texts and blobs are referenced, not copied: a cell lives only for the insert call it is
// written in. An empty text is stored as NULL, as the host's database does.
class Cell {
public:
    Cell(std::nullptr_t) {}
    Cell(int value) : kind_(Kind::Integer), integer_(value) {}
    Cell(int64_t value) : kind_(Kind::Integer), integer_(value) {}
    Cell(double value) : kind_(Kind::Real), real_(value) {}
    Cell(const char* value) : Cell(std::string_view(value)) {}
    Cell(const std::string& value) : Cell(std::string_view(value)) {}
    Cell(std::string_view value) : kind_(value.empty() ? Kind::Null : Kind::Text), text_(value) {}
    template <typename T>
    Cell(const std::optional<T>& value) : Cell(value ? Cell(*value) : Cell(nullptr)) {}

    static Cell blob(const std::string& bytes);

    void bind(sqlite3_stmt* statement, int index, bool date) const;  // a date: to the whole second

private:
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind_ = Kind::Null;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string_view text_;
};

// A prepared INSERT into one table of the database file, run once per row. Table names are the
// stored names ("KIRVO_MAT.CAMARA"); errors raise core::EDatabaseError naming the table.
class RowInserter {
public:
    RowInserter(sqlite3* db, std::string table, std::initializer_list<std::string_view> columns);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void insert(std::initializer_list<Cell> row);

private:
    std::vector<bool> dateColumns(std::initializer_list<std::string_view> columns) const;  // declared DATE
    sqlite3* db_;
    std::string table_;
    int columnCount_;
    std::vector<bool> dates_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace host
