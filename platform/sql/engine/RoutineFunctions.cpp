#include "platform/sql/engine/RoutineFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/RecursionGuard.h"
#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/SessionState.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

namespace {

using RoutineNames = std::set<std::string>;

// Where each bind marker of a routine's statement takes its value from.
enum Source : int { FromNull = -1, FromHidden = -2 };  // >= 0: that argument

// One registered routine; SQLite owns it (deleted through its destroy callback).
class RoutineFunction {
public:
    RoutineFunction(sqlite3* db, RoutineDefinition definition, std::shared_ptr<const RoutineNames> names)
        : db_(db), definition_(std::move(definition)), names_(std::move(names)), state_(db) {}

    static void invoke(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* self = static_cast<RoutineFunction*>(sqlite3_user_data(ctx));
        try {
            self->call(ctx, argc, argv);
        } catch (const std::exception& e) {
            sqlite3_result_error(ctx, e.what(), -1);
        }
    }

    static void destroy(void* p) { delete static_cast<RoutineFunction*>(p); }

private:
    void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        const RecursionGuard depth;
        prepareOnce();
        // A routine that calls itself again (directly or through another) finds its statement busy:
        // the inner call runs on a statement of its own.
        if (busy_) {
            SqliteStatement fresh(db_, rewritten_->sql);
            run(fresh, ctx, argc, argv);
            return;
        }
        busy_ = true;
        try {
            run(cached_, ctx, argc, argv);
        } catch (...) {
            busy_ = false;
            throw;
        }
        busy_ = false;
    }

    void prepareOnce() {
        if (rewritten_)
            return;
        const auto names = names_;
        const Rewriter rewriter([names](const std::string& name) { return names->count(name) > 0; });
        Rewritten r = rewriter.rewrite(definition_.body);
        if (r.kind != Rewritten::Kind::Statement)
            throw core::EDatabaseError("The body of the function " + definition_.name + " must be one SELECT");
        SqliteStatement stmt(db_, r.statement.sql, true);
        std::vector<int> plan(r.statement.slots.size(), FromNull);
        for (size_t i = 0; i < plan.size(); ++i) {
            const std::string& marker = r.statement.slots[i];
            if (marker.empty() || marker[0] != ':') {
                plan[i] = FromHidden;
                continue;
            }
            const auto& params = definition_.parameters;
            const auto it = std::find(params.begin(), params.end(), marker.substr(1));
            if (it != params.end())
                plan[i] = static_cast<int>(it - params.begin());
        }
        cached_ = std::move(stmt);
        plan_ = std::move(plan);
        rewritten_ = std::move(r.statement);
    }

    void run(SqliteStatement& stmt, sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        stmt.reset();
        for (size_t i = 0; i < plan_.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const int source = plan_[i];
            if (source == FromHidden)
                state_.bindHidden(stmt, index, rewritten_->slots[i]);
            else if (source >= 0 && source < argc && sqlite3_bind_value(stmt.get(), index, argv[source]) != SQLITE_OK)
                throwSqliteError(db_);
        }
        try {
            if (stmt.step())
                sqlite3_result_value(ctx, sqlite3_column_value(stmt.get(), 0));
            else
                sqlite3_result_null(ctx);
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
    }

    sqlite3* db_;
    RoutineDefinition definition_;
    std::shared_ptr<const RoutineNames> names_;
    SessionState state_;
    std::optional<RewrittenStatement> rewritten_;
    SqliteStatement cached_;
    std::vector<int> plan_;
    bool busy_ = false;
};

}  // namespace

RoutineFunctions::RoutineFunctions(sqlite3* db) : db_(db) {}

RoutineFunctions::~RoutineFunctions() { removeAll(); }

void RoutineFunctions::install(const std::vector<RoutineDefinition>& routines) {
    auto names = std::make_shared<RoutineNames>();
    for (const RoutineDefinition& r : routines)
        names->insert(r.name);

    std::set<std::pair<std::string, int>> wanted;
    for (const RoutineDefinition& r : routines) {
        if (r.kind != RoutineKind::Function)
            continue;
        const std::string name = Rewriter::functionName(r.name);
        const int arguments = static_cast<int>(r.parameters.size());
        auto function = std::make_unique<RoutineFunction>(db_, r, names);
        // On failure SQLite itself runs the destroy callback, so ownership passes before the call.
        if (sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8, function.release(),
                                       RoutineFunction::invoke, nullptr, nullptr,
                                       RoutineFunction::destroy) != SQLITE_OK)
            throw core::EDatabaseError("Cannot register the function " + r.name + ": " + sqlite3_errmsg(db_));
        // Recorded at once, so whatever was registered before a failure is still taken away later.
        registered_.emplace(name, arguments);
        wanted.emplace(name, arguments);
    }
    for (auto it = registered_.begin(); it != registered_.end();) {
        if (wanted.count(*it)) {
            ++it;
            continue;
        }
        sqlite3_create_function_v2(db_, it->first.c_str(), it->second, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
        it = registered_.erase(it);
    }
}

void RoutineFunctions::removeAll() {
    for (const auto& [name, arguments] : registered_)
        sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    registered_.clear();
}

}  // namespace sql::engine
