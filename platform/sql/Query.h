#pragma once

#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/sql/Dataset.h"

namespace sql {

class Database;

// A named parameter (:NAME, also :1) of a query; names compare without letter case.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setAsFloat(double v) { value_ = core::Variant(v); }
    void setAsInteger(int64_t v) { value_ = core::Variant::integer(v, core::varInteger); }
    void setAsString(const std::string& v) { value_ = core::Variant(v); }
    void setAsDate(double days);  // the day only
    void setAsDateTime(double days) { value_ = core::Variant::date(days); }
    void clear() { value_ = core::Variant::null(); }
    void setValue(const core::Variant& v) { value_ = v; }
    const core::Variant& value() const { return value_; }
    bool isNull() const { return value_.isNullOrEmpty(); }

private:
    std::string name_;
    core::Variant value_ = core::Variant::null();
};

// A statement on a named database. The text is a list of lines joined with CR LF. After every text
// change the parameters are parsed again (outside comments and literals; "::" is a literal colon);
// parameters whose names remain keep their values, the others are dropped. Setting the text closes
// the query.
class Query : public Dataset {
public:
    explicit Query(std::string databaseName = "Data_Base");
    ~Query() override;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(const std::string& name);

    const core::StringList& sql() const { return sql_; }
    std::string sqlText() const { return sql_.text(); }  // lines joined and each followed by CR LF
    void setSql(const core::StringList& lines);
    void setSqlText(const std::string& text);
    void addLine(const std::string& line);
    void insertLine(int index, const std::string& line);
    void deleteLine(int index);
    void clearSql();

    int paramCount() const { return static_cast<int>(params_.size()); }
    Param& param(int index) { return params_.at(index); }
    Param& paramByName(const std::string& name);  // raises EDatabaseError "Parameter 'X' not found"
    Param* findParam(const std::string& name);

    void open() override;  // BeforeOpen, execute, fetch all rows, AfterOpen
    void close() override;
    void execSQL();  // for statements without rows
    int64_t rowsAffected() const { return rowsAffected_; }

private:
    void textChanged();
    Database& connectedDatabase() const;  // the database of that name, raising when absent or not connected
    std::string databaseName_;
    Database* openOn_ = nullptr;  // the database this query is registered with while open
    core::StringList sql_;
    std::vector<Param> params_;
    int64_t rowsAffected_ = 0;
};

}  // namespace sql
