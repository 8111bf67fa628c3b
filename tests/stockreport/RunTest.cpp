/*
 * Tests the stock report run (Est03Run) against a seeded test database. The fixture seeds a
 * product line, product mixes, a visible company and its two storage locations. It wires a
 * recording panel, fixed summary sources and preview/print callbacks that log "preview" or
 * "printer" with the layout name and keep the generated document. Each test adjusts the shared
 * filter and calls run(), sometimes several times on the same run state. It then checks the
 * recorded dialogs, panel writes and focuses, the outputs, and the values staged in
 * KIRVO.CLAUSULA_IN, which key() reads back.
 */
#include <cmath>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Exceptions.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Database.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "stockreport/Est03Sources.h"
#include "stockreport/Est03Panel.h"
#include "stockreport/Est03Run.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/support/Est03LayoutFixture.h"
#include "tests/support/TestDatabase.h"

using namespace stockreport;
using stockreport::test::Est03LayoutFixture;

namespace {

// Logs each control write as "control=text" and each focus request in call order, so tests compare
// whole sequences rather than final values.
class RecordingPanel : public Est03Panel {
public:
    // The panel's final stock-days box is logged as EdtDiasEstoqueFim;
    // ProductionPeriodRewritesMaximumDays expects exactly "EdtDiasEstoqueFim=10" from here.
    void setStockDaysTo(const std::string& text) override { writes.push_back("EdtDiasEstoqueFim=" + text); }
    void setWarehouse(const std::string& text) override { writes.push_back("Edt_Almoxarifado=" + text); }
    void focusControl(const std::string& name) override { focuses.push_back(name); }

    std::vector<std::string> writes;
    std::vector<std::string> focuses;
};

// The fixture's in-memory summary and box lists stand for the break's queries.
class FixedSources : public Est03Sources {
public:
    // Holds a reference, so the fixture must outlive these sources; in Est03RunTest fixture_ is
    // declared before sources_ and is therefore built first.
    explicit FixedSources(Est03LayoutFixture& dataset) : fixture_(dataset) {}
    // Records every grouping asked for, so an empty openings list proves a run stopped before
    // reading any data. Closing and reopening puts the cursor on the first row and picks up rows
    // replaced through setRows.
    sql::Dataset& openSummary(int grouping) override {
        openings.push_back(grouping);
        fixture_.summary.close();
        fixture_.summary.open();
        return fixture_.summary;
    }
    // The grouping is ignored: every break gets the same two box lists, picked only by whether
    // addressed labels are listed apart.
    sql::Dataset* boxList(int, bool addressed) override { return addressed ? &fixture_.addressed : &fixture_.boxList; }
    std::vector<int> openings;

private:
    Est03LayoutFixture& fixture_;
};

// A run on a test database, with the dialogs, the screen and the output recorded.
class Est03RunTest : public ::testing::Test {
protected:
    // The Database is named "Data_Base", the name that key() opens its query under, and it adopts
    // the test session's handle so both reach the same seeded data. sources_(fixture_) relies on
    // fixture_ being declared earlier.
    Est03RunTest() : database_("Data_Base"), sources_(fixture_) {
        session_ = db_.connect();
        database_.adoptHandle(session_->handle());
        // Line code "1" maps to key 101, the value LineCodeLooksUpItsKeyAndAnUnknownCodeIsRefused
        // expects in v_sequencialLinha.
        db_.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
        // Mix 4 holds products 11 and 12 and mix 5 holds 21, but only mix 4 has a PRODUTO_MIX row.
        // Code 6 is therefore unknown, while code 0 stages all three items (11, 12, 21).
        for (int product : {11, 12})
            db_.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 4}, {"SEQUENCIAL_PRODUTO", product}});
        db_.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 5}, {"SEQUENCIAL_PRODUTO", 21}});
        db_.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 4}, {"DESCRICAO", "CHURRASCO"}});
        // The storage locations belong to company 1, which the user may see.
        db_.addCompany(1, "FRIGORIFICO UM");
        // Company 1 is allowed for the user; company 3, added in ChecksStopTheRun, exists but is
        // not, and both cases give the same refusal.
        db_.allowCompany(1);
        // Locations 1 and 2 both belong to company 1, so the Data Base test can move its filter
        // between them.
        for (int warehouse : {1, 2})
            db_.insert("KIRVO_MAT.ALMOXARIFADO",
                       {{"CODIGO_ALMOXARIFADO", warehouse}, {"CODIGO_EMPRESA", 1}, {"NOME", "ALMOX"}});
        // Grouping 0 with report type 1 selects the synthetic per-line layout, ppReport_Linha.
        filter_.grouping = 0;
        filter_.reportType = 1;
    }

    // Builds fresh services for each call but reuses filter_ and runState_, so state left by one
    // run is what the next run starts from. Passing false sends the layout to the print callback
    // instead of preview.
    void run(bool preview = true) {
        Est03Run::Services services;
        services.events = fixture_.services();
        services.preview = [this](report::Report& reportLayout) { emitted(reportLayout, "preview"); };
        services.print = [this](report::Report& reportLayout) { emitted(reportLayout, "printer"); };
        Est03Run(filter_, runState_, panel_, sources_, services).run(preview);
    }

    // The document is replaced on each emission, so document_ always holds the last report
    // generated.
    void emitted(report::Report& reportLayout, const std::string& output) {
        outputs_.push_back(output + " " + reportLayout.name());
        report::Generator generator(reportLayout);
        document_ = generator.generate();
    }

    std::vector<std::string> shownMessages() const {
        std::vector<std::string> texts;
        for (const widgets::MessageSpec& message : dialogs_.messages())
            texts.push_back(message.text);
        return texts;
    }

    // Values staged under a key, numbers or texts, in the order written.
    std::vector<std::string> key(int key) {
        // Reads the staged rows for one key in insertion (ROWID) order. Each row gives NUMERO when
        // it is set, else CARACTER, so numeric and text lists compare the same way.
        sql::Query query("Data_Base");
        query.addLine("SELECT NUMERO, CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY ROWID");
        query.paramByName("CHAVE").setAsFloat(key);
        query.open();
        std::vector<std::string> values;
        for (; !query.eof(); query.next())
            values.push_back(query.fieldByName("NUMERO").isNull() ? query.fieldByName("CARACTER").asString()
                                                                  : query.fieldByName("NUMERO").asString());
        return values;
    }

    // Adds box label id (its box number is the id as text) for product 11, produced daysAgo days
    // before the test clock, with the shipped flag set as asked.
    void addLabel(int id, int warehouse, bool expedido, double daysAgo) {
        db_.insert("KIRVO_PCP.LOTE_ENTRADA",
                   {{"ID_LOTE_ENTRADA", id},
                    {"NUMERO_CAIXA", std::to_string(id)},
                    {"SEQUENCIAL_PRODUTO", 11},
                    {"DATA_PRODUCAO", core::Variant::date(testsupport::TestDatabase::now() - daysAgo)},
                    {"CODIGO_ALMOXARIFADO", warehouse},
                    {"EXPEDIDO", expedido ? 1 : 0}});
    }

    testsupport::TestDatabase db_;
    // Owns the connection whose handle database_ adopts; being declared earlier, it is destroyed
    // after database_.
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
    widgets::RecordingDialogs dialogs_;
    Est03LayoutFixture fixture_;
    FixedSources sources_;
    // These are references into the fixture, so assigning filter_ overwrites the fixture's own
    // filter rather than rebinding it.
    Est03Filter& filter_ = fixture_.filter;
    Est03RunState& runState_ = fixture_.runState;
    RecordingPanel panel_;
    std::vector<std::string> outputs_;
    report::Document document_;
};

using Strings = std::vector<std::string>;

TEST_F(Est03RunTest, PreviewsTheBreaksLayoutAndPrintingNeverPreviews) {
    run(true);
    EXPECT_EQ(outputs_, Strings{"preview ppReport_Linha"});
    EXPECT_TRUE(shownMessages().empty());
    // The movement-kind box gets focus at the start of every run, even one that succeeds;
    // ChecksStopTheRun expects it first in each case.
    EXPECT_EQ(panel_.focuses, Strings{"edtEspecieMovimento"});
    EXPECT_NE(reporttest::findText(document_, "Estoque Físico por Linha de Produto (Sintético)"), nullptr);

    outputs_.clear();
    run(false);
    EXPECT_EQ(outputs_, Strings{"printer ppReport_Linha"});

    // Grouping 14 uses the chamber-address layouts: report type 1 gives the synthetic one, 0 the
    // analytic one. outputs_ is not cleared between the two runs, so both appear.
    filter_.grouping = 14;
    outputs_.clear();
    run(true);
    filter_.reportType = 0;
    run(true);
    EXPECT_EQ(outputs_, (Strings{"preview ppR_CamaraEnderecoSintetico", "preview ppR_CamaraEnderecoAnalitico"}));
}

// Each check stops the run with its message and focus, and no report.
TEST_F(Est03RunTest, ChecksStopTheRun) {
    // The company row exists but is never allowed, unlike company 1 in the constructor.
    db_.addCompany(3, "FRIGORIFICO TRES");  // not the user's
    const struct Case {
        const char* name;
        std::function<void(Est03Filter&)> adjust;
        const char* message;
        widgets::MessageKind kind;
        // Null means no focus follows the message, so the focus log holds only
        // edtEspecieMovimento.
        const char* focus;  // after edtEspecieMovimento; null when unchanged
    } cases[] = {
        {"mix without code", [](Est03Filter& f) { f.productMix = true; },
         "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.", widgets::MessageKind::Warning,
         nullptr},
        {"break 11 without Tendal alone",
         [](Est03Filter& f) {
             f.grouping = 11;
             f.tendal = true;
         },
         "ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.",
         widgets::MessageKind::Warning, nullptr},
        {"production period without start",
         [](Est03Filter& f) {
             f.productionPeriod = true;
             f.endDate = core::EncodeDate(2024, 1, 10);
         },
         "Período de Produção inválido!", widgets::MessageKind::Error, "DT_Inicial"},
        {"production period reversed",
         [](Est03Filter& f) {
             f.productionPeriod = true;
             f.startDate = core::EncodeDate(2024, 1, 10);
             f.endDate = core::EncodeDate(2024, 1, 9);
         },
         "Período de Produção inválido!", widgets::MessageKind::Error, "DT_Inicial"},
        {"packing period without end",
         [](Est03Filter& f) {
             f.packingPeriod = true;
             f.packingStartDate = core::EncodeDate(2024, 1, 10);
         },
         "Período de Embalagem inválido!", widgets::MessageKind::Error, "DT_EmbalagemInicio"},
        {"no minimum days",
         [](Est03Filter& f) {
             // A blank-only entry counts as missing, just as an empty one does in the next case.
             f.stockDaysFrom = " ";
             f.minimumDays = std::nullopt;
         },
         "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueIni"},
        {"no maximum days",
         [](Est03Filter& f) {
             f.stockDaysTo = "";
             f.maximumDays = std::nullopt;
         },
         "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueFim"},
        {"maximum below minimum",
         [](Est03Filter& f) {
             f.stockDaysFrom = "30";
             f.stockDaysTo = "7";
             f.minimumDays = 30;
             f.maximumDays = 7;
         },
         "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. "
         "Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueFim"},
        {"a company the user may not see",
         [](Est03Filter& f) {
             f.company.text = "3";
             f.company.value = 3;
         },
         "Empresa não cadastrada ou sem permissão de acesso!", widgets::MessageKind::Warning, "edt_empresa"},
        {"an unknown company",
         [](Est03Filter& f) {
             f.company.text = "9";
             f.company.value = 9;
         },
         "Empresa não cadastrada ou sem permissão de acesso!", widgets::MessageKind::Warning, "edt_empresa"},
        {"an unknown line", [](Est03Filter& f) { f.line = "00"; },
         "Linha de Produto não encontrada ou não cadastrada no sistema!", widgets::MessageKind::Warning, "edLinha"},
        // Codes no look-up finds: each would switch its filter off and print the whole stock.
        {"an unknown storage location", [](Est03Filter& f) { f.warehouse.value = -1; }, "Almoxarifado não localizado!",
         widgets::MessageKind::Warning, "Edt_Almoxarifado"},
        {"an unknown cold room", [](Est03Filter& f) { f.chamber.value = -2; },
         "Câmara não encontrada ou não cadastrada no sistema!", widgets::MessageKind::Warning, "edCamara"},
        {"an unknown contract", [](Est03Filter& f) { f.contract.value = -2; },
         "Contrato não encontrado ou não cadastrado no sistema!", widgets::MessageKind::Warning, "edContrato"},
        {"an unknown conservation type", [](Est03Filter& f) { f.conservation.value = -1; },
         "Tipo de Conservação não encontrado ou não cadastrado no sistema!", widgets::MessageKind::Warning,
         "edtConservacao"},
        {"an unknown product",
         [](Est03Filter& f) {
             f.storedProductCode = {"4001", "", 4001};
         },
         "Produto não encontrado para esta linha ou não cadastrado no sistema!", widgets::MessageKind::Warning,
         "EdtProduto"},
        {"an unknown mix",
         [](Est03Filter& f) {
             f.productMix = true;
             f.mixCode = 6;
         },
         "Mix de Produto não encontrado ou não cadastrado no sistema!", widgets::MessageKind::Warning, "edtMixProduto"},
        {"an unknown address in grouping 14",
         [](Est03Filter& f) {
             f.grouping = 14;
             f.address.value = -5;
         },
         "Endereço inválido ou não cadastrado.", widgets::MessageKind::Warning, "Edt_Endereco"},
        {"base date without date", [](Est03Filter& f) { f.baseDate = true; },
         "ATENÇÃO! É necessário informar a Data Base. Por favor verifique.", widgets::MessageKind::Warning, nullptr},
    };
    // Each case starts from a fresh fixture filter so one case's adjustments never leak into the
    // next. The report type is set again because the fixture filter may differ from the
    // constructor's setting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Est03LayoutFixture clean;
        filter_ = clean.filter;
        filter_.reportType = 1;
        c.adjust(filter_);
        dialogs_.clear();
        panel_.focuses.clear();
        panel_.writes.clear();
        outputs_.clear();
        run();
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(dialogs_.messages()[0].text, c.message);
        EXPECT_EQ(dialogs_.messages()[0].kind, c.kind);
        Strings focuses{"edtEspecieMovimento"};
        if (c.focus)
            focuses.push_back(c.focus);
        EXPECT_EQ(panel_.focuses, focuses);
        EXPECT_TRUE(outputs_.empty());
        // No opened summary proves every check runs before any data source is read.
        EXPECT_TRUE(sources_.openings.empty());
    }
}

// The production period's start rewrites the maximum days before any check, and it stays when a check stops.
TEST_F(Est03RunTest, ProductionPeriodRewritesMaximumDays) {
    filter_.productionPeriod = true;
    // Start ten days before today (floored to the day), so the rewritten maximum becomes 10. That
    // is below the minimum of 20, so the maximum-below-minimum check then stops the run.
    filter_.startDate = std::floor(testsupport::TestDatabase::now()) - 10;
    filter_.endDate = std::floor(testsupport::TestDatabase::now());
    filter_.stockDaysFrom = "20";
    filter_.stockDaysTo = "9999";
    filter_.minimumDays = 20;
    filter_.maximumDays = 9999;
    run();
    EXPECT_EQ(filter_.stockDaysTo, "10");
    EXPECT_EQ(filter_.maximumDays, 10);
    EXPECT_EQ(panel_.writes, Strings{"EdtDiasEstoqueFim=10"});
    EXPECT_EQ(shownMessages(),
              Strings{"ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
                      "Inicial. Por favor verifique."});
}

TEST_F(Est03RunTest, ListsAreStagedLineByLine) {
    // The blank line is skipped silently and "abc" warns and is skipped, so only 12 and 34 are
    // staged and the header reads "12, 34".
    filter_.sifLines = {"12", "", "abc", "34"};
    filter_.movementKindLines = {"TRF ", " PRD"};
    filter_.slaughterLotLines = {"77"};
    run();
    EXPECT_EQ(key(2), (Strings{"12", "34"}));
    EXPECT_EQ(shownMessages(), Strings{"Campo Inválido: abc"});
    EXPECT_EQ(runState_.cabecalhoSIF, "12, 34");
    EXPECT_EQ(runState_.vUtilizaFiltroSIF, 1);
    // Movement kinds as typed, blanks kept; the header trims every line but the first.
    EXPECT_EQ(key(3), (Strings{"TRF ", " PRD"}));
    EXPECT_EQ(runState_.cabecalhoEspecieMovimento, "TRF , PRD");
    EXPECT_EQ(key(1), Strings{"77"});
    EXPECT_EQ(runState_.vUtilizaFiltroLote, 1);
    // The invalid-field warning does not stop the run; one report is still previewed.
    EXPECT_EQ(outputs_.size(), 1u);

    // A new run starts from nothing: blank lines stage nothing and read "<Todos>"; a list of bad lines only
    // keeps its flag and an empty header, so the report shows no box.
    filter_.sifLines = {" ", ""};
    filter_.movementKindLines = {"abc"};
    filter_.slaughterLotLines = {};
    dialogs_.clear();
    run();
    // The previous run's staged SIF numbers are gone, so each run clears its keys before staging.
    EXPECT_TRUE(key(2).empty());
    EXPECT_EQ(runState_.vUtilizaFiltroSIF, 0);
    EXPECT_EQ(runState_.cabecalhoSIF, "<Todos>");
    EXPECT_TRUE(key(1).empty());
    EXPECT_EQ(runState_.vUtilizaFiltroLote, 0);
    // A list whose only line is invalid still turns the filter on but stages nothing, so the
    // header stays empty.
    filter_.sifLines = {"abc"};
    run();
    EXPECT_EQ(runState_.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(runState_.cabecalhoSIF, "");
    EXPECT_TRUE(key(2).empty());
}

// Only a line that is not a number is skipped with a warning: a database error while staging ends the run
// with that error, for the application's error dialog.
TEST_F(Est03RunTest, ADatabaseErrorWhileStagingEndsTheRun) {
    // A second equal SIF number breaks a unique index planted behind the session's authorizer, which allows
    // no such thing: LimpaClausulaIn still works, GravaClausulaIn fails on the second line.
    sqlite3_set_authorizer(session_->raw(), nullptr, nullptr);
    // The authorizer is removed only so this index can be planted; a duplicate (CHAVE, NUMERO)
    // pair now fails inside the database.
    ASSERT_EQ(
        sqlite3_exec(session_->raw(), "CREATE UNIQUE INDEX temp.\"SIF_ONCE\" ON \"KIRVO.CLAUSULA_IN\" (CHAVE, NUMERO)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(session_->raw());
    filter_.sifLines = {"12", "12", "34"};
    // The second "12" breaks the index: the database error leaves run() as it is, with no message
    // shown and no report.
    EXPECT_THROW(run(), core::EDatabaseError);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_TRUE(outputs_.empty());
}

// Code 4 stages its items 11 and 12, and the header combines the code and description as "4 -
// CHURRASCO".
TEST_F(Est03RunTest, ProductMixStagesItsItemsAndZeroStagesEveryMix) {
    filter_.productMix = true;
    filter_.productMixCode = "4";
    filter_.mixCode = 4;
    filter_.productMixDescription = "CHURRASCO";
    run();
    EXPECT_EQ(key(4), (Strings{"11", "12"}));
    EXPECT_EQ(runState_.cabecalhoMixProduto, "4 - CHURRASCO");
    EXPECT_EQ(runState_.vUtilizaFiltroMixProduto, 1);
    filter_.productMixCode = "0";
    filter_.mixCode = 0;
    run();
    EXPECT_EQ(key(4).size(), 3u);
}

// A box of the last 100 days shipped without an exit date refuses the Data Base option in its storage
// location (or in every one for 0), not in another.
TEST_F(Est03RunTest, DataBaseRefusedByShippedBoxesWithoutExit) {
    // One box in location 1, shipped five days ago; nothing here sets an exit date.
    addLabel(1, 1, true, 5);
    filter_.baseDate = true;
    filter_.baseDateValue = core::EncodeDate(2024, 1, 16);
    const std::string refusal =
        "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas expedidas "
        "ou canceladas sem registro no campo data movimentação saída";
    // Location 1 holds the shipped box, so the Data Base option is refused and nothing is printed.
    filter_.warehouse.text = "1";
    filter_.warehouse.value = 1;
    run();
    EXPECT_EQ(shownMessages(), Strings{refusal});
    EXPECT_TRUE(outputs_.empty());

    dialogs_.clear();
    // Location 2 has no such box: the run prints and turns the Data Base filter on.
    filter_.warehouse.text = "2";
    filter_.warehouse.value = 2;
    run();
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(outputs_.size(), 1u);
    EXPECT_EQ(runState_.vUtilizaFiltroDataBase, 1);

    // An empty storage code reads as every location, and the box shows "0".
    dialogs_.clear();
    // A blank code with value 0 means every location, which includes location 1's box; the code is
    // also written back as "0".
    filter_.warehouse.text = " ";
    filter_.warehouse.value = 0;
    run();
    EXPECT_EQ(shownMessages(), Strings{refusal});
    EXPECT_EQ(filter_.warehouse.text, "0");
    EXPECT_EQ(panel_.writes.back(), "Edt_Almoxarifado=0");
}

TEST_F(Est03RunTest, EmptySummaries) {
    // With no rows, grouping 0 still previews a one-page empty report, while groupings 12 and 14
    // show a message and print nothing.
    fixture_.summary.setRows({});
    run();
    EXPECT_EQ(outputs_, Strings{"preview ppReport_Linha"});  // an empty report
    EXPECT_EQ(document_.pageCount(), 1);

    outputs_.clear();
    // outputs_ was cleared here and nothing is added afterwards, so the final empty check covers
    // both grouping 12 and grouping 14.
    filter_.grouping = 12;
    run();
    EXPECT_EQ(shownMessages(), Strings{"Não existe dados para Impressão"});
    filter_.grouping = 14;
    dialogs_.clear();
    run();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text,
              "Atenção! Para os parâmetros informados não existe dados para ser impresso!");
    EXPECT_EQ(dialogs_.messages()[0].kind, widgets::MessageKind::Information);
    EXPECT_TRUE(outputs_.empty());
}

// A filter that matches nothing prints one page that still names the run's company and user.
TEST_F(Est03RunTest, AnEmptyReportNamesTheCompanyAndUserOfTheRun) {
    // Company 1 is printed in the header as "( 01) - FRIGORIFICO UM", and the user line comes from
    // the test database's user.
    filter_.company.text = "1";
    filter_.company.value = 1;
    fixture_.summary.setRows({});
    run();
    EXPECT_TRUE(shownMessages().empty());
    ASSERT_EQ(document_.pageCount(), 1);
    EXPECT_EQ(reporttest::textBeside(document_.page(0), "Empresa:"), "( 01) - FRIGORIFICO UM");
    EXPECT_EQ(reporttest::textBeside(document_.page(0), "Usuário:"), db_.user());
}

TEST_F(Est03RunTest, LineCodeLooksUpItsKeyAndAnUnknownCodeIsRefused) {
    filter_.line = "1";
    run();
    EXPECT_EQ(runState_.v_sequencialLinha, 101);
    filter_.line = "9";
    run();
    EXPECT_EQ(shownMessages(), Strings{"Linha de Produto não encontrada ou não cadastrada no sistema!"});
    EXPECT_EQ(panel_.focuses.back(), "edLinha");
    // Only the first run, with the known line, reached a summary; the unknown line stopped its run
    // before opening one.
    EXPECT_TRUE(sources_.openings.size() == 1);
}

}  // namespace
