// The demo data set: every case the reports' filters and groupings need is in it, the stock tables
// agree with the box table and with the masters, the build is deterministic and sized as asked, and
// the credentials it returns open the database.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/demo/DemoBuilder.h"
#include "host/schema/HostSchema.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

using sql::engine::Catalog;

using testsupport::ScratchFolder;

// A read-only connection to a built file, for plain SQLite queries.
class Reader {
public:
    // The file is opened read-only, so no test can change the shared builds. SQLite usually hands
    // back a handle even when opening fails, and closing it releases that handle; sqlite3_close on
    // a null handle does nothing.
    explicit Reader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path);
        }
    }
    ~Reader() { sqlite3_close(db_); }
    // Copying is deleted because two copies would each close the same handle in their destructors.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Returns the raw handle for direct statement calls and catalog checks. The Reader keeps
    // ownership and closes it.
    sqlite3* db() const { return db_; }

    // Every row, its columns as text joined by '|' (NULL as "~").
    std::vector<std::string> rows(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        // The whole text is prepared as one statement. The error message is copied out before
        // finalize, because later calls on the connection can overwrite it; finalizing a null
        // statement does nothing.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db_);
            sqlite3_finalize(stmt);
            throw std::runtime_error(message + " in: " + sql);
        }
        std::vector<std::string> out;
        // Rows are collected for as long as step returns a row. The loop ends at the end of the
        // result, and also on an error.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (i > 0)
                    row += '|';
                // column_text renders numbers as text too, so integers come back as digits such as
                // "3" and reals in SQLite's own text form. Only a NULL gives a null pointer.
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row += text ? reinterpret_cast<const char*>(text) : "~";
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // Reads the first column of the first row as an integer, and a statement without rows gives
    // -1. COUNT(*) and COUNT(DISTINCT ...) always return one row, so for them the result is the
    // count itself. A NULL first value reaches stoll as "~", which throws std::invalid_argument.
    int64_t count(const std::string& sql) const {
        const std::vector<std::string> r = rows(sql);
        return r.empty() ? -1 : std::stoll(r.front());
    }

private:
    sqlite3* db_ = nullptr;
};

// 17/01/2024: the creation day the shared builds are pinned to.
const core::TDateTime kToday = core::EncodeDate(2024, 1, 17);

// Returns the whole day number of kToday minus daysBack as SQL text, to compare with
// CAST(DATA_PRODUCAO AS INTEGER) or with raw date columns. day(0) is the pinned day, day(5) is
// five days earlier and day(-1) is the day after.
std::string day(int daysBack) { return std::to_string(static_cast<int64_t>(kToday) - daysBack); }

// The demo built once with the default size and once with ten thousand labels, shared by the tests.
class DemoTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Both builds use the pinned day, so their
    // day-relative rows line up with day(). Only the first build's settings are kept; the second
    // build reuses the options with only the label count changed. The tests then open the files
    // read-only and never rebuild them.
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder;
        host::DemoOptions options;
        options.today = kToday;
        settings_ = new host::DemoSettings(host::buildDemo(folder_->file("demo.db"), options));
        options.labels = 10000;
        host::buildDemo(folder_->file("demo10000.db"), options);
    }
    // Frees both objects and clears the pointers, so a later run of the suite in the same process
    // starts again from SetUpTestSuite.
    static void TearDownTestSuite() {
        delete settings_;
        delete folder_;
        settings_ = nullptr;
        folder_ = nullptr;
    }
    static std::string defaultPath() { return folder_->file("demo.db"); }
    static std::string largePath() { return folder_->file("demo10000.db"); }

    // These are pointers on the heap because they must live from SetUpTestSuite to
    // TearDownTestSuite, across all the tests of the suite.
    static ScratchFolder* folder_;
    static host::DemoSettings* settings_;
};

ScratchFolder* DemoTest::folder_ = nullptr;
host::DemoSettings* DemoTest::settings_ = nullptr;

// The schema-qualified name is a single SQLite table name that contains a dot, so it must be
// quoted to be read as one name.
const char* const kLabels = "\"KIRVO.V_POSICAO_ETIQUETA\"";
// The text already ends in a WHERE clause, so every condition appended to it starts with AND.
const char* const kBoxes = "\"KIRVO.V_POSICAO_ETIQUETA\" WHERE TIPO = 'E'";

// One expectation of HoldsEveryCaseOfTheReports. The name goes to SCOPED_TRACE, so a failing count
// says which case it is.
struct Case {
    const char* name;
    std::string countSql;  // how many rows show the case
    int64_t expected;      // exact count, or -1 for "at least one"
};

// Each case is a count on the default build. Most cases only ask that a situation exists at least
// once. Exact counts pin the cases that other tests and the report statements rely on, such as the
// one refusal case in location 2, the two carcasses around midnight and the 100 labels of the
// default size.
TEST_F(DemoTest, HoldsEveryCaseOfTheReports) {
    const std::string V = kLabels;
    // Every box case extends this count with its own AND condition.
    const std::string box = std::string("SELECT COUNT(*) FROM ") + kBoxes;
    // Carcasses are labels of type G classified CCO, and the carcass cases extend this count in
    // the same way.
    const std::string carcass = "SELECT COUNT(*) FROM " + V + " WHERE TIPO = 'G' AND TIPO_CLASSIFICACAO = 'CCO'";
    const std::string base = "(" + day(5) + " + 0.5)";  // the base date: five days back at noon
    // Dates are day numbers with the time as a fraction, so 30.0 / 86400 is thirty seconds. The
    // midnight cases look for one carcass 30 seconds after and one 30 seconds before the start of
    // day(0), each within half a second. Boxes carry whole days only, so the time-of-day case for
    // boxes expects 0, while carcasses carry times. The box whose sales order is missing from the
    // order table is expected exactly once; the stock checks excuse only order 9999 from that
    // lookup.
    const Case cases[] = {
        {"box produced today", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(0), -1},
        {"box produced 1 day back", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(1), -1},
        {"box produced 3 days back", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(3), -1},
        {"box produced 10 days back", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(10), -1},
        {"box produced 45 days back", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(45), -1},
        {"box produced 120 days back", box + " AND CAST(DATA_PRODUCAO AS INTEGER) = " + day(120), -1},
        {"addressed box", box + " AND ID_CAMARA IS NOT NULL AND ID_ENDERECO_ALMOXARIFADO IS NOT NULL", -1},
        {"box in a room without address", box + " AND ID_CAMARA IS NOT NULL AND ID_ENDERECO_ALMOXARIFADO IS NULL", -1},
        {"box not addressed", box + " AND ID_CAMARA IS NULL", -1},
        {"box on a pallet", box + " AND ID_PALLET IS NOT NULL", -1},
        {"blocked box", box + " AND BLOQUEADO = 1", -1},
        {"blocked carcass", carcass + " AND BLOQUEADO = 1", -1},
        {"box of each product type",
         "SELECT COUNT(DISTINCT TIPO_CLASSIFICACAO) FROM " + std::string(kBoxes) +
             " AND TIPO_CLASSIFICACAO IN ('CCO', 'CSO', 'MIU', 'SUB')",
         4},
        {"boxes of products 9, 10 and 0101",
         "SELECT COUNT(DISTINCT CODIGO_PRODUTO) FROM " + std::string(kBoxes) +
             " AND CODIGO_PRODUTO IN ('9', '10', '0101')",
         3},
        {"labels of lines 1, 2 and 10",
         "SELECT COUNT(DISTINCT L.CODIGO_LINHA) FROM " + V +
             " V JOIN \"KIRVO_VEN.LINHA\" L ON L.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA WHERE L.CODIGO_LINHA IN ('1', "
             "'2', '10')",
         3},
        {"the one NULL weight", "SELECT COUNT(*) FROM " + V + " WHERE PESO IS NULL", 1},
        {"integral weight", box + " AND PESO = ROUND(PESO)", -1},
        {"fractional weight", box + " AND PESO <> ROUND(PESO)", -1},
        {"carcass weight with decimals", carcass + " AND PESO <> ROUND(PESO)", -1},
        {"carcass released in, not out", carcass + " AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 0", -1},
        {"carcass released in and out", carcass + " AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 1", -1},
        {"carcass not released", carcass + " AND LIBERADO_ENTRADA = 0 AND LIBERADO_SAIDA = 0", -1},
        {"carcass just after midnight",
         carcass + " AND ABS(DATA_PRODUCAO - (" + day(0) + " + 30.0 / 86400)) < 0.5 / 86400", 1},
        {"carcass just before midnight",
         carcass + " AND ABS(DATA_PRODUCAO - (" + day(0) + " - 30.0 / 86400)) < 0.5 / 86400", 1},
        {"carcass of the quality described by one blank",
         carcass + " AND ID_QUALIDADE_CARCACA IN (SELECT ID_QUALIDADE_CARCACA FROM \"KIRVO_PEC.QUALIDADE_CARCACA\" "
                   "WHERE DESCRICAO = ' ')",
         -1},
        {"carcass without nomenclature", carcass + " AND ID_NOMENCLATURA_ABATE IS NULL", -1},
        {"label of movement kind 'DEV ' (trailing blank)",
         "SELECT COUNT(*) FROM " + V +
             " V JOIN \"KIRVO_MAT.ESPECIE\" E ON E.CODIGO_ESPECIE = V.ESPECIE_MOVIMENTO "
             "WHERE E.CODIGO_ESPECIE = 'DEV ' AND LENGTH(E.CODIGO_ESPECIE) = 4",
         -1},
        {"sales order 0 ' SEM CONTRATO' with labels",
         "SELECT COUNT(*) FROM " + V +
             " V JOIN \"KIRVO_VEN.ORDEM_VENDA\" O ON O.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA "
             "WHERE O.ID_ORDEM_VENDA = 0 AND O.DESCRICAO = ' SEM CONTRATO'",
         -1},
        {"box without sales order", box + " AND ID_ORDEM_VENDA IS NULL", -1},
        {"box of a sales order missing from the order table",
         box + " AND ID_ORDEM_VENDA NOT IN (SELECT ID_ORDEM_VENDA FROM \"KIRVO_VEN.ORDEM_VENDA\")", 1},
        {"box produced at a time of day", box + " AND DATA_PRODUCAO <> CAST(DATA_PRODUCAO AS INTEGER)", 0},
        {"carcass produced at a time of day", carcass + " AND DATA_PRODUCAO <> CAST(DATA_PRODUCAO AS INTEGER)", -1},
        {"box of the sales order with a long description",
         box + " AND ID_ORDEM_VENDA IN (SELECT ID_ORDEM_VENDA FROM \"KIRVO_VEN.ORDEM_VENDA\" WHERE LENGTH(DESCRICAO) > "
               "55)",
         -1},
        {"box of a sales order without destination",
         box + " AND ID_ORDEM_VENDA IN (SELECT ID_ORDEM_VENDA FROM \"KIRVO_VEN.ORDEM_VENDA\" WHERE ID_ORDEM_VENDA > 0 "
               "AND PAIS_DESTINO IS NULL)",
         -1},
        {"box of a production order with traceability code",
         "SELECT COUNT(*) FROM " + V +
             " V JOIN \"KIRVO_PCP.ITEM_TABELA_PCP\" I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP "
             "WHERE I.RASTREABILIDADE IS NOT NULL",
         -1},
        {"box of a production order without traceability code",
         "SELECT COUNT(*) FROM " + V +
             " V JOIN \"KIRVO_PCP.ITEM_TABELA_PCP\" I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP "
             "WHERE I.RASTREABILIDADE IS NULL AND I.SIF <> 0",
         -1},
        {"box without production order", box + " AND ID_TABELA_PCP IS NULL", -1},
        {"boxes of two SIF numbers in one company",
         "SELECT COUNT(DISTINCT CODIGO_SIF) FROM " + std::string(kBoxes) + " AND CODIGO_ALMOXARIFADO = 1", 2},
        {"box of the inactive storage location",
         box +
             " AND CODIGO_ALMOXARIFADO IN (SELECT CODIGO_ALMOXARIFADO FROM \"KIRVO_MAT.ALMOXARIFADO\" WHERE ATIVO = 0)",
         -1},
        {"box in a room not available for sale",
         box + " AND ID_CAMARA IN (SELECT ID_CAMARA FROM \"KIRVO_MAT.CAMARA\" WHERE NAO_DISPONIVEL_VENDA = 1)", -1},
        {"box in the room with an address structure",
         box + " AND ID_CAMARA IN (SELECT ID_CAMARA FROM \"KIRVO_MAT.CAMARA\" WHERE POSICAO_RUA IS NOT NULL AND "
               "TAMANHO_RUA IS NOT NULL)",
         -1},
        {"inactive cold room", "SELECT COUNT(*) FROM \"KIRVO_MAT.CAMARA\" WHERE ATIVO = 0", 1},
        {"inactive storage address", "SELECT COUNT(*) FROM \"KIRVO_MAT.ENDERECO_ALMOXARIFADO\" WHERE ATIVO = 0", 1},
        {"box of the company the demo user may not see",
         box + " AND CODIGO_ALMOXARIFADO IN (SELECT A.CODIGO_ALMOXARIFADO FROM \"KIRVO_MAT.ALMOXARIFADO\" A "
               "WHERE A.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA FROM \"KIRVO.USUARIO_EMPRESA\" WHERE USUARIO = "
               "'DEMO'))",
         -1},
        {"companies the demo user may see", "SELECT COUNT(*) FROM \"KIRVO.USUARIO_EMPRESA\" WHERE USUARIO = 'DEMO'", 2},
        {"companies without logo", "SELECT COUNT(*) FROM \"KIRVO_FIS.EMPRESA\" WHERE LOGOTIPO IS NULL", 1},
        {"boxes cut from quarters of band 1 and 2", "SELECT COUNT(DISTINCT BANDA) FROM \"KIRVO_PCP.QUARTEIO\"", 2},
        {"box of a separation lot through every join of the lot grouping",
         "SELECT COUNT(*) FROM " + V +
             " V JOIN \"KIRVO_PCP.PRODUCAO_AUTOMATICA\" PA ON PA.ID_LOTE_ENTRADA = V.ID "
             "JOIN \"KIRVO_PCP.PRE_ETIQUETA\" T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND T.SEQUENCIAL_PRODUTO = "
             "V.SEQUENCIAL_PRODUTO "
             "JOIN \"KIRVO_PCP.LOTE_SEPARACAO\" S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO "
             "JOIN \"KIRVO_PCP.ITEM_TABELA_PCP\" IT ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP AND IT.SEQUENCIAL_PRODUTO = "
             "T.SEQUENCIAL_PRODUTO "
             "JOIN \"KIRVO_VEN.ORDEM_VENDA\" OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA "
             "JOIN \"KIRVO_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE",
         -1},
        {"box whose carcass was weighed and classified",
         "SELECT COUNT(*) FROM " + std::string(kBoxes) +
             " AND TIPO_CLASSIFICACAO = 'CCO' AND ID IN (SELECT Q.ID_LOTE_ENTRADA "
             "FROM \"KIRVO_PCP.QUARTEIO\" Q JOIN \"KIRVO_PEC.REGISTRO_ABATE\" R ON R.ID_REGISTRO_ABATE = "
             "Q.ID_REGISTRO_ABATE "
             "JOIN \"KIRVO_PEC.CARCACA_PESAGEM\" CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
             "JOIN \"KIRVO_PEC.QUALIDADE_CARCACA\" QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA)",
         -1},
        {"Tendal box without a known carcass",
         box + " AND TIPO_CLASSIFICACAO = 'CCO' AND ID NOT IN (SELECT ID_LOTE_ENTRADA FROM \"KIRVO_PCP.QUARTEIO\")",
         -1},
        {"box without slaughter date (traceability)",
         "SELECT COUNT(*) FROM \"KIRVO.V_POSICAO_ETIQUETA_R200\" WHERE DATA_ABATE IS NULL", -1},
        {"shipped box in stock at the base date",
         box + " AND EXPEDIDO = 1 AND DATA_MOVIMENTACAO_SAIDA > " + base + " AND DATA_ETIQUETA <= " + base, -1},
        {"shipped box gone before the base date", box + " AND EXPEDIDO = 1 AND DATA_MOVIMENTACAO_SAIDA <= " + base, -1},
        {"cancelled box in stock at the base date",
         box + " AND CANCELADO = 1 AND DATA_MOVIMENTACAO_SAIDA > " + base + " AND DATA_ETIQUETA <= " + base, -1},
        {"cancelled box gone before the base date", box + " AND CANCELADO = 1 AND DATA_MOVIMENTACAO_SAIDA <= " + base,
         -1},
        {"box labelled after the base date, in stock",
         box + " AND EXPEDIDO = 0 AND CANCELADO = 0 AND DATA_ETIQUETA > " + base, -1},
        {"box labelled the day after its production",
         box + " AND CAST(DATA_ETIQUETA AS INTEGER) = CAST(DATA_PRODUCAO AS INTEGER) + 1", -1},
        // The Data Base refusal: shipped or cancelled, produced in the last 100 days, no exit date.
        {"refusal case in storage location 2",
         "SELECT COUNT(*) FROM \"KIRVO_PCP.LOTE_ENTRADA\" WHERE EXPEDIDO + CANCELADO > 0 AND DATA_MOVIMENTACAO_SAIDA "
         "IS NULL "
         "AND DATA_PRODUCAO >= " +
             day(100) + " AND CODIGO_ALMOXARIFADO = 2",
         1},
        {"no refusal case elsewhere",
         "SELECT COUNT(*) FROM \"KIRVO_PCP.LOTE_ENTRADA\" WHERE EXPEDIDO + CANCELADO > 0 AND DATA_MOVIMENTACAO_SAIDA "
         "IS NULL "
         "AND CODIGO_ALMOXARIFADO <> 2",
         0},
        {"mix without stock",
         "SELECT COUNT(*) FROM \"KIRVO_VEN.PRODUTO_MIX_ITEM\" M JOIN " + V +
             " V ON V.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO "
             "WHERE M.ID_PRODUTO_MIX = 4",
         0},
        {"mix with stock",
         "SELECT COUNT(*) FROM \"KIRVO_VEN.PRODUTO_MIX_ITEM\" M JOIN " + V +
             " V ON V.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO "
             "WHERE M.ID_PRODUTO_MIX = 1",
         -1},
        {"labels in all", "SELECT COUNT(*) FROM " + V, 100},
    };

    Reader reader(defaultPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // count gives -1 only for a statement without rows, and -1 fails both the at-least-one
        // check and any exact count.
        const int64_t got = reader.count(c.countSql);
        if (c.expected < 0)
            EXPECT_GE(got, 1) << c.countSql;
        else
            EXPECT_EQ(got, c.expected) << c.countSql;
    }
}

TEST_F(DemoTest, CompanyLogoIsAValidBitmap) {
    Reader reader(defaultPath());
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader.db(), "SELECT LOGOTIPO FROM \"KIRVO_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = 1", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The blob pointer stays valid until the statement steps again or is finalized, so the
    // statement is finalized only after the last byte has been read.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 0));
    const int size = sqlite3_column_bytes(stmt, 0);
    // Builds a value from n bytes starting at offset at, from the highest address down, so the
    // lowest address ends up least significant. For example, bytes 36 00 00 00 at offset 10 give
    // 0x36 = 54.
    auto readLittleEndian = [&](int at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | bytes[at + i];
        return v;
    };
    // 54 bytes hold the file header and the info header together, and every field read below lies
    // inside them, so a shorter blob would be read past its end.
    ASSERT_GT(size, 54);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(readLittleEndian(2, 4), static_cast<uint32_t>(size));  // file size
    EXPECT_EQ(readLittleEndian(10, 4), 54u);                         // pixels right after the headers
    EXPECT_EQ(readLittleEndian(18, 4), 32u);                         // width
    EXPECT_EQ(readLittleEndian(22, 4), 16u);                         // height
    EXPECT_EQ(readLittleEndian(28, 2), 24u);                         // bits per pixel
    // At 24 bits, each of the 32 pixels of a row takes 3 bytes, 96 in all. 96 is a multiple of
    // four, so the rows need no padding, and 16 rows of 96 bytes follow the 54 header bytes: 54 +
    // 1536 = 1590.
    EXPECT_EQ(static_cast<uint32_t>(size), 54u + 16u * 96u);
    sqlite3_finalize(stmt);
}

// Statements that list what disagrees; each must return nothing, for the default and the large build.
TEST_F(DemoTest, StockTablesAgreeWithBoxesAndMasters) {
    const std::string V = kLabels;
    const std::string R = "\"KIRVO.V_POSICAO_ETIQUETA_R200\"";
    const std::string L = "\"KIRVO_PCP.LOTE_ENTRADA\"";
    // Each check selects the offending ids, so an empty result means agreement. IS NOT compares
    // NULL as a value: a NULL on one side and a value on the other counts as a difference, while
    // two NULLs agree.
    const struct {
        const char* name;
        std::string sql;
    } checks[] = {
        {"box of the stock table without its box row",
         "SELECT V.ID FROM " + V + " V LEFT JOIN " + L +
             " L ON L.ID_LOTE_ENTRADA = V.ID WHERE V.TIPO = 'E' AND L.ID_LOTE_ENTRADA IS NULL"},
        {"box of the traceability table without its box row",
         "SELECT R.ID FROM " + R + " R LEFT JOIN " + L +
             " L ON L.ID_LOTE_ENTRADA = R.ID WHERE L.ID_LOTE_ENTRADA IS NULL"},
        {"box row outside the stock tables", "SELECT L.ID_LOTE_ENTRADA FROM " + L +
                                                 " L WHERE L.ID_LOTE_ENTRADA NOT IN (SELECT ID FROM " + V +
                                                 " WHERE TIPO = 'E') "
                                                 "OR L.ID_LOTE_ENTRADA NOT IN (SELECT ID FROM " +
                                                 R + ")"},
        {"carcass in the box or traceability tables",
         "SELECT V.ID FROM " + V + " V WHERE V.TIPO = 'G' AND (V.ID IN (SELECT ID_LOTE_ENTRADA FROM " + L +
             ") OR V.ID IN (SELECT ID FROM " + R + "))"},
        {"stock table and box row differ",
         "SELECT V.ID FROM " + V + " V JOIN " + L +
             " L ON L.ID_LOTE_ENTRADA = V.ID WHERE "
             "V.NUMERO_CAIXA IS NOT L.NUMERO_CAIXA OR V.SEQUENCIAL_PRODUTO IS NOT L.SEQUENCIAL_PRODUTO OR "
             "V.CODIGO_ALMOXARIFADO IS NOT L.CODIGO_ALMOXARIFADO OR V.ID_CAMARA IS NOT L.ID_CAMARA OR "
             "V.ID_ENDERECO_ALMOXARIFADO IS NOT L.ID_ENDERECO_ALMOXARIFADO OR V.ID_PALLET IS NOT L.ID_PALLET OR "
             "V.PESO IS NOT L.PESO OR V.QUANTIDADE IS NOT L.QUANTIDADE OR V.DATA_PRODUCAO IS NOT L.DATA_PRODUCAO OR "
             "V.DATA_ETIQUETA IS NOT L.DATA_ETIQUETA OR V.DATA_VALIDADE IS NOT L.DATA_VALIDADE OR "
             "V.DATA_MOVIMENTACAO_SAIDA IS NOT L.DATA_MOVIMENTACAO_SAIDA OR V.ID_TABELA_PCP IS NOT L.ID_TABELA_PCP OR "
             "V.ID_ITEM_TABELA_PCP IS NOT L.ID_ITEM_TABELA_PCP OR V.EXPEDIDO IS NOT L.EXPEDIDO OR "
             "V.CANCELADO IS NOT L.CANCELADO OR V.BLOQUEADO IS NOT L.BLOQUEADO"},
        {"traceability table and box row differ",
         "SELECT R.ID FROM " + R + " R JOIN " + L +
             " L ON L.ID_LOTE_ENTRADA = R.ID WHERE "
             "R.NUMERO_CAIXA IS NOT L.NUMERO_CAIXA OR R.SEQUENCIAL_PRODUTO IS NOT L.SEQUENCIAL_PRODUTO OR "
             "R.CODIGO_ALMOXARIFADO IS NOT L.CODIGO_ALMOXARIFADO OR R.ID_CAMARA IS NOT L.ID_CAMARA OR "
             "R.ID_PALLET IS NOT L.ID_PALLET OR R.PESO IS NOT L.PESO OR R.QUANTIDADE IS NOT L.QUANTIDADE OR "
             "R.DATA_PRODUCAO IS NOT L.DATA_PRODUCAO OR R.DATA_ETIQUETA IS NOT L.DATA_ETIQUETA OR "
             "R.DATA_MOVIMENTO IS NOT L.DATA_ETIQUETA OR R.DATA_VALIDADE IS NOT L.DATA_VALIDADE OR "
             "R.DATA_MOVIMENTACAO_SAIDA IS NOT L.DATA_MOVIMENTACAO_SAIDA OR R.ID_TABELA_PCP IS NOT L.ID_TABELA_PCP OR "
             "R.ID_ITEM_TABELA_PCP IS NOT L.ID_ITEM_TABELA_PCP OR R.EXPEDIDO IS NOT L.EXPEDIDO OR "
             "R.CANCELADO IS NOT L.CANCELADO OR R.BLOQUEADO IS NOT L.BLOQUEADO"},
        {"the two stock tables differ",
         "SELECT V.ID FROM " + V + " V JOIN " + R +
             " R ON R.ID = V.ID WHERE V.TIPO IS NOT R.TIPO OR "
             "V.TIPO_CLASSIFICACAO IS NOT R.TIPO_CLASSIFICACAO OR V.CODIGO_PRODUTO IS NOT R.CODIGO_PRODUTO OR "
             "V.DESCRICAO_PRODUTO IS NOT R.DESCRICAO_PRODUTO OR V.SEQUENCIAL_LINHA IS NOT R.SEQUENCIAL_LINHA OR "
             "V.ID_ORDEM_VENDA IS NOT R.ID_ORDEM_VENDA OR V.CODIGO_SIF IS NOT R.CODIGO_SIF OR "
             "V.ID_TIPO_CONSERVACAO IS NOT R.ID_TIPO_CONSERVACAO"},
        {"label whose product data differ from the product",
         "SELECT V.ID FROM " + V +
             " V LEFT JOIN \"KIRVO_VEN.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO WHERE "
             "P.CODIGO_PRODUTO IS NOT V.CODIGO_PRODUTO OR P.DESCRICAO IS NOT V.DESCRICAO_PRODUTO OR "
             "P.SEQUENCIAL_LINHA IS NOT V.SEQUENCIAL_LINHA OR P.ID_TIPO_CONSERVACAO IS NOT V.ID_TIPO_CONSERVACAO OR "
             "P.TIPO_CLASSIFICACAO IS NOT V.TIPO_CLASSIFICACAO OR P.CODIGO_MATERIAL IS NOT V.CODIGO_MATERIAL"},
        {"label of an unknown storage location",
         "SELECT V.ID FROM " + V +
             " V WHERE V.CODIGO_ALMOXARIFADO NOT IN (SELECT CODIGO_ALMOXARIFADO FROM \"KIRVO_MAT.ALMOXARIFADO\")"},
        {"label of an unknown room",
         "SELECT V.ID FROM " + V + " V WHERE V.ID_CAMARA NOT IN (SELECT ID_CAMARA FROM \"KIRVO_MAT.CAMARA\")"},
        {"address of another room or storage location",
         "SELECT V.ID FROM " + V +
             " V JOIN \"KIRVO_MAT.ENDERECO_ALMOXARIFADO\" E ON E.ID_ENDERECO_ALMOXARIFADO = V.ID_ENDERECO_ALMOXARIFADO "
             "WHERE E.ID_CAMARA IS NOT V.ID_CAMARA OR E.CODIGO_ALMOXARIFADO IS NOT V.CODIGO_ALMOXARIFADO"},
        {"label of an unknown address", "SELECT V.ID FROM " + V +
                                            " V WHERE V.ID_ENDERECO_ALMOXARIFADO NOT IN (SELECT "
                                            "ID_ENDERECO_ALMOXARIFADO FROM \"KIRVO_MAT.ENDERECO_ALMOXARIFADO\")"},
        {"label of an unknown pallet",
         "SELECT V.ID FROM " + V + " V WHERE V.ID_PALLET NOT IN (SELECT ID_PALLET FROM \"KIRVO_PCP.PALLET\")"},
        {"label of an unknown sales order but the one meant to be",
         "SELECT V.ID FROM " + V +
             " V WHERE V.ID_ORDEM_VENDA NOT IN (SELECT ID_ORDEM_VENDA FROM \"KIRVO_VEN.ORDEM_VENDA\") "
             "AND V.ID_ORDEM_VENDA <> 9999"},
        {"label of a sales order of another company",
         "SELECT V.ID FROM " + V +
             " V JOIN \"KIRVO_VEN.ORDEM_VENDA\" O ON O.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA "
             "JOIN \"KIRVO_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO WHERE "
             "O.CODIGO_EMPRESA <> A.CODIGO_EMPRESA"},
        {"production-order item of another order or product",
         "SELECT V.ID FROM " + V +
             " V LEFT JOIN \"KIRVO_PCP.ITEM_TABELA_PCP\" I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP "
             "WHERE (V.ID_TABELA_PCP IS NULL) <> (V.ID_ITEM_TABELA_PCP IS NULL) OR (V.ID_ITEM_TABELA_PCP IS NOT NULL "
             "AND "
             "(I.ID_TABELA_PCP IS NOT V.ID_TABELA_PCP OR I.SEQUENCIAL_PRODUTO IS NOT V.SEQUENCIAL_PRODUTO))"},
        {"carcass data on a box or a carcass without them",
         "SELECT V.ID FROM " + V +
             " V WHERE (V.TIPO = 'E' AND (V.ID_QUALIDADE_CARCACA IS NOT NULL OR V.ID_NOMENCLATURA_ABATE IS NOT NULL)) "
             "OR (V.TIPO = 'G' AND (V.ID_QUALIDADE_CARCACA NOT IN (SELECT ID_QUALIDADE_CARCACA FROM "
             "\"KIRVO_PEC.QUALIDADE_CARCACA\") "
             "OR V.ID_NOMENCLATURA_ABATE NOT IN (SELECT ID_NOMENCLATURA_ABATE FROM "
             "\"KIRVO_PEC.NOMENCLATURA_ABATE\")))"},
        {"quarter of an unknown box or animal",
         "SELECT Q.ID_QUARTEIO FROM \"KIRVO_PCP.QUARTEIO\" Q WHERE Q.ID_LOTE_ENTRADA NOT IN (SELECT ID_LOTE_ENTRADA "
         "FROM " +
             L +
             ") "
             "OR Q.ID_REGISTRO_ABATE NOT IN (SELECT ID_REGISTRO_ABATE FROM \"KIRVO_PEC.REGISTRO_ABATE\")"},
        {"slaughter after the production or away from the traceability row",
         "SELECT R.ID FROM " + R +
             " R JOIN \"KIRVO_PCP.QUARTEIO\" Q ON Q.ID_LOTE_ENTRADA = R.ID "
             "JOIN \"KIRVO_PEC.REGISTRO_ABATE\" RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
             "WHERE RA.DATA_ABATE > R.DATA_PRODUCAO OR R.DATA_ABATE IS NOT CAST(RA.DATA_ABATE AS INTEGER) "
             "OR R.SEQUENCIA_ABATE IS NOT RA.SEQUENCIA_ABATE"},
        {"label gone without a reason, or flagged without exit date outside the refusal case",
         "SELECT V.ID FROM " + V +
             " V WHERE (V.DATA_MOVIMENTACAO_SAIDA IS NOT NULL AND V.EXPEDIDO + V.CANCELADO = 0) "
             "OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL AND V.EXPEDIDO + V.CANCELADO > 0 AND V.CODIGO_ALMOXARIFADO <> 2) "
             "OR V.DATA_MOVIMENTACAO_SAIDA < V.DATA_PRODUCAO"},
        {"dates out of order", "SELECT V.ID FROM " + V +
                                   " V WHERE V.DATA_ETIQUETA < V.DATA_PRODUCAO OR V.DATA_VALIDADE <= V.DATA_PRODUCAO "
                                   "OR V.DATA_PRODUCAO < " +
                                   day(151) + " OR V.DATA_PRODUCAO >= " + day(-1)},
        {"duplicate box number", "SELECT NUMERO_CAIXA FROM " + V + " GROUP BY NUMERO_CAIXA HAVING COUNT(*) > 1"},
    };

    // Both builds face the same checks, so the rules hold whatever the label count.
    for (const std::string& path : {defaultPath(), largePath()}) {
        Reader reader(path);
        for (const auto& check : checks) {
            SCOPED_TRACE(std::string(check.name) + " in " + path);
            const std::vector<std::string> found = reader.rows(check.sql);
            // gtest evaluates the streamed message only when the expectation fails, so front() is
            // called only on a non-empty result.
            EXPECT_TRUE(found.empty()) << found.size() << " rows, first: " << found.front();
        }
    }
}

// The builder lays the label tables' indexes aside while it loads them; they all come back as declared.
TEST_F(DemoTest, KeepsEveryIndexOfTheSchema) {
    // A fresh schema without data gives the index definitions as declared. Comparing the sql
    // column too means that an index restored with other columns, on another table or under
    // another name fails the test.
    ScratchFolder folder;
    host::HostSchema::create(folder.file("empty.db"), "papel");
    const std::string sql = "SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name";
    const std::vector<std::string> declared = Reader(folder.file("empty.db")).rows(sql);
    // Guards against both sides being empty, since two empty lists would compare equal.
    EXPECT_GT(declared.size(), 10u);
    EXPECT_EQ(Reader(defaultPath()).rows(sql), declared);
    EXPECT_EQ(Reader(largePath()).rows(sql), declared);
}

TEST_F(DemoTest, BuildsExactlyTheLabelsAskedFor) {
    // A count of 10000 together with a largest ID of 10000 leaves no gaps if the IDs are distinct
    // positive integers: they then run from 1 to 10000.
    Reader reader(largePath());
    EXPECT_EQ(reader.count(std::string("SELECT COUNT(*) FROM ") + kLabels), 10000);
    EXPECT_EQ(reader.count(std::string("SELECT MAX(ID) FROM ") + kLabels), 10000);
    // The spread reaches every product with stock, every active storage location and both label kinds.
    EXPECT_EQ(reader.count(std::string("SELECT COUNT(DISTINCT SEQUENCIAL_PRODUTO) FROM ") + kLabels), 10);
    EXPECT_EQ(reader.count(std::string("SELECT COUNT(DISTINCT CODIGO_ALMOXARIFADO) FROM ") + kLabels), 5);
    EXPECT_GT(reader.count(std::string("SELECT COUNT(*) FROM ") + kLabels + " WHERE TIPO = 'G'"), 400);
}

TEST_F(DemoTest, SameOptionsGiveTheSameLabels) {
    ScratchFolder folder;
    host::DemoOptions options;
    options.today = kToday;
    options.labels = 2000;
    host::buildDemo(folder.file("a.db"), options);
    host::buildDemo(folder.file("b.db"), options);
    Reader a(folder.file("a.db"));
    Reader b(folder.file("b.db"));
    // These are the label tables and the tables that refer to labels. Each is compared in full, so
    // any choice that varied between runs with the same options would show here.
    for (const char* table : {"KIRVO.V_POSICAO_ETIQUETA", "KIRVO.V_POSICAO_ETIQUETA_R200", "KIRVO_PCP.LOTE_ENTRADA",
                              "KIRVO_PCP.QUARTEIO", "KIRVO_PCP.PRODUCAO_AUTOMATICA"}) {
        SCOPED_TRACE(table);
        // ORDER BY 1 sorts by the first column, so both files list their rows in the same order
        // before the row-by-row comparison.
        const std::string sql = std::string("SELECT * FROM \"") + table + "\" ORDER BY 1";
        const std::vector<std::string> rowsA = a.rows(sql);
        // Requiring rows keeps the equality from passing on two empty tables.
        EXPECT_GT(rowsA.size(), 0u);
        EXPECT_EQ(rowsA, b.rows(sql));
    }
    // The first labels of a larger build are the same as those of a smaller one.
    Reader large(largePath());
    const std::string first = std::string("SELECT * FROM ") + kLabels + " WHERE ID <= 2000 ORDER BY ID";
    EXPECT_EQ(a.rows(first), large.rows(first));
}

TEST_F(DemoTest, CredentialsOpenTheDatabase) {
    ASSERT_EQ(settings_->user, "DEMO");
    for (const std::string* secret : {&settings_->password, &settings_->rolePassword}) {
        // Each secret must have at least 20 characters from the 62 ASCII letters and digits.
        // find_first_not_of returns npos only when no other character occurs.
        EXPECT_GE(secret->size(), 20u);
        EXPECT_EQ(secret->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos);
    }
    EXPECT_NE(settings_->password, settings_->rolePassword);

    Reader reader(defaultPath());
    // The user password must be accepted, and the role password must not pass as the user's
    // password, so each secret opens only its own door.
    EXPECT_EQ(Catalog::checkUser(reader.db(), settings_->user, settings_->password), Catalog::PasswordCheck::Right);
    EXPECT_EQ(Catalog::checkUser(reader.db(), settings_->user, settings_->rolePassword),
              Catalog::PasswordCheck::WrongPassword);
    EXPECT_EQ(Catalog::checkRole(reader.db(), "KIRVO_USER", settings_->rolePassword), Catalog::PasswordCheck::Right);
    // Opening a real engine session with the returned credentials must not throw.
    EXPECT_NO_THROW(sql::engine::Session::open(defaultPath(), settings_->user, settings_->password));

    // Another build draws other passwords.
    ScratchFolder folder;
    host::DemoOptions options;
    options.today = kToday;
    // The options and the pinned day match the shared build, yet the passwords must differ, so
    // they cannot come from the options alone.
    const host::DemoSettings other = host::buildDemo(folder.file("other.db"), options);
    EXPECT_NE(other.password, settings_->password);
    EXPECT_NE(other.rolePassword, settings_->rolePassword);
}

// The reports' own statements, run through the engine as the demo user on the pinned day, meet the cases.
TEST_F(DemoTest, ReportStatementsMeetTheCases) {
    std::unique_ptr<sql::engine::Session> session =
        sql::engine::Session::open(defaultPath(), settings_->user, settings_->password);
    testsupport::enableRole(*session, settings_->rolePassword);
    // Shifts the engine's clock so SYSDATE reads 10:00 on the pinned day. 10.0 / 24 is ten hours
    // as a fraction of a day, and the offset is that moment minus the real now. TRUNC(SYSDATE)
    // then equals kToday, which matches the day() numbers of the build.
    session->setClockOffset(kToday + 10.0 / 24 - core::Now());
    // Runs a statement and collects the first column of every row as int64, in cursor order. The
    // number of rows is the size of the vector.
    auto column = [&](const std::string& sql, const sql::engine::Params& params = {}) {
        std::vector<int64_t> values;
        std::unique_ptr<sql::engine::Cursor> cursor = session->execute(sql, params);
        while (cursor->next())
            values.push_back(cursor->value(0).toInt64());
        return values;
    };

    // Only companies 1 and 2 pass the permission function, which matches the two companies the
    // catalog case gives the demo user.
    EXPECT_EQ(
        column("SELECT CODIGO_EMPRESA FROM KIRVO_FIS.EMPRESA WHERE KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 "
               "ORDER BY CODIGO_EMPRESA"),
        (std::vector<int64_t>{1, 2}));

    // The Data Base check of the stock report: refused for every location and for location 2 only.
    const std::string refusal =
        " select 1 existe    \n  from kirvo_pcp.lote_entrada l \n      ,kirvo_mat.almoxarifado a     \n"
        " where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 \n   and l.data_movimentacao_saida is null \n"
        "   and l.data_producao >= sysdate-100 \n   and a.codigo_almoxarifado = l.codigo_almoxarifado \n"
        "   and a.codigo_almoxarifado = decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,:codigo_almoxarifado) \n"
        "   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida ";
    const struct {
        int storage;
        size_t rows;
    } refusals[] = {{0, 1}, {1, 0}, {2, 1}, {4, 0}};
    // With storage 0, the decode turns the last condition into a.codigo_almoxarifado =
    // a.codigo_almoxarifado, so every location is searched and the one refusal case, in location
    // 2, is found. Locations 1 and 4 have no refusal case, and location 2 finds its own.
    for (const auto& r : refusals) {
        SCOPED_TRACE("storage location " + std::to_string(r.storage));
        EXPECT_EQ(column(refusal, {{"codigo_almoxarifado", static_cast<double>(r.storage)}}).size(), r.rows);
    }

    // Days in stock 0 to 9999 around midnight: form A counts both carcasses, form B only the one before it.
    const std::string aroundMidnight =
        "SELECT COUNT(*) FROM KIRVO.V_POSICAO_ETIQUETA V WHERE V.TIPO = 'G' AND V.LIBERADO_ENTRADA = 1 AND "
        "V.LIBERADO_SAIDA = 0 AND V.DATA_PRODUCAO BETWEEN TRUNC(SYSDATE) - 1/1440 AND TRUNC(SYSDATE) + 1/1440 AND ";
    // 1/1440 of a day is one minute, so the window in aroundMidnight holds just the two carcasses
    // at 30 seconds either side of midnight. The range 0 to 9999 lets every production day
    // qualify, so only the way each form computes days decides the counts.
    const sql::engine::Params days = {{"P_DIA_ESTOQUE_INI", 0.0}, {"P_DIA_ESTOQUE_FIM", 9999.0}};
    // Form A: the carcass 30 seconds before midnight truncates to the day before and counts 1 day
    // in stock, and the one 30 seconds after counts 0. Both lie in 0..9999, which gives 2.
    EXPECT_EQ(column(aroundMidnight +
                         "(TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM",
                     days),
              std::vector<int64_t>{2});
    // Form B: the upper bound trunc(sysdate) - 0 is midnight itself, so the carcass 30 seconds
    // after midnight lies above the range and only the earlier one counts, which gives 1.
    EXPECT_EQ(
        column(
            aroundMidnight +
                "V.DATA_PRODUCAO BETWEEN trunc(sysdate) - :P_DIA_ESTOQUE_FIM and trunc(sysdate) - :P_DIA_ESTOQUE_INI",
            days),
        std::vector<int64_t>{1});

    // The base date: shipped and cancelled boxes in stock at T-5 12:00 by the report's Data Base block.
    const std::string atBase =
        "SELECT COUNT(*) FROM KIRVO.V_POSICAO_ETIQUETA V WHERE V.TIPO = 'E' AND V.EXPEDIDO + V.CANCELADO > 0 AND "
        "(((V.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (V.DATA_ETIQUETA <= "
        ":DATA_BASE))";
    // kToday - 5 + 0.5 is noon five days back, the same base the catalog cases use. It is passed
    // as a date value, so the engine compares it with the date columns.
    const sql::engine::Params base = {{"DATA_BASE", core::Variant::date(kToday - 5 + 0.5)}};
    // The catalog cases hold at least one shipped box and one cancelled box that are in stock at
    // the base moment. Both meet this condition, so the count is at least 2. COUNT always returns
    // a row, so front() exists.
    EXPECT_GE(column(atBase, base).front(), 2);
}

TEST_F(DemoTest, RefusesAnExistingFileAndBadSizes) {
    ScratchFolder folder;
    const std::string existing = folder.file("existing.db");
    { std::ofstream(existing) << "not a database"; }
    host::DemoOptions options;
    // A file that already exists is refused with EDatabaseError, whatever its content, and the
    // next lines check that it was left as it was.
    EXPECT_THROW(host::buildDemo(existing, options), core::EDatabaseError);
    std::ifstream kept(existing);
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "not a database");

    // Both a negative and a too-small label count must be refused, with the count named in the
    // message and no file left at the target path. The path is reused in each round because
    // neither round may leave a file.
    for (int labels : {-1, 10}) {
        options.labels = labels;
        const std::string path = folder.file("small.db");
        try {
            host::buildDemo(path, options);
            // Reached only if buildDemo returns without throwing.
            ADD_FAILURE() << labels << " labels were accepted";
        } catch (const core::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(labels)), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
