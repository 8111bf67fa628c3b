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
    static double producao() { return core::EncodeDate(2024, 3, 5); }
    static double abate() { return core::EncodeDateTime(2024, 3, 5, 13, 4, 5); }

    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        owner_ = sql::engine::Session::openAsOwner(QDir(pasta_.path()).filePath("export.db").toStdString(), true);
        owner_->execute(
            "CREATE TABLE PESAGEM (CODIGO INTEGER, PESO NUMBER(12,3), PRODUCAO DATE, ABATE DATE, "
            "LOTE VARCHAR2(20), OBS VARCHAR2(40))");
        inserir(1, 1234.5, core::Variant::date(producao()), core::Variant::date(abate()), "00123", "Câmara 2");
        inserir(2, core::Variant::null(), core::Variant::null(), core::Variant::date(producao() + 1), "0042",
                core::Variant::null());
        inserir(3, -0.125, core::Variant::date(producao() + 2), core::Variant::date(abate() + 2), "=1+1", "0");
        database_.adoptHandle(owner_->handle());
        abrir("");
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };

        relatorio.detail().setHeight(10);
        relatorio.detail().add<report::Label>("lblTitulo", 10, 2, 120, 6).setText("Relatório de teste");
    }

    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        widgets::flushEvents();
    }

    // Opens the query again with an optional WHERE clause; the labels come back with it.
    void abrir(const std::string& where) {
        query.setSqlText("SELECT CODIGO, PESO, PRODUCAO, ABATE, LOTE, OBS FROM PESAGEM " + where + " ORDER BY CODIGO");
        query.open();
        query.fieldByName("PESO").displayLabel = "Peso (kg)";
        query.fieldByName("PRODUCAO").displayLabel = "Produção";
        query.fieldByName("LOTE").displayLabel = "Lote";
    }

    std::string caminho(const std::string& nome) const {
        return QDir(pasta_.path()).filePath(QString::fromStdString(nome)).toStdString();
    }

    // Every entry of the folder but the database, hidden ones included: what an export left behind.
    QStringList sobras() const {
        QStringList nomes =
            QDir(pasta_.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        nomes.removeAll("export.db");
        return nomes;
    }

    static std::string conteudo(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    static void gravar(const std::string& path, const std::string& texto) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texto.c_str());
    }
    static std::string textoDoPdf(const std::string& path) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {QString::fromStdString(path), "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return pdftotext.readAllStandardOutput().toStdString();
    }

    void inserir(int codigo, const core::Variant& peso, const core::Variant& producao, const core::Variant& abate,
                 const std::string& lote, const core::Variant& obs) {
        owner_->execute("INSERT INTO PESAGEM VALUES (:CODIGO, :PESO, :PRODUCAO, :ABATE, :LOTE, :OBS)",
                        {{"CODIGO", core::Variant(codigo)},
                         {"PESO", peso},
                         {"PRODUCAO", producao},
                         {"ABATE", abate},
                         {"LOTE", core::Variant(lote)},
                         {"OBS", obs}});
    }

    QTemporaryDir pasta_;
    std::unique_ptr<sql::engine::Session> owner_;
    sql::Database database_{"Data_Base"};
    sql::Query query{"Data_Base"};
    report::Report relatorio{"ppRelatorio"};
    widgets::RecordingDialogs dialogs;
    std::vector<std::string> handled;
};
