/*
 * Builds one table of weighings in a temporary folder and binds the export tests' query to it.
 * SetUp opens an owner session on a new database file there, creates PESAGEM and inserts three
 * rows. A Database named "Data_Base" then takes the session's handle, so the Query of the same
 * name reads those rows through that connection. The helpers read and write files, list what an
 * export left in the folder, and pull a PDF's text through an external pdftotext process. TearDown
 * clears the exception hook and flushes pending events.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"

// A folder of its own and a weighing table whose query holds an integer, a number, a date, a date-time,
// a text of digits and a plain text, with nulls, ordered by code; the fields that have labels carry them.
// Messages and file dialogs go to a recorder; errors of dispatched handlers are collected.
class ExportFixture : public ::testing::Test {
protected:
    // Day numbers from core::EncodeDate; the slaughter value adds 13:04:05 as a fraction of the
    // same day.
    static double productionDate() { return core::EncodeDate(2024, 3, 5); }
    static double slaughterDate() { return core::EncodeDateTime(2024, 3, 5, 13, 4, 5); }

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // The database file lives inside the test folder, which is why leftovers() has to drop its
        // name.
        owner_ = sql::engine::Session::openAsOwner(QDir(folder_.path()).filePath("export.db").toStdString(), true);
        owner_->execute(
            "CREATE TABLE PESAGEM (CODIGO INTEGER, PESO NUMBER(12,3), PRODUCAO DATE, ABATE DATE, "
            "LOTE VARCHAR2(20), OBS VARCHAR2(40))");
        insert(1, 1234.5, core::Variant::date(productionDate()), core::Variant::date(slaughterDate()), "00123",
               "Câmara 2");
        // Row 2 holds the nulls, and its slaughter value is a whole day with no time part.
        insert(2, core::Variant::null(), core::Variant::null(), core::Variant::date(productionDate() + 1), "0042",
               core::Variant::null());
        // Row 3 holds a negative fraction, a lot that looks like a formula and a text of the
        // single digit 0.
        insert(3, -0.125, core::Variant::date(productionDate() + 2), core::Variant::date(slaughterDate() + 2), "=1+1",
               "0");
        // The Database shares the owner's handle, so the query sees the rows inserted above.
        database_.adoptHandle(owner_->handle());
        openWhere("");
        // The hook is set on the application instance, which outlives the fixture, so TearDown has
        // to reset it.
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };

        // A detail band holding one label, whose text the PDF tests search for in pdftotext's
        // output.
        reportLayout.detail().setHeight(10);
        reportLayout.detail().add<report::Label>("lblTitulo", 10, 2, 120, 6).setText("Relatório de teste");
    }

    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        widgets::flushEvents();
    }

    // Opens the query again with an optional WHERE clause; the labels come back with it.
    void openWhere(const std::string& where) {
        // The clause is spliced between FROM and ORDER BY, so it must start with WHERE, and an
        // empty string selects every row.
        query.setSqlText("SELECT CODIGO, PESO, PRODUCAO, ABATE, LOTE, OBS FROM PESAGEM " + where + " ORDER BY CODIGO");
        query.open();
        query.fieldByName("PESO").displayLabel = "Peso (kg)";
        query.fieldByName("PRODUCAO").displayLabel = "Produção";
        query.fieldByName("LOTE").displayLabel = "Lote";
    }

    std::string caminho(const std::string& name) const {
        return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // Every entry of the folder but the database, hidden ones included: what an export left behind.
    QStringList leftovers() const {
        QStringList names =
            QDir(folder_.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("export.db");
        return names;
    }

    static std::string content(const std::string& path) {
        QFile file(QString::fromStdString(path));
        // An unreadable or missing file yields an empty string, so it compares like an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    static void writeFile(const std::string& path, const std::string& text) {
        QFile file(QString::fromStdString(path));
        // A failed ASSERT here returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text is written up to its first NUL byte.
        file.write(text.c_str());
    }
    static std::string pdfText(const std::string& path) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {QString::fromStdString(path), "-"});
        // The wait is 30000 ms, and standard output is read even after a timeout, so a stalled run
        // gives partial or empty text.
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return pdftotext.readAllStandardOutput().toStdString();
    }

    void insert(int code, const core::Variant& weight, const core::Variant& productionDate,
                const core::Variant& slaughterDate, const std::string& lot, const core::Variant& obs) {
        owner_->execute("INSERT INTO PESAGEM VALUES (:CODIGO, :PESO, :PRODUCAO, :ABATE, :LOTE, :OBS)",
                        {{"CODIGO", core::Variant(code)},
                         {"PESO", weight},
                         {"PRODUCAO", productionDate},
                         {"ABATE", slaughterDate},
                         {"LOTE", core::Variant(lot)},
                         {"OBS", obs}});
    }

    // Declared first, so it is destroyed last, after the session and the query that use the file
    // inside it.
    QTemporaryDir folder_;
    std::unique_ptr<sql::engine::Session> owner_;
    sql::Database database_{"Data_Base"};
    sql::Query query{"Data_Base"};
    report::Report reportLayout{"ppRelatorio"};
    widgets::RecordingDialogs dialogs;
    std::vector<std::string> handled;
};
