// What a session keeps of its routines (their translated bodies, the answers of those that depend on their
// arguments alone) against the plain path: after each change of the session's settings, of DUAL or of the
// catalog, made by the session itself or by another connection to the file, a session that has called
// the routines again and again answers as a session opened afresh with the same settings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"

namespace {

using core::Variant;
using sql::engine::Catalog;
using sql::engine::RoutineKind;
using sql::engine::Session;

constexpr const char* defaultDateFormat = "YYYY-MM-DD HH24:MI:SS";

struct Call {
    const char* routine;
    Variant argument;
};

// Bodies that read the session's formats, DUAL, or nothing but their argument.
const Call calls[] = {
    {"KIRVO.F_DECIMAL", Variant(1.5)},
    {"KIRVO.F_GRUPO", Variant(int64_t{1234})},
    {"KIRVO.F_DATA", Variant("2024-01-17 00:00:00")},
    {"KIRVO.F_DATA", Variant("17/01/2024 00:00:00")},
    {"KIRVO.F_NUMERO", Variant("1.5")},
    {"KIRVO.F_NUMERO", Variant("1,5")},
    {"KIRVO.F_IMPLICITO", Variant("1.5")},
    {"KIRVO.F_IMPLICITO", Variant("1,5")},
    {"KIRVO.F_DUAL", Variant("a")},
    {"KIRVO.F_CONTA", Variant(int64_t{10})},
    {"KIRVO.F_CORPO", Variant("x")},
};

class RoutineCacheTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.UMA (LINHA NUMBER)");  // the calls' row, whatever DUAL holds
        run("INSERT INTO KIRVO.UMA (LINHA) VALUES (1)");
        Catalog::defineRoutine(owner(), "KIRVO.NLS", RoutineKind::Procedure, {"NUMEROS", "DATAS"},
                               "UPDATE KIRVO_SESSION_STATE SET VALUE = :NUMEROS "
                               "WHERE ATTRIBUTE = 'NLS_NUMERIC_CHARACTERS'\n"
                               "/\n"
                               "UPDATE KIRVO_SESSION_STATE SET VALUE = :DATAS WHERE ATTRIBUTE = 'NLS_DATE_FORMAT'\n");
        const struct {
            const char* name;
            const char* body;
        } functions[] = {
            {"KIRVO.F_DECIMAL", "SELECT TO_CHAR(:X, '990D00') FROM DUAL"},
            {"KIRVO.F_GRUPO", "SELECT TO_CHAR(:X, '9G990') FROM DUAL"},
            {"KIRVO.F_DATA", "SELECT TO_CHAR(TO_DATE(:X), 'YYYY-MM-DD') FROM DUAL"},
            {"KIRVO.F_NUMERO", "SELECT TO_NUMBER(:X) * 2 FROM DUAL"},
            {"KIRVO.F_IMPLICITO", "SELECT ORA_IMPLICIT_NUMBER(:X) FROM DUAL"},
            {"KIRVO.F_DUAL", "SELECT :X || DUMMY FROM DUAL"},
            {"KIRVO.F_CONTA", "SELECT COUNT(*) + :X FROM DUAL"},
            {"KIRVO.F_CORPO", "SELECT :X || 'a' FROM DUAL"},
        };
        for (const auto& f : functions)
            Catalog::defineRoutine(owner(), f.name, RoutineKind::Function, {"X"}, f.body);
        other_ = Session::openAsOwner(path());
    }

    void TearDown() override {
        other_.reset();
        EngineScratch::TearDown();
    }

    Session& other() { return *other_; }

    void setFormats(Session& session, const std::string& numbers, const std::string& dates) {
        session.execute("BEGIN KIRVO.NLS(:N, :D); END;", {{"N", Variant(numbers)}, {"D", Variant(dates)}});
    }

    // The answer of one call: the value with its type, or the error.
    static std::string answer(Session& session, const Call& call) {
        try {
            const Variant v = scalarOn(session, std::string("SELECT ") + call.routine + "(:X) FROM KIRVO.UMA",
                                       {{"X", call.argument}});
            return v.isNull() ? "NULL" : std::to_string(v.type()) + ":" + v.toString();
        } catch (const core::EDatabaseError& e) {
            return std::string("error: ") + e.what();
        }
    }

private:
    std::unique_ptr<Session> other_;
};

TEST_F(RoutineCacheTest, KeptAnswersFollowTheSettingsDualAndTheCatalog) {
    std::string numbers = ".,";
    std::string dates = defaultDateFormat;
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing changed", [] {}},
        {"this session's decimal comma and day/month/year dates",
         [&] {
             numbers = ",.";
             dates = "DD/MM/YYYY HH24:MI:SS";
             setFormats(owner(), numbers, dates);
         }},
        {"DUAL updated by this session", [&] { run("UPDATE DUAL SET DUMMY = 'Y'"); }},
        {"a second row of DUAL from another connection",
         [&] { other().execute("INSERT INTO DUAL (DUMMY) VALUES ('Z')"); }},
        {"DUAL emptied from another connection", [&] { other().execute("DELETE FROM DUAL"); }},
        {"DUAL's row again, from this session", [&] { run("INSERT INTO DUAL (DUMMY) VALUES ('X')"); }},
        {"this session's full stop again",
         [&] {
             numbers = ".,";
             dates = defaultDateFormat;
             setFormats(owner(), numbers, dates);
         }},
        {"a routine redefined from another connection",
         [&] {
             Catalog::defineRoutine(other(), "KIRVO.F_CORPO", RoutineKind::Function, {"X"},
                                    "SELECT :X || 'b' FROM DUAL");
         }},
        {"a routine dropped from another connection", [&] { Catalog::dropRoutine(other(), "KIRVO.F_CORPO"); }},
        {"a routine defined again by this session",
         [&] {
             Catalog::defineRoutine(owner(), "KIRVO.F_CORPO", RoutineKind::Function, {"X"},
                                    "SELECT :X || 'c' FROM DUAL");
         }},
        {"a routine redefined again from another connection",
         [&] {
             Catalog::defineRoutine(other(), "KIRVO.F_CORPO", RoutineKind::Function, {"X"},
                                    "SELECT :X || 'd' FROM DUAL");
         }},
    };
    // A plug-in's session on this one: it runs the routines this session registered.
    auto plugin = Session::adopt(owner().handle());
    for (const auto& step : changes) {
        SCOPED_TRACE(step.what);
        step.change();
        auto fresh = Session::openAsOwner(path());
        setFormats(*fresh, numbers, dates);
        std::vector<std::string> expected;
        for (const Call& call : calls)
            expected.push_back(answer(*fresh, call));
        // The plug-in first, before this session's next request registers anything again.
        for (Session* session : {plugin.get(), &owner()})
            for (std::size_t i = 0; i < std::size(calls); ++i)
                for (int repeat = 0; repeat < 3; ++repeat)
                    EXPECT_EQ(answer(*session, calls[i]), expected[i])
                        << (session == plugin.get() ? "plug-in: " : "") << calls[i].routine << "("
                        << calls[i].argument.toString() << ")";
    }
}

}  // namespace
