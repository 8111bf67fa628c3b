#include "platform/sql/Query.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Database.h"
#include "platform/sql/FieldTypes.h"
#include "platform/sql/StatementParser.h"
#include "platform/sql/engine/Session.h"

namespace sql {

namespace {

engine::Params boundValues(const std::vector<Param>& params) {
    engine::Params bound;
    bound.reserve(params.size());
    for (const auto& param : params)
        bound.emplace_back(param.name(), param.value());
    return bound;
}

}  // namespace

void Param::setAsDate(double days) { value_ = core::Variant::date(std::floor(days)); }

Query::Query(std::string databaseName) : databaseName_(std::move(databaseName)) {}

Query::~Query() { close(); }

void Query::setDatabaseName(const std::string& name) {
    if (active())
        throw core::EDatabaseError("Cannot change the database of an open query");
    databaseName_ = name;
}

void Query::setSql(const core::StringList& lines) {
    sql_ = lines;
    textChanged();
}

void Query::setSqlText(const std::string& text) {
    sql_.setText(text);
    textChanged();
}

void Query::addLine(const std::string& line) {
    sql_.add(line);
    textChanged();
}

void Query::insertLine(int index, const std::string& line) {
    if (index < 0 || index > sql_.count())
        throw core::EDatabaseError("Line index " + std::to_string(index) + " out of range (the text has " +
                                   std::to_string(sql_.count()) + " lines)");
    sql_.insert(index, line);
    textChanged();
}

void Query::deleteLine(int index) {
    if (index < 0 || index >= sql_.count())
        throw core::EDatabaseError("Line index " + std::to_string(index) + " out of range (the text has " +
                                   std::to_string(sql_.count()) + " lines)");
    sql_.remove(index);
    textChanged();
}

void Query::clearSql() {
    sql_.clear();
    textChanged();
}

// Parameters whose names remain keep their values: the optional-block switch rewrites the text after the
// caller has set values, and before the values of the blocks it switched on are set.
void Query::textChanged() {
    close();
    std::vector<Param> parsed;
    for (auto& name : parseStatement(sql_.text()).names) {
        Param param(std::move(name));
        if (const Param* old = findParam(param.name()))
            param.setValue(old->value());
        parsed.push_back(std::move(param));
    }
    params_ = std::move(parsed);
}

Param& Query::paramByName(const std::string& name) {
    if (Param* found = findParam(name))
        return *found;
    throw core::EDatabaseError("Parameter '" + name + "' not found");
}

Param* Query::findParam(const std::string& name) {
    for (auto& param : params_)
        if (core::SameText(param.name(), name))
            return &param;
    return nullptr;
}

Database& Query::connectedDatabase() const {
    Database& database = Database::byName(databaseName_);
    if (!database.connected())
        throw core::EDatabaseError("Database '" + database.databaseName() + "' is not connected");
    return database;
}

void Query::open() {
    if (active())
        return;
    connectedDatabase();
    if (beforeOpen)
        beforeOpen(*this);
    Database& database = connectedDatabase();

    auto cursor = database.session().execute(parseStatement(sql_.text()).text, boundValues(params_));

    const int width = cursor->columnCount();
    if (width == 0)
        throw core::EDatabaseError("The statement returns no rows; run it with execSQL");
    std::vector<std::pair<std::string, FieldType>> columns;
    std::vector<FieldType> declared;
    for (int c = 0; c < width; ++c) {
        columns.emplace_back(cursor->columnName(c), FieldType::Unknown);
        declared.push_back(fieldTypeOfDeclared(cursor->declaredType(c)));
    }
    // Every row is fetched once and moved into the dataset: a large result is never held twice.
    std::vector<std::vector<core::Variant>> rows;
    while (cursor->next()) {
        std::vector<core::Variant> row;
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row.push_back(cursor->value(c));
        rows.push_back(std::move(row));
    }
    cursor.reset();

    for (int c = 0; c < width; ++c) {
        FieldType fallback = declared[c];
        for (size_t r = 0; fallback == FieldType::Unknown && r < rows.size(); ++r)
            fallback = fieldTypeOfValue(rows[r][c]);
        if (fallback == FieldType::Unknown)
            fallback = FieldType::String;
        columns[c].second = mappedType(columns[c].first, fallback);
    }
    setResult(std::move(columns), std::move(rows));
    database.registerDataset(this);
    openOn_ = &database;

    if (afterOpen)
        afterOpen(*this);
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

void Query::close() {
    if (openOn_) {
        openOn_->unregisterDataset(this);
        openOn_ = nullptr;
    }
    Dataset::close();
}

void Query::execSQL() {
    Database& database = connectedDatabase();
    database.session().execute(parseStatement(sql_.text()).text, boundValues(params_));
    rowsAffected_ = database.session().rowsAffected();
}

}  // namespace sql
