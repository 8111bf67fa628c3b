/*
 * Runs SQL against a database found by name, either fetching every row into the dataset base or
 * executing without a result. Each text is a shared Text carrying its lines, joined form and parse
 * result. Texts set whole or produced by rewriteSql are shared through a per-query pool keyed by
 * joined text, and each Text remembers its rewrites by key through weak pointers. Every text
 * change goes through setText, which closes the query and rebuilds the parameters while keeping
 * values by name.
 */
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

// The member initialisers depend on the field order in Text: joined is built from lines and parsed
// from joined.
Query::Text::Text(core::StringList l) : lines(std::move(l)), joined(lines.text()), parsed(parseStatement(joined)) {}

namespace {

constexpr size_t kPoolLimit = 256;

}  // namespace

void Param::setAsDate(double days) { value_ = core::Variant::date(std::floor(days)); }

Query::Query(std::string databaseName)
    : databaseName_(std::move(databaseName)), text_(std::make_shared<Text>(core::StringList())) {}

// Unregisters from the database, so its list keeps no pointer to a destroyed query.
Query::~Query() { close(); }

void Query::setDatabaseName(const std::string& name) {
    if (active())
        throw core::EDatabaseError("Cannot change the database of an open query");
    databaseName_ = name;
}

void Query::setSql(const core::StringList& lines) { setText(pooled(lines)); }

void Query::setSqlText(const std::string& text) { setText(pooled(core::StringList(text))); }

void Query::rewriteSql(const std::string& key, const std::function<std::string(const std::string&)>& rewrite) {
    if (const auto it = text_->rewrites.find(key); it != text_->rewrites.end())
        if (std::shared_ptr<Text> known = it->second.lock()) {
            setText(std::move(known));
            return;
        }
    const std::shared_ptr<Text> source = text_;
    // The result is split into lines and joined again, so the pool key is the re-joined text; when
    // the current text is itself pooled and the rewrite changes nothing, the same Text comes back
    // and the query is only closed.
    std::shared_ptr<Text> result = pooled(core::StringList(rewrite(source->joined)));
    source->rewrites[key] = result;
    setText(std::move(result));
}

void Query::addLine(const std::string& line) {
    core::StringList lines = text_->lines;
    lines.add(line);
    setLines(std::move(lines));
}

void Query::insertLine(int index, const std::string& line) {
    if (index < 0 || index > text_->lines.count())
        throw core::EDatabaseError("Line index " + std::to_string(index) + " out of range (the text has " +
                                   std::to_string(text_->lines.count()) + " lines)");
    core::StringList lines = text_->lines;
    lines.insert(index, line);
    setLines(std::move(lines));
}

void Query::deleteLine(int index) {
    if (index < 0 || index >= text_->lines.count())
        throw core::EDatabaseError("Line index " + std::to_string(index) + " out of range (the text has " +
                                   std::to_string(text_->lines.count()) + " lines)");
    core::StringList lines = text_->lines;
    lines.remove(index);
    setLines(std::move(lines));
}

void Query::clearSql() { setLines(core::StringList()); }

// A text built line by line passes through many states that are never seen again: it stays out of the pool.
void Query::setLines(core::StringList lines) { setText(std::make_shared<Text>(std::move(lines))); }

std::shared_ptr<Query::Text> Query::pooled(core::StringList lines) {
    std::string joined = lines.text();
    if (const auto it = pool_.find(joined); it != pool_.end())
        return it->second;
    if (pool_.size() >= kPoolLimit)
        pool_.clear();
    auto text = std::make_shared<Text>(std::move(lines));
    pool_.emplace(std::move(joined), text);
    return text;
}

// Parameters whose names remain keep their values: the optional-block switch rewrites the text after the
// caller has set values, and before the values of the blocks it switched on are set.
void Query::setText(std::shared_ptr<Text> text) {
    close();
    // The query is closed even when the text is the same Text; then the parameters and their
    // values stay untouched.
    if (text == text_)
        return;
    std::vector<Param> kept;
    kept.reserve(text->parsed.names.size());
    for (const auto& name : text->parsed.names) {
        Param param(name);
        // findParam still searches the old list here: with :A=1 and :B=2 and a new text naming :B
        // and :C, B keeps 2 and C starts null.
        if (const Param* old = findParam(name))
            param.setValue(old->value());
        kept.push_back(std::move(param));
    }
    params_ = std::move(kept);
    text_ = std::move(text);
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
    // Resolved before beforeOpen so a missing or detached database raises without running the
    // hook, and again after it because the hook may rename the database or connect it.
    connectedDatabase();
    if (beforeOpen)
        beforeOpen(*this);
    Database& database = connectedDatabase();

    auto cursor = database.session().execute(text_->parsed.text, boundValues(params_));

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

    // Declared type first, then the first non-null value's type, then String; setFieldType
    // overrides all three. If a column N has no declared type and a first value of 7, it becomes
    // Float unless setFieldType("n", Integer) was called.
    for (int c = 0; c < width; ++c) {
        FieldType fallback = declared[c];
        for (size_t r = 0; fallback == FieldType::Unknown && r < rows.size(); ++r)
            fallback = fieldTypeOfValue(rows[r][c]);
        if (fallback == FieldType::Unknown)
            fallback = FieldType::String;
        columns[c].second = mappedType(columns[c].first, fallback);
    }
    setResult(std::move(columns), std::move(rows));
    // Registered only after setResult succeeded; openOn_ records the database so close()
    // unregisters from it, and Database::close calls back into that close(), which clears openOn_.
    database.registerDataset(this);
    openOn_ = &database;

    if (afterOpen)
        afterOpen(*this);
    // afterScroll follows afterOpen only when there is a row, as setResult fires no event.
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
    database.session().execute(text_->parsed.text, boundValues(params_));
    // Read from the session right after the statement; the query's dataset state is neither opened
    // nor closed.
    rowsAffected_ = database.session().rowsAffected();
}

}  // namespace sql
