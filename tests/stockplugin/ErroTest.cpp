// The error dialog as the application's exception handler: the database's translation of a message, the
// technical message and the clipboard text, a failing translation, passwords kept out, the accounting
// inconsistencies listed, printed and cleared, and the dialog's place in the plug-in's life cycle.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "stockplugin/DataModuleLibrary.h"
#include "stockplugin/LifeCycle.h"
#include "stockplugin/MaskPasswords.h"
#include "stockplugin/TF_Erro.h"
#include "stockplugin/TF_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"

// The inconsistency list's grid measures its columns through Qt's item views, whose locale copy
// (QLocale::setNumberOptions) Qt 6.4 never frees. The sanitizer's fast unwinder stops inside Qt, so the
// suppression in scripts/lsan.supp cannot see that frame; this program alone names the module.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer reads the string this hook returns as extra suppression rules, one per line.
    // This rule ignores any leak whose stack passes through the named Qt library.
    return "leak:libQt6Core.so\n";
}

using namespace stockplugin;
using Lines = std::vector<std::string>;
using widgets::Form;
using widgets::ModalResult;

namespace {

// Substring test used by the message and report checks.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Reads the system clipboard as the dialog's copy command leaves it.
std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

// What the clipboard holds after "Copiar informações técnicas".
std::string copied(const Lines& shown, const std::string& technical) {
    // Each memo line ends in CR LF. An empty memo therefore still yields both headers with the
    // blank lines between them, which the empty-message case expects.
    std::string memo;
    for (const std::string& line : shown)
        memo += line + "\r\n";
    // Layout: the shown-message header, the memo lines, two blank lines, the technical header,
    // then the message as it came, all separated by CR LF.
    return "****** Mensagem Exibida ******\r\n" + memo + "\r\n" + "\r\n" + "****** Mensagem Técnica ******\r\n" +
           technical + "\r\n";
}

// Extracts a PDF's text with the external pdftotext tool, keeping the layout, so the report's
// content can be searched. A failure, or a run longer than 60 seconds, returns a 'pdftotext
// failed' text that the later contains checks will then report.
std::string pdfText(const std::string& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "pdftotext failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// The library loaded; DBSync not yet run.
class ErroLifeCycleTest : public ::testing::Test {
protected:
    // Loading must create both globals, the error dialog and the data module; ASSERT stops the
    // test if either is missing.
    void SetUp() override {
        OnLibraryLoad();
        ASSERT_NE(F_Erro, nullptr);
        ASSERT_NE(DataModule_Library, nullptr);
    }
    // LibExit frees the library's globals, and freeForms then removes any form a test left with
    // the application, so the next test starts with no forms.
    void TearDown() override {
        LibExit();
        widgets::Application::instance().freeForms();
    }

    // DBSync on a new session of the test user; the old one is let go first.
    void sync() {
        std::unique_ptr<sql::engine::Session> fresh = db.connect();
        DBSync(fresh->handle());
        // The previous session is destroyed only here, after DBSync has already taken the new
        // handle.
        session = std::move(fresh);
    }

    // Returns the first column of the first row as an integer; the query must return at least one
    // row.
    int64_t count(sql::engine::Session& on, const std::string& select) {
        auto rows = on.execute(select);
        rows->next();
        return rows->value(0).toInt64();
    }

    testsupport::TestDatabase db;
    std::unique_ptr<sql::engine::Session> session;
    // Records the platform's message boxes and print setup dialogs, so the tests can count and
    // read them.
    widgets::RecordingDialogs dialogs;
    // Runs the queued callbacks, one for each modal form shown, inside that form's modal loop;
    // handled counts how many ran.
    widgets::ModalDriver driver;
};

// DBSync has run: errors go to the dialog.
class ErroTest : public ErroLifeCycleTest {
protected:
    // Every ErroTest runs after DBSync, so errors given to the handler go to the error dialog
    // rather than the plain box.
    void SetUp() override {
        ErroLifeCycleTest::SetUp();
        sync();
    }

    // What one showing of the error dialog held, read inside its modal loop.
    struct Shown {
        // Stays false when no error dialog reached the driver, which the ASSERT_TRUE checks catch.
        bool shown = false;
        Lines memo;
        std::string clipboard;
    };

    // Runs the handler on an error and records the dialog, copying its texts and closing it with OK.
    Shown translate(const std::string& message) {
        Shown result;
        // The callback runs inside the dialog's modal loop, so the memo and clipboard are read
        // while the dialog is up. Clicking SpeedButton1 ends the loop and lets Translate return.
        driver.next([&](Form& form) {
            auto& showError = dynamic_cast<TF_Erro&>(form);
            result.shown = true;
            result.memo = showError.Memo1->lines();
            showError.Copiarinformaestcnicas1->click();
            result.clipboard = clipboard();
            showError.SpeedButton1->click();
        });
        F_Erro->Translate(core::EDatabaseError(message));
        return result;
    }

    // A routine of the host replaced by a body that fails when it runs.
    void breakRoutine(const std::string& name) {
        // Only the routine with the exact name is replaced. It keeps its kind and parameters, but
        // its new body fails on a number conversion whenever it runs.
        for (const sql::engine::RoutineDefinition& routine : sql::engine::Catalog::routines(db.owner()))
            if (routine.name == name)
                sql::engine::Catalog::defineRoutine(db.owner(), routine.name, routine.kind, routine.parameters,
                                                    "SELECT TO_NUMBER('quebrada') FROM DUAL");
        // The next error is then handled on a new session, after the catalog change.
        sync();
    }

    // Inserts a pending inconsistency for a user under company 5. The document number is built
    // from the key, e.g. key 20 gives DOC-20, which the grid and report checks look for.
    void addPending(const std::string& user, double date, int key, const std::string& movementKind,
                    const std::string& description) {
        db.insert("KIRVO_FIS.INCONSISTENCIA_PENDENTE", {{"USUARIO", core::Variant(user)},
                                                        {"CODIGO_EMPRESA", core::Variant(5)},
                                                        {"DATA", core::Variant::date(date)},
                                                        {"CHAVE", core::Variant(key)},
                                                        {"ESPECIE", core::Variant(movementKind)},
                                                        {"DOCUMENTO", core::Variant("DOC-" + std::to_string(key))},
                                                        {"DESCRICAO_ERRO", core::Variant(description)}});
    }

    // Counts the rows the given session sees in the recording table; another session can hold rows
    // of its own, as the CTB_ONLINE test shows.
    int64_t recorded(sql::engine::Session& on) {
        return count(on, "SELECT COUNT(*) FROM KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
    }
    // Counts one user's pending rows through the owner session, so the count does not depend on
    // any test session.
    int64_t pending(const std::string& user) {
        return count(db.owner(),
                     "SELECT COUNT(*) FROM KIRVO_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = '" + user + "'");
    }
};

// Each message goes through the handler once. The memo must hold the translated lines, and the
// clipboard must hold the same lines plus the original message as the technical part.
TEST_F(ErroTest, TheDialogShowsTheDatabaseTextAndCopiesItWithTheTechnicalMessage) {
    struct Case {
        const char* name;
        std::string message;
        Lines shown;
    };
    const Case cases[] = {
        // An application error gives its own text, up to the end of its line.
        {"application error",
         "ORA-20001: Saldo insuficiente para a baixa\nORA-06512: at line 3",
         {"Saldo insuficiente para a baixa"}},
        {"database error",
         "ORA-00942: table or view does not exist",
         {"Erro no banco de dados: table or view does not exist"}},
        {"conversion error",
         "'12,5x' is not a valid floating point value",
         {"Ocorreu um erro: '12,5x' is not a valid floating point value"}},
        {"several lines", "Falha ao gravar\r\nsegunda linha", {"Ocorreu um erro: Falha ao gravar", "segunda linha"}},
        // Only the upper-case word announces inconsistencies.
        {"lower-case ctb_online", "falha no ctb_online", {"Ocorreu um erro: falha no ctb_online"}},
        // The function gives nothing for an empty text: the memo stays empty, the headers are still copied.
        {"empty message", "", {}},
    };
    // A pending row exists so that any message path that recorded or cleared inconsistencies would
    // show in the final count.
    addPending("TESTE", core::EncodeDate(2024, 1, 15), 1, "NF", "Conta sem centro de custo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = translate(c.message);
        ASSERT_TRUE(shown.shown);
        EXPECT_EQ(shown.memo, c.shown);
        EXPECT_EQ(shown.clipboard, copied(c.shown, c.message));
    }
    EXPECT_EQ(pending("TESTE"), 1) << "no message path records or clears inconsistencies";
}

// The first dialog copies and closes. The second is closed without copying, and the copy command
// used afterwards on the hidden dialog must hold the second message only.
TEST_F(ErroTest, CopyingAfterTwoErrorsHoldsTheSecondOnly) {
    translate("ORA-20001: Primeiro erro");
    driver.next([](Form& form) {
        auto& showError = dynamic_cast<TF_Erro&>(form);
        showError.SpeedButton1->click();
    });
    F_Erro->Translate(core::EDatabaseError("ORA-20002: Segundo erro"));

    // Clicked after the dialog has closed, so it works from the texts the last Translate left.
    F_Erro->Copiarinformaestcnicas1->click();
    EXPECT_EQ(clipboard(), copied({"Segundo erro"}, "ORA-20002: Segundo erro"));
}

// For each way of closing, the modal result must be OK and the dialog hidden. Memo1 must be the
// only visible direct child that can take focus.
TEST_F(ErroTest, EnterAndFecharCloseTheDialogAndOnlyTheMemoTakesTheFocus) {
    struct Case {
        const char* name;
        std::function<void(TF_Erro&)> close;
    };
    const Case cases[] = {
        {"Enter in the memo", [](TF_Erro& showError) { QTest::keyClick(showError.Memo1, Qt::Key_Return); }},
        {"Fechar", [](TF_Erro& showError) { showError.Fechar1->click(); }},
        {"OK", [](TF_Erro& showError) { static_cast<QAbstractButton*>(showError.SpeedButton1)->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalResult result = ModalResult::None;
        std::vector<std::string> focusable;
        driver.next([&](Form& form) {
            auto& showError = dynamic_cast<TF_Erro&>(form);
            // Only direct, visible children with a focus policy count, so buttons that take no
            // focus and nested widgets stay out of the list.
            for (QWidget* child : showError.findChildren<QWidget*>())
                if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(&showError) &&
                    child->parentWidget() == &showError)
                    focusable.push_back(child->objectName().toStdString());
            c.close(showError);
            result = showError.modalResult();
            // If the close action set no result, Cancel ends the loop, so the OK check below fails
            // instead of the test hanging.
            if (result == ModalResult::None)
                showError.setModalResult(ModalResult::Cancel);
        });
        F_Erro->Translate(core::EDatabaseError("ORA-20001: Feche-me"));
        EXPECT_EQ(result, ModalResult::OK);
        EXPECT_EQ(focusable, Lines{"Memo1"});
        EXPECT_FALSE(F_Erro->isVisible());
    }
}

// When translation cannot run, the memo shows the original message with no prefix, and the
// clipboard repeats it as both the shown and the technical text.
TEST_F(ErroTest, AFailingTranslationShowsTheMessageAsItCame) {
    const std::string message = "ORA-00942: table or view does not exist";
    {
        SCOPED_TRACE("translation routine fails");
        breakRoutine("KIRVO.PKG_ERRO.MENSAGEM_ERRO");
        const Shown shown = translate(message);
        ASSERT_TRUE(shown.shown);
        EXPECT_EQ(shown.memo, Lines{message});
        EXPECT_EQ(shown.clipboard, copied({message}, message));
    }
    {
        SCOPED_TRACE("database unreachable");
        // With the database closed, the translation call cannot run, and the dialog still shows
        // the message as it came; the clipboard is not checked in this case.
        DataModule_Library->Database1.close();
        const Shown shown = translate(message);
        ASSERT_TRUE(shown.shown);
        EXPECT_EQ(shown.memo, Lines{message});
    }
}

// The role password may appear quoted as the plug-in writes it, inside an application error in
// lower case, or bare and split across lines. In every case it must show masked in both the memo
// and the clipboard.
TEST_F(ErroTest, APasswordInTheMessageReachesNeitherTheDialogNorTheClipboard) {
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"quoted, as the plug-in writes it",
         "ORA-01979: invalid statement SET ROLE KIRVO_USER IDENTIFIED BY \"s3nh@-Pap3l\""},
        {"application error quoting it",
         "ORA-20001: falhou: set role kirvo_user identified by \"s3nh@-Pap3l\"; tente de novo"},
        {"bare, across lines", "Erro em\nSET ROLE KIRVO_USER IDENTIFIED\n  BY s3nh@-Pap3l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = translate(c.message);
        ASSERT_TRUE(shown.shown);
        std::string memo;
        for (const std::string& line : shown.memo)
            memo += line + "\n";
        EXPECT_FALSE(contains(memo, "s3nh@")) << memo;
        EXPECT_FALSE(contains(shown.clipboard, "s3nh@")) << shown.clipboard;
        // The password must be replaced by the mask, not merely dropped from the text.
        EXPECT_TRUE(contains(memo, "********")) << memo;
        EXPECT_TRUE(contains(shown.clipboard, "********")) << shown.clipboard;
    }
}

// Whatever follows IDENTIFIED BY, in any case and spacing, becomes eight asterisks. A quoted value
// is masked up to its closing quote, with doubled quotes kept inside, or to the end if it is never
// closed. A bare value is masked up to the next space or semicolon. An empty value, or a word that
// only ends in IDENTIFIED, is left alone.
TEST(MaskPasswords, MasksEveryPasswordAndLeavesTheRestAsItIs) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"quoted", "SET ROLE KIRVO_USER IDENTIFIED BY \"abc\"", "SET ROLE KIRVO_USER IDENTIFIED BY ********"},
        {"doubled quote inside", "SET ROLE R IDENTIFIED BY \"a\"\"b c\" x", "SET ROLE R IDENTIFIED BY ******** x"},
        {"never closed", "SET ROLE R IDENTIFIED BY \"abc def", "SET ROLE R IDENTIFIED BY ********"},
        {"single quotes", "identified by 'x y'; fim", "identified by ********; fim"},
        {"bare up to the semicolon", "BEGIN SET ROLE R IDENTIFIED BY segredo; END;",
         "BEGIN SET ROLE R IDENTIFIED BY ********; END;"},
        {"two statements", "IDENTIFIED BY a1 e Identified  By b2", "IDENTIFIED BY ******** e Identified  By ********"},
        {"nothing after BY", "IDENTIFIED BY ", "IDENTIFIED BY "},
        {"part of another word", "UNIDENTIFIED BY x", "UNIDENTIFIED BY x"},
        {"no clause", "ORA-01979: missing or invalid password for role 'KIRVO_USER'",
         "ORA-01979: missing or invalid password for role 'KIRVO_USER'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskPasswords(c.text), c.expected) << c.name;
}

// An inconsistency error lists only this user's pending rows, lets them be printed and clears them
// when the list closes; the error dialog never appears.
TEST_F(ErroTest, CtbOnlineListsPrintsAndClearsTheSessionsInconsistencies) {
    db.addCompany(5, "Frigorifico Modelo");
    // Selecting company 5 makes the list show that company's name, upper-cased, as its heading.
    session->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(5); END;");
    // Builds a description longer than 250 characters that ends in a marker. The grid must cut it,
    // while the printed report keeps it whole.
    std::string longText = "Lancamento sem contrapartida:";
    while (longText.size() < 280)
        longText += " conta 1.1.01";
    longText += " FIM-DA-DESCRICAO";
    addPending("TESTE", core::EncodeDate(2024, 1, 16), 30, "NF", "Nota sem conta contabil");
    addPending("TESTE", core::EncodeDate(2024, 1, 15), 20, "NF", longText);
    addPending("TESTE", core::EncodeDate(2024, 1, 15), 10, "CTE", "Conhecimento sem historico");
    addPending("KIRVO", core::EncodeDate(2024, 1, 15), 99, "NF", "De outro usuario");
    // Another session of the same user has recorded rows of its own: they are not this session's to clear.
    std::unique_ptr<sql::engine::Session> other = db.connect();
    // The other session records the user's 3 pending rows first, so rows of this user exist that
    // belong to another session.
    other->execute("BEGIN KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    ASSERT_EQ(recorded(*other), 3);

    testsupport::ScratchFolder folder;
    std::string caption, company, period, footer, pdf;
    std::vector<Lines> rows;
    Lines headings;
    QPointer<Form> shownForm;
    int printDialogs = 0;
    bool printedAfterCancel = true;
    // Everything is read inside the list's modal loop, because the list form is released when the
    // loop ends.
    driver.next([&](Form& form) {
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        shownForm = &form;
        // While the list is shown it is the library's global list form, and the error dialog stays
        // hidden.
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, &list);
        EXPECT_FALSE(F_Erro->isVisible());
        caption = list.caption();
        company = list.sEmpresaContabil;
        period = list.sPeriodoContabil;
        footer = list.cxGrid1->footerText();
        const QAbstractItemModel& model = *list.cxGrid1->view().model();
        for (int c = 0; c < model.columnCount(); ++c)
            headings.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < model.rowCount(); ++r) {
            Lines row;
            for (int c = 0; c < model.columnCount(); ++c)
                row.push_back(model.index(r, c).data().toString().toStdString());
            rows.push_back(row);
        }
        // Print output goes to the scratch folder, so Report.pdf can be read there and is removed
        // with the folder.
        list.PrintServices.documentsFolder = folder.path();
        // With a printer, the system's print dialog comes first; cancelled, nothing is printed.
        list.PrintServices.printersInstalled = [] { return true; };
        list.B_Imprime->click();
        printDialogs = dialogs.count(widgets::RecordingDialogs::What::PrintSetup);
        printedAfterCancel = QFile::exists(QString::fromStdString(folder.path() + "/Report.pdf"));
        // No printer: the print goes to Report.pdf in the documents folder.
        list.PrintServices.printersInstalled = [] { return false; };
        list.B_Imprime->click();
        pdf = pdfText(folder.path() + "/Report.pdf");
        // Escape in the grid closes the list. If it does not, Cancel ends the loop so the checks
        // after Translate still run.
        QTest::keyClick(&list.cxGrid1->view(), Qt::Key_Escape);
        if (list.modalResult() == ModalResult::None)
            list.setModalResult(ModalResult::Cancel);
    });

    F_Erro->Translate(core::EDatabaseError("ORA-20100: CTB_ONLINE - existem inconsistencias na contabilizacao"));

    // The driver handled a single form, the list.
    EXPECT_EQ(driver.handled(), 1) << "the list only; the error dialog is not shown";
    EXPECT_EQ(caption, "Inconsistências Contábeis");
    EXPECT_EQ(company, "FRIGORIFICO MODELO");
    EXPECT_EQ(period, "17/01/2024 a 17/01/2024");
    EXPECT_EQ(headings, (Lines{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    ASSERT_EQ(rows.size(), 3u);
    // By date, then kind; the grid shows the first 250 characters of a description.
    EXPECT_EQ(rows[0], (Lines{"5", "15/01/2024", "10", "CTE", "DOC-10", "Conhecimento sem historico"}));
    EXPECT_EQ(rows[1], (Lines{"5", "15/01/2024", "20", "NF", "DOC-20", longText.substr(0, 250)}));
    EXPECT_EQ(rows[2], (Lines{"5", "16/01/2024", "30", "NF", "DOC-30", "Nota sem conta contabil"}));
    EXPECT_EQ(footer, "Total:3");

    // The report carries the whole long description (its end marker), the company, the period and
    // the page header and footer texts, and leaves out the other user's row.
    for (const char* text : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO MODELO",
                             "17/01/2024 a 17/01/2024", "Espécie", "Conhecimento sem historico", "DOC-30",
                             "FIM-DA-DESCRICAO", "KALUMBRA Software", "Emissão:", "Pag.:"})
        EXPECT_TRUE(contains(pdf, text)) << text << "\n" << pdf;
    EXPECT_FALSE(contains(pdf, "De outro usuario")) << pdf;
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(printedAfterCancel);
    // The only message box is the no-printer notice naming the file that was written.
    const std::vector<widgets::MessageSpec> messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Nenhuma impressora instalada. O relatório foi gravado em " + folder.path() + "/Report.pdf");

    // Shown once, then cleared: this session's rows and the user's pending ones; the rest stays.
    EXPECT_EQ(recorded(*session), 0);
    EXPECT_EQ(pending("TESTE"), 0);
    EXPECT_EQ(pending("KIRVO"), 1);
    EXPECT_EQ(recorded(*other), 3);
    // The global is reset when the list closes. Once pending events run the form itself is
    // deleted, which the QPointer detects.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    widgets::flushEvents();
    EXPECT_TRUE(shownForm.isNull()) << "the list is released";
}

// When recording finds nothing pending for this user, the error dialog shows the message and no
// list appears. The row the session held before is gone, and the other user's row stays pending.
TEST_F(ErroTest, CtbOnlineWithNothingRecordedShowsTheMessageInstead) {
    // A row the session had recorded before is replaced by what is pending now: nothing.
    session->execute(
        "INSERT INTO KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CHAVE, DESCRICAO_ERRO) VALUES (1, 'antiga')");
    addPending("KIRVO", core::EncodeDate(2024, 1, 15), 99, "NF", "De outro usuario");

    const std::string message = "ORA-20100: CTB_ONLINE - lancamento recusado";
    const Shown shown = translate(message);

    ASSERT_TRUE(shown.shown) << "the error dialog";
    EXPECT_EQ(driver.handled(), 1) << "and nothing else";
    EXPECT_EQ(shown.memo, Lines{"CTB_ONLINE - lancamento recusado"});
    EXPECT_EQ(shown.clipboard, copied({"CTB_ONLINE - lancamento recusado"}, message));
    EXPECT_EQ(recorded(*session), 0);
    EXPECT_EQ(pending("KIRVO"), 1);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// With the recording routine dropped, the inconsistency error reaches neither form. The failing
// recording call goes to the platform's plain box, naming the missing routine, and the pending row
// stays.
TEST_F(ErroTest, ACtbOnlineWhoseRecordingFailsReachesThePlainBoxAndListsNothing) {
    sql::engine::Catalog::dropRoutine(db.owner(), "KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    sync();
    addPending("TESTE", core::EncodeDate(2024, 1, 15), 10, "NF", "Nota sem conta");
    std::string shown;
    // Three callbacks are queued so that any form shown, list or dialog, even more than once, is
    // recorded and cancelled rather than left blocking.
    for (int i = 0; i < 3; ++i)
        driver.next([&](Form& form) {
            shown += form.formClass() + "|";
            fprintf(stderr, "SHOWN %s\n", form.formClass().c_str());
            form.setModalResult(ModalResult::Cancel);
        });

    // The error enters through the application's exception handling, the same path a form
    // handler's error takes.
    widgets::Application::instance().handleException(core::EDatabaseError("ORA-20100: CTB_ONLINE"));

    EXPECT_EQ(shown, "") << "neither the list nor the error dialog";
    const std::vector<widgets::MessageSpec> messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(contains(messages[0].text, "GRAVA_INCONSISTENCIA")) << messages[0].text;
    EXPECT_EQ(pending("TESTE"), 1) << "nothing was listed, so nothing is cleared";
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// A failure while the list is being prepared (here a recorded date that cannot be read) still releases the
// list and clears what was recorded; the failure itself reaches the plain box.
TEST_F(ErroTest, AFailureWhileTheListIsPreparedStillClearsTheInconsistencies) {
    // This temporary trigger overwrites the date of each row recorded in this session with a value
    // the list cannot read. Recording therefore succeeds, and building the list fails afterwards.
    testsupport::runUnchecked(
        *session,
        "CREATE TEMP TRIGGER spoil_date AFTER INSERT ON temp.\"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
        "BEGIN UPDATE \"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" SET DATA = 1e15 "
        "WHERE rowid = NEW.rowid; END");
    addPending("TESTE", core::EncodeDate(2024, 1, 15), 10, "NF", "Nota sem conta");
    std::string shown;
    driver.next([&](Form& form) {
        shown = form.formClass();
        form.setModalResult(ModalResult::Cancel);
    });

    widgets::Application::instance().handleException(core::EDatabaseError("ORA-20100: CTB_ONLINE"));

    EXPECT_EQ(shown, "") << "neither the list nor the error dialog";
    const std::vector<widgets::MessageSpec> messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(contains(messages[0].text, "Invalid date and time value")) << messages[0].text;
    // The rows were recorded and then cleared, although building the list failed.
    EXPECT_EQ(recorded(*session), 0) << "recorded, then cleared";
    EXPECT_EQ(pending("TESTE"), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    widgets::flushEvents();
    // After pending deletions have run, the list must not remain among the application's forms.
    for (const Form* form : widgets::Application::instance().ownedForms())
        EXPECT_NE(form->formClass(), "TF_ProcessarContabilizacaoInconsistencia") << "the list is released";
}

// Saves an image of the dialog showing a long two-line error and checks its fixed size. The dialog
// must also carry the caption Mensagem and have no window frame.
TEST_F(ErroTest, Screenshot) {
    driver.next([](Form& form) {
        const std::string path = widgets::screenshotPath("TF_Erro.png");
        widgets::saveWidgetImage(form, path);
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(479, 208));
        form.setModalResult(ModalResult::OK);
    });
    F_Erro->Translate(
        core::EDatabaseError("ORA-20001: Não é possível baixar a caixa 123456: ela já foi expedida no romaneio "
                             "9876.\nORA-06512: at line 1"));
    EXPECT_EQ(F_Erro->caption(), "Mensagem");
    EXPECT_TRUE(F_Erro->windowFlags() & Qt::FramelessWindowHint);
}

// A form handler's exception goes to the platform's plain box before DBSync and to the error
// dialog after it. An EAbort is shown in neither place.
TEST_F(ErroLifeCycleTest, AnErrorOfAFormHandlerReachesTheDialogOnlyAfterDBSync) {
    Form* form = widgets::makeForm<Form>();
    auto* button = new widgets::SpeedButton(form, "B_Falha", "Falha");
    bool abort = false;
    button->onClick = [&](QObject&) {
        if (abort)
            throw core::EAbort();
        throw core::EDatabaseError("ORA-00942: table or view does not exist");
    };
    // Clicks through the QAbstractButton base, as a user's click reaches the button, so the
    // handler's throw goes through the application's exception handling.
    auto userClick = [&] { static_cast<QAbstractButton*>(button)->click(); };

    // Before DBSync: the platform's plain box with the raw text.
    userClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "ORA-00942: table or view does not exist");
    EXPECT_EQ(driver.handled(), 0);

    sync();
    Lines memo;
    driver.next([&](Form& shown) {
        memo = dynamic_cast<TF_Erro&>(shown).Memo1->lines();
        shown.setModalResult(ModalResult::OK);
    });
    userClick();
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(memo, Lines{"Erro no banco de dados: table or view does not exist"});
    // The box count is still 1: the dialog showed this error, not a new box.
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // A silent abort shows nothing at all.
    abort = true;
    userClick();
    // Neither counter moves for the abort.
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    form->free();
}

// The application owns the dialog made at load, and it starts hidden. At LibExit the dialog is
// destroyed while the data module still exists, and the exception hook is removed together with
// it.
TEST_F(ErroLifeCycleTest, TheDialogComesBeforeTheDataModuleAtLoadAndGoesBeforeItAtLibExit) {
    const std::vector<Form*> owned = widgets::Application::instance().ownedForms();
    EXPECT_NE(std::find(owned.begin(), owned.end(), F_Erro), owned.end()) << "owned by the application";
    EXPECT_FALSE(F_Erro->isVisible());

    bool dataModuleAlive = false;
    // Records whether the data module was still alive at the moment the dialog was destroyed.
    F_Erro->onDestroy = [&](QObject&) { dataModuleAlive = DataModule_Library != nullptr; };
    sync();
    ASSERT_TRUE(widgets::Application::instance().onException);
    LibExit();

    EXPECT_TRUE(dataModuleAlive);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(widgets::Application::instance().onException) << "the freed dialog handles nothing";

    // A failing data module (another "Data_Base" in this copy) finds the dialog already made; LibExit frees it.
    sql::Database squatter("Data_Base");
    OnLibraryLoad();
    // The load leaves the data module null without throwing, while the dialog was already made.
    EXPECT_EQ(DataModule_Library, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    QPointer<Form> dialog(F_Erro);
    LibExit();
    // The QPointer is null once LibExit has deleted the dialog.
    EXPECT_TRUE(dialog.isNull());
}

// When the application frees its forms, the dialog's global is cleared and a later error falls
// back to the plain box with the raw text.
TEST_F(ErroLifeCycleTest, ADialogFreedByTheApplicationLeavesThePlainBoxInItsPlace) {
    sync();
    widgets::Application::instance().freeForms();
    EXPECT_EQ(F_Erro, nullptr);

    widgets::Application::instance().handleException(core::EDatabaseError("ORA-00942: table or view does not exist"));

    EXPECT_EQ(driver.handled(), 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "ORA-00942: table or view does not exist");
}

}  // namespace
