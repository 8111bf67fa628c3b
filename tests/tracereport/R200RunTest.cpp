// The R200 run without a form: its checks and messages, the defaults it writes into the panel, the lists it
// stages, the parameters it binds and what it hands to the preview or the printer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/report/support/DocumentText.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Layout.h"
#include "tracereport/R200Panel.h"
#include "tracereport/R200Run.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Filter;
using tracereport::R200Queries;
using tracereport::R200Run;
using tracereport::R200RunState;

// The pinned day at midnight minus `daysAgo` days, the same as the helper in the layout test.
double todayMinus(int daysAgo) { return std::floor(testsupport::TestDatabase::now()) - daysAgo; }

// What the run does to the panel, in order.
class RecordingR200Panel : public tracereport::R200Panel {
public:
    // The control names of the setters, in the order the run calls them.
    std::vector<std::string> writes;
    std::vector<std::string> focuses;
    // -1 means setStockDaysTo was never called.
    double days = -1;

    void setStockDaysTo(double d) override {
        days = d;
        writes.push_back("edtDiasEstoqueFim");
    }
    void setBaseDate(core::TDateTime) override { writes.push_back("edtDataBase"); }
    void setProductionDateFrom(core::TDateTime) override { writes.push_back("edtDataProducaoIni"); }
    void setProductionDateTo(core::TDateTime) override { writes.push_back("edtDataProducaoFim"); }
    void setSlaughterDateFrom(core::TDateTime) override { writes.push_back("edtDataAbateIni"); }
    void setSlaughterDateTo(core::TDateTime) override { writes.push_back("edtDataAbateFim"); }
    void focusControl(const std::string& name) override { focuses.push_back(name); }
};

// Fixture for running R200Run headless: it keeps the filter, run state, recording panel and the
// last previewed Document across calls of run().
class R200RunTest : public ::testing::Test {
protected:
    // Runs once; returns the texts of the messages shown.
    std::vector<std::string> run(bool preview = true) {
        // The queries are built on each call, so changes to the filter or run state between calls
        // take effect.
        R200Queries queries(filter, runState);
        R200Run::Services services;
        services.preview = [&](report::Report& r) {
            ++previews;
            // True only when the report goes to the screen device and also allows printing to a
            // file.
            onScreen = r.output().device() == report::OutputSettings::Device::Screen && r.output().allowPrintToFile();
            document = report::Generator(r).generate();
        };
        // Printing only counts; no Document is generated for it.
        services.print = [&](report::Report&) { ++printed; };
        R200Run(filter, runState, panel, queries, services).run(preview);
        std::vector<std::string> texts;
        // Messages pile up in `dialogs` across calls until dialogs.clear(), which is why some
        // tests read texts.back() or clear before each run.
        for (const auto& m : dialogs.messages())
            texts.push_back(m.text);
        return texts;
    }
    // Reads the numbers staged under one key of KIRVO.CLAUSULA_IN, in ascending order. The tests
    // use key 2 for SIF numbers and key 4 for mix items.
    std::vector<double> staged(int key) {
        sql::Query q(tracereport::DBXConnection);
        q.setSqlText("SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO");
        q.paramByName("C").setAsInteger(key);
        q.open();
        std::vector<double> v;
        for (q.first(); !q.eof(); q.next())
            v.push_back(q.field(0).asFloat());
        return v;
    }

    R200Fixture fixture;
    widgets::RecordingDialogs dialogs;
    // Each test starts from the open filter and changes only what it checks.
    R200Filter filter = R200Fixture::openFilter();
    R200RunState runState;
    RecordingR200Panel panel;
    report::Document document;
    int previews = 0;
    int printed = 0;
    // Set by the preview callback on each preview.
    bool onScreen = false;  // the previewed report on the screen device, printing to a file allowed
};

TEST_F(R200RunTest, PeriodChecksStopTheRunWithTheirWarningAndFocus) {
    struct Case {
        const char* name;
        void (*prepare)(R200Filter&);
        std::string warning;
        std::string focus;
    };
    // Each case breaks exactly one check and leaves the rest of the open filter valid, so the
    // warning expected is that check's own.
    const Case cases[] = {
        {"slaughter start empty",
         [](R200Filter& f) {
             f.slaughterDate = true;
             f.slaughterDateTo = todayMinus(0);
         },
         "ATENÇÃO! É necessário informar a Data Abate Inicial. Por favor verifique.", "edtDataAbateIni"},
        {"slaughter end empty",
         [](R200Filter& f) {
             f.slaughterDate = true;
             f.slaughterDateFrom = todayMinus(1);
         },
         "ATENÇÃO! É necessário informar a Data Abate Final. Por favor verifique.", "edtDataAbateFim"},
        {"slaughter start after end",
         [](R200Filter& f) {
             f.slaughterDate = true;
             f.slaughterDateFrom = todayMinus(0);
             f.slaughterDateTo = todayMinus(1);
         },
         "ATENÇÃO! A Data Abate Final deverá ser maior ou igual a Data Abate Inicial. Por favor verifique.",
         "edtDataAbateFim"},
        {"base date empty", [](R200Filter& f) { f.baseDate = true; },
         "ATENÇÃO! É necessário informar a Data Base. Por favor verifique.", "edtDataBase"},
        {"production start empty",
         [](R200Filter& f) {
             f.productionDate = true;
             f.productionDateTo = todayMinus(0);
         },
         "ATENÇÃO! É necessário informar a Data Produção Inicial. Por favor verifique.", "edtDataProducaoIni"},
        {"production end empty",
         [](R200Filter& f) {
             f.productionDate = true;
             f.productionDateFrom = todayMinus(1);
         },
         "ATENÇÃO! É necessário informar a Data Produção Final. Por favor verifique.", "edtDataProducaoFim"},
        {"production start after end",
         [](R200Filter& f) {
             f.productionDate = true;
             f.productionDateFrom = todayMinus(0);
             f.productionDateTo = todayMinus(1);
         },
         "ATENÇÃO! A Data Produção Final deverá ser maior ou igual a Data Produção Inicial. Por favor verifique.",
         "edtDataProducaoFim"},
        {"final days below initial days",
         [](R200Filter& f) {
             f.stockDaysFrom = 5;
             f.stockDaysTo = 4;
         },
         "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. "
         "Por favor verifique.",
         "edtDiasEstoqueFim"},
        {"mix ticked without a code",
         [](R200Filter& f) {
             f.productMix = true;
             f.mix.text = "";
         },
         "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // This case's messages are read from `local`, not from the member recorder, so cases don't
        // see each other's messages.
        widgets::RecordingDialogs local;
        filter = R200Fixture::openFilter();
        // A fresh panel, so `focuses` holds only this case's focus.
        panel = RecordingR200Panel();
        fixture.clearLists();
        fixture.stage(2, 1);
        testCase.prepare(filter);
        R200Queries queries(filter, runState);
        R200Run::Services services;
        // The preview only counts, so a run that gets through would show up as previews > 0.
        services.preview = [&](report::Report&) { ++previews; };
        R200Run(filter, runState, panel, queries, services).run(true);
        ASSERT_EQ(local.messages().size(), 1u);
        EXPECT_EQ(local.messages()[0].text, testCase.warning);
        EXPECT_EQ(local.messages()[0].kind, widgets::MessageKind::Warning);
        // The mix case expects no focus at all, so the empty string stands for an empty list.
        EXPECT_EQ(panel.focuses,
                  testCase.focus.empty() ? std::vector<std::string>{} : std::vector<std::string>{testCase.focus});
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(staged(2), std::vector<double>{1}) << "nothing staged, nothing cleared";
        // The master query is never opened when a check refuses the run.
        EXPECT_FALSE(queries.master().active());
    }
}

TEST_F(R200RunTest, EqualDaysAndAMixOfZeroPass) {
    // Equal days pass: only a final count below the initial one is refused.
    filter.stockDaysFrom = filter.stockDaysTo = 0;
    filter.productMix = true;
    filter.mix = R200Fixture::code(0, "TODOS");
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(previews, 1);
    // Mix 0 stages the items of every mix.
    EXPECT_EQ(staged(4), (std::vector<double>{1, 3}));
    // The mix header is the code, " - ", then the description.
    EXPECT_EQ(runState.cabecalhoMixProduto, "0 - TODOS");
}

TEST_F(R200RunTest, AProductionPeriodRewritesTheFinalDaysBeforeItsCheck) {
    filter.productionDate = true;
    filter.productionDateFrom = todayMinus(3);
    filter.productionDateTo = todayMinus(0);
    EXPECT_TRUE(run().empty());
    // With production from T-3 to T, the final days become 3, the days from the period's start to
    // the pinned day; the days text follows.
    EXPECT_EQ(panel.days, 3);
    EXPECT_EQ(filter.stockDaysToText, "3");

    // With the start empty the box is overwritten first and the check then stops the run.
    RecordingR200Panel other;
    // A fresh panel, so writes.front() shows the first write of this run alone.
    panel = other;
    filter.productionDateFrom.reset();
    const auto texts = run();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "ATENÇÃO! É necessário informar a Data Produção Inicial. Por favor verifique.");
    EXPECT_EQ(panel.writes.front(), "edtDiasEstoqueFim");
    // With the start empty, the final days are rewritten from no date at all. The result is above
    // 40000, far past any real period, and the start check then stops the run.
    EXPECT_GT(panel.days, 40000);
}

TEST_F(R200RunTest, ABaseDateWithShippedOrCancelledBoxesWithoutExitIsRefused) {
    // A shipped box in warehouse 2 with no exit date set, which is the case the base-date filter
    // refuses.
    fixture.db().insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 99},
                                                   {"NUMERO_CAIXA", "9999"},
                                                   {"SEQUENCIAL_PRODUTO", 1},
                                                   {"DATA_PRODUCAO", core::Variant::date(todayMinus(2))},
                                                   {"CODIGO_ALMOXARIFADO", 2},
                                                   {"EXPEDIDO", 1}});
    filter.baseDate = true;
    filter.baseDateValue = todayMinus(1);
    fixture.stage(2, 1);
    // Warehouse 0 means every warehouse, so it takes in warehouse 2's box just as code 2 does;
    // both are refused.
    for (double warehouse : {0.0, 2.0}) {
        widgets::RecordingDialogs local;
        filter.warehouse = R200Fixture::code(warehouse);
        R200Queries queries(filter, runState);
        // Empty services are enough, because the run stops before it needs a preview or a printer.
        R200Run(filter, runState, panel, queries, {}).run(true);
        ASSERT_EQ(local.messages().size(), 1u) << warehouse;
        EXPECT_EQ(local.messages()[0].text,
                  "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
                  "expedidas ou canceladas sem registro no campo data movimentação saída");
        EXPECT_EQ(staged(2), std::vector<double>{1});
    }
    // Another warehouse has no such box: the run goes on.
    filter.warehouse = R200Fixture::code(1);
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(runState.vUtilizaFiltroDataBase, 1);
    EXPECT_EQ(previews, 1);
}

TEST_F(R200RunTest, EmptyDateEditorsTakeTodayAndTheBaseDateNow) {
    // The open filter leaves every date editor empty, so the run fills all five; the list gives
    // the order of the writes.
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(panel.writes, (std::vector<std::string>{"edtDataBase", "edtDataProducaoIni", "edtDataProducaoFim",
                                                      "edtDataAbateIni", "edtDataAbateFim"}));
    ASSERT_TRUE(filter.productionDateFrom && filter.baseDateValue);
    EXPECT_EQ(*filter.productionDateFrom, core::Date());
    // 5/86400 of a day is five seconds.
    EXPECT_NEAR(*filter.baseDateValue, core::Now(), 5.0 / 86400);
    // A filled editor keeps its value.
    panel = RecordingR200Panel();
    // Only the editor left empty gets written; the filled slaughter start keeps T-9.
    filter.slaughterDateFrom = todayMinus(9);
    filter.slaughterDateTo.reset();
    run();
    EXPECT_EQ(panel.writes, std::vector<std::string>{"edtDataAbateFim"});
    EXPECT_EQ(*filter.slaughterDateFrom, todayMinus(9));
}

TEST_F(R200RunTest, SifLinesAreStagedAndAWordIsSkippedWithAWarning) {
    // " 1751" and "226 " are staged with their blanks trimmed. The empty line is skipped without a
    // word, and "abc" is skipped with a warning.
    filter.sifLines = {" 1751", "", "abc", "226 "};
    const auto texts = run();
    EXPECT_EQ(texts, std::vector<std::string>{"Campo Inválido: abc"});
    // staged() reads in ascending order, while the header below keeps the memo's order.
    EXPECT_EQ(staged(2), (std::vector<double>{226, 1751}));
    EXPECT_EQ(runState.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(runState.cabecalhoSIF, " 1751, 226");
    EXPECT_EQ(previews, 1);

    // Only invalid lines: the flag stays on with nothing staged, so no row; the header is empty.
    widgets::RecordingDialogs local;
    filter.sifLines = {"x"};
    R200Queries queries(filter, runState);
    R200Run::Services services;
    // A preview that does nothing keeps this queries object open, so its master record count can
    // be read afterwards.
    services.preview = [](report::Report&) {};
    R200Run(filter, runState, panel, queries, services).run(true);
    EXPECT_EQ(runState.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(runState.cabecalhoSIF, "");
    EXPECT_EQ(queries.master().recordCount(), 0);

    // A blank memo: no filter, "<Todos>".
    filter.sifLines = {" ", ""};
    run();
    EXPECT_EQ(runState.vUtilizaFiltroSIF, 0);
    EXPECT_EQ(runState.cabecalhoSIF, "<Todos>");
}

TEST_F(R200RunTest, ViewPreviewsOnScreenAndPrintSendsToThePrinter) {
    filter.reportOption = 2;
    EXPECT_TRUE(run(true).empty());
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(onScreen);
    EXPECT_NE(reporttest::findText(document, "Seq. Abate"), nullptr);
    EXPECT_EQ(reporttest::findText(document, "Câmara"), nullptr);
    filter.reportOption = 1;
    EXPECT_TRUE(run(false).empty());
    EXPECT_EQ(printed, 1);
    // Printing doesn't go through the preview, so previews stays at 1.
    EXPECT_EQ(previews, 1);
}

// A code box's text that no look-up finds now stops the run with that box's warning and the focus on it, before
// anything is staged or printed: unknown codes (which printed an empty page), negative ones (which printed every
// box: only codes above 0 switch their blocks on), codes tied to a company the user may not see, texts that
// are no whole number in the 32-bit range, and days that are no number. -1 is a code of the chamber and
// contract boxes alone ("<Sem Câmara>", " <Sem Contrato>"), and 0 or an empty box is every value.
TEST_F(R200RunTest, ACodeNoLookUpFindsStopsTheRunWithItsBoxsWarning) {
    // Company 3 and its warehouse exist, but the test user may not see them.
    fixture.db().addCompany(3, "EXPORTADORA");
    fixture.db().insert("KIRVO_MAT.ALMOXARIFADO",
                        {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 3}, {"NOME", "ESTOQUE EXPORTADORA"}});
    fixture.db().insert(
        "KIRVO_VEN.ORDEM_VENDA",
        {{"ID_ORDEM_VENDA", 3001}, {"DESCRICAO", "EXPORTACAO"}, {"CODIGO_EMPRESA", 3}, {"PAIS_DESTINO", 7}});
    fixture.db().insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 3}, {"CODIGO_EMPRESA", 3}});
    using Box = tracereport::R200Filter::Code R200Filter::*;
    struct Case {
        Box box;
        const char* text;
        std::string warning;
        std::string focus;
    };
    // The run's warning has no blank after "localizada.", so the helper has none either.
    const auto notFound = [](const std::string& base) {
        return "ATENÇÃO! " + base + " não localizada.Por favor verifique.";
    };
    const Case cases[] = {
        {&R200Filter::company, "-1", notFound("Empresa"), "edtEmpresa"},
        {&R200Filter::company, "3", notFound("Empresa"), "edtEmpresa"},
        {&R200Filter::company, "9", notFound("Empresa"), "edtEmpresa"},
        {&R200Filter::warehouse, "-1", notFound("Almoxarifado"), "edtAlmoxarifado"},
        {&R200Filter::warehouse, "3", notFound("Almoxarifado"), "edtAlmoxarifado"},
        {&R200Filter::warehouse, "99", notFound("Almoxarifado"), "edtAlmoxarifado"},
        {&R200Filter::productLine, "-1", notFound("LinhaProduto"), "edtLinhaProduto"},
        {&R200Filter::productLine, "9", notFound("LinhaProduto"), "edtLinhaProduto"},
        {&R200Filter::chamber, "-2", notFound("Camara"), "edtCamara"},
        {&R200Filter::chamber, "9", notFound("Camara"), "edtCamara"},
        {&R200Filter::contract, "-2", notFound("Contrato"), "edtContrato"},
        {&R200Filter::contract, "3001", notFound("Contrato"), "edtContrato"},
        {&R200Filter::conservation, "-1", notFound("Conservacao"), "edtConservacao"},
        {&R200Filter::product, "-1", notFound("Produto"), "edtProduto"},
        {&R200Filter::product, "999", notFound("Produto"), "edtProduto"},
        {&R200Filter::pallet, "-1", notFound("Pallet"), "edtPallet"},
        {&R200Filter::label, "99999", notFound("Etiqueta"), "edtEtiqueta"},
        {&R200Filter::destination, "-1", notFound("Destino"), "edtDestino"},
        {&R200Filter::productionOrder, "-1", notFound("OrdemProducao"), "edtOrdemProducao"},
        {&R200Filter::productionOrder, "3", notFound("OrdemProducao"), "edtOrdemProducao"},
        {&R200Filter::salesOrder, "-1", notFound("OrdemVenda"), "edtOrdemVenda"},
        {&R200Filter::salesOrder, "3001", notFound("OrdemVenda"), "edtOrdemVenda"},
        {&R200Filter::pallet, "abc", "O código 'abc' do campo Pallet não é um número inteiro.", "edtPallet"},
        {&R200Filter::destination, "99999999999", "O código '99999999999' do campo Destino não é um número inteiro.",
         "edtDestino"},
        {&R200Filter::conservation, "1,5", "O código '1,5' do campo Tipo Conservação não é um número inteiro.",
         "edtConservacao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + "=" + c.text);
        filter = R200Fixture::openFilter();
        (filter.*c.box).text = c.text;
        (filter.*c.box).value = std::atof(c.text);
        dialogs.clear();
        panel.focuses.clear();
        fixture.clearLists();
        fixture.stage(2, 1);
        // A relative count, since `previews` keeps growing over the test.
        const int before = previews;
        EXPECT_EQ(run(), std::vector<std::string>{c.warning});
        EXPECT_EQ(panel.focuses, std::vector<std::string>{c.focus});
        EXPECT_EQ(previews, before) << "nothing printed";
        EXPECT_EQ(staged(2), std::vector<double>{1}) << "nothing staged";
    }
    // The mix box counts while its filter is on.
    filter = R200Fixture::openFilter();
    // The mix box is ignored while productMix is off, so -1 passes until the filter is ticked.
    filter.mix = R200Fixture::code(-1);
    dialogs.clear();
    EXPECT_TRUE(run().empty());
    filter.productMix = true;
    dialogs.clear();
    panel.focuses.clear();
    EXPECT_EQ(run(), std::vector<std::string>{notFound("MixProduto")});
    EXPECT_EQ(panel.focuses, std::vector<std::string>{"edtMixProduto"});
    // Days that are no number.
    for (const bool first : {true, false}) {
        filter = R200Fixture::openFilter();
        (first ? filter.stockDaysFromText : filter.stockDaysToText) = "1-2";
        dialogs.clear();
        panel.focuses.clear();
        EXPECT_EQ(run(), std::vector<std::string>{"O valor '1-2' do campo Dias Estoque não é um número."});
        EXPECT_EQ(panel.focuses, std::vector<std::string>{first ? "edtDiasEstoqueIni" : "edtDiasEstoqueFim"});
    }
}

// The codes a look-up finds run: -1 in the chamber and contract boxes, 0 and empty boxes, codes of the companies
// the user may see. The line's key is the one its look-up finds.
TEST_F(R200RunTest, CodesTheLookUpsFindRun) {
    struct Case {
        const char* name;
        void (*prepare)(R200Filter&);
    };
    const Case cases[] = {
        {"chamber -1", [](R200Filter& f) { f.chamber = R200Fixture::code(-1); }},
        {"contract -1", [](R200Filter& f) { f.contract = R200Fixture::code(-1); }},
        {"company 2", [](R200Filter& f) { f.company = R200Fixture::code(2); }},
        {"warehouse 2", [](R200Filter& f) { f.warehouse = R200Fixture::code(2); }},
        {"empty boxes",
         [](R200Filter& f) {
             f.company.text = "";
             f.label.text = "";
         }},
        {"label 1006", [](R200Filter& f) { f.label.text = "1006"; }},
        {"mix 4",
         [](R200Filter& f) {
             f.productMix = true;
             f.mix = R200Fixture::code(4);
         }},
    };
    fixture.db().insert(
        "KIRVO_VEN.PRODUTO",
        {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0101"}, {"DESCRICAO", "ALCATRA"}, {"SEQUENCIAL_LINHA", 101}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filter = R200Fixture::openFilter();
        c.prepare(filter);
        dialogs.clear();
        const int before = previews;
        EXPECT_TRUE(run().empty());
        EXPECT_EQ(previews, before + 1);
    }
    filter = R200Fixture::openFilter();
    filter.productLine = R200Fixture::code(1);
    // The tag is cleared first, so the check below shows that the look-up itself wrote 101.
    filter.productLine.tag = 0;
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(filter.productLine.tag, 101) << "SEQUENCIAL_LINHA of line 1";
    EXPECT_NE(reporttest::findText(document, "ALCATRA"), nullptr);
}

// A filter that matches nothing prints one page that still names the run's company and user, as a page with
// rows does.
TEST_F(R200RunTest, AnEmptyReportNamesTheCompanyAndUserOfTheRun) {
    filter.company = R200Fixture::code(1, "KIRVO ALIMENTOS");
    EXPECT_TRUE(run().empty());
    const std::string company = reporttest::textBeside(document.page(0), "Empresa:");
    const std::string user = reporttest::textBeside(document.page(0), "Usuário:");
    // Only a part of the company text is matched, because the code before it prints padded.
    EXPECT_NE(company.find("01) - KIRVO ALIMENTOS"), std::string::npos) << company;
    EXPECT_FALSE(user.empty());

    // The text and the value both say 9000 days; no box in the fixture is that old, so no row
    // prints.
    filter.stockDaysFromText = "9000";
    filter.stockDaysFrom = 9000;
    EXPECT_TRUE(run().empty());
    // An empty result still prints exactly one page, with the same company and user texts as the
    // run with rows.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(reporttest::findText(document, "ALCATRA"), nullptr) << "no row matches";
    EXPECT_EQ(reporttest::textBeside(document.page(0), "Empresa:"), company);
    EXPECT_EQ(reporttest::textBeside(document.page(0), "Usuário:"), user);
}

}  // namespace
