#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/StatementParser.h"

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
//
// A report reopens its queries once per printed row, switching the same optional blocks each time: the
// texts a query reaches through rewriteSql are kept, parsed, with the rewrites made of them, so switching
// again to a text seen before only closes the query and rebinds its parameters.
class Query : public Dataset {
public:
    explicit Query(std::string databaseName);
    ~Query() override;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(const std::string& name);

    const core::StringList& sql() const { return text_->lines; }
    const std::string& sqlText() const { return text_->joined; }  // lines joined and each followed by CR LF
    void setSql(const core::StringList& lines);
    void setSqlText(const std::string& text);
    // Replaces the text with rewrite(sqlText()), like setSqlText. rewrite must depend on the text alone and
    // key name it among the rewrites made of this query's texts: the result is kept per text and key.
    void rewriteSql(const std::string& key, const std::function<std::string(const std::string&)>& rewrite);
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
    // One text of a query: its lines, their joined form, what the parser found in it, and the rewrites already
    // made of it (by key; the results live in the query's pool, so a rewrite back to an earlier text makes no
    // cycle).
    struct Text {
        explicit Text(core::StringList l);
        core::StringList lines;
        std::string joined;
        ParsedStatement parsed;
        std::unordered_map<std::string, std::weak_ptr<Text>> rewrites;
    };
    void setText(std::shared_ptr<Text> text);
    void setLines(core::StringList lines);
    std::shared_ptr<Text> pooled(core::StringList lines);
    Database& connectedDatabase() const;  // the database of that name, raising when absent or not connected
    std::string databaseName_;
    Database* openOn_ = nullptr;  // the database this query is registered with while open
    std::shared_ptr<Text> text_;
    // The texts set whole or reached by rewriteSql, by their joined text; emptied when it grows past a bound.
    std::unordered_map<std::string, std::shared_ptr<Text>> pool_;
    std::vector<Param> params_;
    int64_t rowsAffected_ = 0;
};

}  // namespace sql
