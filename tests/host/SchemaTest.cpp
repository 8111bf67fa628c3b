// The host schema: every object and column the report statements read exists with an Oracle type, the
// stored routines and the role are in the catalog, and statements written as the reports write them
// (outer joins, DECODE, blocks, staged lists) run on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/schema/HostSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Catalog.h"
#include "tests/support/TestDatabase.h"

namespace {

using sql::engine::Session;
using testsupport::TestDatabase;

// One inventory entry: a table or view, and its column list, which goes into a SELECT as written.
struct TableColumns {
    const char* table;
    const char* columns;  // comma separated
};

// Every column the statements of both reports, their lookups and the host routines read.
const TableColumns kInventory[] = {
    {"DUAL", "DUMMY"},
    {"KIRVO.CLAUSULA_IN", "CHAVE, NUMERO, DATA, CARACTER"},
    {"KIRVO.KIRVO_SESSION", "NAME, C_VALUE, N_VALUE"},
    {"KIRVO.USUARIO_EMPRESA", "USUARIO, CODIGO_EMPRESA"},
    {"KIRVO.V_POSICAO_ETIQUETA",
     "ID, TIPO, TIPO_CLASSIFICACAO, DATA_PRODUCAO, DATA_ETIQUETA, DATA_VALIDADE, DATA_MOVIMENTACAO_SAIDA, CANCELADO, "
     "EXPEDIDO, BLOQUEADO, LIBERADO_ENTRADA, LIBERADO_SAIDA, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO_PRODUTO, "
     "SEQUENCIAL_LINHA, CODIGO_ALMOXARIFADO, ID_CAMARA, ID_ORDEM_VENDA, ID_TIPO_CONSERVACAO, CODIGO_SIF, "
     "ESPECIE_MOVIMENTO, PESO, QUANTIDADE, CODIGO_MATERIAL, ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_NOMENCLATURA_ABATE, "
     "ID_QUALIDADE_CARCACA, ID_ENDERECO_ALMOXARIFADO, NUMERO_CAIXA, ID_PALLET"},
    {"KIRVO.V_POSICAO_ETIQUETA_R200",
     "ID, ID_CAMARA, SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, PESO, QUANTIDADE, "
     "NUMERO_CAIXA, DATA_ABATE, DATA_PRODUCAO, DATA_MOVIMENTO, DATA_ETIQUETA, DATA_VALIDADE, DATA_MOVIMENTACAO_SAIDA, "
     "CODIGO_SIF, SEQUENCIA_ABATE, ID_ORDEM_VENDA, CODIGO_ALMOXARIFADO, ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_PALLET, "
     "ID_TIPO_CONSERVACAO, TIPO, TIPO_CLASSIFICACAO, CANCELADO, EXPEDIDO, BLOQUEADO"},
    {"KIRVO_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"},
    {"KIRVO_FIS.PAIS", "ID_PAIS, CODIGO_PAIS, DESCRICAO"},
    {"KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"KIRVO_FIS.INCONSISTENCIA_PENDENTE", "USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"KIRVO_VEN.LINHA", "SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO"},
    {"KIRVO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, ID_TIPO_CONSERVACAO"},
    {"KIRVO_VEN.PRODUTO_MIX", "ID_PRODUTO_MIX, DESCRICAO"},
    {"KIRVO_VEN.PRODUTO_MIX_ITEM", "ID_PRODUTO_MIX, SEQUENCIAL_PRODUTO"},
    {"KIRVO_VEN.ORDEM_VENDA",
     "ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_CLIENTE, CODIGO_EMPRESA, ID_DESTINO_ABATE, PAIS_DESTINO, "
     "DATA_CRIACAO"},
    {"KIRVO_VEN.TIPO_CONSERVACAO", "ID_TIPO_CONSERVACAO, DESCRICAO"},
    {"KIRVO_VEN.PARAMETROS", "CODIGO_EMPRESA, ALMOXARIFADO_PADRAO"},
    {"KIRVO_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, ATIVO"},
    {"KIRVO_MAT.CAMARA",
     "ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA, ATIVO, POSICAO_CAMARA, TAMANHO_CAMARA, "
     "POSICAO_RUA, TAMANHO_RUA, POSICAO_COLUNA, TAMANHO_COLUNA, POSICAO_NIVEL, TAMANHO_NIVEL, POSICAO_APTO, "
     "TAMANHO_APTO"},
    {"KIRVO_MAT.ENDERECO_ALMOXARIFADO",
     "ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, CODIGO_ALMOXARIFADO, BUSCA, DESCRICAO, ATIVO"},
    {"KIRVO_MAT.ESPECIE", "CODIGO_ESPECIE, DESCRICAO"},
    {"KIRVO_MAT.MATERIAL", "CODIGO_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO"},
    {"KIRVO_MAT.FAMILIA", "CODIGO_FAMILIA, NOME"},
    {"KIRVO_MAT.GRUPO", "CODIGO_GRUPO, CODIGO_FAMILIA, NOME"},
    {"KIRVO_PCP.PARAMETROS", "CODIGO_EMPRESA, IMPRIME_LOTE_ABATE_TESTEIRA"},
    {"KIRVO_PCP.LOTE_ENTRADA",
     "ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO, ID_CAMARA, CODIGO_ALMOXARIFADO, "
     "ID_PALLET, "
     "EXPEDIDO, CANCELADO, DATA_MOVIMENTACAO_SAIDA"},
    {"KIRVO_PCP.QUARTEIO", "ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA"},
    {"KIRVO_PCP.TABELA_PCP", "ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, DATA_PROGRAMACAO, ID_LINHA_PRODUCAO"},
    {"KIRVO_PCP.ITEM_TABELA_PCP",
     "ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, RASTREABILIDADE, SIF, ID_ORDEM_VENDA"},
    {"KIRVO_PCP.LINHA_PRODUCAO", "ID_LINHA_PRODUCAO, DESCRICAO"},
    {"KIRVO_PCP.PALLET", "ID_PALLET, DATA_ABERTURA"},
    {"KIRVO_PCP.PRODUCAO_AUTOMATICA", "ID_LOTE_ENTRADA, ID_PRE_ETIQUETA"},
    {"KIRVO_PCP.PRE_ETIQUETA", "ID_PRE_ETIQUETA, ID_LOTE_SEPARACAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO"},
    {"KIRVO_PCP.LOTE_SEPARACAO", "ID_LOTE_SEPARACAO, DATA_LOTE, SEQUENCIA_LOTE"},
    {"KIRVO_PEC.LOTE_ABATE", "ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, SEQUENCIA, ID_DESTINO_ABATE"},
    {"KIRVO_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA"},
    {"KIRVO_PEC.REGISTRO_ABATE",
     "ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_NOMENCLATURA_ABATE, ID_NOMENCLATURA_ABATE_B, "
     "ID_LINHA_ABATE, ID_LINHA_ABATE_B, PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B"},
    {"KIRVO_PEC.CARCACA_PESAGEM", "ID_CARCACA_PESAGEM, ID_QUALIDADE_CARCACA"},
    {"KIRVO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA, DESCRICAO"},
    {"KIRVO_PEC.NOMENCLATURA_ABATE", "ID_NOMENCLATURA_ABATE, CODIGO_NOMENCLATURA, NOMENCLATURA"},
    {"KIRVO_PEC.DESTINO_ABATE", "ID_DESTINO_ABATE, SIGLA, FORMATACAO_LOTE"},
};

// Codes the statements compare with text (digit texts, box numbers, kinds, descriptions).
const std::set<std::string> kTextColumns = {"DUMMY",
                                            "CARACTER",
                                            "NAME",
                                            "C_VALUE",
                                            "USUARIO",
                                            "TIPO",
                                            "TIPO_CLASSIFICACAO",
                                            "CODIGO_PRODUTO",
                                            "DESCRICAO_PRODUTO",
                                            "ESPECIE_MOVIMENTO",
                                            "NUMERO_CAIXA",
                                            "RAZAO_SOCIAL",
                                            "DESCRICAO",
                                            "ESPECIE",
                                            "DOCUMENTO",
                                            "DESCRICAO_ERRO",
                                            "CODIGO_LINHA",
                                            "NUMERO_REFERENCIA_CLIENTE",
                                            "NOME",
                                            "CODIGO_ESPECIE",
                                            "RASTREABILIDADE",
                                            "NOMENCLATURA",
                                            "SIGLA",
                                            "FORMATACAO_LOTE"};

// Splits on commas and trims each piece, so "A, B" gives {"A", "B"}. When no comma is left, find
// returns npos and substr takes the rest. An empty list yields one empty name, and a trailing
// comma yields an empty last name.
std::vector<std::string> splitColumns(const std::string& list) {
    std::vector<std::string> columns;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        columns.push_back(core::Trim(list.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return columns;
}

// The declared type a column must have: dates DATE, the logo BLOB, codes and texts VARCHAR2, numbers NUMBER.
std::string expectedTypePrefix(const std::string& column) {
    // rfind from position 0 matches only at the start, so this is a prefix test: DATA, DATA_LOTE
    // and DATA_PRODUCAO are all DATE. The date rule is checked first, and a column in none of the
    // sets, such as CHAVE or CODIGO_SIF, must be NUMBER.
    if (column == "DATA" || column.rfind("DATA_", 0) == 0)
        return "DATE";
    if (column == "LOGOTIPO")
        return "BLOB";
    if (kTextColumns.count(column))
        return "VARCHAR2";
    return "NUMBER";
}

// A little stock: company 1 with storage 5 and cold room 70 (structured addresses), product 100 "0101"
// of line "1" with two boxes produced three days ago (one addressed, 20.5 kg; one not, 19.5 kg), made
// from a pre-label of separation lot 3 for the sales order 20 to Germany, the first from a weighed,
// classified carcass of slaughter lot 123; and one released carcass of product 101 "9", line "10".
void fillStock(TestDatabase& db) {
    // now() is a day count with the time as a fraction; the separation lot label dated now reads
    // 170124, so every date below falls around 17 January 2024.
    const double now = TestDatabase::now();
    // Three days back plus 0.25 of a day, which is six hours. This keeps the boxes inside the 0 to
    // 9999 day windows and the 100-day window of the shipped-boxes statement.
    const double produced = now - 3 + 0.25;
    // Company 1 is allowed to the test user, which the company search needs through
    // PERMISSAO_EMPRESA.
    db.addCompany(1, "Frigorífico Modelo");
    db.allowCompany(1);
    // Line codes are text: "1" sorts before "10", which sets the order of the stock by line
    // groups, and TO_NUMBER("10") matches CHAVE 10 in the line lookup.
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 1}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "Bovinos"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 2}, {"CODIGO_LINHA", "10"}, {"DESCRICAO", "Carcaças"}});
    db.insert("KIRVO_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "Congelado"}});
    // The product lookup binds codigo_produto as 101.0 and expects Picanha, so the text "0101"
    // matches it as a number; "9" does not.
    db.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100},
                                    {"CODIGO_PRODUTO", "0101"},
                                    {"DESCRICAO", "Picanha"},
                                    {"SEQUENCIAL_LINHA", 1},
                                    {"ID_TIPO_CONSERVACAO", 1}});
    db.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101},
                                    {"CODIGO_PRODUTO", "9"},
                                    {"DESCRICAO", "Carcaça"},
                                    {"SEQUENCIAL_LINHA", 2},
                                    {"ID_TIPO_CONSERVACAO", 1}});
    // Mix 1 holds product 100 only. Binding ID_PRODUTO_MIX 0 makes DECODE compare each mix with
    // itself, which gives the single row 100.
    db.insert("KIRVO_VEN.PRODUTO_MIX", {{"ID_PRODUTO_MIX", 1}, {"DESCRICAO", "Churrasco"}});
    db.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 1}, {"SEQUENCIAL_PRODUTO", 100}});
    // These two parameter rows of company 1, default storage 5 and the lot panel flag 1, are the
    // values the two parameter statements return.
    db.insert("KIRVO_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ALMOXARIFADO_PADRAO", 5}});
    db.insert("KIRVO_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_LOTE_ABATE_TESTEIRA", 1}});
    db.insert("KIRVO_MAT.ALMOXARIFADO",
              {{"CODIGO_ALMOXARIFADO", 5}, {"CODIGO_EMPRESA", 1}, {"NOME", "Central"}, {"ATIVO", 1}});
    // Room 7 (code 70) has street position 1 and size 2, and column position 3 and size 2. In
    // address "r1c2", SUBSTR(UPPER(...), 1, 2) is "R1", which equals TRIM(UPPER(" R1 ")) in the
    // room totals statement. Because a position and size pair is filled, the room address
    // structure statement returns 7.
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 7},
                                   {"CODIGO_CAMARA", 70},
                                   {"NUMERO_CAMARA", 3},
                                   {"DESCRICAO", "Câmara Fria"},
                                   {"NAO_DISPONIVEL_VENDA", 0},
                                   {"ATIVO", 1},
                                   {"POSICAO_RUA", 1},
                                   {"TAMANHO_RUA", 2},
                                   {"POSICAO_COLUNA", 3},
                                   {"TAMANHO_COLUNA", 2}});
    // Address 11 in room 7 and storage 5 has search code 123, which the address lookup finds with
    // room 70 and storage 5.
    db.insert("KIRVO_MAT.ENDERECO_ALMOXARIFADO", {{"ID_ENDERECO_ALMOXARIFADO", 11},
                                                  {"ID_CAMARA", 7},
                                                  {"CODIGO_ALMOXARIFADO", 5},
                                                  {"BUSCA", 123},
                                                  {"DESCRICAO", "r1c2"},
                                                  {"ATIVO", 1}});
    // PRD is the only movement kind and the first value of the movement kinds statement.
    db.insert("KIRVO_MAT.ESPECIE", {{"CODIGO_ESPECIE", "PRD"}, {"DESCRICAO", "Produção"}});
    db.insert("KIRVO_MAT.FAMILIA", {{"CODIGO_FAMILIA", 1}, {"NOME", "Cortes"}});
    db.insert("KIRVO_MAT.GRUPO", {{"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 2}, {"NOME", "Traseiro"}});
    db.insert("KIRVO_MAT.MATERIAL", {{"CODIGO_MATERIAL", 3}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 2}});
    // Country 40 has code 55, the number bound as P_DESTINO and as CODIGO_PAIS.
    db.insert("KIRVO_FIS.PAIS", {{"ID_PAIS", 40}, {"CODIGO_PAIS", 55}, {"DESCRICAO", "Alemanha"}});
    // Destination 30, with initials UE, carries the lot format used by the separation lot label.
    db.insert("KIRVO_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 30},
                                          {"DESCRICAO", "Europa"},
                                          {"SIGLA", "UE"},
                                          {"FORMATACAO_LOTE", "LS DDMMAA-PRODUTO-SEQ"}});
    // Sales order 20 goes to country 40 under destination 30; its reference REF-20 is what the
    // contract reference statement shows first.
    db.insert("KIRVO_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 20},
                                        {"DESCRICAO", "Contrato Europa"},
                                        {"NUMERO_REFERENCIA_CLIENTE", "REF-20"},
                                        {"CODIGO_EMPRESA", 1},
                                        {"ID_DESTINO_ABATE", 30},
                                        {"PAIS_DESTINO", 40},
                                        {"DATA_CRIACAO", core::Variant(now - 30)}});
    db.insert("KIRVO_PCP.LINHA_PRODUCAO", {{"ID_LINHA_PRODUCAO", 60}, {"DESCRICAO", "Desossa 1"}});
    db.insert("KIRVO_PCP.TABELA_PCP", {{"ID_TABELA_PCP", 50},
                                       {"CODIGO_EMPRESA", 1},
                                       {"DESCRICAO", "OP 50"},
                                       {"DATA_PROGRAMACAO", core::Variant(now - 4)},
                                       {"ID_LINHA_PRODUCAO", 60}});
    db.insert("KIRVO_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", 51},
                                            {"ID_TABELA_PCP", 50},
                                            {"SEQUENCIAL_PRODUTO", 100},
                                            {"CODIGO_EMPRESA", 1},
                                            {"RASTREABILIDADE", "240117012345"},
                                            {"SIF", 0},
                                            {"ID_ORDEM_VENDA", 20}});
    // Both boxes are on pallet 500, the ID_PALLET bound for the label search.
    db.insert("KIRVO_PCP.PALLET", {{"ID_PALLET", 500}, {"DATA_ABERTURA", core::Variant(now - 3)}});
    // Separation lot 200 is dated now with sequence 3, so with the destination's format and
    // product "0101" its label is "LS 170124-0101-003".
    db.insert("KIRVO_PCP.LOTE_SEPARACAO",
              {{"ID_LOTE_SEPARACAO", 200}, {"DATA_LOTE", core::Variant(now)}, {"SEQUENCIA_LOTE", 3}});
    // Pre-label 300 (lot 200, production order 50, product 100) is reached from box 1000 through
    // PRODUCAO_AUTOMATICA below.
    db.insert(
        "KIRVO_PCP.PRE_ETIQUETA",
        {{"ID_PRE_ETIQUETA", 300}, {"ID_LOTE_SEPARACAO", 200}, {"ID_TABELA_PCP", 50}, {"SEQUENCIAL_PRODUTO", 100}});
    // Cattle purchase order 85 of company 1 owns slaughter lot 80, number 123, the one row of the
    // slaughter lots statement.
    db.insert("KIRVO_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 85}, {"CODIGO_EMPRESA", 1}});
    db.insert("KIRVO_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", 80},
                                       {"ID_ORDEM_COMPRA_GADO", 85},
                                       {"NUMERO_LOTE", 123},
                                       {"DATA", core::Variant(now - 4)},
                                       {"SEQUENCIA", 1},
                                       {"ID_DESTINO_ABATE", 30}});
    db.insert("KIRVO_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 96}, {"DESCRICAO", "Boa"}});
    db.insert("KIRVO_PEC.NOMENCLATURA_ABATE",
              {{"ID_NOMENCLATURA_ABATE", 95}, {"CODIGO_NOMENCLATURA", 12}, {"NOMENCLATURA", "Dianteiro"}});
    db.insert("KIRVO_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", 90}, {"ID_QUALIDADE_CARCACA", 96}});
    // Slaughter record 70 of lot 80 points to weighed carcass 90 (quality 96, "Boa") and
    // nomenclature 95 ("Dianteiro"). It has no PROCEDENCIA_FINAL, so the traceability master falls
    // back to the lot's destination 30 and shows UE.
    db.insert("KIRVO_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", 70},
                                           {"ID_LOTE_ABATE", 80},
                                           {"ID_CARCACA_PESAGEM", 90},
                                           {"ID_NOMENCLATURA_ABATE", 95},
                                           {"ID_LINHA_ABATE", 1}});

    // One box: its id, its box number as text, its weight in kg and whether it has a room and an
    // address.
    struct Box {
        int id;
        const char* number;
        double weight;
        bool addressed;
    };
    // Box 1000, 20.5 kg, is in room 7 at address 11; box 1001, 19.5 kg, has neither. Statements
    // that require a room or an address, such as the label search, the room totals and the
    // traceability boxes, return only box 1000.
    for (const Box& box : {Box{1000, "000001", 20.5, true}, Box{1001, "000002", 19.5, false}}) {
        // NULL, not 0, marks a box with no room or address, so the outer joins and the NVL(..., 0)
        // tests in the statements apply.
        const core::Variant room = box.addressed ? core::Variant(7) : core::Variant::null();
        const core::Variant address = box.addressed ? core::Variant(11) : core::Variant::null();
        db.insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", box.id},
                                             {"NUMERO_CAIXA", box.number},
                                             {"SEQUENCIAL_PRODUTO", 100},
                                             {"PESO", box.weight},
                                             {"QUANTIDADE", 4},
                                             {"DATA_PRODUCAO", produced},
                                             {"DATA_ETIQUETA", produced},
                                             {"DATA_VALIDADE", core::Variant(produced + 90)},
                                             {"CODIGO_ALMOXARIFADO", 5},
                                             {"ID_CAMARA", room},
                                             {"ID_ENDERECO_ALMOXARIFADO", address},
                                             {"ID_PALLET", 500},
                                             {"ID_TABELA_PCP", 50},
                                             {"ID_ITEM_TABELA_PCP", 51}});
        // Both boxes enter the position view as kind E, class CSO, SIF 1234 (the staged list) and
        // sales order 20, under the same ids as their LOTE_ENTRADA rows.
        db.insert("KIRVO.V_POSICAO_ETIQUETA", {{"ID", box.id},
                                               {"TIPO", "E"},
                                               {"TIPO_CLASSIFICACAO", "CSO"},
                                               {"DATA_PRODUCAO", produced},
                                               {"DATA_ETIQUETA", produced},
                                               {"DATA_VALIDADE", core::Variant(produced + 90)},
                                               {"CODIGO_PRODUTO", "0101"},
                                               {"SEQUENCIAL_PRODUTO", 100},
                                               {"DESCRICAO_PRODUTO", "Picanha"},
                                               {"SEQUENCIAL_LINHA", 1},
                                               {"CODIGO_ALMOXARIFADO", 5},
                                               {"ID_CAMARA", room},
                                               {"ID_ORDEM_VENDA", 20},
                                               {"ID_TIPO_CONSERVACAO", 1},
                                               {"CODIGO_SIF", 1234},
                                               {"ESPECIE_MOVIMENTO", "PRD"},
                                               {"PESO", box.weight},
                                               {"QUANTIDADE", 4},
                                               {"CODIGO_MATERIAL", 3},
                                               {"ID_ITEM_TABELA_PCP", 51},
                                               {"ID_TABELA_PCP", 50},
                                               {"ID_ENDERECO_ALMOXARIFADO", address},
                                               {"NUMERO_CAIXA", box.number},
                                               {"ID_PALLET", 500}});
        // The R200 view gets the same boxes with slaughter sequence 17 and a movement date, which
        // the traceability master truncates.
        db.insert("KIRVO.V_POSICAO_ETIQUETA_R200", {{"ID", box.id},
                                                    {"TIPO", "E"},
                                                    {"TIPO_CLASSIFICACAO", "CSO"},
                                                    {"ID_CAMARA", room},
                                                    {"SEQUENCIAL_LINHA", 1},
                                                    {"SEQUENCIAL_PRODUTO", 100},
                                                    {"CODIGO_PRODUTO", "0101"},
                                                    {"DESCRICAO_PRODUTO", "Picanha"},
                                                    {"PESO", box.weight},
                                                    {"QUANTIDADE", 4},
                                                    {"NUMERO_CAIXA", box.number},
                                                    {"DATA_ABATE", core::Variant(now - 4)},
                                                    {"DATA_PRODUCAO", produced},
                                                    {"DATA_MOVIMENTO", produced},
                                                    {"DATA_ETIQUETA", produced},
                                                    {"DATA_VALIDADE", core::Variant(produced + 90)},
                                                    {"CODIGO_SIF", 1234},
                                                    {"SEQUENCIA_ABATE", 17},
                                                    {"ID_ORDEM_VENDA", 20},
                                                    {"CODIGO_ALMOXARIFADO", 5},
                                                    {"ID_ITEM_TABELA_PCP", 51},
                                                    {"ID_TABELA_PCP", 50},
                                                    {"ID_PALLET", 500},
                                                    {"ID_TIPO_CONSERVACAO", 1}});
    }
    // Only box 1000 is quartered, as band 1 of slaughter record 70. Box 1001 has no QUARTEIO row,
    // so the nomenclature statement gives it "Não Identificada" and the carcass class statement
    // drops it.
    db.insert("KIRVO_PCP.QUARTEIO",
              {{"ID_QUARTEIO", 1}, {"ID_LOTE_ENTRADA", 1000}, {"ID_REGISTRO_ABATE", 70}, {"BANDA", 1}});
    // Links box 1000 to pre-label 300, the path the separation lot label statement follows.
    db.insert("KIRVO_PCP.PRODUCAO_AUTOMATICA",
              {{"ID_PRODUCAO_AUTOMATICA", 400}, {"ID_LOTE_ENTRADA", 1000}, {"ID_PRE_ETIQUETA", 300}});
    db.insert("KIRVO.V_POSICAO_ETIQUETA", {{"ID", 5000},
                                           {"TIPO", "G"},
                                           {"DATA_PRODUCAO", core::Variant(now - 1)},
                                           {"DATA_ETIQUETA", core::Variant(now - 1)},
                                           {"LIBERADO_ENTRADA", 1},
                                           {"LIBERADO_SAIDA", 0},
                                           {"CODIGO_PRODUTO", "9"},
                                           {"SEQUENCIAL_PRODUTO", 101},
                                           {"DESCRICAO_PRODUTO", "Carcaça"},
                                           {"SEQUENCIAL_LINHA", 2},
                                           {"CODIGO_ALMOXARIFADO", 5},
                                           {"CODIGO_SIF", 1234},
                                           {"PESO", 250.0},
                                           {"QUANTIDADE", 1},
                                           {"ID_QUALIDADE_CARCACA", 96},
                                           {"ID_NOMENCLATURA_ABATE", 95}});
}

// One statement to run, with its expected row count and first value; firstValue is checked only
// when rows is above zero.
struct ReportStatement {
    const char* name;
    const char* sql;
    int rows;                // rows returned
    const char* firstValue;  // first column of the first row, as text
};

// Statements as the reports and their lookups write them (shortened to the parts that touch the schema).
const ReportStatement kReportStatements[] = {
    {"company name", "select RAZAO_SOCIAL NOME from KIRVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", 1,
     "Frigorífico Modelo"},
    {"company search",
     "select codigo_empresa, razao_social from kirvo_fis.empresa where kirvo.permissao_empresa(empresa.codigo_empresa) "
     "= 1",
     1, "1"},
    {"session hand-over", "select * from kirvo.kirvo_session where name like '*BDE*%' order by n_value", 0, ""},
    {"staged SIF list", "SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2", 1, "1234"},
    {"inconsistencies",
     "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from kirvo_fis.inconsistencia_contabilizacao "
     "i\norder by i.data,\n         i.especie",
     0, ""},
    {"lot panel parameter",
     "select imprime_lote_abate_testeira\n  from kirvo_pcp.parametros p\n where p.codigo_empresa = :codigo_empresa", 1,
     "1"},
    {"default storage",
     " SELECT p.almoxarifado_padrao \n   FROM kirvo_ven.parametros p \n  WHERE p.codigo_empresa = :codigo_empresa ", 1,
     "5"},
    {"mix items",
     "SELECT SEQUENCIAL_PRODUTO \n  FROM KIRVO_VEN.PRODUTO_MIX_ITEM \n WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, "
     "0, ID_PRODUTO_MIX, :ID_PRODUTO_MIX)",
     1, "100"},
    {"product lookup",
     " Select p.descricao from kirvo_ven.produto p , kirvo_ven.linha l \n"
     "   where l.codigo_linha  = decode(:codigo_linha,0,codigo_linha,:codigo_linha) \n"
     "     and p.id_tipo_conservacao = decode(:id_tipo_conservacao,0,id_tipo_conservacao,:id_tipo_conservacao) \n"
     "     and p.codigo_produto  = :codigo_produto  and l.sequencial_linha = p.sequencial_linha ",
     1, "Picanha"},
    {"storage address lookup",
     "select e.busca\n ,    e.descricao\n ,    e.id_endereco_almoxarifado\n from kirvo_mat.camara c\n"
     "inner join  kirvo_mat.endereco_almoxarifado e\n        on c.id_camara = e.id_camara\n"
     "where c.codigo_camara       = decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara)\n"
     "  and e.codigo_almoxarifado = decode(nvl(:codigo_almoxarifado,0),0,e.codigo_almoxarifado,:codigo_almoxarifado)\n"
     "  and e.busca               = :codigo_endereco",
     1, "123"},
    {"room address structure",
     "select id_camara\n  from kirvo_mat.camara\n where ((posicao_camara is not null and tamanho_camara is not "
     "null)or\n"
     "        (posicao_rua    is not null and tamanho_rua    is not null)or\n"
     "        (posicao_coluna is not null and tamanho_coluna is not null)or\n"
     "        (posicao_nivel  is not null and tamanho_nivel  is not null)or\n"
     "        (posicao_apto   is not null and tamanho_apto   is not null)\n       )\n   and codigo_camara = "
     ":codigo_camara",
     1, "7"},
    {"slaughter lots",
     "select lo.numero_lote, lo.data, lo.sequencia from kirvo_pec.lote_abate lo, kirvo_pec.ordem_compra_gado oc "
     "where lo.id_ordem_compra_gado = oc.id_ordem_compra_gado and oc.codigo_empresa = :codigo_empresa order by lo.data "
     "desc",
     1, "123"},
    {"movement kinds", "SELECT E.CODIGO_ESPECIE, E.DESCRICAO FROM KIRVO_MAT.ESPECIE E ORDER BY E.CODIGO_ESPECIE", 1,
     "PRD"},
    {"shipped boxes without exit date",
     " select 1 existe    \n  from kirvo_pcp.lote_entrada l \n      ,kirvo_mat.almoxarifado a     \n"
     " where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 \n   and l.data_movimentacao_saida is null \n"
     "   and l.data_producao >= sysdate-100 \n   and a.codigo_almoxarifado = l.codigo_almoxarifado \n"
     "   and a.codigo_almoxarifado = decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,:codigo_almoxarifado) \n"
     "   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida ",
     0, ""},
    {"stock by line",
     "SELECT TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA, COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END,\n"
     "       SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END, COUNT(NVL(PESO,0)) CAIXAS,\n"
     "       SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA,\n"
     "       (SELECT '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') - ' || RAZAO_SOCIAL FROM KIRVO_FIS.EMPRESA WHERE "
     "CODIGO_EMPRESA = :P_CODIGO_EMPRESA\n"
     "        UNION ALL SELECT '(0) - Todas ' FROM DUAL WHERE :P_CODIGO_EMPRESA = 0) P_EMPRESA, USER USUARIO\n"
     "  FROM (SELECT /*PRG#8303*/ V.ID, V.ID_CAMARA, V.SEQUENCIAL_LINHA, LI.CODIGO_LINHA, V.PESO\n"
     "          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA, KIRVO_VEN.LINHA LI\n"
     "         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND V.ID_CAMARA = CA.ID_CAMARA(+)\n"
     "           AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA AND V.TIPO = 'E'\n"
     "           AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM\n"
     "           AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) "
     "OR (:FILTRA_SIF = 0))\n"
     "           AND A.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND NVL(CA.NAO_DISPONIVEL_VENDA,0) = 0\n"
     "        UNION ALL\n"
     "        SELECT /*PRG#8303*/ V.ID, V.ID_CAMARA, V.SEQUENCIAL_LINHA, LI.CODIGO_LINHA, V.PESO\n"
     "          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA, KIRVO_VEN.LINHA LI\n"
     "         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND V.ID_CAMARA = CA.ID_CAMARA(+)\n"
     "           AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA AND V.TIPO = 'G'\n"
     "           AND V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)\n"
     "           AND V.DATA_PRODUCAO BETWEEN trunc(sysdate) - :P_DIA_ESTOQUE_FIM and trunc(sysdate) - "
     ":P_DIA_ESTOQUE_INI) TM\n"
     " GROUP BY TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA\n ORDER BY TM.CODIGO_LINHA",
     2, "1"},
    {"separation lot label",
     "SELECT KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
     "D.FORMATACAO_LOTE  ) ETIQUETA_LOTE,\n"
     "       TO_NUMBER(KIRVO.SO_NUMERO(V.CODIGO_PRODUTO)) N_CODIGO_PRODUTO\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_PCP.PRODUCAO_AUTOMATICA PA, KIRVO_PCP.PRE_ETIQUETA T, "
     "KIRVO_PCP.LOTE_SEPARACAO S,\n"
     "       KIRVO_PCP.ITEM_TABELA_PCP IT, KIRVO_VEN.ORDEM_VENDA OV, KIRVO_PEC.DESTINO_ABATE D\n"
     " WHERE PA.ID_LOTE_ENTRADA = V.ID AND T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND V.SEQUENCIAL_PRODUTO = "
     "T.SEQUENCIAL_PRODUTO\n"
     "   AND T.ID_LOTE_SEPARACAO = S.ID_LOTE_SEPARACAO AND T.ID_TABELA_PCP = IT.ID_TABELA_PCP\n"
     "   AND IT.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND IT.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA\n"
     "   AND OV.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE",
     1, "LS 170124-0101-003"},
    {"traceability code",
     "SELECT KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) "
     "RASTREABILIDADE\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_PCP.ITEM_TABELA_PCP I\n"
     " WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO (+) AND V.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP (+)\n"
     "   AND V.TIPO = 'E' AND V.ID = 1000",
     1, "240.117.012.345"},
    {"contract reference",
     "SELECT DECODE(V.ID_ORDEM_VENDA, 0, ' ', TRIM(RPAD(KIRVO_PCP.NUMERO_REFERENCIA_CLIENTE(V.ID_ORDEM_VENDA),10))) "
     "ORDEM_VENDA_NUMERO,\n"
     "       SUBSTR(DECODE(O.ID_ORDEM_VENDA, 0, ' SEM CONTRATO', O.DESCRICAO), 1, 34) ORDEM_VENDA\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_VEN.ORDEM_VENDA O\n"
     " WHERE V.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA (+) AND V.TIPO = 'E'",
     2, "REF-20"},
    {"carcass class of band-1 boxes",
     "SELECT QC.DESCRICAO DESC_CLASSIFICACAO\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_PCP.QUARTEIO Q, KIRVO_PEC.REGISTRO_ABATE R, KIRVO_PEC.CARCACA_PESAGEM "
     "CP,\n"
     "       KIRVO_PEC.QUALIDADE_CARCACA QC\n"
     " WHERE V.ID = Q.ID_LOTE_ENTRADA (+) AND nvl(q.banda,1) = 1 AND Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE (+)\n"
     "   AND CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM AND CP.ID_QUALIDADE_CARCACA = QC.ID_QUALIDADE_CARCACA\n"
     "   AND V.TIPO = 'E' AND V.TIPO_CLASSIFICACAO = 'CSO'",
     1, "Boa"},
    {"nomenclature of boxes",
     "SELECT DECODE(NVL(Q.BANDA,1), 1, NVL(NA_A.NOMENCLATURA,'Não Identificada'), NVL(NA_B.NOMENCLATURA,'Não "
     "Identificada')) NOMENCLATURA\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_PCP.QUARTEIO Q, KIRVO_PEC.REGISTRO_ABATE R,\n"
     "       KIRVO_PEC.NOMENCLATURA_ABATE NA_A, KIRVO_PEC.NOMENCLATURA_ABATE NA_B\n"
     " WHERE Q.ID_LOTE_ENTRADA (+) = V.ID AND R.ID_REGISTRO_ABATE (+) = Q.ID_REGISTRO_ABATE\n"
     "   AND NA_A.ID_NOMENCLATURA_ABATE(+) = R.ID_NOMENCLATURA_ABATE\n"
     "   AND NA_B.ID_NOMENCLATURA_ABATE(+) = NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE)\n"
     "   AND V.TIPO = 'E' ORDER BY V.ID",
     2, "Dianteiro"},
    {"family and group",
     "SELECT F.NOME NOME_FAMILIA, G.NOME NOME_GRUPO FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.MATERIAL M, "
     "KIRVO_MAT.FAMILIA F, KIRVO_MAT.GRUPO G\n"
     " WHERE M.CODIGO_MATERIAL = V.CODIGO_MATERIAL AND F.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
     "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_FAMILIA = F.CODIGO_FAMILIA",
     2, "Cortes"},
    {"room and address totals",
     "SELECT TMP.DESCRICAO_CAMARA, SUM(TMP.PESO) OVER (PARTITION BY TMP.ID_CAMARA) TOTAL_PESO_CAMARA,\n"
     "       SUM(TMP.PESO) OVER () TOTAL_GERAL_PESO\n"
     "  FROM (SELECT V.ID_CAMARA, NVL(C.DESCRICAO, 'Sem Câmara') DESCRICAO_CAMARA, DECODE(C.CODIGO_CAMARA,'',0,1) "
     "ORDEM_CAMARA,\n"
     "               E.BUSCA CODIGO_ENDERECO, NVL(V.ID_PALLET,0) ID_PALLET, V.PESO\n"
     "          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.CAMARA C, KIRVO_MAT.ENDERECO_ALMOXARIFADO E\n"
     "         WHERE V.ID_CAMARA = C.ID_CAMARA (+) AND E.ID_ENDERECO_ALMOXARIFADO(+) = V.ID_ENDERECO_ALMOXARIFADO\n"
     "           AND V.TIPO = 'E'\n"
     "           AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_RUA,C.TAMANHO_RUA)) = "
     "TRIM(UPPER(:P_PESQUISA_CAMARA_RUA))) TMP\n"
     " ORDER BY TMP.ORDEM_CAMARA",
     1, "Câmara Fria"},
    {"traceability master",
     "SELECT NVL((SELECT MAX(DA.SIGLA) FROM KIRVO_PCP.LOTE_ENTRADA LE, KIRVO_PCP.QUARTEIO Q, KIRVO_PEC.REGISTRO_ABATE "
     "RA,\n"
     "                   KIRVO_PEC.LOTE_ABATE LA, KIRVO_PEC.DESTINO_ABATE DA\n"
     "             WHERE LE.NUMERO_CAIXA = V.NUMERO_CAIXA AND Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
     "               AND RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE AND LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
     "               AND DA.ID_DESTINO_ABATE = DECODE(Q.BANDA, 1, NVL(RA.PROCEDENCIA_FINAL, LA.ID_DESTINO_ABATE),\n"
     "                                     NVL(NVL(RA.PROCEDENCIA_FINAL_B, RA.PROCEDENCIA_FINAL), "
     "LA.ID_DESTINO_ABATE))),\n"
     "           'M.I.') HABILITACAO,\n"
     "       PAIS.CODIGO_PAIS || ' ' || NVL(PAIS.DESCRICAO, 'Mercado Interno') DESCRICAO_PAIS,\n"
     "       TRUNC(V.DATA_MOVIMENTO) DATA_ETIQUETA, V.SEQUENCIA_ABATE, I.SIF\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA_R200 V, KIRVO_VEN.ORDEM_VENDA O, KIRVO_FIS.PAIS PAIS, KIRVO_MAT.ALMOXARIFADO A,\n"
     "       KIRVO_PCP.ITEM_TABELA_PCP I, KIRVO_VEN.LINHA LI, KIRVO_MAT.CAMARA CA\n"
     " WHERE V.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA (+) AND O.PAIS_DESTINO = PAIS.ID_PAIS (+)\n"
     "   AND V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO (+) AND V.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP (+)\n"
     "   AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA AND V.ID_CAMARA = CA.ID_CAMARA (+)\n"
     "   AND V.TIPO = 'E' AND V.CANCELADO = 0 AND V.EXPEDIDO = 0 AND V.BLOQUEADO = 0\n"
     " ORDER BY V.ID",
     2, "UE"},
    {"traceability boxes",
     "SELECT TMP.* FROM (SELECT V.PESO, V.NUMERO_CAIXA, V.DATA_PRODUCAO, USER USUARIO, V.SEQUENCIA_ABATE\n"
     "  FROM KIRVO.V_POSICAO_ETIQUETA_R200 V, KIRVO_VEN.ORDEM_VENDA OV, KIRVO_FIS.PAIS PAIS, KIRVO_MAT.ALMOXARIFADO "
     "A,\n"
     "       KIRVO_PCP.TABELA_PCP TP, KIRVO_PCP.ITEM_TABELA_PCP I, KIRVO_MAT.CAMARA CA\n"
     " WHERE V.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA (+) AND OV.PAIS_DESTINO = PAIS.ID_PAIS (+)\n"
     "   AND V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND V.ID_TABELA_PCP = TP.ID_TABELA_PCP (+)\n"
     "   AND TP.ID_TABELA_PCP = I.ID_TABELA_PCP (+) AND V.ID_CAMARA = CA.ID_CAMARA (+)\n"
     "   AND V.SEQUENCIAL_PRODUTO = NVL(I.SEQUENCIAL_PRODUTO, V.SEQUENCIAL_PRODUTO)\n"
     "   AND V.ID_CAMARA IS NOT NULL AND I.RASTREABILIDADE = :P_RASTREABILIDADE\n"
     "   AND PAIS.CODIGO_PAIS = :P_DESTINO) TMP ORDER BY TMP.DATA_PRODUCAO",
     1, "20,5"},
    {"label search",
     "SELECT LE.NUMERO_CAIXA, PR.DESCRICAO, LE.PESO, LE.DATA_PRODUCAO\n"
     "  FROM KIRVO_PCP.LOTE_ENTRADA LE, KIRVO_VEN.PRODUTO PR, KIRVO_MAT.CAMARA C, KIRVO_VEN.LINHA L\n"
     " WHERE LE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND LE.ID_CAMARA = C.ID_CAMARA(+) AND PR.SEQUENCIAL_LINHA = "
     "L.SEQUENCIAL_LINHA\n"
     "   AND LE.DATA_PRODUCAO >= (SYSDATE - :DIAS_ESTOQUE_FINAL) AND NVL(TO_NUMBER(L.CODIGO_LINHA), 0) = "
     ":CODIGO_LINHA\n"
     "   AND NVL(C.CODIGO_CAMARA, 0) = :CODIGO_CAMARA AND NVL(LE.ID_PALLET, 0) = :ID_PALLET\n"
     " ORDER BY LE.DATA_PRODUCAO DESC",
     1, "000001"},
    {"sales orders to a country",
     "SELECT OV.ID_ORDEM_VENDA, OV.DESCRICAO FROM KIRVO_VEN.ORDEM_VENDA OV, KIRVO_FIS.PAIS P\n"
     " WHERE OV.PAIS_DESTINO = P.ID_PAIS AND P.CODIGO_PAIS = DECODE(:CODIGO_PAIS, 0, P.CODIGO_PAIS, :CODIGO_PAIS)\n"
     "   AND OV.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, OV.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
     " ORDER BY OV.DATA_CRIACAO DESC",
     1, "20"},
    {"production orders",
     "SELECT TP.ID_TABELA_PCP, TP.DESCRICAO, TP.DATA_PROGRAMACAO, LP.DESCRICAO FROM KIRVO_PCP.TABELA_PCP TP, "
     "KIRVO_PCP.LINHA_PRODUCAO LP\n"
     " WHERE TP.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO AND TP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, "
     "TP.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
     " ORDER BY TP.DATA_PROGRAMACAO DESC",
     1, "50"},
    {"line lookup",
     "SELECT DESCRICAO, SEQUENCIAL_LINHA SEQUENCIAL FROM KIRVO_VEN.LINHA WHERE TO_NUMBER(CODIGO_LINHA) = :CHAVE", 1,
     "Carcaças"},
};

// Each report statement runs on a user's session over the stock from fillStock, with one shared
// parameter set. A statement that throws is recorded as a failure, and the loop goes on to the
// next one.
TEST(HostSchema, ReportStatementsRunOnTheSchema) {
    TestDatabase db;
    fillStock(db);
    auto session = db.connect();
    // CLAUSULA_IN rows are seen only by the session that wrote them, so the SIF list (1234 under
    // key 2) is staged on the same session the statements use; the text "1234" goes into the
    // NUMERO column.
    session->execute("INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                     {{"CHAVE", 2}, {"DADOS", "1234"}});
    // Numbers are bound as doubles. The 0 to 9999 day bounds take in every stock date, FILTRA_SIF
    // 1 applies the staged list, codigo_camara 70, codigo_almoxarifado 5 and codigo_endereco 123
    // select address 11, and CHAVE 10 selects line "10", Carcaças.
    const sql::engine::Params params = {{"empresa", 1.0},
                                        {"codigo_empresa", 1.0},
                                        {"ID_PRODUTO_MIX", 0.0},
                                        {"codigo_linha", "1"},
                                        {"id_tipo_conservacao", 0.0},
                                        {"codigo_produto", 101.0},
                                        {"codigo_camara", 70.0},
                                        {"codigo_almoxarifado", 5.0},
                                        {"codigo_endereco", 123.0},
                                        {"P_CODIGO_EMPRESA", 1.0},
                                        {"P_DIA_ESTOQUE_INI", 0.0},
                                        {"P_DIA_ESTOQUE_FIM", 9999.0},
                                        {"FILTRA_SIF", 1.0},
                                        {"FILTRA_DATA_BASE", 0.0},
                                        {"P_PESQUISA_CAMARA_RUA", " R1 "},
                                        {"P_RASTREABILIDADE", "240117012345"},
                                        {"P_DESTINO", 55.0},
                                        {"DIAS_ESTOQUE_FINAL", 9999.0},
                                        {"ID_PALLET", 500.0},
                                        {"CODIGO_PAIS", 55.0},
                                        {"CHAVE", 10.0}};
    for (const ReportStatement& statement : kReportStatements) {
        SCOPED_TRACE(statement.name);
        sql::engine::Params used = params;
        // Only this statement compares the bound value with NVL(TO_NUMBER(L.CODIGO_LINHA), 0), so
        // it alone gets a numeric CODIGO_LINHA, placed ahead of the text codigo_linha that the
        // others use.
        if (std::string(statement.name) == "label search")
            used.insert(used.begin(), {"CODIGO_LINHA", 1.0});  // a number there
        std::unique_ptr<sql::engine::Cursor> cursor;
        try {
            cursor = session->execute(statement.sql, used);
        } catch (const core::Exception& e) {
            ADD_FAILURE() << e.message();
            // Skips the row checks, which would otherwise read from a null cursor.
            continue;
        }
        int rows = 0;
        std::string first;
        // Every row is read to count it; only the first row's column 0 is kept, as text.
        while (cursor->next()) {
            if (rows++ == 0)
                first = cursor->value(0).toString();
        }
        // For example, stock by line gives 2 groups with line "1" first, contract reference gives
        // 2 rows with REF-20 first, and traceability boxes gives box 1000 alone, whose 20.5 kg
        // reads as "20,5".
        EXPECT_EQ(rows, statement.rows);
        if (statement.rows > 0) {
            EXPECT_EQ(first, statement.firstValue);
        }
    }
}

// For each inventory entry, a SELECT of exactly the listed columns with WHERE 1 = 0 must compile,
// return nothing and report for each column a declared type that starts with the expected prefix.
TEST(HostSchema, EveryColumnTheStatementsReadExistsWithAnOracleType) {
    TestDatabase db;
    for (const TableColumns& entry : kInventory) {
        SCOPED_TRACE(entry.table);
        const std::vector<std::string> columns = splitColumns(entry.columns);
        std::unique_ptr<sql::engine::Cursor> cursor;
        // ASSERT_ ends the whole test at the first missing table or column, and the trace names
        // the table.
        ASSERT_NO_THROW(cursor = db.owner().execute(std::string("SELECT ") + entry.columns + " FROM " + entry.table +
                                                    " WHERE 1 = 0"));
        // The column count must match the list, so column c of the cursor maps to columns[c].
        ASSERT_EQ(cursor->columnCount(), static_cast<int>(columns.size()));
        for (int c = 0; c < cursor->columnCount(); ++c) {
            const std::string& column = columns[static_cast<size_t>(c)];
            // Upper-cased so that the prefix test ignores the case the type was declared in;
            // because only the start is compared, a VARCHAR2 with a length still passes.
            const std::string type = core::UpperCaseAscii(cursor->declaredType(c));
            EXPECT_EQ(type.rfind(expectedTypePrefix(column), 0), 0u) << column << " is declared " << type;
        }
    }
}

// On the owner's session and on a user's alike, SYSDATE must lie between TestDatabase::now() and
// one minute after it.
TEST(HostSchema, TestDatabasePinsTheClock) {
    TestDatabase db;
    auto session = db.connect();
    for (Session* s : {&db.owner(), session.get()}) {
        auto now = s->execute("SELECT SYSDATE FROM DUAL");
        ASSERT_TRUE(now->next());
        const double sysdate = now->value(0).toDouble();
        EXPECT_GE(sysdate, TestDatabase::now());
        // Dates are day counts, so 60.0 / 86400 is one minute as a fraction of a day.
        EXPECT_LT(sysdate - TestDatabase::now(), 60.0 / 86400);  // the seconds the test has run
        // TRUNC(SYSDATE) minus 10 January 2024 must be 7 days, which pins the day to 17 January
        // 2024.
        auto cursor = s->execute("SELECT TRUNC(SYSDATE) - TRUNC(:D) FROM DUAL", {{"D", core::EncodeDate(2024, 1, 10)}});
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0).toDouble(), 7.0);
    }
}

// DUAL must hold exactly one row, with DUMMY 'X'.
TEST(HostSchema, DualHoldsOneRow) {
    TestDatabase db;
    auto cursor = db.owner().execute("SELECT DUMMY FROM DUAL");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toString(), "X");
    EXPECT_FALSE(cursor->next());
}

// The catalog must list exactly these eleven routines in this order, each named with its schema
// and package; an extra or missing routine fails the comparison.
TEST(HostSchema, CatalogHoldsTheHostRoutines) {
    TestDatabase db;
    std::vector<std::string> names;
    for (const auto& routine : sql::engine::Catalog::routines(db.owner()))
        names.push_back(routine.name);
    const std::vector<std::string> expected = {
        "KIRVO.PERMISSAO_EMPRESA",
        "KIRVO.PKG_ERRO.MENSAGEM_ERRO",
        "KIRVO.PKG_KIRVO.GET_EMPRESA",
        "KIRVO.PKG_KIRVO.SET_EMPRESA",
        "KIRVO.SET_NLS_PARAMETERS",
        "KIRVO.SO_NUMERO",
        "KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
        "KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
        "KIRVO_PCP.NUMERO_REFERENCIA_CLIENTE",
        "KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE",
        "KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE",
    };
    EXPECT_EQ(names, expected);
}

// A wrong password raises EDatabaseError, while the database's own role password enables
// KIRVO_USER.
TEST(HostSchema, RoleIsEnabledOnlyWithItsPassword) {
    TestDatabase db;
    auto session = db.connect();
    EXPECT_THROW(session->execute("SET ROLE KIRVO_USER IDENTIFIED BY errada"), core::EDatabaseError);
    EXPECT_NO_THROW(session->execute("SET ROLE KIRVO_USER IDENTIFIED BY " + db.rolePassword()));
}

// The host's data is reached through the role only: a user who has not enabled it reads and writes none
// of the six schemas, calls none of their routines and writes DUAL never; the same statements run once
// the role is enabled, DUAL stays as it was.
TEST(HostSchema, AUserReachesTheHostsSchemasOnlyThroughTheRole) {
    TestDatabase db;
    // The owner writes a country row that is checked at the end. The UPDATE case targets ID_PAIS
    // 2, so even when it runs with the role, DESCRICAO stays BRASIL.
    db.owner().execute("INSERT INTO KIRVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 1058, 'BRASIL')");
    const std::string without = "without the role KIRVO_USER";
    // refused is the part of the error after the ORA-01031 prefix: the action and the object, with
    // routine calls reported as EXECUTE and a delete as DELETE FROM.
    struct Case {
        const char* statement;
        std::string refused;
    };
    const Case cases[] = {
        {"UPDATE KIRVO_FIS.PAIS SET DESCRICAO = 'X' WHERE ID_PAIS = 2", "UPDATE KIRVO_FIS.PAIS " + without},
        {"SELECT COUNT(*) FROM KIRVO.USUARIO_EMPRESA", "SELECT KIRVO.USUARIO_EMPRESA " + without},
        {"SELECT COUNT(*) FROM KIRVO.V_POSICAO_ETIQUETA", "SELECT KIRVO.V_POSICAO_ETIQUETA " + without},
        {"SELECT COUNT(*) FROM KIRVO_VEN.LINHA", "SELECT KIRVO_VEN.LINHA " + without},
        {"DELETE FROM KIRVO_MAT.ALMOXARIFADO WHERE 1 = 0", "DELETE FROM KIRVO_MAT.ALMOXARIFADO " + without},
        {"SELECT COUNT(*) FROM KIRVO_PCP.PARAMETROS", "SELECT KIRVO_PCP.PARAMETROS " + without},
        {"SELECT COUNT(*) FROM KIRVO_PEC.LOTE_ABATE", "SELECT KIRVO_PEC.LOTE_ABATE " + without},
        {"SELECT KIRVO.PKG_KIRVO.GET_EMPRESA FROM DUAL", "EXECUTE KIRVO.PKG_KIRVO.GET_EMPRESA " + without},
        {"BEGIN KIRVO.SET_NLS_PARAMETERS; END;", "EXECUTE KIRVO.SET_NLS_PARAMETERS " + without},
    };
    // connectWithoutRole gives a user session with the role off; connect gives one on which these
    // statements must run, as the checks below require.
    auto bare = db.connectWithoutRole();
    auto withRole = db.connect();
    for (const Case& c : cases) {
        try {
            // If the statement runs at all, the test fails. Only EDatabaseError is caught, so any
            // other exception type ends the test with an error.
            bare->execute(c.statement);
            ADD_FAILURE() << "ran without the role: " << c.statement;
        } catch (const core::EDatabaseError& e) {
            // The whole message is compared, code and text included.
            EXPECT_EQ(std::string(e.what()), "ORA-01031: insufficient privileges: " + c.refused);
        }
        // The same statement must run once the role is enabled; the DELETE and the UPDATE match no
        // rows, so they change nothing.
        EXPECT_NO_THROW(withRole->execute(c.statement)) << c.statement;
    }
    // Writes to DUAL are refused with the role and without it; afterwards DUAL still holds its one
    // row 'X'.
    for (sql::engine::Session* session : {bare.get(), withRole.get()}) {
        for (const char* write : {"INSERT INTO DUAL VALUES ('Z')", "UPDATE DUAL SET DUMMY = 'Y'", "DELETE FROM DUAL"})
            EXPECT_THROW(session->execute(write), core::EDatabaseError) << write;
        auto cursor = session->execute("SELECT COUNT(*), MAX(DUMMY) FROM DUAL");
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0).toInt64(), 1);
        EXPECT_EQ(cursor->value(1).toString(), "X");
    }
    // The owner still reads BRASIL, since no statement above changed that row.
    auto cursor = db.owner().execute("SELECT DESCRICAO FROM KIRVO_FIS.PAIS");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toString(), "BRASIL");
}

// HostSchema::create must refuse an existing file and an empty role password, each with
// EDatabaseError.
TEST(HostSchema, CreationRefusesAnExistingFileAndAnEmptyRolePassword) {
    TestDatabase db;
    EXPECT_THROW(host::HostSchema::create(db.path(), "x"), core::EDatabaseError);
    EXPECT_NO_THROW(db.owner().execute("SELECT 1 FROM KIRVO_FIS.EMPRESA"));  // untouched
    // With an empty role password, no file is left at the new path.
    EXPECT_THROW(host::HostSchema::create(db.path() + ".novo", ""), core::EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(db.path() + ".novo"));
}

}  // namespace
