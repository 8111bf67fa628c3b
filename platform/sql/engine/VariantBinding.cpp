/*
 * Converts between core::Variant and SQLite values. bindVariant routes each variant type to one of
 * SQLite's bind calls and raises EDatabaseError with the connection's message when SQLite refuses.
 * columnVariant reads a column back according to the storage class SQLite reports for the current
 * row.
 */
#include "platform/sql/engine/VariantBinding.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {

void check(sqlite3_stmt* stmt, int rc) {
    if (rc != SQLITE_OK)
        throw core::EDatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
}

void bindNumber(sqlite3_stmt* stmt, int index, double value) {
    // 2^63 itself does not fit; everything integral below it does.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9223372036854775808.0)
        check(stmt, sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value)));
    else
        check(stmt, sqlite3_bind_double(stmt, index, value));
}

}  // namespace

void bindVariant(sqlite3_stmt* stmt, int index, const core::Variant& value) {
    switch (value.type()) {
    case core::varEmpty:
    case core::varNull:
        check(stmt, sqlite3_bind_null(stmt, index));
        return;
    case core::varSmallint:
    case core::varInteger:
    case core::varShortInt:
    case core::varByte:
    case core::varWord:
    case core::varLongWord:
    case core::varInt64:
    case core::varBoolean:
        // Booleans and every integer width here fit in int64, so they bind through toInt64
        // directly.
        check(stmt, sqlite3_bind_int64(stmt, index, value.toInt64()));
        return;
    case core::varUInt64: {
        const double d = value.toDouble();
        // Unsigned values near the top of the range would not fit an int64, so they go in as
        // reals.
        if (d < 9223372036854775807.0)
            check(stmt, sqlite3_bind_int64(stmt, index, value.toInt64()));
        else
            check(stmt, sqlite3_bind_double(stmt, index, d));
        return;
    }
    case core::varSingle:
    case core::varDouble:
    case core::varCurrency:
        bindNumber(stmt, index, value.toDouble());
        return;
    case core::varDate:
        // The one rounding every date goes through: equal seconds are equal values.
        check(stmt, sqlite3_bind_double(stmt, index, core::RoundToSecond(value.toDouble())));
        return;
    case core::varString:
    case core::varUString:
    case core::varOleStr: {
        const std::string& text = value.bytesValue();
        // An empty text binds NULL, matching the host rule that '' is NULL.
        if (text.empty())
            check(stmt, sqlite3_bind_null(stmt, index));
        else
            check(stmt, sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return;
    }
    case core::varBytes: {
        const std::string& data = value.bytesValue();
        if (data.empty())
            check(stmt, sqlite3_bind_null(stmt, index));
        else
            check(stmt, sqlite3_bind_blob64(stmt, index, data.data(), data.size(), SQLITE_TRANSIENT));
        return;
    }
    }
    // Reached only for a variant type none of the cases name.
    throw core::EDatabaseError("Cannot bind a value of variant type " + std::to_string(static_cast<int>(value.type())));
}

core::Variant columnVariant(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return core::Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return core::Variant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // The length comes from sqlite3_column_bytes, called after sqlite3_column_text, so text
        // with embedded zero bytes is kept whole.
        return core::Variant(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, column);
        const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
        // A zero-length blob can come back as a null pointer, hence the check; it still yields an
        // empty byte value, not NULL.
        return core::Variant::bytes(data ? std::string(static_cast<const char*>(data), size) : std::string());
    }
    default:
        return core::Variant::null();
    }
}

}  // namespace sql::engine
