/*
 * Checks that fieldTypeOfDeclared maps declared column types to FieldType. It ignores case and any
 * size, precision or CHAR suffix in parentheses. Number-like names map to Float, INTEGER and INT
 * to Integer, DATE to DateTime, character and CLOB types to String, BLOB to Blob, and an empty or
 * unrecognised name to Unknown.
 */
#include <gtest/gtest.h>

#include "platform/sql/FieldTypes.h"

namespace {

struct DeclaredCase {
    const char* declared;
    sql::FieldType expected;
};

TEST(FieldTypes, FromDeclaredColumnTypes) {
    const DeclaredCase cases[] = {
        {"NUMBER", sql::FieldType::Float},
        {"NUMBER(10,2)", sql::FieldType::Float},
        {"number(3)", sql::FieldType::Float},
        {"FLOAT", sql::FieldType::Float},
        {"REAL", sql::FieldType::Float},
        {"DECIMAL(12, 3)", sql::FieldType::Float},
        {"INTEGER", sql::FieldType::Integer},
        {"INT", sql::FieldType::Integer},
        {"DATE", sql::FieldType::DateTime},
        {"VARCHAR2(40)", sql::FieldType::String},
        {"VARCHAR2(40 CHAR)", sql::FieldType::String},
        {"CHAR(1)", sql::FieldType::String},
        {"TEXT", sql::FieldType::String},
        {"CLOB", sql::FieldType::String},
        {"BLOB", sql::FieldType::Blob},
        {"", sql::FieldType::Unknown},
        {"GEOMETRY", sql::FieldType::Unknown},
    };
    for (const auto& c : cases) {
        // The declared text labels each failure, so the failing case is visible within the loop.
        SCOPED_TRACE(c.declared);
        EXPECT_EQ(sql::fieldTypeOfDeclared(c.declared), c.expected);
    }
}

}  // namespace
