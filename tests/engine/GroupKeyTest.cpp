/*
 * Checks an engine rewrite that replaces a long GROUP BY list with one ORA_GROUP_KEY(mask,
 * terms...) call. translate runs a statement through the engine and traces the longest SQL handed
 * to SQLite; withoutKey cuts the key call back out to rebuild plain grouping. runRaw runs both
 * forms on the raw connection and records column names, declared types, storage classes and exact
 * bytes, so the rewrite must give byte-identical rows, errors included. Further tests check that
 * the step stays off when a collation could merge terms, whether declared by a table, written in
 * the statement, or added by another connection. The last test compares the key's order against
 * SQLite's own over every pair of a value set covering all storage classes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/EngineScratch.h"

namespace {

constexpr std::string_view keyCall = "ORA_GROUP_KEY(";

// A result as SQLite hands it over: column names and declared types, then every value with its storage
// class and bytes, or the error it raised.
struct Result {
    std::vector<std::string> columns;
    std::vector<std::string> rows;  // one line per row: "type:bytes|type:bytes|..."
    std::string error;

    bool operator==(const Result&) const = default;
};

// googletest picks up this overload to print a Result when an equality check fails.
void PrintTo(const Result& r, std::ostream* os) {
    for (const std::string& c : r.columns)
        *os << c << " ";
    *os << "\n";
    for (const std::string& row : r.rows)
        *os << row << "\n";
    *os << r.error;
}

Result runRaw(sqlite3* db, const std::string& sql) {
    Result result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        result.error = sqlite3_errmsg(db);
        return result;
    }
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // An expression column has no declared type and SQLite returns null; the column is then
        // written with an empty type after the colon.
        const char* declared = sqlite3_column_decltype(statement, i);
        result.columns.push_back(std::string(sqlite3_column_name(statement, i)) + ":" + (declared ? declared : ""));
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const int type = sqlite3_column_type(statement, i);
            // sqlite3_column_blob is read before sqlite3_column_bytes so the count matches the
            // buffer returned. A NULL value gives a null pointer, stored as zero bytes after its
            // type number.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
            row +=
                std::to_string(type) + ":" + std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, i)) + "|";
        }
        result.rows.push_back(row);
    }
    // Rows read before a failing step stay in the result with the message, so a failure must also
    // happen at the same row in both forms.
    if (rc != SQLITE_DONE)
        result.error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result;
}

// The longest text SQLite prepared while the engine ran a statement: the statement's translation.
struct Prepared {
    std::string sql;
    // The SQLITE_TRACE_STMT callback sees every statement prepared during the traced run. Keeping
    // only the longest lets the translated statement win over shorter statements the engine runs
    // around it.
    static int note(unsigned, void* self, void* statement, void*) {
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        auto* prepared = static_cast<Prepared*>(self);
        if (text && std::string_view(text).size() > prepared->sql.size())
            prepared->sql = text;
        return 0;
    }
};

// The translation without the one GROUP BY key: what SQLite would be given without the step.
std::string withoutKey(std::string sql) {
    // The first ", " after the call ends the mask, and the scan then counts parentheses from depth
    // 1 to the call's own ')'. For "GROUP BY ORA_GROUP_KEY(0, G1, G2)" it drops the ')' and then
    // "ORA_GROUP_KEY(0, ", leaving "GROUP BY G1, G2". A ", NULL" right after the ')' goes with it.
    // The search resumes at the same offset, where the first term now stands.
    for (std::size_t at = sql.find(keyCall); at != std::string::npos; at = sql.find(keyCall, at)) {
        const std::size_t terms = sql.find(", ", at) + 2;  // after the mask of descending terms
        std::size_t close = terms;
        for (int depth = 1; depth > 0; ++close)
            depth += sql[close] == '(' ? 1 : sql[close] == ')' ? -1 : 0;
        const bool padded = sql.compare(close, 6, ", NULL") == 0;
        sql.erase(close - 1, padded ? 7 : 1);
        sql.erase(at, terms - at);
    }
    return sql;
}

class GroupKey : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        // Columns without a declared type keep each value's own storage class: 1 and 1.0, '1', blobs.
        exec("CREATE TABLE T (G1, G2, X, S, G3)");
        // G3 is 0 in most rows, with 0.0, 1 and NULL in one row each, so it splits few groups. G1
        // mixes NULL, 1, 1.0, '1', 2.0, extreme numbers and two blobs.
        exec(
            "INSERT INTO T VALUES (NULL, 'a', 1, 'p', 0), (NULL, 'a', 2.5, 'q', 0), (1, 'a', 3, 'r', 0), "
            "(1.0, 'a', 4, 's', 0.0), ('1', 'a', 5, 't', 0), (2, NULL, 6, 'u', 0), (2, NULL, NULL, 'v', 0), "
            "(-0.5, 'b', 7, 'w', 0), (1e300, 'b', 8, 'x', 0), (9223372036854775807, 'b', 9, 'y', 0), "
            "(x'00', 'b', 10, 'z', 0), (x'', 'b', 11, 'z', 0), (2, 'ab', 12, 'p', 0), (2, 'a', 13, 'P', 0), "
            "(-3, 'a', 1.5, 'k', 0), (1, 'a', 14, 'r', 1), (2.0, 'ab', 15, 'q', 0), (NULL, 'a', 16, 'p', NULL)");
        exec("CREATE TABLE U (K, V)");
        // K = 1 sums the 64-bit maximum and 1, so SUM overflows in that group, and the keyed form
        // must raise the same error.
        exec("INSERT INTO U VALUES (1, 9223372036854775807), (1, 1), (2, 1)");
    }

    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(owner().raw(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(owner().raw());
    }

    // What the engine hands to SQLite for a statement. Run once before, so that the session's own look-ups
    // (the schema's collations) are done and only the statement is traced.
    std::string translate(const std::string& oracle) {
        Prepared prepared;
        // The untraced first pass also runs the statement once, so a statement that raises is
        // still traced on the second pass; any error is left to the result comparison.
        for (bool traced : {false, true}) {
            if (traced)
                sqlite3_trace_v2(owner().raw(), SQLITE_TRACE_STMT, &Prepared::note, &prepared);
            try {
                auto cursor = owner().execute(oracle);
                while (cursor->next()) {
                }
            } catch (const core::EDatabaseError&) {
                // the same error must come from both forms compared
            }
        }
        // Removing the trace keeps the later runRaw calls out of prepared, which lives only in
        // this frame.
        sqlite3_trace_v2(owner().raw(), 0, nullptr, nullptr);
        return prepared.sql;
    }
};

// The step takes long lists only: "#" in a case stands for seven more terms that split no group.
std::string withMoreTerms(std::string_view oracle) {
    std::string text;
    // With '#' the three written terms become ten. The "nine terms" case, two plus seven, is the
    // one list in the cases left unkeyed for its length.
    for (char c : oracle)
        text += c == '#' ? std::string(", G3 + 1, G3 + 2, G3 + 3, G3 + 4, G3 + 5, G3 + 6, G3 + 7") : std::string(1, c);
    return text;
}

struct Case {
    const char* what;
    const char* oracle;
    bool keyed;  // the step writes the one key
};

const Case cases[] = {
    {"groups in key order, NULL first, 1 and 1.0 together, '1' apart, blobs last",
     "SELECT G1, G2, G3, COUNT(*) N, SUM(X) S FROM T GROUP BY G1, G2, G3#", true},
    {"ties of ORDER BY in group order", "SELECT G1, G2, COUNT(*) N FROM T GROUP BY G1, G2, G3# ORDER BY G2", true},
    {"one descending ORDER BY term", "SELECT G2, G1, MIN(S) FROM T GROUP BY G2, G1, G3# ORDER BY COUNT(*) DESC", true},
    {"ORDER BY as long as GROUP BY, ties by the directions it gives",
     "SELECT G2, G1, COUNT(*) FROM T GROUP BY G2, G1, G3# ORDER BY COUNT(*) DESC, MIN(S), G3 DESC#", true},
    {"fewer ORDER BY terms than GROUP BY terms",
     "SELECT G2, G1, S, COUNT(*) FROM T GROUP BY G2, G1, S, G3# ORDER BY COUNT(*) DESC, G2", true},
    {"ORDER BY every term", "SELECT G1, G2, G3 FROM T GROUP BY G1, G2, G3# ORDER BY G2 DESC, G1, G3 DESC#", true},
    {"HAVING", "SELECT G1, G2, SUM(X) FROM T GROUP BY G1, G2, G3# HAVING COUNT(*) > 1", true},
    {"DISTINCT over groups", "SELECT DISTINCT G2, COUNT(*) C FROM T GROUP BY G1, G2, G3#", true},
    {"aggregates over expressions",
     "SELECT G1, MIN(S) A, MAX(X) B, AVG(X) C, SUM(X * 2) D, COUNT(X) E, SUM(X) / COUNT(*) F FROM T "
     "GROUP BY G1, G2, G3#",
     true},
    {"expressions as terms, selected as written",
     "SELECT NVL(G2, 'z') K, G1 || 'x' L, G3 + 1 M, COUNT(*) FROM T GROUP BY NVL(G2, 'z'), G1 || 'x', G3#", true},
    {"each branch of UNION ALL",
     "SELECT G1, G2, COUNT(*) FROM T GROUP BY G1, G2, G3# UNION ALL SELECT G2, G1, SUM(X) FROM T GROUP BY G2, G1, S#",
     true},
    {"a grouped subquery in FROM",
     "SELECT Q.G2, SUM(Q.N) FROM (SELECT G1, G2, COUNT(*) N FROM T GROUP BY G1, G2, G3#) Q GROUP BY Q.G2", true},
    {"empty input", "SELECT G1, G2, COUNT(*), SUM(X) FROM T WHERE 1 = 0 GROUP BY G1, G2, G3#", true},
    {"one group", "SELECT G1, G2, SUM(X) FROM T WHERE G1 IS NULL AND G3 = 0 GROUP BY G1, G2, G3#", true},
    {"integer overflow of SUM",
     "SELECT K, SUM(V) FROM U GROUP BY K, K + 1, K + 2, K + 3, K + 4, K + 5, K + 6, K + 7, K + 8, K + 9", true},
    {"a compound query's ORDER BY leaves its branches alone",
     "SELECT G1, G2, COUNT(*) C FROM T GROUP BY G1, G2, G3# UNION ALL SELECT G2, G1, 1 FROM T GROUP BY G2, G1, G3# "
     "ORDER BY 3",
     false},
    {"nine terms are left alone", "SELECT G1, G2, COUNT(*) FROM T GROUP BY G1, G2# ORDER BY G1", false},
    {"a number is left alone (SQLite reads a column position)",
     "SELECT G1, G2, G3, COUNT(*) FROM T GROUP BY G1, G2, G3#, 1", false},
    {"a named collation is left alone", "SELECT G1, G3, COUNT(*) FROM T GROUP BY G2 COLLATE NOCASE, G1, G3#", false},
    {"a collation in a derived table is left alone",
     "SELECT K, COUNT(*) N FROM (SELECT S COLLATE NOCASE K, G3 FROM T) Q GROUP BY K, G3, G3 + 8#", false},
    {"a collation in a WITH query is left alone",
     "WITH Q AS (SELECT S COLLATE NOCASE K, G3 FROM T) SELECT K, COUNT(*) N FROM Q GROUP BY K, G3, G3 + 8#", false},
    {"a collation in another block is left alone",
     "SELECT G1, G2, COUNT(*) FROM T GROUP BY G1, G2, G3# UNION ALL SELECT S COLLATE NOCASE, NULL, 1 FROM T", false},
};

TEST_F(GroupKey, RewrittenGroupingGivesTheRowsOfPlainGrouping) {
    // Where the step left the translation unkeyed, withoutKey returns it unchanged, so only the
    // keyed flag is really checked for those cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string oracle = withMoreTerms(c.oracle);
        const std::string keyed = translate(oracle);
        // An empty translation means nothing was traced; the engine's own error for the statement
        // is printed to show why.
        ASSERT_FALSE(keyed.empty()) << oracle << ": " << error(oracle);
        EXPECT_EQ(keyed.find(keyCall) != std::string::npos, c.keyed) << keyed;
        const Result expected = runRaw(owner().raw(), withoutKey(keyed));
        EXPECT_EQ(runRaw(owner().raw(), keyed), expected) << keyed;
    }
}

TEST_F(GroupKey, DeclaredCollationKeepsTheTermsApart) {
    run("CREATE TABLE W (N VARCHAR2(10) COLLATE NOCASE, M NUMBER)");
    run("INSERT INTO W VALUES ('a', 1)");
    run("INSERT INTO W VALUES ('A', 1)");
    run("INSERT INTO W VALUES ('b', 1)");
    const std::string query =
        "SELECT N, M, COUNT(*) C FROM W GROUP BY N, M, M + 1, M + 2, M + 3, M + 4, M + 5, M + 6, M + 7, M + 8 ORDER BY "
        "N";
    const std::string keyed = translate(query);
    // N declares NOCASE, so no key is written. The ordered groups are 'a'/'A' with a count of 2,
    // then 'b' with 1.
    EXPECT_EQ(keyed.find(keyCall), std::string::npos) << keyed;
    auto cursor = owner().execute(query);
    std::vector<int64_t> counts;
    while (cursor->next())
        counts.push_back(cursor->value(2).toInt64());
    EXPECT_EQ(counts, (std::vector<int64_t>{2, 1}));  // 'a' and 'A' in one group
}

// Where no table declares a collation, one named in the statement or declared by another connection
// after this session last looked groups the terms as it says.
TEST_F(GroupKey, CollationOfTheStatementOrOfAnotherConnectionKeepsTheTermsApart) {
    run("CREATE TABLE W0 (N VARCHAR2(10), M NUMBER)");
    run("INSERT INTO W0 VALUES ('a', 1)");
    run("INSERT INTO W0 VALUES ('A', 1)");
    run("INSERT INTO W0 VALUES ('b', 1)");
    const std::string terms = "M, M + 1, M + 2, M + 3, M + 4, M + 5, M + 6, M + 7, M + 8";
    // The session reads that no table declares a collation.
    EXPECT_NE(translate("SELECT N, COUNT(*) C FROM W0 GROUP BY N, " + terms).find(keyCall), std::string::npos);
    auto other = sql::engine::Session::openAsOwner(path());
    // The view is created on a separate owner connection to the same file, so this session learns
    // of the NOCASE column only by looking again.
    other->execute("CREATE VIEW W1 AS SELECT N COLLATE NOCASE N, M FROM W0");
    const std::string queries[] = {
        "SELECT K, COUNT(*) C FROM (SELECT N COLLATE NOCASE K, M FROM W0) Q GROUP BY K, " + terms + " ORDER BY K",
        "WITH Q AS (SELECT N COLLATE NOCASE K, M FROM W0) SELECT K, COUNT(*) C FROM Q GROUP BY K, " + terms +
            " ORDER BY K",
        "SELECT N, COUNT(*) C FROM W1 GROUP BY N, " + terms + " ORDER BY N",
    };
    for (const std::string& query : queries) {
        auto cursor = owner().execute(query);
        std::vector<std::string> groups;
        while (cursor->next())
            groups.push_back(cursor->value(0).toString() + "=" + cursor->value(1).toString());
        // Each query must merge 'a' and 'A' into one group of 2, whether the collation comes from
        // a derived table, a WITH query or the new view.
        EXPECT_EQ(groups, (std::vector<std::string>{"a=2", "b=1"})) << query;
    }
}

TEST_F(GroupKey, KeySortsAndGroupsValuesAsSqliteDoes) {
    // Every pair of these values, compared by SQLite's GROUP BY and ORDER BY against the key alone.
    exec("CREATE TABLE V (A)");
    // The values cover NULL, integers and reals at and around the 64-bit limits and 2^53, negative
    // zero, equal integer and real pairs, text with an embedded NUL, and blobs of different
    // lengths.
    exec(
        "INSERT INTO V VALUES (NULL), (-1e300), (-9223372036854775808), (-9.3e18), (-2.5), (-2), (-2.0), "
        "(-0.0), (0), (0.25), (1), (1.0), (9007199254740993), (9007199254740992.0), (9223372036854775807), "
        "(9.3e18), (1e300), (''), ('a'), ('a' || char(0)), ('ab'), ('b'), (x''), (x'00'), (x'0000'), (x'01')");
    const std::string pairs = "FROM V P, V Q ";
    // The cross join gives all 26 × 26 = 676 pairs. MIN and MAX of typeof show which storage
    // classes met in each group, so groups must merge exactly as SQLite merges -2 with -2.0 or 1
    // with 1.0.
    const Result plain = runRaw(owner().raw(), "SELECT COUNT(*), MIN(typeof(P.A)), MAX(typeof(Q.A)) " + pairs +
                                                   "GROUP BY P.A, Q.A ORDER BY P.A, Q.A");
    const Result keyed =
        runRaw(owner().raw(), "SELECT COUNT(*), MIN(typeof(P.A)), MAX(typeof(Q.A)) " + pairs +
                                  "GROUP BY ORA_GROUP_KEY(0, P.A, Q.A) ORDER BY ORA_GROUP_KEY(0, P.A, Q.A)");
    EXPECT_TRUE(plain.error.empty()) << plain.error;
    EXPECT_EQ(keyed, plain);
    // The first term descending: its bits turned around, the second's kept.
    EXPECT_EQ(runRaw(owner().raw(), "SELECT P.A, Q.A " + pairs + "ORDER BY ORA_GROUP_KEY(1, P.A, Q.A)"),
              runRaw(owner().raw(), "SELECT P.A, Q.A " + pairs + "ORDER BY P.A DESC, Q.A, P.rowid, Q.rowid"));
}

}  // namespace
