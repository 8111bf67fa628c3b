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
    QPointer<TF_RelatorioExportar> exportar(const std::function<void(TF_RelatorioExportar& dialogo)>& uso) {
        QPointer<TF_RelatorioExportar> dialogo;
        widgets::ModalDriver driver;
        driver.next([&](widgets::Form& shown) {
            dialogo = dynamic_cast<TF_RelatorioExportar*>(&shown);
            if (dialogo && widgets::showActive(shown))
                uso(*dialogo);
            else
                ADD_FAILURE() << "the export dialog did not come up";
            if (shown.inModalLoop())
                QTest::keyClick(&shown, Qt::Key_Escape);
        });
        form->exportar_relatorio(&query, &relatorio, 0);
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_TRUE(driver.errors().empty());
        widgets::flushEvents();
        return dialogo;
    }

    static void digitarCaminho(TF_RelatorioExportar& d, const std::string& texto) {
        QTest::mouseClick(d.caminho, Qt::LeftButton);
        QTest::keyClicks(d.caminho, QString::fromStdString(texto));
    }
    static void escolherPdf(TF_RelatorioExportar& d) {
        d.cxComboFormaExportar->setFocus();
        QTest::keyClick(d.cxComboFormaExportar, Qt::Key_Down);
    }

    QPointer<TF_Print_Form5> form;
};

TEST_F(RelatorioExportarTest, ABareNameExportsThePdfWithTheExtensionAddedAndTheDialogStaysOpen) {
    TF_Print_Form5* oculto = nullptr;
    const QPointer<TF_RelatorioExportar> dialogo = exportar([&](TF_RelatorioExportar& d) {
        EXPECT_EQ(d.caption(), "Exportar");
        EXPECT_EQ(d.B_Localiza->caption(), "&Salvar");
        EXPECT_EQ(d.B_Localiza->hint(), "Salvar");
        EXPECT_FALSE(d.b_detalhe->isVisible());
        EXPECT_FALSE(d.b_imprime->isVisible());
        EXPECT_EQ(d.cxComboFormaExportar->text(), "Excel");
        EXPECT_EQ(d.ppRelatorio, &relatorio);
        EXPECT_EQ(d.Q_Registro, &query);
        oculto = F_Print_Form5;
        ASSERT_NE(oculto, nullptr);
        EXPECT_FALSE(oculto->isVisible());

        escolherPdf(d);
        EXPECT_EQ(d.cxComboFormaExportar->text(), "PDF");
        digitarCaminho(d, caminho("x"));
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(sobras(), QStringList{"x.pdf"});
    EXPECT_NE(textoDoPdf(caminho("x.pdf")).find("Relatório de teste"), std::string::npos);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Relatório exportado com sucesso");
    // Esc closed it; the dialog and its hidden report form are gone.
    EXPECT_TRUE(dialogo.isNull());
    EXPECT_EQ(F_Print_Form5, nullptr);
}

TEST_F(RelatorioExportarTest, WithoutAPathTheUserIsToldAndNothingIsWritten) {
    exportar([&](TF_RelatorioExportar& d) {
        digitarCaminho(d, "   ");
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
    EXPECT_EQ(sobras(), QStringList{"planilha.dat"});
    const XlsxContents planilha(caminho("planilha.dat"));
    EXPECT_EQ(planilha.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(planilha.lastRow(), 4);
}

// The save dialog proposes .xlsx; the PDF of a chosen name gets both extensions.
TEST_F(RelatorioExportarTest, ThePathChosenInTheSaveDialogIsUsedForEitherFormat) {
    dialogs.answerSave(caminho("escolhido.xlsx"));
    exportar([&](TF_RelatorioExportar& d) {
        QTest::mouseClick(d.b_arquivo, Qt::LeftButton);
        EXPECT_EQ(d.caminho->text(), caminho("escolhido.xlsx"));
        EXPECT_EQ(d.SaveDialog1.defaultSuffix, "xlsx");
        escolherPdf(d);
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.count(widgets::RecordingDialogs::What::SaveFile), 1);
    EXPECT_EQ(sobras(), QStringList{"escolhido.xlsx.pdf"});
}

// A failing export shows its error through the application's handler; the dialog stays usable.
TEST_F(RelatorioExportarTest, AFailingPdfExportIsShownAndTheDialogStaysOpen) {
    relatorio.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); };
    exportar([&](TF_RelatorioExportar& d) {
        escolherPdf(d);
        digitarCaminho(d, caminho("falha"));
        QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
        EXPECT_TRUE(d.inModalLoop());
    });
    EXPECT_EQ(handled, std::vector<std::string>{"Consulta inválida"});
    EXPECT_TRUE(sobras().isEmpty());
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
        QPointer<TF_RelatorioExportar> dialogo = c.dialogOwnedByTheApplication
                                                     ? widgets::Application::instance().createForm(F_RelatorioExportar)
                                                     : widgets::makeForm<TF_RelatorioExportar>();
        const QPointer<TF_Print_Form5> oculto = F_Print_Form5;
        ASSERT_FALSE(oculto.isNull());
        widgets::Application::instance().freeForms();
        EXPECT_TRUE(oculto.isNull());
        EXPECT_EQ(F_Print_Form5, nullptr);
        EXPECT_EQ(dialogo.isNull(), c.dialogOwnedByTheApplication);
        if (dialogo)
            dialogo->free();
        EXPECT_EQ(F_Print_Form5, nullptr);
        F_RelatorioExportar = nullptr;
    }
}

}  // namespace
