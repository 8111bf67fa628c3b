/*
 * Parses a session table's column list with a small hand-written reader and rebuilds it in a fixed
 * form. parse drives one Reader over the text and reads each column as a name, a type from the
 * known list and an optional size of one or two digit groups, with commas between columns; the
 * first departure throws at once. The kept columns then give sql() with quoted names or text()
 * without, both built from the same upper-case name and type.
 */
#include "platform/sql/engine/ColumnList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace sql::engine {

namespace {

// Limits checked while the text is read: a name's length, the column count (the 1001st column
// fails), and the digits of one size figure, so at most 99999.
constexpr size_t maxNameLength = 128;
constexpr size_t maxColumns = 1000;
constexpr size_t maxDigits = 5;

struct TypeName {
    const char* name;
    ColumnList::Kind kind;
};

// Types are compared after word() has upper-cased them, so 'varchar2' matches; only these names
// are accepted, and each one fixes the column's kind.
constexpr TypeName types[] = {
    {"NUMBER", ColumnList::Kind::Number}, {"INTEGER", ColumnList::Kind::Number},  {"FLOAT", ColumnList::Kind::Number},
    {"DATE", ColumnList::Kind::Date},     {"TIMESTAMP", ColumnList::Kind::Date},  {"VARCHAR2", ColumnList::Kind::Other},
    {"VARCHAR", ColumnList::Kind::Other}, {"NVARCHAR2", ColumnList::Kind::Other}, {"CHAR", ColumnList::Kind::Other},
    {"NCHAR", ColumnList::Kind::Other},   {"CLOB", ColumnList::Kind::Other},      {"BLOB", ColumnList::Kind::Other},
};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Every reader method skips blanks before it looks at the text, so 'A NUMBER ( 12 , 2 )' reads
    // the same as 'A NUMBER(12,2)'.
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Reads an identifier that starts with a letter; when the next character is no letter it reads
    // nothing and returns '', which each caller turns into its own error.
    std::string word() {
        skipBlanks();
        const size_t from = pos_;
        if (pos_ < text_.size() && isLetter(text_[pos_])) {
            ++pos_;
            while (pos_ < text_.size() && (isLetter(text_[pos_]) || isDigit(text_[pos_]) || text_[pos_] == '_' ||
                                           text_[pos_] == '$' || text_[pos_] == '#'))
                ++pos_;
        }
        if (pos_ - from > maxNameLength)
            fail("a name longer than " + std::to_string(maxNameLength) + " characters");
        return core::UpperCaseAscii(std::string(text_.substr(from, pos_ - from)));
    }
    std::string digits() {
        skipBlanks();
        const size_t from = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_]))
            ++pos_;
        if (pos_ == from || pos_ - from > maxDigits)
            fail("a size of 1 to " + std::to_string(maxDigits) + " digits expected");
        return std::string(text_.substr(from, pos_ - from));
    }
    // The position is 1-based and points just past what was last read, for example the end of a
    // duplicate name.
    [[noreturn]] void fail(const std::string& what) const {
        throw core::EDatabaseError("Invalid column list: " + what + " at character " + std::to_string(pos_ + 1));
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

ColumnList ColumnList::parse(std::string_view text) {
    Reader in(text);
    ColumnList list;
    if (in.atEnd())
        in.fail("no column");
    do {
        Column column;
        column.name = in.word();
        if (column.name.empty())
            in.fail("a column name expected");
        // Duplicates are found by the upper-case name, so 'a' and 'A' clash.
        for (const Column& c : list.columns_)
            if (c.name == column.name)
                in.fail("the column " + column.name + " appears twice");
        const std::string type = in.word();
        const TypeName* known = nullptr;
        for (const TypeName& t : types)
            if (type == t.name)
                known = &t;
        if (!known)
            in.fail(type.empty() ? "a type expected after " + column.name : "unknown type " + type);
        column.type = type;
        column.kind = known->kind;
        // The size is copied without blanks, so '( 12 , 2 )' becomes '(12,2)' after the type,
        // giving NUMBER(12,2).
        if (in.take('(')) {
            column.type += "(" + in.digits();
            if (in.take(','))
                column.type += "," + in.digits();
            if (!in.take(')'))
                in.fail("')' expected");
            column.type += ")";
        }
        list.columns_.push_back(std::move(column));
        if (list.columns_.size() > maxColumns)
            in.fail("more than " + std::to_string(maxColumns) + " columns");
    } while (in.take(','));
    // Anything left after the last column, such as a semicolon or a constraint, fails here.
    if (!in.atEnd())
        in.fail("',' or the end expected");
    return list;
}

std::string ColumnList::sql() const {
    std::string out;
    // Example: CHAVE NUMBER and CARACTER VARCHAR2(4000) give "CHAVE" NUMBER, "CARACTER"
    // VARCHAR2(4000); an empty list gives ''.
    for (const Column& c : columns_)
        out += (out.empty() ? "\"" : ", \"") + c.name + "\" " + c.type;
    return out;
}

std::string ColumnList::text() const {
    std::string out;
    for (const Column& c : columns_)
        out += (out.empty() ? "" : ", ") + c.name + " " + c.type;
    return out;
}

}  // namespace sql::engine
