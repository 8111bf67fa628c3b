// The trace plug-in's grid search dialog: a buffered copy of the rows, its own 0-based ResultField, and
// situation boxes that re-filter without ever closing the window.
#include <gtest/gtest.h>

#include <QTest>

#include "formkit/TF_PesquisaGlobal7Report.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/formkit/SearchFixture.h"

using formkit::TF_PesquisaGlobal7Report;
using Lines = std::vector<std::string>;
using widgets::Form;

namespace {

const std::string selectWarehouses =
    "SELECT CODIGO_ALMOXARIFADO AS CODIGO, NOME, ATIVO FROM KIRVO_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = :EMPRESA "
    "ORDER BY CODIGO_ALMOXARIFADO";

class PesquisaGlobal7ReportTest : public formkit::test::SearchFixture {
protected:
    PesquisaGlobal7ReportTest() : dialog(widgets::makeForm<TF_PesquisaGlobal7Report>("Data_Base")) {}
    ~PesquisaGlobal7ReportTest() override { dialog->free(); }

    void set(const std::string& sql) {
        dialog->parametrosPesquisa.Sql = sql;
        dialog->parametrosPesquisa.ParametrosSql = {{"EMPRESA", 1}};
    }
    void userClick(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2)); }

    TF_PesquisaGlobal7Report* dialog;
    widgets::ModalDriver driver;
    widgets::RecordingDialogs recorder;
};

TEST_F(PesquisaGlobal7ReportTest, TheListTakesTheFirstColumnOfABufferedCopy) {
    EXPECT_EQ(dialog->ResultField, 0);
    set(selectWarehouses);
    driver.next([&](Form& f) {
        // The grid shows a copy: the query itself is closed again.
        EXPECT_NE(&dialog->dataset(), static_cast<sql::Dataset*>(&dialog->query()));
        EXPECT_TRUE(dialog->dataset().active());
        EXPECT_FALSE(dialog->query().active());
        EXPECT_EQ(dialog->dataset().recordCount(), 3);
        f.setModalResult(widgets::ModalResult::OK);
    });
    EXPECT_EQ(dialog->Open(), Lines{"10"});

    set(selectWarehouses);
    dialog->ResultField = 1;
    driver.next([&](Form& f) { f.setModalResult(widgets::ModalResult::OK); });
    EXPECT_EQ(dialog->Open(), Lines{"Central"});
}

TEST_F(PesquisaGlobal7ReportTest, ASituationBoxNeverClosesTheWindowEvenOnOneRow) {
    set(selectWarehouses);
    driver.next([&](Form& f) {
        // Narrow the search to one inactive row, then let the user change the boxes.
        dialog->Word_Search->setText("Desativado");
        userClick(dialog->chkInativos);
        EXPECT_EQ(dialog->dataset().recordCount(), 1) << "Desativado, inactive";
        userClick(dialog->chkAtivos);
        EXPECT_EQ(dialog->dataset().recordCount(), 1);
        EXPECT_EQ(f.modalResult(), widgets::ModalResult::None);
        // The search button still picks a single row at once.
        dialog->B_Localiza->click();
    });
    EXPECT_EQ(dialog->Open(), Lines{"13"});
}

TEST_F(PesquisaGlobal7ReportTest, AShowFindingOneRowClosesAtOnceWithIt) {
    set("SELECT CODIGO_ALMOXARIFADO, NOME FROM KIRVO_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 14 "
        "AND CODIGO_EMPRESA = :EMPRESA");
    EXPECT_EQ(dialog->Open(), Lines{"14"});
}

}  // namespace
