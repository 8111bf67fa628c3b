// The R200 screen driven as a person does, run to the printed pages: what the filters typed into the panel
// leave in the Document.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "formkit/TF_PesquisaGlobal7Report.h"
#include "formkit/TNumEdit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/report/support/DocumentText.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Run.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

namespace {

using tracereport::R200Filter;

class R200ScreenRunTest : public ::testing::Test {
protected:
    R200ScreenRunTest() {
        // The products as the product register keeps them: codes with leading zeros.
        fixture.db().insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                                  {"CODIGO_PRODUTO", "0101"},
                                                  {"DESCRICAO", "ALCATRA"},
                                                  {"SEQUENCIAL_LINHA", 101},
                                                  {"ID_TIPO_CONSERVACAO", 1}});
        fixture.db().insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3},
                                                  {"CODIGO_PRODUTO", "2001"},
                                                  {"DESCRICAO", "FIGADO"},
                                                  {"SEQUENCIAL_LINHA", 102},
                                                  {"ID_TIPO_CONSERVACAO", 1}});
        dialog = widgets::Application::instance().createOwnedForm<formkit::TF_PesquisaGlobal7Report>(
            std::string(tracereport::DBXConnection));
        formkit::F_PesquisaGlobal7Report = dialog;
        form = widgets::Application::instance().createForm(tracereport::F_RRastreabilidadeEstoqueFisicoProduto);
        form->runReport = [this](R200Filter& filter, tracereport::R200Panel& panel, bool preview) {
            tracereport::R200RunState runState;
            tracereport::R200Queries queries(filter, runState);
            tracereport::R200Run::Services services;
            services.preview = [this](report::Report& reportLayout) {
                document = report::Generator(reportLayout).generate();
                ++runs;
            };
            tracereport::R200Run(filter, runState, panel, queries, services).run(preview);
        };
        widgets::showActive(*form);
        widgets::Application::instance().onException = [this](const std::exception& e) {
            failures.push_back(e.what());
        };
    }
    ~R200ScreenRunTest() override {
        widgets::Application::instance().onException = nullptr;
        form->free();
        dialog->free();
        formkit::F_PesquisaGlobal7Report = nullptr;
        widgets::flushEvents();
    }

    void leave(QWidget* box, const std::string& text) {
        form->setActiveControl(box);
        if (auto* edit = dynamic_cast<widgets::Edit*>(box))
            edit->setText(text);
        form->setActiveControl(nullptr);
    }
    // Clicks "Visualiza" and returns the pages it printed.
    const report::Document& preview() {
        const int before = runs;
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        EXPECT_EQ(runs, before + 1) << "no report";
        EXPECT_TRUE(failures.empty()) << failures.front();
        return document;
    }
    // The sum of boxes at the report's end.
    static std::string boxesInTotal(const report::Document& d) {
        const report::Page& last = d.pages().back();
        const report::TextItem* total = nullptr;
        for (const report::TextItem* t : last.texts())
            if (t->box.left > 233 && t->box.left < 250)  // the boxes' column
                total = t;
        return total ? total->text : "";
    }

    r200test::R200Fixture fixture;
    widgets::RecordingDialogs recorder;
    widgets::ModalDriver driver;
    formkit::TF_PesquisaGlobal7Report* dialog = nullptr;
    tracereport::TF_RRastreabilidadeEstoqueFisicoProduto* form = nullptr;
    report::Document document;
    int runs = 0;
    std::vector<std::string> failures;
};

TEST_F(R200ScreenRunTest, AProductStoredWithLeadingZerosPrintsItsBoxes) {
    leave(form->edtProduto, "101");
    ASSERT_EQ(form->txtProduto->caption(), "ALCATRA");
    const report::Document& d = preview();
    EXPECT_NE(reporttest::findText(d, "ALCATRA"), nullptr);
    EXPECT_EQ(reporttest::findText(d, "FIGADO"), nullptr);
    // 1001, 1002, 1003, 123, 1006, 1009 and 1010 are ALCATRA boxes in stock.
    EXPECT_EQ(boxesInTotal(d), "7");
    EXPECT_TRUE(recorder.messages().empty());
}

// The product box is read once into the run's value: the rows printed are those of the product the look-up
// found, whether its stored code has leading zeros or not; "0" prints every product.
TEST_F(R200ScreenRunTest, TheProductBoxChoosesTheProductWhoseBoxesPrint) {
    struct Case {
        const char* typed;
        const char* caption;
        bool rump;
        bool liver;
    };
    for (const Case& c :
         {Case{"101", "ALCATRA", true, false}, Case{"2001", "FIGADO", false, true}, Case{"0", "<Todos>", true, true}}) {
        SCOPED_TRACE(c.typed);
        recorder.clear();
        leave(form->edtProduto, c.typed);
        EXPECT_EQ(form->txtProduto->caption(), c.caption);
        EXPECT_TRUE(recorder.messages().empty());
        const report::Document& d = preview();
        EXPECT_EQ(reporttest::findText(d, "ALCATRA") != nullptr, c.rump);
        EXPECT_EQ(reporttest::findText(d, "FIGADO") != nullptr, c.liver);
    }
}

TEST_F(R200ScreenRunTest, TheLabelSearchOfAProductStoredWithLeadingZerosListsItsLabels) {
    // Shipped without an exit date: what the label search is for. One of each product.
    const auto shipped = [&](int id, const char* number, int product) {
        fixture.db().insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", id},
                                                       {"NUMERO_CAIXA", number},
                                                       {"SEQUENCIAL_PRODUTO", product},
                                                       {"DATA_PRODUCAO", core::Variant::date(fixture.db().now() - 1)},
                                                       {"CODIGO_ALMOXARIFADO", 1},
                                                       {"EXPEDIDO", 1}});
    };
    shipped(50, "5001", 1);
    shipped(51, "5002", 3);
    leave(form->edtProduto, "101");
    std::vector<std::string> labels;
    driver.next([&](widgets::Form& f) {
        sql::Dataset& dataset = dialog->dataset();
        for (int line = 0; line < dataset.recordCount(); ++line) {
            dataset.moveTo(line);
            labels.push_back(dataset.field(0).asString());
        }
        f.setModalResult(widgets::ModalResult::Cancel);
    });
    form->setActiveControl(form->edtEtiqueta);
    QTest::keyClick(form->edtEtiqueta, Qt::Key_F3);
    // One row closes the window at once with that row; several leave it open for the person.
    if (driver.handled() == 0)
        labels.push_back(form->edtEtiqueta->text());
    EXPECT_EQ(labels, std::vector<std::string>{"5001"});
}

TEST_F(R200ScreenRunTest, ALabelTypedWithBlanksPrintsTheLabelItFound) {
    leave(form->edtEtiqueta, " 1001 ");
    ASSERT_EQ(form->txtEtiqueta->caption().rfind("ALCATRA-", 0), 0u) << form->txtEtiqueta->caption();
    const report::Document& d = preview();
    EXPECT_NE(reporttest::findText(d, "ALCATRA"), nullptr);
    EXPECT_EQ(boxesInTotal(d), "1");
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(R200ScreenRunTest, TheBaseDateAnEarlierRunWroteKeepsItsTime) {
    // A box labelled today (this machine's day, as the base date's "now"), shortly after midnight.
    if (core::Now() - std::floor(core::Now()) < 5.0 / 86400)
        std::this_thread::sleep_for(std::chrono::seconds(5));
    const double production = std::floor(fixture.db().now()) + 8.0 / 24;
    fixture.db().insert("KIRVO.V_POSICAO_ETIQUETA_R200",
                        {{"ID", 40},
                         {"TIPO", "E"},
                         {"TIPO_CLASSIFICACAO", "CSO"},
                         {"SEQUENCIAL_LINHA", 101},
                         {"SEQUENCIAL_PRODUTO", 7},
                         {"CODIGO_PRODUTO", "0777"},
                         {"DESCRICAO_PRODUTO", "PICANHA"},
                         {"PESO", 3},
                         {"QUANTIDADE", 1},
                         {"NUMERO_CAIXA", "4001"},
                         {"DATA_PRODUCAO", core::Variant::date(production)},
                         {"DATA_ETIQUETA", core::Variant::date(std::floor(core::Now()) + 2.0 / 86400)},
                         {"DATA_VALIDADE", core::Variant::date(std::floor(production) + 30)},
                         {"CODIGO_SIF", 226},
                         {"CODIGO_ALMOXARIFADO", 1},
                         {"ID_TIPO_CONSERVACAO", 1},
                         {"CANCELADO", 0},
                         {"EXPEDIDO", 0},
                         {"BLOQUEADO", 0}});
    // A first run fills the empty base date with now.
    EXPECT_NE(reporttest::findText(preview(), "PICANHA"), nullptr);
    ASSERT_FALSE(form->edtDataBase->isEmpty());
    EXPECT_EQ(form->edtDataBase->text(), core::FormatDateTime("dd/mm/yyyy", core::Now())) << "the time stays hidden";

    // Then the person ticks "Data Base" and runs again with what the editor holds.
    QTest::mouseClick(form->ckbDataBase, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(form->ckbDataBase->isChecked());
    const report::Document& d = preview();
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_NE(reporttest::findText(d, "PICANHA"), nullptr) << "labelled before the run's now";
    bool inHeader = false;  // "Data Base:" and its value, as the editor shows it
    for (const report::TextItem* t : reporttest::findAll(d, core::FormatDateTime("dd/mm/yyyy", core::Now())))
        inHeader = inHeader || std::abs(t->box.left - (6.35 + 145)) < 0.5;
    EXPECT_TRUE(inHeader);

    // A date the person types holds that day from midnight.
    form->setActiveControl(form->edtDataBase);
    form->edtDataBase->selectAll();
    QTest::keyClicks(form->edtDataBase, QString::fromStdString(core::FormatDateTime("ddmmyyyy", core::Now())));
    form->setActiveControl(nullptr);
    EXPECT_EQ(reporttest::findText(preview(), "PICANHA"), nullptr);
}

// Every text of a page, in drawing order, and every box drawn.
std::string pageText(const report::Page& page) {
    std::string text;
    for (const std::string& t : reporttest::texts(page))
        text += t + "\n";
    return text;
}

TEST_F(R200ScreenRunTest, AVeryLongSifListLeavesRoomForTheRowsAndStillPrintsWhole) {
    std::vector<std::string> sif{"226", "1751"};
    for (int n = 3000; n < 3161; ++n)
        sif.push_back(std::to_string(n));
    form->edtSIF->setLines(sif);
    form->rgOpcaoRelatorio->setItemIndex(0);
    form->rgOpcaoRelatorioClick(*form->rgOpcaoRelatorio);
    const report::Document& d = preview();
    EXPECT_TRUE(recorder.messages().empty());
    ASSERT_GE(d.pageCount(), 2);

    // The rows and the totals print: every in-stock box of SIF 226 or 1751.
    EXPECT_NE(reporttest::findText(d, "ALCATRA"), nullptr);
    EXPECT_NE(reporttest::findText(d, "FIGADO"), nullptr);
    EXPECT_EQ(boxesInTotal(d), "8");

    // The first page holds the whole list; the others its beginning and how many more. The list grows
    // down its own column: the filter rows left of it stay in place.
    const report::TextItem* pallet = d.pages()[0].findText("Pallet:");
    ASSERT_NE(pallet, nullptr);
    EXPECT_NEAR(pallet->box.top, 6.35 + 16.5 + 7 * 3.6, 0.01);
    const std::string first = pageText(d.pages()[0]);
    for (const std::string& number : sif)
        EXPECT_TRUE(std::regex_search(first, std::regex("(^|[^0-9])" + number + "([^0-9]|$)"))) << number;
    for (size_t p = 1; p < d.pages().size(); ++p) {
        const std::string other = pageText(d.pages()[p]);
        EXPECT_TRUE(std::regex_search(other, std::regex("226, 1751, 3000, [0-9, ]+ \\(\\+[0-9]+\\)"))) << other;
        EXPECT_EQ(other.find("3160"), std::string::npos) << "page " << p + 1;
    }

    // Nothing reaches into the page footer, and each footer counts the pages.
    const double footer = 210 - 6.35 - 5.5;
    for (size_t p = 0; p < d.pages().size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        for (const report::PageItem& item : d.pages()[p].items()) {
            double top = 0, base = 0;
            std::visit(
                [&](const auto& i) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(i)>, report::LineItem>) {
                        top = std::min(i.y1, i.y2);
                        base = std::max(i.y1, i.y2);
                    } else {
                        top = i.box.top;
                        base = i.box.bottom();
                    }
                },
                item);
            if (top < footer - 0.01) {
                EXPECT_LE(base, footer + 0.01) << "an item from " << top << " mm to " << base << " mm";
            }
        }
        EXPECT_NE(d.pages()[p].findText("Página " + std::to_string(p + 1) + " de " + std::to_string(d.pageCount())),
                  nullptr);
    }
}

TEST_F(R200ScreenRunTest, ALongFilterValueWrapsInItsColumnAndMovesTheRowsUnderIt) {
    const std::string description =
        "ALCATRA COMPLETA COM MAMINHA RESFRIADA EMBALADA A VACUO PARA EXPORTACAO CORTE ESPECIAL DA CASA";
    fixture.db().owner().execute("UPDATE KIRVO_VEN.PRODUTO SET DESCRICAO = '" + description +
                                 "' WHERE SEQUENCIAL_PRODUTO = 1");
    leave(form->edtProduto, "101");
    const report::Document& d = preview();
    const report::Page& page = d.pages()[0];
    const report::TextItem* legend = page.findText("Produto:");
    const report::TextItem* next = page.findText("Pallet:");
    ASSERT_TRUE(legend && next);
    std::string value;
    int lines = 0;
    double last = 0;
    for (const report::TextItem* t : page.texts())
        if (std::abs(t->box.left - legend->box.right() - 1) < 0.2 && t->box.top >= legend->box.top - 0.01 &&
            t->box.top < next->box.top) {
            value += (value.empty() ? "" : " ") + t->text;
            ++lines;
            last = t->box.top;
            EXPECT_LE(t->box.right(), 6.35 + 119) << "within its column";
        }
    EXPECT_EQ(value, "101 - " + description);
    EXPECT_GE(lines, 2);
    EXPECT_GT(next->box.top, last + 3) << "the next row moves down";
}

// "(0) - Todas" is every company the user may see: the stock of another company never prints, and its warehouse
// is refused in the box like an unknown one.
TEST_F(R200ScreenRunTest, TodasPrintsOnlyTheCompaniesTheUserMaySee) {
    fixture.db().addCompany(3, "EXPORTADORA");
    fixture.db().insert("KIRVO_MAT.ALMOXARIFADO",
                        {{"CODIGO_ALMOXARIFADO", 5}, {"CODIGO_EMPRESA", 3}, {"NOME", "ESTOQUE EXPORTADORA"}});
    fixture.db().owner().execute(
        "INSERT INTO KIRVO.V_POSICAO_ETIQUETA_R200 (ID, TIPO, TIPO_CLASSIFICACAO, SEQUENCIAL_LINHA, "
        "SEQUENCIAL_PRODUTO, "
        "CODIGO_PRODUTO, DESCRICAO_PRODUTO, PESO, QUANTIDADE, NUMERO_CAIXA, DATA_PRODUCAO, DATA_MOVIMENTO, "
        "DATA_ETIQUETA, DATA_VALIDADE, CODIGO_SIF, CODIGO_ALMOXARIFADO, ID_TIPO_CONSERVACAO) "
        "SELECT 50, TIPO, TIPO_CLASSIFICACAO, SEQUENCIAL_LINHA, 9, '0909', 'CUPIM', 2, 1, '5001', DATA_PRODUCAO, "
        "DATA_MOVIMENTO, DATA_ETIQUETA, DATA_VALIDADE, CODIGO_SIF, 5, ID_TIPO_CONSERVACAO "
        "FROM KIRVO.V_POSICAO_ETIQUETA_R200 WHERE ID = 1");
    leave(form->edtEmpresa, "0");
    ASSERT_EQ(form->txtEmpresa->caption(), "<Todos>");
    const report::Document& d = preview();
    EXPECT_NE(reporttest::findText(d, "ALCATRA"), nullptr);
    EXPECT_EQ(reporttest::findText(d, "CUPIM"), nullptr);
    EXPECT_EQ(boxesInTotal(d), "8") << "the boxes in stock of companies 1 and 2";

    // The other company's warehouse is unknown to this user, typed or chosen from the search.
    recorder.clear();
    EXPECT_THROW(leave(form->edtAlmoxarifado, "5"), core::EAbort);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().front().text, "ATENÇÃO! Almoxarifado não localizada.Por favor verifique.");
    EXPECT_EQ(form->txtAlmoxarifado->caption(), "");
}

// A code its look-up found when its box was left, and does not find when the run starts (a box it depends on
// changed since), stops the run with that box's warning and the focus on it: nothing prints.
TEST_F(R200ScreenRunTest, ACodeTheLookUpNoLongerFindsStopsTheRun) {
    fixture.db().insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "RESFRIADO"}});
    fixture.db().insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "CONGELADO"}});
    struct Case {
        const char* name;
        widgets::Edit* first;  // left with a code its look-up finds
        const char* code;
        widgets::Edit* then;  // the box the first box's look-up depends on, changed afterwards
        const char* changed;
        std::string warning;
    };
    const Case cases[] = {
        {"product of another line", form->edtProduto, "101", form->edtLinhaProduto, "2",
         "ATENÇÃO! Produto não localizada.Por favor verifique."},
        {"product of another conservation type", form->edtProduto, "101", form->edtConservacao, "2",
         "ATENÇÃO! Produto não localizada.Por favor verifique."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leave(c.first, c.code);
        leave(c.then, c.changed);
        recorder.clear();
        const int before = runs;
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        EXPECT_EQ(runs, before) << "nothing printed";
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages().front().text, c.warning);
        EXPECT_EQ(recorder.messages().front().kind, widgets::MessageKind::Warning);
        EXPECT_EQ(form->focusWidget(), c.first);
        EXPECT_TRUE(failures.empty()) << failures.front();
        leave(c.then, "0");
        leave(c.first, "0");
    }
}

// A text a code box cannot take is named in Portuguese with its field, when the box is left and when the run
// starts.
TEST_F(R200ScreenRunTest, ATextThatIsNoCodeIsNamedWithItsField) {
    struct Case {
        widgets::Edit* box;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {form->edtPallet, "abc", "O código 'abc' do campo Pallet não é um número inteiro."},
        {form->edtDestino, "99999999999", "O código '99999999999' do campo Destino não é um número inteiro."},
        {form->edtLinhaProduto, "1-2", "O código '1-2' do campo Linha de Produto não é um número inteiro."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        failures.clear();
        form->setActiveControl(c.box);
        c.box->setText(c.text);
        // Leaving it: the application's handler shows the conversion's message.
        try {
            form->setActiveControl(nullptr);
            ADD_FAILURE() << "the box was left";
        } catch (const core::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The run the screen starts with it refuses it with the same words, as a warning, and puts the focus on it.
        recorder.clear();
        const int before = runs;
        R200Filter filter = form->Filter();
        form->runReport(filter, *form, true);
        EXPECT_EQ(runs, before);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages().front().text, c.message);
        EXPECT_EQ(form->focusWidget(), c.box);
        c.box->setText("0");
        form->setActiveControl(nullptr);
    }
}

}  // namespace
