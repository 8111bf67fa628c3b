/*
 * Builds a small stock in the test database and opens a session on it for the EST03 report
 * queries. The constructor first writes the master rows and the lookup tables. Next it writes the
 * production plan chain and the carcass tables. Then it inserts thirteen label positions, all
 * timed from today's midnight. Only after every insert does it connect a session and pass that
 * session's handle to the "Data_Base" database, so queries opened on that name and the lists
 * staged through stage() share one session. listedIds then walks a break's summary rows and their
 * box lists, and checks each row's CAIXAS against its lists on the way.
 */
#include "tests/stockreport/Est03Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/core/DateTime.h"
#include "platform/sql/Field.h"
#include "tests/support/MasterRows.h"

namespace est03test {

namespace {

// One hour as a fraction of a day, because dates here are day counts with the time in the
// fraction: hour 14 gives 14/24, about 0.583.
constexpr double kHour = 1.0 / 24;

// One row of the label position view. Only id, product and daysAgo must be given; every other
// field keeps the default shown unless a label overrides it.
struct Label {
    int id;
    const char* product;  // code
    int daysAgo;
    double hour = 8;
    bool carcass = false;
    double weight = 10;
    // Pieces behind the label, written to QUANTIDADE.
    int quantidade = 1;
    std::optional<int> chamber = std::nullopt;
    // Null means no order. 0 joins the "SEM CONTRATO" order row. An order with no row in the order
    // table stays unmatched.
    std::optional<int> salesOrder = std::nullopt;
    int warehouse = 1;
    int sif = 226;
    const char* movementKind = "PRD";
    int conservation = 1;
    bool cancelado = false, expedido = false, bloqueado = false;
    // Subtracted from today: label 5's 1 - 12 * kHour = 0.5 gives today - 0.5, the day before at
    // 12:00.
    std::optional<double> exitDaysAgo = std::nullopt;  // days back, with time
    bool liberadoEntrada = true, liberadoSaida = false;
    std::optional<int> carcassQuality = std::nullopt;
    std::optional<int> item = std::nullopt;
    std::optional<int> address = std::nullopt;
    std::optional<int> pallet = std::nullopt;
};

struct Product {
    const char* code;
    int sequencial;
    const char* classification;
    int line;
    const char* description;
};

// Codes are text, so "0101" keeps its leading zero and sorts as text apart from the number 101.
const Product kProducts[] = {{"0101", 1, "CSO", 101, "ALCATRA"},
                             {"9", 2, "CCO", 101, "TRASEIRO"},
                             {"2001", 3, "MIU", 102, "FIGADO"},
                             {"3001", 4, "SUB", 102, "SEBO"},
                             {"5", 5, "CCO", 101, "CARCACA"}};

// Linear lookup by code; an unknown code throws, so a mistyped label product makes the fixture
// constructor fail.
const Product& product(const std::string& code) {
    for (const Product& p : kProducts)
        if (code == p.code)
            return p;
    throw std::runtime_error("no product " + code);
}

// Maps an empty optional to SQL null and a set one to its integer.
core::Variant orNull(const std::optional<int>& v) { return v ? core::Variant(*v) : core::Variant::null(); }

}  // namespace

Est03Fixture::Est03Fixture() : database_("Data_Base") {
    // Flooring drops the time of now, so every label's date is the pinned day plus whole days and
    // fixed hour offsets.
    const double today = std::floor(testsupport::TestDatabase::now());
    auto& db = db_;
    testsupport::writeMasterRows(db);
    // Room 1 of this stock has an address structure (address 501 below).
    db.owner().execute(
        "UPDATE KIRVO_MAT.CAMARA SET POSICAO_RUA = 1, TAMANHO_RUA = 2, POSICAO_COLUNA = 4, TAMANHO_COLUNA = 2,"
        " POSICAO_NIVEL = 7, TAMANHO_NIVEL = 2 WHERE ID_CAMARA = 11");
    // With street at 1, column at 4 and level at 7, two characters each, "01.02.03" yields street
    // "01", column "02" and level "03". BUSCA 7 is the code the address filter searches.
    db.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 501},
                                                  {"ID_CAMARA", 11},
                                                  {"CODIGO_ALMOXARIFADO", 1},
                                                  {"BUSCA", 7},
                                                  {"DESCRICAO", "01.02.03"}});
    // Conservation ids 1 and 2; labels default to 1, and only label 12 takes 2.
    db.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "RESFRIADO"}});
    db.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "CONGELADO"}});
    db.insert("KIRVO_MAT.FAMILIA", {{"CODIGO_FAMILIA", 1}, {"NOME", "CARNES"}});
    db.insert("KIRVO_MAT.GRUPO", {{"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 1}, {"NOME", "CORTES"}});
    db.insert("KIRVO_MAT.GRUPO", {{"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 2}, {"NOME", "OUTROS"}});
    for (const Product& p : kProducts)
        db.insert("KIRVO_MAT.MATERIAL",
                  {{"CODIGO_MATERIAL", p.sequencial}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", p.line == 101 ? 1 : 2}});
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "UE"}});
    // Order 0 gets a row so label 13's order 0 has a description to show.
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 0}, {"DESCRICAO", "SEM CONTRATO"}});
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 1001},
                                        {"DESCRICAO", "CONTRATO A"},
                                        {"NUMERO_REFERENCIA_CLIENTE", "REF-1001"},
                                        {"ID_DESTINO_ABATE", 1}});
    db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 1}, {"CODIGO_EMPRESA", 1}});
    // The plan item carries the traceability digits and order 1001 that label 13 reaches through
    // item 1 and plan table 1.
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 1},
                                            {"ID_TABELA_PCP", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117012345"},
                                            {"ID_ORDEM_VENDA", 1001}});
    // Separation lot dated the day before today, sequence 3; the pre-label and the automatic
    // production below link it to plan table 1 and to ID_LOTE_ENTRADA 13, the id given to label
    // 13.
    db.insert("KIRVO_PCP.LOTE_SEPARACAO", {{"ID_LOTE_SEPARACAO", 1},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA_LOTE", core::Variant::date(today - 1)},
                                           {"SEQUENCIA_LOTE", 3}});
    db.insert("KIRVO_PCP.PRE_ETIQUETA",
              {{"ID_PRE_ETIQUETA", 1}, {"ID_LOTE_SEPARACAO", 1}, {"ID_TABELA_PCP", 1}, {"SEQUENCIAL_PRODUTO", 1}});
    db.insert("KIRVO_PCP.PRODUCAO_AUTOMATICA",
              {{"ID_PRODUCAO_AUTOMATICA", 1}, {"ID_LOTE_ENTRADA", 13}, {"ID_PRE_ETIQUETA", 1}});
    db.insert("KIRVO_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 1}, {"DESCRICAO", "A"}});
    // Quality 2 has a blank description, unlike quality 1.
    db.insert("KIRVO_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 2}, {"DESCRICAO", " "}});
    db.insert("KIRVO_PEC.NOMENCLATURA_ABATE",
              {{"ID_NOMENCLATURA_ABATE", 1}, {"CODIGO_NOMENCLATURA", 10}, {"NOMENCLATURA", "NOVILHO"}});
    // Each band builds one weighing with quality equal to the band, one slaughter record with
    // nomenclature 1, and one quarter whose ID_LOTE_ENTRADA is 6 + band: 7 and 8, the ids of
    // labels 7 and 8.
    for (int banda : {1, 2}) {
        db.insert("KIRVO_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", banda}, {"ID_QUALIDADE_CARCACA", banda}});
        db.insert("KIRVO_PEC.REGISTRO_ABATE",
                  {{"ID_REGISTRO_ABATE", banda}, {"ID_CARCACA_PESAGEM", banda}, {"ID_NOMENCLATURA_ABATE", 1}});
        db.insert(
            "KIRVO_PCP.QUARTEIO",
            {{"ID_QUARTEIO", banda}, {"ID_LOTE_ENTRADA", 6 + banda}, {"ID_REGISTRO_ABATE", banda}, {"BANDA", banda}});
    }

    // Designated initializers must follow the declaration order of Label; a field left out keeps
    // its default.
    const Label labels[] = {
        {.id = 1, .product = "0101", .daysAgo = 0, .weight = 10, .quantidade = 2, .chamber = 11, .salesOrder = 1001},
        {.id = 2, .product = "0101", .daysAgo = 3, .weight = 12},
        {.id = 3, .product = "0101", .daysAgo = 10, .weight = 11, .chamber = 12, .warehouse = 2},
        {.id = 4, .product = "2001", .daysAgo = 3, .weight = 5, .cancelado = true, .exitDaysAgo = 3 - 10 * kHour},
        {.id = 5, .product = "2001", .daysAgo = 3, .weight = 6, .expedido = true, .exitDaysAgo = 1 - 12 * kHour},
        {.id = 6, .product = "3001", .daysAgo = 2, .weight = 7, .sif = 1751, .movementKind = "TRF", .bloqueado = true},
        {.id = 7, .product = "9", .daysAgo = 1, .weight = 60},
        {.id = 8, .product = "9", .daysAgo = 1, .weight = 61},
        {.id = 9,
         .product = "5",
         .daysAgo = 0,
         .hour = 14,
         .carcass = true,
         .weight = 120,
         .chamber = 11,
         .carcassQuality = 1},
        {.id = 10,
         .product = "5",
         .daysAgo = 2,
         .carcass = true,
         .weight = 125,
         .liberadoSaida = true,
         .carcassQuality = 1},
        {.id = 11,
         .product = "5",
         .daysAgo = 2,
         .hour = 9,
         .carcass = true,
         .weight = 118,
         .liberadoEntrada = false,
         .carcassQuality = 1},
        {.id = 12, .product = "0101", .daysAgo = 5, .weight = 13, .salesOrder = 9999, .conservation = 2},
        {.id = 13,
         .product = "0101",
         .daysAgo = 1,
         .weight = 9,
         .chamber = 11,
         .salesOrder = 0,
         .item = 1,
         .address = 501,
         .pallet = 7001},
    };
    for (const Label& e : labels) {
        const Product& p = product(e.product);
        // Label 11: today - 2 + 9 * kHour, two days back at 09:00.
        const double production = today - e.daysAgo + e.hour * kHour;
        // TIPO is "G" for carcasses and "E" for boxes. The label date is 20 minutes after
        // production. Validity is the production day's midnight plus 30, so each distinct
        // production day gives one validity day. ID_TABELA_PCP is 1 only when a plan item is set,
        // and the nomenclature is 1 only for carcasses. NUMERO_CAIXA is 1000 + id, for example
        // "1013" for label 13.
        db.insert("KIRVO.V_POSICAO_ETIQUETA",
                  {{"ID", e.id},
                   {"TIPO", e.carcass ? "G" : "E"},
                   {"TIPO_CLASSIFICACAO", p.classification},
                   {"DATA_PRODUCAO", core::Variant::date(production)},
                   {"DATA_ETIQUETA", core::Variant::date(production + 20.0 / (24 * 60))},
                   {"DATA_VALIDADE", core::Variant::date(std::floor(production) + 30)},
                   {"DATA_MOVIMENTACAO_SAIDA",
                    e.exitDaysAgo ? core::Variant::date(today - *e.exitDaysAgo) : core::Variant::null()},
                   {"CANCELADO", e.cancelado ? 1 : 0},
                   {"EXPEDIDO", e.expedido ? 1 : 0},
                   {"BLOQUEADO", e.bloqueado ? 1 : 0},
                   {"LIBERADO_ENTRADA", e.liberadoEntrada ? 1 : 0},
                   {"LIBERADO_SAIDA", e.liberadoSaida ? 1 : 0},
                   {"CODIGO_PRODUTO", p.code},
                   {"SEQUENCIAL_PRODUTO", p.sequencial},
                   {"DESCRICAO_PRODUTO", p.description},
                   {"SEQUENCIAL_LINHA", p.line},
                   {"CODIGO_ALMOXARIFADO", e.warehouse},
                   {"ID_CAMARA", orNull(e.chamber)},
                   {"ID_ORDEM_VENDA", orNull(e.salesOrder)},
                   {"ID_TIPO_CONSERVACAO", e.conservation},
                   {"CODIGO_SIF", e.sif},
                   {"ESPECIE_MOVIMENTO", e.movementKind},
                   {"PESO", e.weight},
                   {"QUANTIDADE", e.quantidade},
                   {"CODIGO_MATERIAL", p.sequencial},
                   {"ID_ITEM_TABELA_PCP", orNull(e.item)},
                   {"ID_TABELA_PCP", e.item ? core::Variant(1) : core::Variant::null()},
                   {"ID_NOMENCLATURA_ABATE", e.carcass ? core::Variant(1) : core::Variant::null()},
                   {"ID_QUALIDADE_CARCACA", orNull(e.carcassQuality)},
                   {"ID_ENDERECO_ALMOXARIFADO", orNull(e.address)},
                   {"NUMERO_CAIXA", std::to_string(1000 + e.id)},
                   {"ID_PALLET", orNull(e.pallet)}});
    }
    // Connects only after all rows are written, then hands the same handle to database_, so
    // queries on "Data_Base" and rows staged through session_ go through one session.
    session_ = db.connect();
    database_.adoptHandle(session_->handle());
}

stockreport::Est03Filter Est03Fixture::openFilter() {
    stockreport::Est03Filter f;
    // Every product type flag is ticked. The day range is given both as text and as numbers, 0 to
    // 9999, so no label is cut by age.
    f.tendal = f.deboning = f.offal = f.byProduct = true;
    f.stockDaysFrom = "0";
    f.stockDaysTo = "9999";
    f.minimumDays = 0;
    f.maximumDays = 9999;
    return f;
}

void Est03Fixture::stage(int key, const core::Variant& value) {
    // Text values go to the CARACTER column and all others to NUMERO, both bound under the same
    // key :C.
    const char* column = value.isText() ? "CARACTER" : "NUMERO";
    session_->execute(std::string("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, ") + column + ") VALUES (:C, :V)",
                      {{"C", key}, {"V", value}});
}

// Deletes every key's rows at once, not just one list.
void Est03Fixture::clearLists() { session_->execute("DELETE FROM KIRVO.CLAUSULA_IN"); }

// For each summary row it opens the plain box list and, only when addressedApart, the addressed
// one too. A null list is skipped and adds no boxes. A list without an ID field still counts its
// records toward CAIXAS but adds no ids. The set joins ids across rows, so a label listed twice is
// kept once.
std::set<int64_t> Est03Fixture::listedIds(stockreport::Est03Queries& queries, int grouping, bool addressedApart) {
    std::set<int64_t> ids;
    sql::Query& summary = queries.openSummary(grouping);
    for (summary.first(); !summary.eof(); summary.next()) {
        int64_t listedBoxes = 0;
        for (bool addressed : {false, true}) {
            if (addressed && !addressedApart)
                continue;
            sql::Query* list = queries.openBoxList(grouping, addressed);
            if (!list)
                continue;
            listedBoxes += list->recordCount();
            if (sql::Field* id = list->findField("ID"))
                for (list->first(); !list->eof(); list->next())
                    ids.insert(id->asInteger());
        }
        EXPECT_EQ(summary.fieldByName("CAIXAS").asInteger(), listedBoxes)
            << "break " << grouping << ", row " << summary.recNo() << ", product "
            << summary.fieldByName("SEQUENCIAL_PRODUTO").asString();
    }
    return ids;
}

}  // namespace est03test
