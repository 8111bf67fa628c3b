/*
 * Builds the databases the R200 tests run on and the helpers that read them. R200Fixture fills a
 * test database with master rows, lookup rows and eleven hand-worked boxes whose dates are offsets
 * from today's midnight. R200Demo builds a demo database file in a temporary folder and connects
 * it under the same connection name, tracereport::DBXConnection. The static helpers run their
 * queries on that connection, so one of the two fixtures must be alive while they are called. They
 * build filters and codes, stage and clear KIRVO.CLAUSULA_IN, collect each master row's listed
 * boxes, and capture a previewed report document.
 */
#include "tests/tracereport/R200Fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <optional>

#include "host/demo/DemoBuilder.h"
#include "platform/core/DateTime.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tracereport/Connection.h"
#include "tests/support/MasterRows.h"
#include "tests/support/R200PanelStandIn.h"
#include "tracereport/R200Run.h"

namespace r200test {

namespace {

// Dates are doubles counted in days, so one hour is 1/24 of a day; 8 * kHour is 08:00 and 6 *
// kHour is 06:00.
constexpr double kHour = 1.0 / 24;

// One hand-worked box. With no fields overridden it is product 1 (not offal), SIF 226, warehouse
// 1, slaughtered two days before today, conservation type 1, and labelled on its production day.
struct Box {
    int id;
    const char* number;
    int daysAgo;
    double weight;
    std::optional<int> chamber = std::nullopt;
    std::optional<int> salesOrder = std::nullopt;
    std::optional<int> item = std::nullopt;
    bool offal = false;
    int sif = 226;
    int warehouse = 1;
    std::optional<int> slaughterDaysAgo = 2;
    int slaughterSequence = 0;
    bool cancelado = false, expedido = false, bloqueado = false;
    // A fraction is allowed: 0.5 puts the exit at noon yesterday.
    std::optional<double> exitDaysAgo = std::nullopt;  // days back
    std::optional<int> pallet = std::nullopt;
    int conservation = 1;
    int labelDaysAfter = 0;  // the label's day after production
};

// Turns an absent optional into a SQL null, so a box without a chamber, order, item or pallet
// stores null rather than 0.
core::Variant orNull(const std::optional<int>& v) { return v ? core::Variant(*v) : core::Variant::null(); }

}  // namespace

// The Database object takes over the session's handle, so queries opened on DBXConnection,
// including the helpers below, run against this test database.
R200Fixture::R200Fixture() : session_(db_.connect()), database_(tracereport::DBXConnection) {
    database_.adoptHandle(session_->handle());
    // Today's midnight; every date below is built as an offset from it.
    const double today = std::floor(testsupport::TestDatabase::now());
    auto& db = db_;
    testsupport::writeMasterRows(db);
    db.insert("KIRVO_FIS.PAIS", {{"ID_PAIS", 7}, {"CODIGO_PAIS", 249}, {"DESCRICAO", "ESTADOS UNIDOS"}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "UNIAO EUROPEIA"}, {"SIGLA", "UE"}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 2}, {"DESCRICAO", "CHINA"}, {"SIGLA", "CHN"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA",
              {{"ID_ORDEM_VENDA", 1001}, {"DESCRICAO", "CONTRATO A"}, {"ID_DESTINO_ABATE", 1}, {"PAIS_DESTINO", 7}});
    db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 1}, {"CODIGO_EMPRESA", 1}});
    // Two PCP items on product 1: item 1 has SIF 0 and item 2 has SIF 4567. Boxes whose item is 1
    // point to the first of them and box 6 points to the second.
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 1},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117012345"},
                                            {"SIF", 0}});
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 2},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117099999"},
                                            {"SIF", 4567}});
    // A slaughter chain: QUARTEIO 1 links LOTE_ENTRADA 9 to REGISTRO_ABATE 1, which links to
    // LOTE_ABATE 1 with destination 1. The boxes' LOTE_ENTRADA rows reuse the box ids, so only box
    // 9 reaches this chain.
    db.insert("KIRVO_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", 1}, {"ID_DESTINO_ABATE", 1}});
    db.insert("KIRVO_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", 1}, {"ID_LOTE_ABATE", 1}, {"PROCEDENCIA_FINAL", 2}});
    db.insert("KIRVO_PCP.QUARTEIO",
              {{"ID_QUARTEIO", 1}, {"ID_LOTE_ENTRADA", 9}, {"ID_REGISTRO_ABATE", 1}, {"BANDA", 1}});
    db.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 3}, {"DESCRICAO", "MIUDOS"}});
    db.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 4}, {"DESCRICAO", "CORTES"}});
    // Product 3, the offal product, is placed in mix 3 and product 1 in mix 4, matching the
    // product each box is given below.
    db.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 3}, {"SEQUENCIAL_PRODUTO", 3}});
    db.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 4}, {"SEQUENCIAL_PRODUTO", 1}});

    // Boxes 1, 2, 9 and 10 share chamber 11, order 1001, item 1 and slaughter sequence 15. They
    // differ only by weight, by the pallet on 9, and by conservation 2 with a next-day label on
    // 10. Box 3 has no chamber and box 4 has no slaughter date. Box 5 is offal with number "0",
    // SIF 1751 and chamber 12. Box 6 is in warehouse 2 on item 2. Boxes 7, 8 and 11 are cancelled,
    // shipped and blocked.
    const Box boxes[] = {
        {.id = 1,
         .number = "1001",
         .daysAgo = 0,
         .weight = 10,
         .chamber = 11,
         .salesOrder = 1001,
         .item = 1,
         .slaughterSequence = 15},
        {.id = 2,
         .number = "1002",
         .daysAgo = 0,
         .weight = 11,
         .chamber = 11,
         .salesOrder = 1001,
         .item = 1,
         .slaughterSequence = 15},
        {.id = 3, .number = "1003", .daysAgo = 0, .weight = 12, .salesOrder = 1001, .item = 1, .slaughterSequence = 16},
        {.id = 4, .number = "123", .daysAgo = 3, .weight = 9, .slaughterDaysAgo = std::nullopt},
        {.id = 5,
         .number = "0",
         .daysAgo = 1,
         .weight = 5,
         .chamber = 12,
         .offal = true,
         .sif = 1751,
         .slaughterDaysAgo = 5},
        {.id = 6,
         .number = "1006",
         .daysAgo = 0,
         .weight = 8,
         .chamber = 11,
         .salesOrder = 1001,
         .item = 2,
         .warehouse = 2,
         .slaughterSequence = 7},
        {.id = 7, .number = "1007", .daysAgo = 3, .weight = 7, .cancelado = true, .exitDaysAgo = 2},
        {.id = 8, .number = "1008", .daysAgo = 1, .weight = 6, .offal = true, .expedido = true, .exitDaysAgo = 0.5},
        {.id = 9,
         .number = "1009",
         .daysAgo = 0,
         .weight = 13,
         .chamber = 11,
         .salesOrder = 1001,
         .item = 1,
         .slaughterSequence = 15,
         .pallet = 7001},
        {.id = 10,
         .number = "1010",
         .daysAgo = 0,
         .weight = 14,
         .chamber = 11,
         .salesOrder = 1001,
         .item = 1,
         .slaughterSequence = 15,
         .conservation = 2,
         .labelDaysAfter = 1},
        {.id = 11, .number = "1011", .daysAgo = 1, .weight = 4, .offal = true, .bloqueado = true},
    };
    for (const Box& c : boxes) {
        // Production is at 08:00 on the box's day; for example, daysAgo 1 gives yesterday 08:00.
        // The label comes labelDaysAfter days and 20 minutes later, so box 10 is labelled at 08:20
        // on the day after its production.
        const double production = today - c.daysAgo + 8 * kHour;
        const double label = production + c.labelDaysAfter + 20.0 / (24 * 60);
        // The exit date is the day value minus exitDaysAgo, or null. Box 8 gives today − 0.5, noon
        // yesterday, and box 7 gives midnight two days ago.
        const core::Variant exitDaysAgo =
            c.exitDaysAgo ? core::Variant::date(today - *c.exitDaysAgo) : core::Variant::null();
        const int product = c.offal ? 3 : 1;
        // Validity is 06:00 thirty days after the production day. ID_TABELA_PCP is set to 1 only
        // when the box has an item.
        db.insert("KIRVO.V_POSICAO_ETIQUETA_R200",
                  {{"ID", c.id},
                   {"TIPO", "E"},
                   {"TIPO_CLASSIFICACAO", c.offal ? "MIU" : "CSO"},
                   {"ID_CAMARA", orNull(c.chamber)},
                   {"SEQUENCIAL_LINHA", c.offal ? 102 : 101},
                   {"SEQUENCIAL_PRODUTO", product},
                   {"CODIGO_PRODUTO", c.offal ? "2001" : "0101"},
                   {"DESCRICAO_PRODUTO", c.offal ? "FIGADO" : "ALCATRA"},
                   {"PESO", c.weight},
                   {"QUANTIDADE", 1},
                   {"NUMERO_CAIXA", c.number},
                   {"DATA_ABATE",
                    c.slaughterDaysAgo ? core::Variant::date(today - *c.slaughterDaysAgo) : core::Variant::null()},
                   {"DATA_PRODUCAO", core::Variant::date(production)},
                   {"DATA_MOVIMENTO", core::Variant::date(label)},
                   {"DATA_ETIQUETA", core::Variant::date(label)},
                   {"DATA_VALIDADE", core::Variant::date(std::floor(production) + 30 + 6 * kHour)},
                   {"DATA_MOVIMENTACAO_SAIDA", exitDaysAgo},
                   {"CODIGO_SIF", c.sif},
                   {"SEQUENCIA_ABATE", c.slaughterSequence},
                   {"ID_ORDEM_VENDA", orNull(c.salesOrder)},
                   {"CODIGO_ALMOXARIFADO", c.warehouse},
                   {"ID_ITEM_TABELA_PCP", orNull(c.item)},
                   {"ID_TABELA_PCP", c.item ? core::Variant(1) : core::Variant::null()},
                   {"ID_PALLET", orNull(c.pallet)},
                   {"ID_TIPO_CONSERVACAO", c.conservation},
                   {"CANCELADO", c.cancelado ? 1 : 0},
                   {"EXPEDIDO", c.expedido ? 1 : 0},
                   {"BLOQUEADO", c.bloqueado ? 1 : 0}});
        // Each box also gets a LOTE_ENTRADA row with the same id, number, weight, dates and status
        // flags.
        db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", c.id},
                                             {"NUMERO_CAIXA", c.number},
                                             {"SEQUENCIAL_PRODUTO", product},
                                             {"PESO", c.weight},
                                             {"DATA_PRODUCAO", core::Variant::date(production)},
                                             {"DATA_MOVIMENTACAO_SAIDA", exitDaysAgo},
                                             {"CODIGO_ALMOXARIFADO", c.warehouse},
                                             {"EXPEDIDO", c.expedido ? 1 : 0},
                                             {"CANCELADO", c.cancelado ? 1 : 0}});
    }
}

// Only reportOption differs from a default filter. The tests above override it to 0 or 2.
tracereport::R200Filter R200Fixture::openFilter() {
    tracereport::R200Filter f;
    f.reportOption = 1;
    return f;
}

// The code's text is the value's Variant string, so the text and the numeric value of a code
// always match.
tracereport::R200Filter::Code R200Fixture::code(double value, const std::string& description) {
    tracereport::R200Filter::Code c;
    c.text = core::Variant(value).toString();
    c.value = value;
    c.description = description;
    return c;
}

// Inserts one key/number pair into KIRVO.CLAUSULA_IN through DBXConnection; it needs a live
// fixture connection.
void R200Fixture::stage(int key, double value) {
    sql::Query q(tracereport::DBXConnection);
    q.setSqlText("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:C, :N)");
    q.paramByName("C").setAsInteger(key);
    q.paramByName("N").setAsFloat(value);
    q.execSQL();
}

// Removes every staged row for every key, not only the rows of one key.
void R200Fixture::clearLists() {
    sql::Query q(tracereport::DBXConnection);
    q.setSqlText("DELETE FROM KIRVO.CLAUSULA_IN");
    q.execSQL();
}

// Moves the master cursor from first to end. For each row it reopens the first list, and the
// addressed list only when addressedApart is set. Box numbers are kept with duplicates, so a
// caller can find a box listed under two rows.
std::vector<std::string> R200Fixture::listedBoxes(tracereport::R200Queries& queries, bool addressedApart) {
    std::vector<std::string> boxes;
    sql::Query& master = queries.master();
    for (master.first(); !master.eof(); master.next()) {
        int inList = 0;
        for (bool addressed : {false, true}) {
            if (addressed && !addressedApart)
                continue;
            sql::Query& list = queries.analytic(addressed);
            tracereport::R200Queries::reopen(list);
            for (list.first(); !list.eof(); list.next()) {
                boxes.push_back(list.fieldByName("NUMERO_CAIXA").asString());
                ++inList;
            }
        }
        // Each row's listed count must equal its CAIXAS. The message names the row, because the
        // loop runs on past a failure.
        EXPECT_EQ(inList, master.fieldByName("CAIXAS").asFloat())
            << "row of product " << master.fieldByName("CODIGO_PRODUTO").asString() << " produced "
            << master.fieldByName("DATA_PRODUCAO").asString() << " trace "
            << master.fieldByName("RASTREABILIDADE_ORIGINAL").asString() << " chamber "
            << master.fieldByName("CODIGO_CAMARA").asString();
    }
    return boxes;
}

// Runs the whole report and captures the document its preview produces. The adjust callback runs
// after preview is set, so it can replace preview as well as other services. If the run never
// calls preview, the document comes back default-constructed.
report::Document R200Fixture::previewDocument(tracereport::R200Filter& filter,
                                              const std::function<void(tracereport::R200Run::Services&)>& adjust) {
    widgets::RecordingDialogs dialogs;
    tracereport::R200RunState runState;
    tracereport::R200Queries queries(filter, runState);
    // The run writes defaults into the panel; the tests that read its pages take nothing back.
    testsupport::R200PanelStandIn panel;
    report::Document document;
    tracereport::R200Run::Services services;
    // The print moment is fixed to the test clock rather than the wall clock. The lambda captures
    // document by reference, which holds because the run finishes inside this call.
    services.preview = [&](report::Report& reportLayout) {
        report::Generator generator(reportLayout);
        generator.setPrintMoment(testsupport::TestDatabase::now());
        document = generator.generate();
    };
    if (adjust)
        adjust(services);
    tracereport::R200Run(filter, runState, panel, queries, services).run(true);
    // The recording dialogs must have received no messages during the run.
    EXPECT_TRUE(dialogs.messages().empty());
    return document;
}

// The folder name carries the test's name and the process id, so demos of different tests or
// processes never share a file. Any leftover folder is deleted first.
R200Demo::R200Demo(const std::string& name, int labels)
    : folder_(std::filesystem::temp_directory_path() / ("kirvo-r200-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string file = (folder_ / "demo.db").string();
    host::DemoOptions options;
    options.labels = labels;
    // The demo builder returns the logon it created. The session opens with it, the role is
    // enabled, and the connection takes over the session's handle like the fixture's does.
    const host::DemoSettings logon = host::buildDemo(file, options);
    session_ = sql::engine::Session::open(file, logon.user, logon.password);
    testsupport::enableRole(*session_, logon.rolePassword);
    connection_ = std::make_unique<sql::Database>(tracereport::DBXConnection);
    connection_->adoptHandle(session_->handle());
}

// The connection that adopted the session's handle is released before the session closes. Only
// then is the folder, with its demo file, deleted.
R200Demo::~R200Demo() {
    connection_.reset();
    session_.reset();
    std::filesystem::remove_all(folder_);
}

}  // namespace r200test
