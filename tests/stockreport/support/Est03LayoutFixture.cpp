/*
 * Serves EST03 report tests with hand-built data and a ready generation path. Three in-memory
 * tables answer for the report's queries: a summary with three product rows, and two box lists
 * whose rows are produced on demand from whichever summary row is current. Each box sub-report
 * therefore sees only the boxes of the product being printed. The constructor fills the tables and
 * sets default filter values. build turns a layout definition into a report and binds fresh events
 * to it; generate rewinds the summary and prints at a fixed moment, so output does not depend on
 * the clock.
 */
#include "tests/stockreport/support/Est03LayoutFixture.h"

#include <QImage>
#include <map>

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03LayoutBuilder.h"

namespace stockreport::test {

namespace {

using core::Variant;
using sql::FieldType;
using Row = std::map<std::string, Variant>;

// Column list of the summary table; its order fixes where each value sits in a row, and any column
// a row leaves out comes through as null.
const reporttest::Columns kSummary{{"SEQUENCIAL_LINHA", FieldType::Float},
                                   {"CODIGO_LINHA", FieldType::String},
                                   {"DESCRICAO_LINHA", FieldType::String},
                                   {"SEQUENCIAL_PRODUTO", FieldType::Float},
                                   {"CODIGO_PRODUTO", FieldType::Float},
                                   {"N_CODIGO_PRODUTO", FieldType::Float},
                                   {"DESCRICAO_PRODUTO", FieldType::String},
                                   {"CAIXAS_NAO_END", FieldType::Float},
                                   {"QTDE_NAO_ENDERECADAS", FieldType::Float},
                                   {"PESO_NAO_END", FieldType::Float},
                                   {"CAIXAS_END", FieldType::Float},
                                   {"QTDE_ENDERECADA", FieldType::Float},
                                   {"PESO_END", FieldType::Float},
                                   {"CAIXAS", FieldType::Float},
                                   {"QUANTIDADE", FieldType::Float},
                                   {"PESO", FieldType::Float},
                                   {"MEDIA", FieldType::Float},
                                   {"QTD_PC_NAO_END", FieldType::Float},
                                   {"QTD_PC_END", FieldType::Float},
                                   {"QTD_PC", FieldType::Float},
                                   {"QUANTIDADE_PECAS", FieldType::Float},
                                   {"ID_ORDEM_VENDA", FieldType::Float},
                                   {"ORDEM_VENDA", FieldType::String},
                                   {"ORDEM_VENDA_NUMERO", FieldType::String},
                                   {"DATA_PRODUCAO", FieldType::Date},
                                   {"DATA_ETIQUETA", FieldType::Date},
                                   {"ID_CAMARA", FieldType::Float},
                                   {"CODIGO_CAMARA", FieldType::Float},
                                   {"DESCRICAO_CAMARA", FieldType::String},
                                   {"RASTREABILIDADE", FieldType::String},
                                   {"CODIGO_FAMILIA", FieldType::Float},
                                   {"NOME_FAMILIA", FieldType::String},
                                   {"CODIGO_GRUPO", FieldType::Float},
                                   {"NOME_GRUPO", FieldType::String},
                                   {"ID_TIPO_CONSERVACAO", FieldType::Float},
                                   {"DESC_TIPO_CONSERVACAO", FieldType::String},
                                   {"NOMENCLATURA", FieldType::String},
                                   {"CODIGO_ALMOXARIFADO", FieldType::Float},
                                   {"NOME_ALMOXARIFADO", FieldType::String},
                                   {"ETIQUETA_LOTE", FieldType::String},
                                   {"CODIGO_SIF", FieldType::String},
                                   {"QTDE_DIAS", FieldType::Float},
                                   {"DIAS_VALIDADE", FieldType::Float},
                                   {"DATA_VALIDADE", FieldType::Date},
                                   {"DESCRICAO_ENDERECO", FieldType::String},
                                   {"DESCRICAO_PALLET", FieldType::String},
                                   {"NUMERO_CAIXA", FieldType::Float},
                                   {"DESCRICAO_CODIGO_PRODUTO", FieldType::String},
                                   {"TOTAL_CAIXA_CAMARA", FieldType::Float},
                                   {"TOTAL_QUANTIDADE_CAMARA", FieldType::Float},
                                   {"TOTAL_PESO_CAMARA", FieldType::Float},
                                   {"TOTAL_MEDIA_CAMARA", FieldType::Float},
                                   {"TOTAL_GERAL_CAIXA", FieldType::Float},
                                   {"TOTAL_GERAL_QUANTIDADE", FieldType::Float},
                                   {"TOTAL_GERAL_PESO", FieldType::Float},
                                   {"TOTAL_GERAL_MEDIA", FieldType::Float},
                                   {"P_EMPRESA", FieldType::String},
                                   {"USUARIO", FieldType::String}};

// Columns shared by both box lists; ID and NUMERO_CAIXA carry the same number in every row that
// boxRow makes.
const reporttest::Columns kBoxListColumns{{"ID", FieldType::Float},
                                          {"PESO", FieldType::Float},
                                          {"NUMERO_CAIXA", FieldType::Float},
                                          {"DATA_PRODUCAO", FieldType::Date},
                                          {"USUARIO", FieldType::String}};

// Day comes before month here, the reverse of EncodeDate's order; date2024(9, 2) is 9 February
// 2024.
Variant date2024(int day, int month) { return Variant::date(core::EncodeDate(2024, month, day)); }

// Turns named values into positional rows following the column order, so a Row can name fields in
// any order (the map sorts them by name) and skip any it does not need.
reporttest::Rows makeRows(const reporttest::Columns& columns, const std::vector<Row>& values) {
    reporttest::Rows rows;
    for (const Row& value : values) {
        std::vector<Variant> row;
        for (const auto& [name, kind] : columns) {
            const auto found = value.find(name);
            // A name absent from the row gives null: PICANHA sets no ID_CAMARA or CODIGO_CAMARA,
            // so both are null in its row, while its DESCRICAO_CAMARA still reads " Sem Câmara".
            row.push_back(found == value.end() ? Variant::null() : found->second);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Each later row starts as a copy of the one before and overrides only what differs, so untouched
// keys carry over: PERNIL keeps DATA_ETIQUETA 12/1, DATA_VALIDADE 9/2, DIAS_VALIDADE 12 and pallet
// "77" from ALCATRA.
std::vector<Row> summaryRows() {
    // Report-wide values added to every row. The grand totals are the sums of the three rows:
    // boxes 2 + 4 + 5 = 11, quantity 2 + 4 + 10 = 16, weight 40.5 + 99 + 110.25 = 249.75, and the
    // mean is 249.75 / 11 ≈ 22.7045.
    const Row common{
        {"P_EMPRESA", "1 - FRIGORIFICO KALUMBRA"}, {"USUARIO", "TESTE"},         {"TOTAL_GERAL_CAIXA", 11.0},
        {"TOTAL_GERAL_QUANTIDADE", 16.0},          {"TOTAL_GERAL_PESO", 249.75}, {"TOTAL_GERAL_MEDIA", 22.7045}};
    Row rumpCap{{"SEQUENCIAL_LINHA", 1.0},
                {"CODIGO_LINHA", "1"},
                {"DESCRICAO_LINHA", "1 BOVINOS"},
                {"SEQUENCIAL_PRODUTO", 11.0},
                {"CODIGO_PRODUTO", 101.0},
                {"N_CODIGO_PRODUTO", 101.0},
                {"DESCRICAO_PRODUTO", "PICANHA"},
                {"CAIXAS_NAO_END", 2.0},
                {"QTDE_NAO_ENDERECADAS", 2.0},
                {"PESO_NAO_END", 40.5},
                {"CAIXAS_END", 0.0},
                {"QTDE_ENDERECADA", 0.0},
                {"PESO_END", 0.0},
                {"CAIXAS", 2.0},
                {"QUANTIDADE", 2.0},
                {"PESO", 40.5},
                {"MEDIA", 20.25},
                {"QTD_PC_NAO_END", 2.0},
                {"QTD_PC_END", 0.0},
                {"QTD_PC", 2.0},
                {"QUANTIDADE_PECAS", 2.0},
                {"ID_ORDEM_VENDA", 7.0},
                {"ORDEM_VENDA", "CONTRATO SETE"},
                {"ORDEM_VENDA_NUMERO", "REF-7"},
                {"DATA_PRODUCAO", date2024(10, 1)},
                {"DATA_ETIQUETA", date2024(12, 1)},
                {"DESCRICAO_CAMARA", " Sem Câmara"},
                {"RASTREABILIDADE", "BR-01"},
                {"CODIGO_FAMILIA", 1.0},
                {"NOME_FAMILIA", "CARNES"},
                {"CODIGO_GRUPO", 10.0},
                {"NOME_GRUPO", "CORTES"},
                {"ID_TIPO_CONSERVACAO", 1.0},
                {"DESC_TIPO_CONSERVACAO", "RESFRIADO"},
                {"NOMENCLATURA", "TRASEIRO"},
                {"CODIGO_ALMOXARIFADO", 3.0},
                {"NOME_ALMOXARIFADO", "3 CENTRAL"},
                {"ETIQUETA_LOTE", "L-0110"},
                {"CODIGO_SIF", "123"},
                {"QTDE_DIAS", 7.0},
                {"DIAS_VALIDADE", 0.0},
                {"DATA_VALIDADE", date2024(9, 2)},
                {"DESCRICAO_ENDERECO", "Sem Endereço"},
                {"DESCRICAO_PALLET", "Sem Pallet"},
                {"NUMERO_CAIXA", 1001.0},
                {"DESCRICAO_CODIGO_PRODUTO", "0000000101 PICANHA"},
                {"TOTAL_CAIXA_CAMARA", 2.0},
                {"TOTAL_QUANTIDADE_CAMARA", 2.0},
                {"TOTAL_PESO_CAMARA", 40.5},
                {"TOTAL_MEDIA_CAMARA", 20.25}};
    Row rump = rumpCap;
    for (const auto& [name, value] : Row{{"SEQUENCIAL_PRODUTO", 12.0},
                                         {"CODIGO_PRODUTO", 102.0},
                                         {"N_CODIGO_PRODUTO", 102.0},
                                         {"DESCRICAO_PRODUTO", "ALCATRA"},
                                         {"CAIXAS_NAO_END", 1.0},
                                         {"QTDE_NAO_ENDERECADAS", 1.0},
                                         {"PESO_NAO_END", 24.0},
                                         {"CAIXAS_END", 3.0},
                                         {"QTDE_ENDERECADA", 3.0},
                                         {"PESO_END", 75.0},
                                         {"CAIXAS", 4.0},
                                         {"QUANTIDADE", 4.0},
                                         {"PESO", 99.0},
                                         {"MEDIA", 24.75},
                                         {"QTD_PC_NAO_END", 1.0},
                                         {"QTD_PC_END", 3.0},
                                         {"QTD_PC", 4.0},
                                         {"QUANTIDADE_PECAS", 4.0},
                                         {"ID_CAMARA", 5.0},
                                         {"CODIGO_CAMARA", 5.0},
                                         {"DESCRICAO_CAMARA", "5 CAMARA FRIA"},
                                         {"RASTREABILIDADE", "BR-02"},
                                         {"CODIGO_GRUPO", 11.0},
                                         {"NOME_GRUPO", "MIUDOS"},
                                         {"DIAS_VALIDADE", 12.0},
                                         {"DESCRICAO_ENDERECO", "R01 RUA 1"},
                                         {"DESCRICAO_PALLET", "77"},
                                         {"NUMERO_CAIXA", 2001.0},
                                         {"DESCRICAO_CODIGO_PRODUTO", "0000000102 ALCATRA"},
                                         {"TOTAL_CAIXA_CAMARA", 4.0},
                                         {"TOTAL_QUANTIDADE_CAMARA", 4.0},
                                         {"TOTAL_PESO_CAMARA", 99.0},
                                         {"TOTAL_MEDIA_CAMARA", 24.75}})
        rump[name] = value;
    Row ham = rump;
    for (const auto& [name, value] : Row{{"SEQUENCIAL_LINHA", 2.0},
                                         {"CODIGO_LINHA", "2"},
                                         {"DESCRICAO_LINHA", "2 SUINOS"},
                                         {"SEQUENCIAL_PRODUTO", 21.0},
                                         {"CODIGO_PRODUTO", 201.0},
                                         {"N_CODIGO_PRODUTO", 201.0},
                                         {"DESCRICAO_PRODUTO", "PERNIL"},
                                         {"CAIXAS_NAO_END", 0.0},
                                         {"QTDE_NAO_ENDERECADAS", 0.0},
                                         {"PESO_NAO_END", 0.0},
                                         {"CAIXAS_END", 5.0},
                                         {"QTDE_ENDERECADA", 10.0},
                                         {"PESO_END", 110.25},
                                         {"CAIXAS", 5.0},
                                         {"QUANTIDADE", 10.0},
                                         {"PESO", 110.25},
                                         {"MEDIA", 22.05},
                                         {"QTD_PC_NAO_END", 0.0},
                                         {"QTD_PC_END", 10.0},
                                         {"QTD_PC", 10.0},
                                         {"QUANTIDADE_PECAS", 10.0},
                                         {"ID_ORDEM_VENDA", 0.0},
                                         {"ORDEM_VENDA", " SEM CONTRATO"},
                                         {"ORDEM_VENDA_NUMERO", " "},
                                         {"DATA_PRODUCAO", date2024(11, 1)},
                                         {"ID_CAMARA", 6.0},
                                         {"CODIGO_CAMARA", 6.0},
                                         {"DESCRICAO_CAMARA", "6 CAMARA 2"},
                                         {"RASTREABILIDADE", "-"},
                                         {"CODIGO_FAMILIA", 2.0},
                                         {"NOME_FAMILIA", "SUINOS"},
                                         {"CODIGO_GRUPO", 20.0},
                                         {"NOME_GRUPO", "PERNIS"},
                                         {"ID_TIPO_CONSERVACAO", 2.0},
                                         {"DESC_TIPO_CONSERVACAO", "CONGELADO"},
                                         {"NOMENCLATURA", "DIANTEIRO"},
                                         {"CODIGO_ALMOXARIFADO", 4.0},
                                         {"NOME_ALMOXARIFADO", "4 FILIAL"},
                                         {"ETIQUETA_LOTE", "L-0111"},
                                         {"CODIGO_SIF", "456"},
                                         {"QTDE_DIAS", 6.0},
                                         {"DESCRICAO_ENDERECO", "R02 RUA 2"},
                                         {"NUMERO_CAIXA", 3001.0},
                                         {"DESCRICAO_CODIGO_PRODUTO", "0000000201 PERNIL"},
                                         {"TOTAL_CAIXA_CAMARA", 5.0},
                                         {"TOTAL_QUANTIDADE_CAMARA", 10.0},
                                         {"TOTAL_PESO_CAMARA", 110.25},
                                         {"TOTAL_MEDIA_CAMARA", 22.05}})
        ham[name] = value;
    // This order is the order in which the summary table presents its rows: PICANHA, ALCATRA,
    // PERNIL.
    std::vector<Row> rows{rumpCap, rump, ham};
    // map::insert with a range leaves existing keys untouched; none of the three rows holds a
    // common key, so each one simply gains them.
    for (Row& row : rows)
        row.insert(common.begin(), common.end());
    return rows;
}

// One box produced in January 2024; the box number goes into both ID and NUMERO_CAIXA.
Row boxRow(double number, double weight, int day) {
    return {{"ID", number},
            {"PESO", weight},
            {"NUMERO_CAIXA", number},
            {"DATA_PRODUCAO", date2024(day, 1)},
            {"USUARIO", "TESTE"}};
}

}  // namespace

// The two box tables start empty and get their rows from the source callbacks set below.
Est03LayoutFixture::Est03LayoutFixture()
    : summary(kSummary, makeRows(kSummary, summaryRows())), boxList(kBoxListColumns, {}),
      addressed(kBoxListColumns, {}) {
    // The summary is opened here; both box callbacks read its current row through fieldByName.
    summary.open();
    // Boxes of the row the summary stands on: the first list holds the boxes outside chambers when addressed
    // labels are listed apart, every box otherwise.
    boxList.source = [this] {
        // Exact comparison with 11 and 12 holds because the sequences are stored as whole-number
        // floats.
        const double product = summary.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
        std::vector<Row> rows;
        // Box weights add up to the summary's unaddressed weight: 20.0 + 20.5 = 40.5 for product
        // 11, and 24.0 for product 12.
        if (product == 11)
            rows = {boxRow(1001, 20.0, 10), boxRow(1002, 20.5, 10)};
        else if (product == 12)
            rows = {boxRow(1003, 24.0, 10)};
        // With groupAddressed false, product 12's three addressed boxes (3 × 25 = 75 kg) join this
        // list too. filter is read when the callback runs, not when it is set, so a change made
        // after construction still applies.
        if (!filter.groupAddressed && product == 12)
            rows.insert(rows.end(), {boxRow(2001, 25, 10), boxRow(2002, 25, 10), boxRow(2003, 25, 10)});
        return makeRows(kBoxListColumns, rows);
    };
    // Addressed boxes only; build hands this table to the events only for layouts that declare an
    // addressed sub-report.
    addressed.source = [this] {
        const double product = summary.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
        std::vector<Row> rows;
        // 3 × 25 = 75 kg matches ALCATRA's PESO_END, and product 21's 5 × 22.05 = 110.25 kg, dated
        // 11 January, matches PERNIL. Product 11 has no addressed box and gets an empty list.
        if (product == 12)
            rows = {boxRow(2001, 25, 10), boxRow(2002, 25, 10), boxRow(2003, 25, 10)};
        else if (product == 21)
            rows = {boxRow(3001, 22.05, 11), boxRow(3002, 22.05, 11), boxRow(3003, 22.05, 11), boxRow(3004, 22.05, 11),
                    boxRow(3005, 22.05, 11)};
        return makeRows(kBoxListColumns, rows);
    };

    filter.reportType = 0;
    filter.groupAddressed = true;
    runState.cabecalhoSIF = "<Todos>";
    runState.cabecalhoEspecieMovimento = "<Todos>";
}

// Fixed print moment, 17 January 2024 at 10:00:00. It falls 7 and 6 days after the production
// dates of 10 and 11 January, matching QTDE_DIAS 7 and 6 in the summary rows.
core::TDateTime Est03LayoutFixture::instant() { return core::EncodeDateTime(2024, 1, 17, 10, 0, 0); }

// Services handed to the events: each call of logo makes a new 8 × 4 dark red image, and the
// database user is "TESTE", the same value as the USUARIO column.
Est03Events::Services Est03LayoutFixture::services() const {
    Est03Events::Services services;
    services.logo = [] {
        auto logo = std::make_unique<QImage>(8, 4, QImage::Format_RGB32);
        logo->fill(Qt::darkRed);
        return logo;
    };
    services.databaseUser = [] { return std::string("TESTE"); };
    return services;
}

// The builder receives the three tables in the order summary, boxList, addressed.
std::unique_ptr<report::Report> Est03LayoutFixture::build(const Est03Layout& definition) {
    auto layout = Est03LayoutBuilder::build(definition, {&summary, &boxList, &addressed});
    // Each build replaces events_, destroying the events of any earlier build. The fixture keeps
    // them so they outlive this call while the returned layout is generated.
    events_ = std::make_unique<Est03Events>(filter, runState, services());
    // The addressed table is bound only when the definition has an addressed sub-report; otherwise
    // the events get nullptr for it and only boxList is bound.
    events_->bind(*layout, definition, &boxList, definition.addressedSubReport ? &addressed : nullptr);
    return layout;
}

// Rewinds the summary to its first row before printing, so every generation over the same fixture
// starts from PICANHA whatever row an earlier run left current.
report::Document Est03LayoutFixture::generate(report::Report& layout) {
    summary.first();
    report::Generator generator(layout);
    // The fixed instant replaces the current time, so the printed moment is the same on every run.
    generator.setPrintMoment(instant());
    return generator.generate();
}

// Builds and generates in one call; the layout is freed on return, while the document comes back
// by value.
report::Document Est03LayoutFixture::generate(const Est03Layout& definition) {
    auto layout = build(definition);
    return generate(*layout);
}

}  // namespace stockreport::test
