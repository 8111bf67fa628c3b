// The search dialogs as a plant user sees them at their design size, with the long product descriptions
// of the plant: every title and description can be read in full. Each test leaves a picture in the
// screenshot folder for a person to look at.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <string>

#include "formkit/TF_PesquisaGlobal.h"
#include "formkit/TF_PesquisaGlobal2.h"
#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "formkit/TF_PesquisaMultiplaSelecao5.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/testing/CutTexts.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/formkit/SearchFixture.h"

using widgets::Form;
using Lines = std::vector<std::string>;

namespace {

const std::string selectProducts =
    "SELECT CODIGO_PRODUTO, SEQUENCIAL_LINHA AS \"Linha de produto\", DESCRICAO FROM KIRVO_VEN.PRODUTO "
    "WHERE SEQUENCIAL_LINHA <= :LINHA ORDER BY CODIGO_PRODUTO";

class SearchLooksTest : public formkit::test::SearchFixture {
protected:
    SearchLooksTest() {
        product(7, "301", "PICANHA BOVINA RESFRIADA EMBALADA A VACUO CX 20KG", 1);
        product(8, "302", "CONTRA FILE BOVINO CONGELADO INTERFOLHADO CX 25KG", 2);
    }

    // Runs once the dialog is shown: what a person sees, and the picture.
    void look(const std::string& picture, QTableView& grid, std::function<void()> more = {}) {
        driver.next([&grid, picture, more](Form& f) {
            ASSERT_TRUE(widgets::showActive(f));
            widgets::flushEvents();
            EXPECT_EQ(widgets::cutTexts(grid), Lines{}) << picture;
            // Columns wider together than the grid scroll sideways; narrower ones leave no empty band.
            EXPECT_GE(grid.horizontalHeader()->length(), grid.viewport()->width())
                << picture << ": the description takes the rest of the grid";
            if (more)
                more();
            widgets::saveWidgetImage(f, widgets::screenshotPath(picture));
            f.setModalResult(widgets::ModalResult::Cancel);
        });
    }

    widgets::ModalDriver driver;
};

TEST_F(SearchLooksTest, SingleSelect) {
    auto* dialog = widgets::makeForm<formkit::TF_PesquisaGlobal5>(std::string("Data_Base"));
    look("TF_PesquisaGlobal5.png", *dialog->DBGrid1);
    dialog->Open(selectProducts, 1, 3, 3, formkit::pgStyle::pgWordSearch, "", {{"LINHA", 3}});
    EXPECT_EQ(driver.handled(), 1);
    dialog->free();
}

TEST_F(SearchLooksTest, MultiSelect) {
    auto* dialog = widgets::makeForm<formkit::TF_PesquisaMultiplaSelecao5>(std::string("Data_Base"));
    look("TF_PesquisaMultiplaSelecao5.png", *dialog->DBGrid1);
    dialog->Open(selectProducts, 1, 3, 3, formkit::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, "",
                 {{"LINHA", 3}});
    EXPECT_EQ(driver.handled(), 1);
    dialog->release();
}

TEST_F(SearchLooksTest, Legacy) {
    auto* oldest = widgets::makeForm<formkit::TF_PesquisaGlobal>(std::string("Data_Base"));
    oldest->Query().setSqlText(
        "SELECT CODIGO_PRODUTO, SEQUENCIAL_LINHA AS \"Linha de produto\", DESCRICAO FROM KIRVO_VEN.PRODUTO");
    look("TF_PesquisaGlobal.png", *oldest->DBGrid1);
    oldest->Open();
    oldest->free();

    auto* older = widgets::makeForm<formkit::TF_PesquisaGlobal2>(std::string("Data_Base"));
    look("TF_PesquisaGlobal2.png", *older->DBGrid1);
    older->Open(selectProducts, 1, 3, 1, formkit::TF_PesquisaGlobal2::pgStyle::pgWordSearch, {{"LINHA", 3}});
    older->free();
    EXPECT_EQ(driver.handled(), 2);
}

// The grid search dialog in both of its width modes: three fields or fewer share the grid, more fit their
// contents; the selection column stays as narrow as its box.
TEST_F(SearchLooksTest, GridSearch) {
    const struct {
        const char* picture;
        const char* sql;
        bool multi;
    } cases[] = {
        {"TF_PesquisaGlobal5Report.png",
         "SELECT CODIGO_PRODUTO, SEQUENCIAL_LINHA AS \"Linha de produto\", SEQUENCIAL_PRODUTO AS \"Sequencial\", "
         "DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE SEQUENCIAL_LINHA <= :LINHA",
         false},
        {"TF_PesquisaGlobal5ReportMulti.png",
         "SELECT '0' AS SEL, CODIGO_PRODUTO, DESCRICAO FROM KIRVO_VEN.PRODUTO WHERE SEQUENCIAL_LINHA <= :LINHA", true},
    };
    for (const auto& c : cases) {
        auto* dialog = widgets::makeForm<formkit::TF_PesquisaGlobal5Report>(std::string("Data_Base"));
        dialog->parametrosPesquisa.Sql = c.sql;
        dialog->parametrosPesquisa.ParametrosSql = {{"LINHA", 3}};
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        QTableView& grid = dialog->cxGrid1DBTableView1->view();
        look(c.picture, grid, [&grid, &c] {
            if (c.multi) {
                EXPECT_LT(grid.horizontalHeader()->sectionSize(0), 40) << "the selection column";
            }
        });
        dialog->Open();
        dialog->free();
    }
    EXPECT_EQ(driver.handled(), 2);
}

}  // namespace
