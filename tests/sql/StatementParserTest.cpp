/*
 * Checks sql::parseStatement against a table of statements. Each case gives the SQL, the parameter
 * names expected in order of first appearance, and the text expected to reach the database. A
 * parameter is a colon followed by a name, and only counts outside comments, quoted literals and
 * quoted identifiers. Repeated names, compared without case, count once. A doubled colon becomes
 * one literal colon in the text and never starts a parameter.
 */
#include <gtest/gtest.h>

#include "platform/sql/StatementParser.h"

namespace {

// One row of the table; name labels the row in failure output through SCOPED_TRACE.
struct ParseCase {
    const char* name;
    const char* sql;
    // Expected names in the order they first appear, each name listed once.
    std::vector<std::string> params;
    const char* text;  // the text handed to the database; nullptr when it equals sql
};

// Covers plain and numbered names, name characters, delimiters, repeats, comments, literals,
// quoted identifiers, colon escapes, the PL/SQL assignment operator and a trailing colon.
TEST(StatementParser, FindsParametersOutsideCommentsAndLiterals) {
    const ParseCase cases[] = {
        {"plain", "SELECT * FROM T WHERE A = :A AND B = :B_2", {"A", "B_2"}, nullptr},
        {"numbered", "SELECT X FROM T WHERE K = :1", {"1"}, nullptr},
        {"name characters", "WHERE A = :P$X#1 AND B=:_Y", {"P$X#1", "_Y"}, nullptr},
        {"ends at delimiters", "VALUES (:A,:B)||:C;", {"A", "B", "C"}, nullptr},
        {"repeated name counts once", "WHERE :P = 1 OR :P = 2 OR :Q = :P", {"P", "Q"}, nullptr},
        // Names compare without case; the first spelling is the parameter's name.
        {"case ignored, first spelling kept",
         "WHERE :Empresa = 1 OR :EMPRESA = 2 OR :empresa = 3",
         {"Empresa"},
         nullptr},
        {"line comment", "SELECT 1 -- :HIDDEN\r\nFROM T WHERE A = :SHOWN", {"SHOWN"}, nullptr},
        {"line comment to the end", "SELECT 1 FROM T -- :HIDDEN", {}, nullptr},
        {"block comment", "SELECT /* :HIDDEN\r\n :ALSO */ :SHOWN FROM DUAL", {"SHOWN"}, nullptr},
        {"unterminated block comment", "SELECT :A /* :HIDDEN", {"A"}, nullptr},
        {"unterminated literal while the text is written", "WHERE A = :A AND B = 'open :HIDDEN", {"A"}, nullptr},
        {"text literal", "WHERE A = ':HIDDEN' AND B = :SHOWN", {"SHOWN"}, nullptr},
        {"doubled quote stays in the literal", "WHERE A = 'it''s :HIDDEN' AND B = :SHOWN", {"SHOWN"}, nullptr},
        {"quoted identifier", "SELECT \":HIDDEN\" FROM T WHERE A = :SHOWN", {"SHOWN"}, nullptr},
        {"time format in a literal", "SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') FROM DUAL", {}, nullptr},
        // "::" is an escaped colon: no parameter, and one colon reaches the database.
        {"escaped colon",
         "SELECT 'a' || '::' FROM T WHERE X = 1 :: 2",
         {},
         "SELECT 'a' || '::' FROM T WHERE X = 1 : 2"},
        {"escaped colon before a name", "WHERE A = ::NOT_PARAM", {}, "WHERE A = :NOT_PARAM"},
        {"three colons: escape then parameter", "WHERE A = :::P", {"P"}, "WHERE A = ::P"},
        {"off block of the switch", "/*P_LINHA(R) AND V.SEQ = ::P_LINHA P_LINHA(R)*/ AND X = :P_X", {"P_X"}, nullptr},
        {"assignment is not a parameter", "BEGIN X := 1; Y := :V; END;", {"V"}, nullptr},
        {"lone colon at the end", "SELECT 1 FROM DUAL :", {}, nullptr},
        {"hyphen and slash are operators", "SELECT 4 - :A / :B - -1 FROM DUAL", {"A", "B"}, nullptr},
    };
    for (const auto& c : cases) {
        // Tags every failure raised in this iteration with the case name, so one loop can cover
        // all rows.
        SCOPED_TRACE(c.name);
        const sql::ParsedStatement parsed = sql::parseStatement(c.sql);
        EXPECT_EQ(parsed.names, c.params);
        // A null text means the SQL must come back unchanged. Only the escaped-colon rows rewrite
        // it: ':::P' becomes '::P' and yields parameter P, because the first pair is the escape
        // and the third colon starts the name.
        EXPECT_EQ(parsed.text, c.text ? c.text : c.sql);
    }
}

}  // namespace
