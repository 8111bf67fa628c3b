// The EST03 screen and its run on the small stock, with company 3 beside it, which the test user may not see:
// "Todas" prints only the companies the user may see, and a code no look-up finds (or one of company 3) stops
// the run at its box with the box's warning, whether the box is still focused when the run starts or was
// left before; neither ever prints the whole stock.
#include <gtest/gtest.h>

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formkit/SearchForm.h"
#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Run.h"
#include "stockreport/TF_REstoqueGeral.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/Est03Fixture.h"
#include "tests/stockreport/support/Est03ScreenSupport.h"

using stockreport::Est03Filter;
using stockreport::TF_REstoqueGeral;
using Strings = std::vector<std::string>;

namespace {

// The fixture's stock, and company 3 "EXPORTADORA" with its storage location 5 "ESTOQUE EXPORTADORA", a box
// there (label 14, box 1014, product 0101 of today), its contract 3003 and its address 9 in cold room 1.
// Product 0101 and mix 5 exist; product 4001 and mix 6 do not.
class RefusedCodesTest : public ::testing::Test {
protected:
    RefusedCodesTest() {
        auto& db = stock_.db();
        db.addCompany(3, "EXPORTADORA");
        db.insert("KIRVO_MAT.ALMOXARIFADO",
                  {{"CODIGO_ALMOXARIFADO", 5}, {"CODIGO_EMPRESA", 3}, {"NOME", "ESTOQUE EXPORTADORA"}});
        db.insert("KIRVO_VEN.ORDEM_VENDA",
                  {{"ID_ORDEM_VENDA", 3003}, {"DESCRICAO", "EXPORTACAO"}, {"CODIGO_EMPRESA", 3}});
        db.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 509},
                                                      {"ID_CAMARA", 11},
                                                      {"CODIGO_ALMOXARIFADO", 5},
                                                      {"BUSCA", 9},
                                                      {"DESCRICAO", "09.09.09"}});
        // A second address of location 1, so that the address search shows its list instead of taking the
        // only row it finds.
        db.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 502},
                                                      {"ID_CAMARA", 11},
                                                      {"CODIGO_ALMOXARIFADO", 1},
                                                      {"BUSCA", 8},
                                                      {"DESCRICAO", "01.02.04"}});
        const double today = std::floor(testsupport::TestDatabase::now());
        db.insert("KIRVO.V_POSICAO_ETIQUETA", {{"ID", 14},
                                               {"TIPO", "E"},
                                               {"TIPO_CLASSIFICACAO", "CSO"},
                                               {"DATA_PRODUCAO", core::Variant::date(today + 8.0 / 24)},
                                               {"DATA_ETIQUETA", core::Variant::date(today + 8.5 / 24)},
                                               {"DATA_VALIDADE", core::Variant::date(today + 30)},
                                               {"CANCELADO", 0},
                                               {"EXPEDIDO", 0},
                                               {"BLOQUEADO", 0},
                                               {"LIBERADO_ENTRADA", 1},
                                               {"LIBERADO_SAIDA", 0},
                                               {"CODIGO_PRODUTO", "0101"},
                                               {"SEQUENCIAL_PRODUTO", 1},
                                               {"DESCRICAO_PRODUTO", "ALCATRA"},
                                               {"SEQUENCIAL_LINHA", 101},
                                               {"CODIGO_ALMOXARIFADO", 5},
                                               {"ID_CAMARA", 11},
                                               {"ID_ORDEM_VENDA", 3003},
                                               {"ID_TIPO_CONSERVACAO", 1},
                                               {"CODIGO_SIF", 226},
                                               {"ESPECIE_MOVIMENTO", "PRD"},
                                               {"PESO", 14},
                                               {"QUANTIDADE", 1},
                                               {"CODIGO_MATERIAL", 1},
                                               {"ID_ENDERECO_ALMOXARIFADO", 509},
                                               {"NUMERO_CAIXA", "1014"}});
        db.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                        {"CODIGO_PRODUTO", "0101"},
                                        {"DESCRICAO", "ALCATRA"},
                                        {"SEQUENCIAL_LINHA", 101},
                                        {"ID_TIPO_CONSERVACAO", 1}});
        db.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 5}, {"DESCRICAO", "CHURRASCO"}});

        form = widgets::makeForm<TF_REstoqueGeral>();
        // The run on the fixture's database, its report generated instead of shown.
        form->runReport = [this](Est03Filter& filter, stockreport::Est03Panel& panel, bool) {
            stockreport::Est03RunState runState;
            stockreport::Est03Queries queries(filter, runState);
            stockreport::Est03Run::Services services;
            services.events.logo = [] { return std::unique_ptr<QImage>(); };
            services.events.databaseUser = [] { return std::string("TESTE"); };
            services.preview = [this](report::Report& layout) {
                document = report::Generator(layout).generate();
                printed = true;
            };
            services.print = services.preview;
            stockreport::Est03Run(filter, runState, panel, queries, services).run(true);
        };
        EXPECT_TRUE(widgets::showActive(*form));
    }
    ~RefusedCodesTest() override {
        if (form)
            form->free();
    }

    void grouping(int index) { ASSERT_TRUE(stockreport::test::chooseGrouping(*form, index)); }
    void view() {
        printed = false;
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    }
    Strings messages() const {
        Strings texts;
        for (const widgets::MessageSpec& m : dialogs.messages())
            texts.push_back(m.text);
        return texts;
    }
    std::string focused() const {
        return form->activeControl() ? form->activeControl()->objectName().toStdString() : std::string();
    }
    bool printedText(const std::string& part) const {
        for (const std::string& text : reporttest::allTexts(document))
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // The codes of the rows a code box's search offers (F3), first column.
    Strings searchCodes(QWidget* box) {
        widgets::ModalDriver driver;
        Strings codes;
        driver.next([&](widgets::Form& d) {
            auto& search = dynamic_cast<formkit::SearchForm&>(d);
            for (int row = 0; row < search.dataset().recordCount(); ++row)
                codes.push_back(search.dataset().valueAt(row, 0).toString());
            d.close();
        });
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F3);
        EXPECT_EQ(driver.pending(), 0);
        return codes;
    }

    est03test::Est03Fixture stock_;
    widgets::RecordingDialogs dialogs;
    QPointer<TF_REstoqueGeral> form;
    stockreport::test::ScreenSearches searches_;
    std::vector<std::string>& handled = searches_.handled;
    report::Document document;
    bool printed = false;
};

// "Todas" lists the boxes of the companies the user may see, never those of company 3.
TEST_F(RefusedCodesTest, AllCompaniesMeansTheCompaniesTheUserMaySee) {
    stockreport::test::clickOn(form->rgTipoRelatorio->button(0));
    for (int index : {0, 15}) {
        SCOPED_TRACE("grouping " + std::to_string(index));
        grouping(index);
        stockreport::test::typeKeys(form->Edt_Almoxarifado, "0");
        view();
        ASSERT_TRUE(printed);
        EXPECT_TRUE(messages().empty()) << messages().front();
        EXPECT_TRUE(printedText("1001"));  // a box of company 1
        EXPECT_FALSE(printedText("1014"));
        EXPECT_FALSE(printedText("EXPORTADORA"));
    }
    EXPECT_TRUE(handled.empty()) << handled.front();
}

// Every summary query with company 0 counts the boxes of companies 1 and 2 together, and its box lists
// list none of company 3.
TEST_F(RefusedCodesTest, EveryGroupingsQueriesLeaveOutTheCompaniesTheUserMayNotSee) {
    auto boxes = [](int grouping, int64_t company) {
        Est03Filter filter = est03test::Est03Fixture::openFilter();
        filter.grouping = grouping;
        filter.reportType = 0;
        filter.company.text = std::to_string(company);
        filter.company.value = company;
        stockreport::Est03RunState runState;
        stockreport::Est03Queries queries(filter, runState);
        int64_t total = 0;
        sql::Query& summary = queries.openSummary(grouping);
        for (summary.first(); !summary.eof(); summary.next())
            total += summary.fieldByName("CAIXAS").asInteger();
        return total;
    };
    for (int index = 0; index <= 15; ++index) {
        SCOPED_TRACE("grouping " + std::to_string(index));
        EXPECT_EQ(boxes(index, 0), boxes(index, 1) + boxes(index, 2));
        if (index == 14)
            continue;  // no box lists
        Est03Filter filter = est03test::Est03Fixture::openFilter();
        filter.grouping = index;
        filter.reportType = 0;
        stockreport::Est03RunState runState;
        stockreport::Est03Queries queries(filter, runState);
        EXPECT_EQ(est03test::Est03Fixture::listedIds(queries, index, false).count(14), 0u);
    }
}

// A code that is neither "all", nor "none" where the box offers it, nor one its look-up finds (company 3's
// codes included) stops the run with the box's warning and the focus on the box, and prints nothing: typed
// and still focused when the run starts, and typed and left before.
TEST_F(RefusedCodesTest, ACodeNoLookUpFindsStopsTheRunAtItsBox) {
    const struct Case {
        const char* box;
        QString typed;
        const char* message;
        bool keepsCode;  // the box keeps the code when left (the others put back what they held)
    } cases[] = {
        {"Edt_Almoxarifado", "-1", "Almoxarifado não localizado!", true},
        {"Edt_Almoxarifado", "5", "Almoxarifado não localizado!", true},
        {"Edt_Almoxarifado", "99", "Almoxarifado não localizado!", true},
        {"edCamara", "-2", "Câmara não encontrada ou não cadastrada no sistema!", true},
        {"edCamara", "70", "Câmara não encontrada ou não cadastrada no sistema!", true},
        {"edContrato", "-2", "Contrato não encontrado ou não cadastrado no sistema!", true},
        {"edContrato", "3003", "Contrato não encontrado ou não cadastrado no sistema!", true},
        {"edContrato", "77", "Contrato não encontrado ou não cadastrado no sistema!", true},
        {"edtConservacao", "-1", "Tipo de Conservação não encontrado ou não cadastrado no sistema!", true},
        {"edtConservacao", "9", "Tipo de Conservação não encontrado ou não cadastrado no sistema!", true},
        {"edt_empresa", "3", "Empresa não cadastrada ou sem permissão de acesso!", false},
        {"edLinha", "77", "Linha de Produto não encontrada ou não cadastrada no sistema!", false},
        {"EdtProduto", "-5", "Produto não encontrado para esta linha ou não cadastrado no sistema!", false},
        {"EdtProduto", "4001", "Produto não encontrado para esta linha ou não cadastrado no sistema!", false},
        {"edtMixProduto", "6", "Mix de Produto não encontrado ou não cadastrado no sistema!", false},
        {"Edt_Endereco", "-5", "Endereço inválido ou não cadastrado.", true},
        {"Edt_Endereco", "9", "Endereço inválido ou não cadastrado.", true},
    };
    stockreport::test::clickOn(form->ckbMixProduto);
    stockreport::test::typeKeys(form->edtMixProduto, "5");
    stockreport::test::leaveFocusedBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.typed.toStdString());
        const bool address = std::string(c.box) == "Edt_Endereco";
        grouping(address ? 14 : 0);  // with every cold room, the address panel shows its code box
        QWidget* box = form->findControl(c.box);
        auto* edit = dynamic_cast<widgets::Edit*>(box);
        ASSERT_NE(edit, nullptr);
        const std::string before = edit->text();
        for (const bool leftFirst : {false, true}) {
            if (leftFirst && !c.keepsCode)
                continue;
            SCOPED_TRACE(leftFirst ? "left before the run" : "focused when the run starts");
            stockreport::test::typeKeys(box, c.typed);
            if (leftFirst)
                stockreport::test::leaveFocusedBox();
            dialogs.clear();
            view();
            EXPECT_EQ(messages(), Strings{c.message});
            EXPECT_EQ(focused(), c.box);
            EXPECT_FALSE(printed);
        }
        // Back to the box's code, so that the next case meets only its own refusal.
        stockreport::test::typeKeys(box, QString::fromStdString(before));
        stockreport::test::leaveFocusedBox();
    }
    EXPECT_TRUE(handled.empty()) << handled.front();
}

// The searches of codes tied to a company offer none of company 3's.
TEST_F(RefusedCodesTest, SearchesOfferNoCodeOfACompanyTheUserMayNotSee) {
    stockreport::test::typeKeys(form->Edt_Almoxarifado, "0");
    stockreport::test::leaveFocusedBox();
    EXPECT_EQ(searchCodes(form->Edt_Almoxarifado), (Strings{"1", "2"}));
    const Strings contracts = searchCodes(form->edContrato);
    EXPECT_EQ(std::count(contracts.begin(), contracts.end(), "3003"), 0);
    grouping(14);
    EXPECT_EQ(searchCodes(form->Edt_Endereco), (Strings{"7", "8"}));
    EXPECT_TRUE(handled.empty()) << handled.front();
}

}  // namespace
