#include "platform/sql/engine/SchemaChange.h"

#include <gtest/gtest.h>

namespace {

using sql::engine::changesSchema;

struct Case {
    const char* sql;
    bool changes;
};

// A session forgets its column types and translations after these; a word of one inside a comment,
// a literal or a quoted name in front of the statement is not its verb.
TEST(SchemaChangeTest, FirstWordAfterBlanksAndCommentsDecides) {
    const Case cases[] = {
        {"CREATE TABLE T (A NUMBER)", true},
        {"create index I on T (A)", true},
        {"  \n\tALTER TABLE T ADD B DATE", true},
        {"DROP VIEW V", true},
        {"-- a note\nDROP TABLE T", true},
        {"/* CREATE */ DROP TABLE T", true},
        {"/* one */ -- two\n/* three */CREATE VIEW V AS SELECT 1 FROM DUAL", true},
        {"SELECT * FROM T", false},
        {"INSERT INTO T VALUES ('CREATE')", false},
        {"UPDATE T SET A = 1 -- DROP TABLE T", false},
        {"-- DROP TABLE T", false},
        {"-- DROP TABLE T\n", false},
        {"/* DROP TABLE T", false},
        {"/* DROP */ SELECT 1 FROM DUAL", false},
        {"'CREATE' || 'X'", false},
        {"\"DROP\"", false},
        {"(CREATE)", false},
        {"CREATED", false},
        {"DROPS", false},
        {"", false},
        {"   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changesSchema(c.sql), c.changes) << c.sql;
}

}  // namespace
