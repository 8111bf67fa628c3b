// The "Exportar" dialog as a person uses it, offscreen with real keys and clicks: shown by the base report
// form's exportar_relatorio, it writes the caller's query to a workbook or its report to a PDF file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>

#include "tests/formkit/ExportSupport.h"
#include "tests/formkit/XlsxContents.h"
#include "formkit/TF_Print_Form5.h"
#include "formkit/TF_RelatorioExportar.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"

using namespace formkit;

namespace {

class RelatorioExportarTest : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        form = widgets::makeForm<TF_Print_Form5>();
    }
    void TearDown() override {
        if (form)
            form->free();
        ExportFixture::TearDown();
    }

    // Shows the dialog for the fixture's query and report and runs `uso` on it as it stands on screen;
    // the dialog is closed with Esc afterwards, as a person would. Returns the dialog, released by now.
    QPointer<TF_RelatorioExportar> runExport(const std::function<void(TF_RelatorioExportar& dialog)>& uso) {
        QPointer<TF_RelatorioExportar> dialog;
        widgets::ModalDriver driver;
        driver.next([&](widgets::Form& shown) {
            dialog = dynamic_cast<TF_RelatorioExportar*>(&shown);
            if (dialog && widgets::showActive(shown))
                uso(*dialog);
            else
                ADD_FAILURE() << "the export dialog did not come up";
            if (shown.inModalLoop())
                QTest::keyClick(&shown, Qt::Key_Escape);
        });
        form->exportar_relatorio(&query, &reportLayout, 0);
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_TRUE(driver.errors().empty());
        widgets::flushEvents();
        return dialog;
    }

    static void typePath(TF_RelatorioExportar& d, const std::string& text) {
        QTest::mouseClick(d.caminho, Qt::LeftButton);
        QTest::keyClicks(d.caminho, QString::fromStdString(text));
    }
    static void choosePdf(TF_RelatorioExportar& d) {
        d.cxComboFormaExportar->setFocus();
        QTest::keyClick(d.cxComboFormaExportar, Qt::Key_Down);
    }

    QPointer<TF_Print_Form5> form;
};

TEST_F(RelatorioExportarTest, ABareNameExportsThePdfWithTheExtensionAddedAndTheDialogStaysOpen) {
    TF_Print_Form5* hidden = nullptr;
    const QPointer<TF_RelatorioExportar> dialog = runExport([&](TF_RelatorioExportar& d) {
        EXPECT_EQ(d.caption(), "Exportar");
        EXPECT_EQ(d.B_Localiza->caption(), "&Salvar");
        EXPECT_EQ(d.B_Localiza->hint(), "Salvar");
        EXPECT_FALSE(d.b_detalhe->isVisible());
        EXPECT_FALSE(d.b_imprime->isVisible());
        EXPECT_EQ(d.cxComboFormaExportar->text(), "Excel");
        EXPECT_EQ(d.ppRelatorio, &reportLayout);
        EXPECT_EQ(d.Q_Registro, &query);
        hidden = F_Print_Form5;
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());

        choosePdf(d);
        EXPECT_EQ(d.cxComboFormaExportar->text(), "PDF");
        typePath(d, caminho("x"));
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(leftovers(), QStringList{"x.pdf"});
    EXPECT_NE(pdfText(caminho("x.pdf")).find("Relatório de teste"), std::string::npos);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Relatório exportado com sucesso");
    // Esc closed it; the dialog and its hidden report form are gone.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(F_Print_Form5, nullptr);
}

TEST_F(RelatorioExportarTest, WithoutAPathTheUserIsToldAndNothingIsWritten) {
    runExport([&](TF_RelatorioExportar& d) {
        typePath(d, "   ");
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Information);
        EXPECT_EQ(d.activeControl(), d.caminho);

        // The Excel format writes the workbook under the path exactly as typed.
        d.caminho->clear();
        QTest::keyClicks(d.caminho, QString::fromStdString(caminho("planilha.dat")));
        dialogs.answer(widgets::ModalResult::No);
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
    });
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(leftovers(), QStringList{"planilha.dat"});
    const XlsxContents workbook(caminho("planilha.dat"));
    EXPECT_EQ(workbook.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(workbook.lastRow(), 4);
}

// The save dialog proposes .xlsx; the PDF of a chosen name gets both extensions.
TEST_F(RelatorioExportarTest, ThePathChosenInTheSaveDialogIsUsedForEitherFormat) {
    dialogs.answerSave(caminho("escolhido.xlsx"));
    runExport([&](TF_RelatorioExportar& d) {
        QTest::mouseClick(d.b_arquivo, Qt::LeftButton);
        EXPECT_EQ(d.caminho->text(), caminho("escolhido.xlsx"));
        EXPECT_EQ(d.SaveDialog1.defaultSuffix, "xlsx");
        choosePdf(d);
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.count(widgets::RecordingDialogs::What::SaveFile), 1);
    EXPECT_EQ(leftovers(), QStringList{"escolhido.xlsx.pdf"});
}

// A failing export shows its error through the application's handler; the dialog stays usable.
TEST_F(RelatorioExportarTest, AFailingPdfExportIsShownAndTheDialogStaysOpen) {
    reportLayout.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); };
    runExport([&](TF_RelatorioExportar& d) {
        choosePdf(d);
        typePath(d, caminho("falha"));
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
        EXPECT_TRUE(d.inModalLoop());
    });
    EXPECT_EQ(handled, std::vector<std::string>{"Consulta inválida"});
    EXPECT_TRUE(leftovers().isEmpty());
}

// At shutdown the application frees its forms latest first, so the hidden report form goes before the
// dialog that made it; the dialog, freed then or later by its caller, must not free it again.
TEST_F(RelatorioExportarTest, AfterTheApplicationFreesItsFormsTheHiddenReportFormIsFreedOnce) {
    const struct {
        const char* why;
        bool dialogOwnedByTheApplication;
    } cases[] = {
        {"the dialog freed with the application's forms", true},
        {"the dialog freed by its caller afterwards", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QPointer<TF_RelatorioExportar> dialog = c.dialogOwnedByTheApplication
                                                    ? widgets::Application::instance().createForm(F_RelatorioExportar)
                                                    : widgets::makeForm<TF_RelatorioExportar>();
        const QPointer<TF_Print_Form5> hidden = F_Print_Form5;
        ASSERT_FALSE(hidden.isNull());
        widgets::Application::instance().freeForms();
        EXPECT_TRUE(hidden.isNull());
        EXPECT_EQ(F_Print_Form5, nullptr);
        EXPECT_EQ(dialog.isNull(), c.dialogOwnedByTheApplication);
        if (dialog)
            dialog->free();
        EXPECT_EQ(F_Print_Form5, nullptr);
        F_RelatorioExportar = nullptr;
    }
}

}  // namespace
