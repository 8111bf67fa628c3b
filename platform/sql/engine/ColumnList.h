#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sql::engine {

// The column list of a session-private table, in the one shape the catalog takes:
//   NAME TYPE [(DIGITS [, DIGITS])] [, NAME TYPE [(...)]] ...
// A name is a plain identifier (a letter, then letters, digits, '_', '$' or '#'); a type is one of the
// host's scalar types. Nothing else is accepted (no quotes, constraints, comments or statements), so the
// text built from it is always one CREATE TABLE and nothing more.
class ColumnList {
public:
    enum class Kind { Number, Date, Other };
    struct Column {
        std::string name;  // upper case
        std::string type;  // upper case, with its size: "VARCHAR2(4000)", "NUMBER(12,2)", "DATE"
        Kind kind = Kind::Other;
    };

    // Raises core::EDatabaseError "Invalid column list: ..." naming the first fault.
    static ColumnList parse(std::string_view text);

    const std::vector<Column>& columns() const { return columns_; }
    // The canonical text, names in double quotes: "CHAVE" NUMBER, "CARACTER" VARCHAR2(4000)
    std::string sql() const;
    // The same without quotes, as kept in the catalog: CHAVE NUMBER, CARACTER VARCHAR2(4000)
    std::string text() const;

private:
    std::vector<Column> columns_;
};

}  // namespace sql::engine
