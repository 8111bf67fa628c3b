/*
 * Holds the demo's fixed master data and writes it into an empty host schema. The constructor
 * fills the product, storage location, storage address and production order vectors, and the
 * lookup methods search them linearly, throwing core::Exception on an unknown key. write() inserts
 * those vectors with many more rows kept only in its own code (companies, rooms, sales orders,
 * pallets, slaughter), one RowInserter per table. Several hand-written tables must stay in step
 * with the vectors, with salesOrders() and preLabel(), and with slaughter(), which all answer from
 * the same keys the rows use.
 */
#include "host/demo/DemoMasters.h"

#include <cstdio>

#include "host/demo/DemoBitmap.h"
#include "host/demo/RowInserter.h"
#include "platform/core/Exceptions.h"

namespace host {

namespace {

// TDateTime counts days, as the `today_ - daysBack` arithmetic relies on, so one hour is 1/24 and
// one minute 1/1440.
constexpr double hour = 1.0 / 24;
constexpr double minute = hour / 60;

// Lines: internal keys differ from the codes the user types.
constexpr int64_t lineTendal = 101, lineCuts = 102, lineOffal = 110;
// Conservation types.
constexpr int64_t chilled = 1, frozen = 2, ambientTemperature = 3;

// Zero-pads to at least two digits through snprintf: 3 gives "03" and 12 gives "12"; the 8-byte
// buffer easily holds the small values the address loop passes.
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// Each product follows DemoProduct's field order; 1010 is the only carcass and 1011 the only
// product whose labelled flag is false.
DemoMasters::DemoMasters(core::TDateTime today) : today_(today) {
    products_ = {
        {1001, "9", "TRASEIRO BOVINO RESFRIADO", lineTendal, chilled, "CCO", 50001, 30, 45, 75, false, true},
        {1002, "10", "DIANTEIRO BOVINO RESFRIADO", lineTendal, chilled, "CCO", 50002, 30, 40, 65, false, true},
        {1003, "0101", "PICANHA BOVINA RESFRIADA", lineCuts, chilled, "CSO", 50003, 60, 10, 20, false, true},
        {1004, "0205", "CONTRAFILÉ BOVINO CONGELADO", lineCuts, frozen, "CSO", 50004, 365, 18, 28, false, true},
        {1005, "0310", "ALCATRA BOVINA CONGELADA", lineCuts, frozen, "CSO", 50005, 365, 16, 26, false, true},
        {1006, "2001", "FÍGADO BOVINO CONGELADO", lineOffal, frozen, "MIU", 50006, 365, 15, 25, false, true},
        {1007, "2002", "CORAÇÃO BOVINO CONGELADO", lineOffal, frozen, "MIU", 50007, 365, 10, 15, false, true},
        {1008, "3001", "SEBO BOVINO INDUSTRIAL", lineOffal, ambientTemperature, "SUB", 50008, 90, 20, 30, false, true},
        {1009, "3002", "OSSO BOVINO PARA FARINHA", lineOffal, ambientTemperature, "SUB", 50009, 30, 25, 35, false,
         true},
        {1010, "5", "MEIA CARCAÇA BOVINA", lineTendal, chilled, "CCO", 50010, 15, 95, 165, true, true},
        {1011, "4001", "LÍNGUA BOVINA CONGELADA", lineOffal, frozen, "MIU", 50011, 365, 8, 12, false, false},
    };
    // Each storage location is {code, company, active}: location 3 is inactive, 4 belongs to
    // company 2 and 5 to company 3, the same as the ALMOXARIFADO rows written in write().
    storages_ = {{1, 1, true}, {2, 1, true}, {3, 1, false}, {4, 2, true}, {5, 3, true}};

    // Room 11 has an address structure: "CC.RR.LL.N.AA" = room, street, column, level, slot.
    int64_t id = 101;
    // Two streets, three columns and two levels give twelve addresses, ids 101 to 112 with search
    // codes 1001 to 1012, all in room 11 of storage location 1; only 112 is inactive.
    for (int street = 1; street <= 2; ++street) {
        for (int column = 1; column <= 3; ++column) {
            for (int level = 1; level <= 2; ++level) {
                // Street 1, column 2, level 2 yields "01.01.02.2.03": the slot is column + level -
                // 1, so slots repeat across streets. The fields sit at the 1-based positions 1, 4,
                // 7, 10 and 12 that the CAMARA row records for room 11.
                std::string description = "01." + twoDigits(street) + "." + twoDigits(column) + "." +
                                          std::to_string(level) + "." + twoDigits(column + level - 1);
                addresses_.push_back({id, 11, 1, 1000 + (id - 100), description, id != 112});
                ++id;
            }
        }
    }
    // Room 12's addresses lie in storage location 1 (201 to 203) and 2 (204, 205), room 13's in
    // location 1, and room 15's in location 4, which belongs to company 2.
    addresses_.push_back({201, 12, 1, 2001, "PORTA 1 - PILHA A", true});
    addresses_.push_back({202, 12, 1, 2002, "PORTA 1 - PILHA B", true});
    addresses_.push_back({203, 12, 1, 2003, "PORTA 2 - PILHA A", true});
    addresses_.push_back({204, 12, 2, 2004, "DOCA EXPEDIÇÃO - PILHA 1", true});
    addresses_.push_back({205, 12, 2, 2005, "DOCA EXPEDIÇÃO - PILHA 2", true});
    addresses_.push_back({301, 13, 1, 3001, "SEQUESTRO - FILA 1", true});
    addresses_.push_back({302, 13, 1, 3002, "SEQUESTRO - FILA 2", true});
    addresses_.push_back({501, 15, 4, 5001, "FILIAL - CORREDOR A", true});
    addresses_.push_back({502, 15, 4, 5002, "FILIAL - CORREDOR B", true});

    // Each plan is {id, company, sales order, traceable, carcasses}: plans 1 to 3 belong to
    // company 1 and plan 4 to company 2, and only plan 2 carries no traceability codes.
    plans_ = {
        {1, 1, 1001, true, false},
        {2, 1, 1003, false, false},
        {3, 1, 1002, true, true},
        {4, 2, 1004, true, false},
    };
}

// Linear search; the four lookups behave alike and throw instead of returning a default, so a
// mistyped key in the demo data fails at once.
const DemoProduct& DemoMasters::product(std::string_view code) const {
    for (const DemoProduct& p : products_)
        if (p.code == code)
            return p;
    throw core::Exception("Demo data: no product with code " + std::string(code));
}

const DemoStorage& DemoMasters::storage(int64_t code) const {
    for (const DemoStorage& s : storages_)
        if (s.code == code)
            return s;
    throw core::Exception("Demo data: no storage location " + std::to_string(code));
}

const DemoAddress& DemoMasters::address(int64_t id) const {
    for (const DemoAddress& a : addresses_)
        if (a.id == id)
            return a;
    throw core::Exception("Demo data: no storage address " + std::to_string(id));
}

const DemoPlan& DemoMasters::plan(int64_t id) const {
    for (const DemoPlan& p : plans_)
        if (p.id == id)
            return p;
    throw core::Exception("Demo data: no production order " + std::to_string(id));
}

// Carcass-only orders get an item for every CCO product, carcass 1010 included; other orders get
// one for every product not marked as carcass. The id is plan id * 100 + (sequencial - 1000), so
// plan 3 with product 1002 gives 302; as every sequencial stays below 1100, ids of different plans
// cannot collide.
std::optional<int64_t> DemoMasters::planItem(int64_t planId, const DemoProduct& product) const {
    const DemoPlan& p = plan(planId);
    bool tendal = product.tipoClassificacao == "CCO";
    if (p.carcasses ? !tendal : product.carcass)
        return std::nullopt;
    return p.id * 100 + (product.sequencial - 1000);
}

// Hard-coded to the CODIGO_EMPRESA values of the ORDEM_VENDA rows in write(), so a new order there
// needs adding here too; unknown companies get an empty list.
std::vector<int64_t> DemoMasters::salesOrders(int64_t company) const {
    switch (company) {
    case 1:
        return {0, 1001, 1002, 1003};
    case 2:
        return {1004};
    case 3:
        return {1005};
    default:
        return {};
    }
}

// Maps a product code to the PRE_ETIQUETA id inserted in write(); both lists must change together,
// and products without a pre-label give nullopt.
std::optional<int64_t> DemoMasters::preLabel(const DemoProduct& product) const {
    if (product.code == "0101")
        return 1;
    if (product.code == "0205")
        return 2;
    if (product.code == "9")
        return 3;
    if (product.code == "10")
        return 4;
    if (product.code == "2001")
        return 5;
    return std::nullopt;
}

DemoSlaughter DemoMasters::slaughter(int daysBack, int animal) const {
    // Only these ranges have records in the rows write() inserts, so anything outside them throws
    // instead of yielding an id with no row behind it.
    if (daysBack < 0 || daysBack >= slaughterDays || animal < 0 || animal >= animalsPerDay) {
        throw core::Exception("Demo data: no slaughter " + std::to_string(daysBack) + " days back, animal " +
                              std::to_string(animal));
    }
    // The id 100000 + daysBack * 10 + animal stays unique while animal is below 10; slaughter
    // starts at 06:00 and steps 15 minutes per animal, so daysBack 12, animal 3 gives id 100123 at
    // today - 12 + 06:45 with sequence 4.
    return {100000 + daysBack * 10 + animal, today_ - daysBack + 6 * hour + animal * 15 * minute, animal + 1};
}

void DemoMasters::write(sqlite3* db) const {
    // One logo bitmap serves companies 1 and 3; company 2 gets a NULL logo.
    const std::string logo = demoLogoBitmap();
    {
        RowInserter company(db, "KIRVO_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO"});
        company.insert({1, "KIRVO ALIMENTOS S.A.", Cell::blob(logo)});
        company.insert({2, "FRIGORÍFICO SERRA AZUL LTDA", nullptr});
        company.insert({3, "KIRVO COMERCIAL EXPORTADORA LTDA", Cell::blob(logo)});
    }
    {
        RowInserter country(db, "KIRVO_FIS.PAIS", {"ID_PAIS", "CODIGO_PAIS", "DESCRICAO"});
        country.insert({1, 1058, "BRASIL"});
        country.insert({2, 1600, "CHINA"});
        country.insert({3, 2496, "ESTADOS UNIDOS"});
        country.insert({4, 230, "ALEMANHA"});
        country.insert({5, 1589, "CHILE"});
    }
    {
        // Each company's default storage location is one it owns in storages_: 1, 4 and 5. Company
        // 3 gets no production parameter row.
        RowInserter sales(db, "KIRVO_VEN.PARAMETROS", {"CODIGO_EMPRESA", "ALMOXARIFADO_PADRAO"});
        sales.insert({1, 1});
        sales.insert({2, 4});
        sales.insert({3, 5});
        RowInserter production(db, "KIRVO_PCP.PARAMETROS", {"CODIGO_EMPRESA", "IMPRIME_LOTE_ABATE_TESTEIRA"});
        production.insert({1, 1});
        production.insert({2, 0});
    }
    {
        // These rows repeat storages_ by hand: code, company and active flag, with location 3
        // inactive.
        RowInserter warehouse(db, "KIRVO_MAT.ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "NOME", "ATIVO"});
        warehouse.insert({1, 1, "ESTOQUE PRODUTO ACABADO", 1});
        warehouse.insert({2, 1, "EXPEDIÇÃO", 1});
        warehouse.insert({3, 1, "ALMOXARIFADO ANTIGO (DESATIVADO)", 0});
        warehouse.insert({4, 2, "ESTOQUE FILIAL SERRA AZUL", 1});
        warehouse.insert({5, 3, "ESTOQUE EXPORTADORA", 1});
    }
    {
        RowInserter chamber(
            db, "KIRVO_MAT.CAMARA",
            {"ID_CAMARA", "CODIGO_CAMARA", "NUMERO_CAMARA", "DESCRICAO", "NAO_DISPONIVEL_VENDA", "ATIVO",
             "POSICAO_CAMARA", "TAMANHO_CAMARA", "POSICAO_RUA", "TAMANHO_RUA", "POSICAO_COLUNA", "TAMANHO_COLUNA",
             "POSICAO_NIVEL", "TAMANHO_NIVEL", "POSICAO_APTO", "TAMANHO_APTO"});
        // Only room 11 gets an address layout, as 1-based position and length pairs for room,
        // street, column, level and slot that match the descriptions built in the constructor; the
        // other rooms leave them NULL. Room 13 is flagged unavailable for sale, room 14 is
        // inactive and no address points at it.
        chamber.insert({11, 1, 1, "CÂMARA 01 - RESFRIADOS", 0, 1, 1, 2, 4, 2, 7, 2, 10, 1, 12, 2});
        chamber.insert({12, 2, 2, "CÂMARA 02 - CONGELADOS", 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr});
        chamber.insert({13, 3, 3, "CÂMARA 03 - SEQUESTRO", 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr});
        chamber.insert({14, 4, 4, "CÂMARA 04 - DESATIVADA", 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr});
        chamber.insert({15, 5, 5, "CÂMARA 05 - FILIAL", 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr});
    }
    {
        RowInserter demoAddress(
            db, "KIRVO_MAT.ENDERECO_ALMOXARIFADO",
            {"ID_ENDERECO_ALMOXARIFADO", "ID_CAMARA", "CODIGO_ALMOXARIFADO", "BUSCA", "DESCRICAO", "ATIVO"});
        // Written from addresses_ so that the table and address() agree; the bool becomes 1 or 0.
        for (const DemoAddress& a : addresses_)
            demoAddress.insert({a.id, a.idCamara, a.almoxarifado, a.busca, a.descricao, a.ativo ? 1 : 0});
    }
    {
        RowInserter movementKind(db, "KIRVO_MAT.ESPECIE", {"CODIGO_ESPECIE", "DESCRICAO"});
        movementKind.insert({"PRD", "PRODUÇÃO"});
        movementKind.insert({"TRF", "TRANSFERÊNCIA ENTRE ALMOXARIFADOS"});
        movementKind.insert({"DEV ", "DEVOLUÇÃO DE CLIENTE"});  // the code ends in a blank
        movementKind.insert({"RPC", "REPROCESSO"});
    }
    {
        RowInserter family(db, "KIRVO_MAT.FAMILIA", {"CODIGO_FAMILIA", "NOME"});
        family.insert({1, "CARNE BOVINA IN NATURA"});
        family.insert({2, "MIÚDOS BOVINOS"});
        family.insert({3, "SUBPRODUTOS"});
        // Group codes repeat across families: a group is known by family and code.
        RowInserter group(db, "KIRVO_MAT.GRUPO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME"});
        group.insert({1, 1, "CARCAÇAS E QUARTOS"});
        group.insert({1, 2, "CORTES RESFRIADOS"});
        group.insert({1, 3, "CORTES CONGELADOS"});
        group.insert({2, 1, "VÍSCERAS CONGELADAS"});
        group.insert({3, 1, "GORDURAS"});
        group.insert({3, 2, "OSSOS"});
    }
    {
        RowInserter line(db, "KIRVO_VEN.LINHA", {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO"});
        line.insert({lineTendal, "1", "BOVINOS - CARCAÇAS E QUARTOS"});
        line.insert({lineCuts, "2", "BOVINOS - CORTES DESOSSADOS"});
        line.insert({lineOffal, "10", "MIÚDOS E SUBPRODUTOS"});
        RowInserter conservation(db, "KIRVO_VEN.TIPO_CONSERVACAO", {"ID_TIPO_CONSERVACAO", "DESCRICAO"});
        conservation.insert({chilled, "RESFRIADO"});
        conservation.insert({frozen, "CONGELADO"});
        conservation.insert({ambientTemperature, "TEMPERATURA AMBIENTE"});
    }
    {
        RowInserter demoProduct(db, "KIRVO_VEN.PRODUTO",
                                {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "SEQUENCIAL_LINHA",
                                 "ID_TIPO_CONSERVACAO", "TIPO_CLASSIFICACAO", "CODIGO_MATERIAL"});
        RowInserter material(db, "KIRVO_MAT.MATERIAL",
                             {"CODIGO_MATERIAL", "DESCRICAO", "CODIGO_FAMILIA", "CODIGO_GRUPO"});
        for (const DemoProduct& p : products_) {
            demoProduct.insert({p.sequencial, p.code, p.descricao, p.sequencialLinha, p.idTipoConservacao,
                                p.tipoClassificacao, p.materialCode});
            // MIU products go to family 2, SUB to 3, and CCO or CSO to 1. In family 1 the CCO
            // quarters and carcass take group 1, chilled cuts group 2 and frozen cuts group 3; in
            // family 3 code 3001 takes group 1 and 3002 group 2. Product 1004, a frozen CSO, lands
            // in family 1, group 3. Each pair must exist among the GRUPO rows above.
            int family = p.tipoClassificacao == "MIU" ? 2 : p.tipoClassificacao == "SUB" ? 3 : 1;
            int group = family == 1   ? (p.tipoClassificacao == "CCO"     ? 1
                                         : p.idTipoConservacao == chilled ? 2
                                                                          : 3)
                        : family == 3 ? (p.code == "3001" ? 1 : 2)
                                      : 1;
            material.insert({p.materialCode, p.descricao, family, group});
        }
    }
    {
        RowInserter mix(db, "KIRVO_VEN.PRODUTO_MIX", {"ID_PRODUTO_MIX", "DESCRICAO"});
        RowInserter item(db, "KIRVO_VEN.PRODUTO_MIX_ITEM", {"ID_PRODUTO_MIX", "SEQUENCIAL_PRODUTO"});
        mix.insert({1, "MIX CORTES NOBRES"});
        for (int64_t p : {1003, 1004, 1005})
            item.insert({1, p});
        mix.insert({2, "MIX MIÚDOS"});
        for (int64_t p : {1006, 1007})
            item.insert({2, p});
        mix.insert({3, "MIX TENDAL"});
        for (int64_t p : {1001, 1002, 1010})
            item.insert({3, p});
        mix.insert({4, "MIX SEM ESTOQUE"});
        // Mix 4 holds only product 1011, the one whose labelled flag is false.
        item.insert({4, int64_t{1011}});
    }
    {
        RowInserter destination(db, "KIRVO_PEC.DESTINO_ABATE",
                                {"ID_DESTINO_ABATE", "DESCRICAO", "SIGLA", "FORMATACAO_LOTE"});
        // Destination 1 has no lot format; the slaughter lots below cycle through destinations 1
        // to 3 only.
        destination.insert({1, "MERCADO INTERNO", "M.I.", nullptr});
        destination.insert({2, "CHINA", "CHN", "CN-DDMMAA-PRODUTO-SEQ"});
        destination.insert({3, "UNIÃO EUROPEIA", "UE", "UE/AA/MM/DD/SEQ"});
        destination.insert({4, "ESTADOS UNIDOS", "USA", "US-SEQ-PRODUTO"});
    }
    {
        RowInserter order(db, "KIRVO_VEN.ORDEM_VENDA",
                          {"ID_ORDEM_VENDA", "DESCRICAO", "NUMERO_REFERENCIA_CLIENTE", "CODIGO_EMPRESA",
                           "ID_DESTINO_ABATE", "PAIS_DESTINO", "DATA_CRIACAO"});
        // Order 0's description starts with a blank and it has no customer reference or
        // destination country; creation dates run from 400 to 130 days back.
        order.insert({0, " SEM CONTRATO", nullptr, 1, 1, nullptr, today_ - 400});
        order.insert({1001, "CONTRATO 1001 - CHINA CORTES CONGELADOS", "CN-2024-0815", 1, 2, 2, today_ - 170});
        order.insert({1002,
                      "CONTRATO 1002 - UNIÃO EUROPEIA - QUARTOS E CORTES NOBRES RESFRIADOS, COTA HILTON, "
                      "RASTREABILIDADE INDIVIDUAL POR ANIMAL",
                      "UE-HILTON-0042", 1, 3, 4, today_ - 160});
        order.insert({1003, "CONTRATO 1003 - ATACADO MERCADO INTERNO", "MI-77311", 1, 1, nullptr, today_ - 150});
        order.insert({1004, "CONTRATO 1004 - ESTADOS UNIDOS CORTES", "US-PO-5521", 2, 4, 3, today_ - 140});
        order.insert({1005, "CONTRATO 1005 - CHILE", "CL-903", 3, 1, 5, today_ - 130});
    }
    {
        RowInserter line(db, "KIRVO_PCP.LINHA_PRODUCAO", {"ID_LINHA_PRODUCAO", "DESCRICAO"});
        line.insert({1, "DESOSSA"});
        line.insert({2, "ABATE E QUARTEAMENTO"});
        line.insert({3, "MIÚDOS"});
        RowInserter table(db, "KIRVO_PCP.TABELA_PCP",
                          {"ID_TABELA_PCP", "CODIGO_EMPRESA", "DESCRICAO", "DATA_PROGRAMACAO", "ID_LINHA_PRODUCAO"});
        // Plan ids and companies here must equal plans_, since the items below get their ids from
        // planItem().
        table.insert({1, 1, "OP 1 - DESOSSA EXPORTAÇÃO CHINA", today_ - 165, 1});
        table.insert({2, 1, "OP 2 - DESOSSA MERCADO INTERNO", today_ - 155, 1});
        table.insert({3, 1, "OP 3 - QUARTEAMENTO UNIÃO EUROPEIA", today_ - 160, 2});
        table.insert({4, 2, "OP 4 - FILIAL ESTADOS UNIDOS", today_ - 140, 1});
        RowInserter item(db, "KIRVO_PCP.ITEM_TABELA_PCP",
                         {"ID_ITEM_TABELA_PCP", "ID_TABELA_PCP", "SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA",
                          "RASTREABILIDADE", "SIF", "ID_ORDEM_VENDA"});
        // Every plan is crossed with every product and planItem() picks the pairs that get an
        // item, so this table and planItem() agree by construction.
        for (const DemoPlan& plan : plans_) {
            for (const DemoProduct& p : products_) {
                std::optional<int64_t> id = planItem(plan.id, p);
                if (!id)
                    continue;
                std::string code;
                // The code is "2401", the plan id in two digits and the sequencial in six: plan 3
                // with product 1002 gives "240103001002", twelve characters within the 16-byte
                // buffer. Plans that are not traceable leave the code empty.
                if (plan.traceable) {
                    char text[16];
                    std::snprintf(text, sizeof text, "2401%02lld%06lld", static_cast<long long>(plan.id),
                                  static_cast<long long>(p.sequencial));
                    code = text;
                }
                // Origin SIF of the raw material: known for the orders without traceability code only.
                item.insert(
                    {*id, plan.id, p.sequencial, plan.empresa, code, plan.traceable ? 0 : 2146, plan.ordemVenda});
            }
        }
    }
    {
        RowInserter pallet(db, "KIRVO_PCP.PALLET", {"ID_PALLET", "DATA_ABERTURA"});
        // Pallets 7001 to 7040 open four days apart at 05:00 plus one minute per index: index 2,
        // pallet 7003, opens at today - 8 + 05:02, and the last one 156 days back.
        for (int i = 0; i < pallets; ++i)
            pallet.insert({firstPallet + i, today_ - (i * 4) + 5 * hour + i * minute});
    }
    {
        RowInserter lot(db, "KIRVO_PCP.LOTE_SEPARACAO",
                        {"ID_LOTE_SEPARACAO", "CODIGO_EMPRESA", "DATA_LOTE", "SEQUENCIA_LOTE"});
        lot.insert({1, 1, today_ - 3, 1});
        lot.insert({2, 1, today_ - 10, 2});
        lot.insert({3, 1, today_ - 45, 1});
        RowInserter pre(db, "KIRVO_PCP.PRE_ETIQUETA",
                        {"ID_PRE_ETIQUETA", "ID_LOTE_SEPARACAO", "ID_TABELA_PCP", "SEQUENCIAL_PRODUTO"});
        // product() throws on a missing code; the pre-label id and product code pairs must match
        // preLabel(), and every pre-label points at production order 1.
        pre.insert({1, 1, 1, product("0101").sequencial});
        pre.insert({2, 1, 1, product("0205").sequencial});
        pre.insert({3, 2, 1, product("9").sequencial});
        pre.insert({4, 2, 1, product("10").sequencial});
        pre.insert({5, 3, 1, product("2001").sequencial});
    }
    {
        RowInserter purchase(db, "KIRVO_PEC.ORDEM_COMPRA_GADO", {"ID_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA"});
        purchase.insert({1, 1});
        purchase.insert({2, 2});
        RowInserter carcassQuality(db, "KIRVO_PEC.QUALIDADE_CARCACA", {"ID_QUALIDADE_CARCACA", "DESCRICAO"});
        carcassQuality.insert({1, "PRIME"});
        carcassQuality.insert({2, "STANDARD"});
        carcassQuality.insert({3, "DESCLASSIFICADA"});
        carcassQuality.insert({4, " "});  // a class without a name: printed as "Não Identificada"
        RowInserter nomenclature(db, "KIRVO_PEC.NOMENCLATURA_ABATE",
                                 {"ID_NOMENCLATURA_ABATE", "CODIGO_NOMENCLATURA", "NOMENCLATURA"});
        nomenclature.insert({1, 10, "BOI"});
        nomenclature.insert({2, 20, "VACA"});
        nomenclature.insert({3, 30, "NOVILHO PRECOCE"});

        RowInserter lot(
            db, "KIRVO_PEC.LOTE_ABATE",
            {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "NUMERO_LOTE", "DATA", "SEQUENCIA", "ID_DESTINO_ABATE"});
        RowInserter weighing(db, "KIRVO_PEC.CARCACA_PESAGEM",
                             {"ID_CARCACA_PESAGEM", "ID_QUALIDADE_CARCACA", "PESO", "DATA_PESAGEM"});
        RowInserter record(db, "KIRVO_PEC.REGISTRO_ABATE",
                           {"ID_REGISTRO_ABATE", "ID_LOTE_ABATE", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_CARCACA_PESAGEM",
                            "ID_NOMENCLATURA_ABATE", "ID_NOMENCLATURA_ABATE_B", "ID_LINHA_ABATE", "ID_LINHA_ABATE_B",
                            "PROCEDENCIA_FINAL", "PROCEDENCIA_FINAL_B"});
        for (int day = 0; day < slaughterDays; ++day) {
            int64_t batchId = 1000 + day;
            // One lot per day with id 1000 + day: days 4, 9, 14 and so on use purchase order 2,
            // lot numbers count down from 24160 today to 24001 on the oldest day, and destinations
            // cycle 1, 2, 3.
            lot.insert({batchId, day % 5 == 4 ? 2 : 1, 24000 + (slaughterDays - day), today_ - day, 1, 1 + day % 3});
            for (int animal = 0; animal < animalsPerDay; ++animal) {
                DemoSlaughter s = slaughter(day, animal);
                // The weighing shares the record's id. Quality cycles through 1 to 4 and the
                // weight stays between 250.5 and 309.5 kg: day 2, animal 1 gives (14 + 13) % 60 =
                // 27, hence 277.5 kg, weighed 40 minutes after slaughter.
                weighing.insert({s.idRegistroAbate, 1 + (day + animal) % qualities,
                                 250.0 + (day * 7 + animal * 13) % 60 + 0.5, s.dataAbate + 40 * minute});
                // Animal 0 follows its lot everywhere; 1 has its own side B; 2 goes elsewhere; 3 may lack a name.
                Cell nomenclatureA = animal == 3 && day % 2 == 1 ? Cell(nullptr) : Cell(1 + animal % nomenclatures);
                // Side-B nomenclature 3, line B 2 and final origin B 2 are set for animal 1 only,
                // and final origin 3 for animal 2 only; the slaughter line alternates 1 and 2 with
                // the animal.
                record.insert({s.idRegistroAbate, batchId, s.sequenciaAbate, s.dataAbate, s.idRegistroAbate,
                               nomenclatureA, animal == 1 ? Cell(3) : Cell(nullptr), 1 + animal % 2,
                               animal == 1 ? Cell(2) : Cell(nullptr), animal == 2 ? Cell(3) : Cell(nullptr),
                               animal == 1 ? Cell(2) : Cell(nullptr)});
            }
        }
    }
}

}  // namespace host
