/*
 * Builds the master rows with TestDatabase's insert helpers in an order where each row's
 * references already exist: companies, then their permission rows, then warehouses that point at
 * those companies, then cold rooms and product lines.
 */
#include "tests/support/MasterRows.h"

#include "tests/support/TestDatabase.h"

namespace testsupport {

void writeMasterRows(TestDatabase& db) {
    db.addCompany(1, "KIRVO ALIMENTOS");
    db.addCompany(2, "FILIAL");
    // TestDatabase starts with the test user allowed no company, so without these rows neither
    // company would be visible.
    db.allowCompany(1);
    db.allowCompany(2);
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_EMPRESA", 1}, {"NOME", "CENTRAL"}});
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 2}, {"CODIGO_EMPRESA", 2}, {"NOME", "FILIAL"}});
    struct ColdRoom {
        int id;
        int number;  // also its code
        const char* description;
        bool notForSale;
    };
    // Each cold room writes its number into both the code and the number columns, and its
    // not-for-sale flag as 1 or 0.
    for (const ColdRoom& room : {ColdRoom{11, 1, "RESFRIADOS", false}, ColdRoom{12, 2, "BLOQUEIO", true}})
        db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", room.id},
                                       {"CODIGO_CAMARA", room.number},
                                       {"NUMERO_CAMARA", room.number},
                                       {"DESCRICAO", room.description},
                                       {"NAO_DISPONIVEL_VENDA", room.notForSale ? 1 : 0}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 102}, {"CODIGO_LINHA", "2"}, {"DESCRICAO", "MIUDOS"}});
}

}  // namespace testsupport
