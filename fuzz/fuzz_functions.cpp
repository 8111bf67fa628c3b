// Every built-in function of the database called with none to eight arguments of every kind (NULL,
// integer, real, text, blob, date) bound as they come: a value or a database error, never a crash.
// Input: a byte picks the function, a byte the number of arguments, then each argument is a kind byte
// and its payload (8 bytes for a number or a date, a length byte and the bytes for a text or a blob).
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/engine/Functions.h"
#include "platform/sql/engine/Session.h"

namespace {

constexpr int mostArguments = 8;

sql::engine::Session& session() {
    static std::unique_ptr<sql::engine::Session> owner = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kirvo-fuzz-functions-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        auto s = sql::engine::Session::openAsOwner((folder / "functions.db").string(), true, "FUZZ");
        sqlite3_limit(s->raw(), SQLITE_LIMIT_LENGTH, 1 << 20);
        std::atexit([] {
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("kirvo-fuzz-functions-" + std::to_string(::getpid())));
        });
        return s;
    }();
    return *owner;
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <typename T>
    T number() {
        T value{};
        const size_t n = std::min(sizeof value, size_ - at_);
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    std::string bytes() {
        const size_t n = std::min<size_t>(byte(), size_ - at_);
        std::string text(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void bindArgument(sqlite3_stmt* stmt, int index, Input& in) {
    switch (in.byte() % 6) {
    case 0:
        sqlite3_bind_null(stmt, index);
        break;
    case 1:
        sqlite3_bind_int64(stmt, index, in.number<int64_t>());
        break;
    case 2:
        sqlite3_bind_double(stmt, index, in.number<double>());
        break;
    case 3: {
        const std::string text = in.bytes();
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case 4: {
        const std::string blob = in.bytes();
        sqlite3_bind_blob64(stmt, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
        break;
    }
    default:  // a date: days since 1899-12-30 within the years a DATE column holds, with a time of day
        sqlite3_bind_double(
            stmt, index,
            -693593.0 + static_cast<double>(in.number<uint32_t>() % 3652059u) + static_cast<double>(in.byte()) / 256.0);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<sql::engine::Functions::Arity> functions = sql::engine::Functions::arities();
    sqlite3* db = session().raw();
    Input in(data, size);
    const auto& function = functions[in.byte() % functions.size()];
    const int count = in.byte() % (mostArguments + 1);
    std::string sql = "SELECT " + std::string(function.name) + "(";
    for (int i = 1; i <= count; ++i)
        sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
    sql += ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        for (int i = 1; i <= count; ++i)
            bindArgument(stmt, i, in);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sqlite3_column_value(stmt, 0);
        }
    }
    sqlite3_finalize(stmt);
    return 0;
}
